/*
 * Holds element art and the special-attack table as static data that is read by enum value. The
 * tables start empty: SetElementArt and InitialiseSpecialAttackInfo have to fill them before the
 * getters can succeed, and Reset empties them again. The art lists are indexed by the numeric
 * value of ElementType, so their order must follow that enum.
 */
#include "core/progression/dragon_helper.h"

#include <stdexcept>

#include "core/serialization/serialization_error.h"
#include "engine/run_on_load.h"

namespace brimvale {

std::vector<std::string> DragonHelper::TypeIconsPlain;
std::vector<std::string> DragonHelper::TypeIconsMedal;
std::vector<ColorRgba> DragonHelper::ElementColors;
std::map<AttackType, SpecialAttack> DragonHelper::specialAttacks;

ENGINE_STATIC_RESET("DragonHelper", [] { DragonHelper::Reset(); })

void DragonHelper::Reset() {
  TypeIconsPlain.clear();
  TypeIconsMedal.clear();
  ElementColors.clear();
  specialAttacks.clear();
}

void DragonHelper::SetElementArt(std::vector<std::string> plain, std::vector<std::string> medal,
                                 std::vector<ColorRgba> colours) {
  TypeIconsPlain = std::move(plain);
  TypeIconsMedal = std::move(medal);
  ElementColors = std::move(colours);
}

void DragonHelper::InitialiseSpecialAttackInfo(const SpecialAttackData& data, std::string_view context) {
  // The new table is complete before it is assigned, so an exception from bad data leaves the
  // previous table in place.
  specialAttacks = BuildSpecialAttackTable(data, context);
}

std::map<AttackType, SpecialAttack> DragonHelper::BuildSpecialAttackTable(const SpecialAttackData& data,
                                                                          std::string_view context) {
  std::map<AttackType, SpecialAttack> table;
  for (std::size_t i = 0; i < data.SpecialAttacks.size(); ++i) {
    const SpecialAttack& attack = data.SpecialAttacks[i];
    // Names the offending record in error messages, for example SpecialAttacks[2].AttackTypeID for
    // the third one.
    const std::string path = "SpecialAttacks[" + std::to_string(i) + "].AttackTypeID";
    const auto type = EnumFromInt<AttackType>(attack.AttackTypeID);
    if (!type)
      throw vorn::serialization::SerializationError(std::string(context), path,
                                                    "no attack type has the number " +
                                                        std::to_string(attack.AttackTypeID));
    // emplace keeps the existing entry and reports false for a repeated key, which turns a
    // duplicate into an error instead of silently ignoring it.
    if (!table.emplace(*type, attack).second)
      throw vorn::serialization::SerializationError(std::string(context), path,
                                                    EnumToString(*type) + " is listed twice");
  }
  return table;
}

// Uses find because operator[] would insert a default entry for a missing type. The returned
// reference lasts until the table is replaced or reset.
const SpecialAttack& DragonHelper::Lookup(AttackType type) {
  const auto it = specialAttacks.find(type);
  if (it == specialAttacks.end())
    throw std::out_of_range("no special attack data for the attack type " + EnumToString(type));
  return it->second;
}

float DragonHelper::GetSpecialDamage(AttackType type) { return Lookup(type).DamageModifier; }

float DragonHelper::GetSpecialChargeRate(AttackType type) { return Lookup(type).ChargeRate; }

// This getter and the two below throw std::out_of_range when the list has no entry at the
// element's number, as before SetElementArt has run. Their references end with the next
// SetElementArt or Reset.
const std::string& DragonHelper::GetBasicIconForElement(ElementType t) {
  return TypeIconsPlain.at(static_cast<std::size_t>(t));
}

const std::string& DragonHelper::GetMedalIconForElement(ElementType t) {
  return TypeIconsMedal.at(static_cast<std::size_t>(t));
}

const ColorRgba& DragonHelper::GetColorForElement(ElementType t) {
  return ElementColors.at(static_cast<std::size_t>(t));
}

}  // namespace brimvale
