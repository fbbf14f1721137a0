#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/special_attack_data.h"
#include "core/progression/color_rgba.h"
#include "core/shared_types.h"

namespace brimvale {

// Element pictures and colours, and the special-attack table, for everyone who shows or
// fights creatures.
class DragonHelper {
 public:
  // Picture resource paths ("art/icons/element_Grass.svg") and colours, by ElementType.
  static std::vector<std::string> TypeIconsPlain;
  static std::vector<std::string> TypeIconsMedal;
  static std::vector<ColorRgba> ElementColors;
  static std::map<AttackType, SpecialAttack> specialAttacks;

  static void SetElementArt(std::vector<std::string> plain, std::vector<std::string> medal,
                            std::vector<ColorRgba> colours);
  // A new table keyed by AttackTypeID; a key listed twice or not an AttackType is an error
  // naming `context`.
  static void InitialiseSpecialAttackInfo(const SpecialAttackData& data,
                                          std::string_view context = "SpecialAttackData");
  static std::map<AttackType, SpecialAttack> BuildSpecialAttackTable(const SpecialAttackData& data,
                                                                     std::string_view context);

  // Throw std::out_of_range for an attack type that the data does not list.
  static float GetSpecialDamage(AttackType type);
  static float GetSpecialChargeRate(AttackType type);

  static const std::string& GetBasicIconForElement(ElementType t);
  static const std::string& GetMedalIconForElement(ElementType t);
  static const ColorRgba& GetColorForElement(ElementType t);

  static void Reset();

 private:
  static const SpecialAttack& Lookup(AttackType type);
};

}  // namespace brimvale
