/*
 * Fixes the game's shared vocabulary of enums and pairs their values with text names. The enums
 * come first, in the game's namespace; one macro then specializes EnumNames for them in the
 * serialization namespace, and the using declarations let game code call the conversions
 * unqualified. The numbers and the name lists form one contract: an enumerator that is added,
 * moved or renamed has to change in both places.
 */
#pragma once

#include <array>
#include <string_view>

#include "core/serialization/enum_names.h"

namespace brimvale {

enum class ElementType { Grass = 0, Water = 1, Fire = 2, Wind = 3 };
enum class Resource { Gold = 0, Gems = 1 };
// SpawnLevel is 0 and SpawnRate 1 here, while BonusType has them the other way round, so a raw
// number must not be carried from one enum to the other.
enum class UpgradeType { SpawnLevel = 0, SpawnRate = 1, DoubleSpawn = 2 };
// Values 0 to 3 follow the order of ElementType, Water being 1 in both; reordering one of the two
// breaks that match.
enum class TrinketModifier {
  GrassPower = 0,
  WaterPower = 1,
  FirePower = 2,
  WindPower = 3,
  MaxHP = 4,
  AttackSpeed = 5,
  SpawnSpeed = 6,
  Earnings = 7,
  AutoAttackPower = 8,
  IncomeDoubleChance = 9,
  SpecialChargeRate = 10,
  MergeSkipChance = 11,
};
enum class BonusType { SpawnRate = 0, SpawnLevel = 1, Gems = 2, Gold = 3, Chest = 4 };
enum class OptionalBonusType { GenerationMultiplier = 0, Automerge = 1 };
enum class Consumable { Potion = 0, HPBoost = 1, SpecialBoost = 2, AttackBoost = 3 };
enum class AttackType { Quick = 0, Normal = 1, Heavy = 2 };
enum class BattleOutcome { Win = 0, Loss = 1, Draw = 2 };
// Gold is 1 here but 0 in Resource, so convert by case and not by casting.
enum class BattleRewardType { Potion = 0, Gold = 1, Gem = 2 };
enum class PremiumPurchaseType { Chest = 0, InstantIncome = 1, EarningsMultiplier = 2, TimeAway = 3, TokenRefill = 4 };
enum class Holiday { Valentines = 0, Halloween = 1, Christmas = 2 };
// The scenes by build index, as the engine has them registered.
enum class SceneId { Field = 0, Battle = 1, GoldRush = 2, TargetPractice = 3 };
constexpr int BuildIndexOf(SceneId scene) { return static_cast<int>(scene); }

// Name <-> value: vorn::serialization::EnumToString(ElementType::Fire) == "Fire",
// EnumFromName<ElementType>("Fire"), EnumValues<ElementType>() for loops in enumeration order.
using vorn::serialization::EnumFromInt;
using vorn::serialization::EnumFromName;
using vorn::serialization::EnumToString;
using vorn::serialization::EnumValues;

}  // namespace brimvale

namespace vorn::serialization {

// The list carries no numbers, so position alone ties a name to its value: "Fire" stands third, at
// index 2, which is ElementType::Fire. to_array takes its size from the list, so a forgotten name
// still compiles and leaves the array one short.
#define BRIMVALE_ENUM_NAMES(Enum, ...)                                                   \
  template <>                                                                             \
  struct EnumNames<brimvale::Enum> {                                                      \
    static constexpr std::string_view typeName = #Enum;                                   \
    static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__});         \
  };

BRIMVALE_ENUM_NAMES(ElementType, "Grass", "Water", "Fire", "Wind")
BRIMVALE_ENUM_NAMES(SceneId, "Field", "Battle", "GoldRush", "TargetPractice")
BRIMVALE_ENUM_NAMES(Resource, "Gold", "Gems")
BRIMVALE_ENUM_NAMES(UpgradeType, "SpawnLevel", "SpawnRate", "DoubleSpawn")
BRIMVALE_ENUM_NAMES(TrinketModifier, "GrassPower", "WaterPower", "FirePower", "WindPower", "MaxHP", "AttackSpeed",
                    "SpawnSpeed", "Earnings", "AutoAttackPower", "IncomeDoubleChance", "SpecialChargeRate",
                    "MergeSkipChance")
BRIMVALE_ENUM_NAMES(BonusType, "SpawnRate", "SpawnLevel", "Gems", "Gold", "Chest")
BRIMVALE_ENUM_NAMES(OptionalBonusType, "GenerationMultiplier", "Automerge")
BRIMVALE_ENUM_NAMES(Consumable, "Potion", "HPBoost", "SpecialBoost", "AttackBoost")
BRIMVALE_ENUM_NAMES(AttackType, "Quick", "Normal", "Heavy")
BRIMVALE_ENUM_NAMES(BattleOutcome, "Win", "Loss", "Draw")
BRIMVALE_ENUM_NAMES(BattleRewardType, "Potion", "Gold", "Gem")
BRIMVALE_ENUM_NAMES(PremiumPurchaseType, "Chest", "InstantIncome", "EarningsMultiplier", "TimeAway", "TokenRefill")
BRIMVALE_ENUM_NAMES(Holiday, "Valentines", "Halloween", "Christmas")

#undef BRIMVALE_ENUM_NAMES

}  // namespace vorn::serialization
