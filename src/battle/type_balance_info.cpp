/*
 * Turns a JSON list of elements and their weaknesses into a map and answers which element is weak
 * to which. Parse() reads the list and then indexes it; Shared() does so once for the shipped
 * config and gives later callers the same object. EffectivenessOf() asks the map in both
 * directions to choose the word and factor of a special attack.
 */
#include "battle/type_balance_info.h"

#include <stdexcept>
#include <string>

#include "core/serialization/serialization_error.h"
#include "core/serialization/serializer.h"
#include "engine/resources.h"
#include "core/startup_step.h"
#include "engine/run_on_load.h"

namespace brimvale {

TypeBalanceInfo TypeBalanceInfo::Parse(std::string_view json, std::string_view context) {
  auto info = vorn::serialization::Serializer::Deserialize<TypeBalanceInfo>(json, context);
  info.BuildDictionary(context);
  return info;
}

void TypeBalanceInfo::BuildDictionary(std::string_view context) {
  weaknessDictionary.clear();
  for (std::size_t i = 0; i < typeWeaknesses.size(); ++i) {
    const TypeBalance& entry = typeWeaknesses[i];
    // emplace() leaves the first entry in place and returns false for a repeat, so `i` in the
    // error points at the second of the two.
    if (!weaknessDictionary.emplace(entry.Element, entry.Weaknesses).second)
      throw vorn::serialization::SerializationError(std::string(context),
                                                    "typeWeaknesses[" + std::to_string(i) + "].Element",
                                                    std::string(EnumToString(entry.Element)) + " is listed twice");
  }
}

const TypeBalanceInfo& TypeBalanceInfo::Shared() {
  // A throw in here leaves the static unset, so the next call tries the load again.
  static const TypeBalanceInfo shared = [] {
    const std::string name(kConfigName);
    const std::string path = engine::Resources::ConfigPath(name).string();
    const auto text = engine::Resources::LoadConfig(name);
    if (!text) throw std::runtime_error(path + ": missing");
    return Parse(*text, path);
  }();
  return shared;
}

const std::vector<ElementType>& TypeBalanceInfo::GetWeaknesses(ElementType et) const {
  // Static because a reference is returned, and it must outlive the call.
  static const std::vector<ElementType> none;
  const auto it = weaknessDictionary.find(et);
  return it == weaknessDictionary.end() ? none : it->second;
}

bool TypeBalanceInfo::CheckWeakness(ElementType defendingType, ElementType attackingType) const {
  for (ElementType weakness : GetWeaknesses(defendingType))
    if (weakness == attackingType) return true;
  return false;
}

Effectiveness EffectivenessOf(const TypeBalanceInfo& balance, ElementType defender, ElementType attacker) {
  if (balance.CheckWeakness(defender, attacker)) return {"SUPER!", 2.0f};
  // The same question with the roles swapped. If each is weak to the other, the line above has
  // already answered 2.0.
  if (balance.CheckWeakness(attacker, defender)) return {"Weak", 0.5f};
  return {"Good", 1.0f};
}

}  // namespace brimvale

// Checked with the other data at start-up, so a broken balance stops the game before play.
ENGINE_RUN_ON_LOAD(brimvale::StartupStep::TypeBalance, "TypeBalanceInfo", [] { brimvale::TypeBalanceInfo::Shared(); })
