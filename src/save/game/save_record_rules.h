#pragma once

#include <climits>
#include <map>
#include <string>

#include "core/amount_limits.h"
#include "core/data/data_importer.h"
#include "core/progression/progression_data.h"
#include "core/serialization/member_rules.h"
#include "core/shared_types.h"
#include "economy/upgrade_manager.h"

// The ranges the game can use, for the members of its save records. Each record names the
// rule of a member where it declares it:
//   v("gold", gold, rules::HeldAmount());
// A record read with a value outside its rule is set aside like one that does not read, both
// from the device's store and from the remote store. Rules that depend on the game data
// (creature levels, upgrade levels) accept everything until the data has been read.
namespace brimvale::save::rules {

using vorn::serialization::Between;
using vorn::serialization::Each;
using vorn::serialization::RuleProblem;
using vorn::serialization::Satisfies;

// Gold, gems, consumable totals, statistics: what a player holds or has counted.
inline auto HeldAmount() { return Between(0.0, AmountLimits::Most); }
// A stretch of time in seconds that the game counts down or up.
inline auto Seconds() { return Between(0.0, AmountLimits::MostSeconds); }
// A factor the game multiplies earnings by.
inline auto Multiplier() { return Between(0.0, 1e6); }
// Levels, experience, slot numbers, indices into the game's lists.
inline auto Count() { return Between(0, INT_MAX); }
// An index into one of the game's lists, or -1 for none.
inline auto IndexOrNone() { return Between(-1, INT_MAX); }
// An identifier of one of the values of an enumeration, or -1 for none.
template <class E>
auto EnumIndexOrNone() {
  return Between(-1, static_cast<int>(EnumValues<E>().size()) - 1);
}

// A creature on the field: a kind its element has, at a power level it reaches.
inline auto CreatureOfItsElement() {
  return Satisfies(
      [](const auto& info) {
        const auto* progression = ProgressionData::Instance();
        return !progression || progression->IsCreatureID(info._creatureId, info._element);
      },
      "a creature of its element (_creatureId and _element)");
}

// Every element's upgrade levels within what the upgrade reaches: spawn levels within the
// element's creature levels, the others within their MaxLevel in UpgradeData.
struct UpgradeLevelsWithinReach {
  template <class Lookups>
  RuleProblem operator()(const Lookups& elementUpgrades) const {
    for (const auto& [element, lookup] : elementUpgrades)
      for (const auto& [type, upgrade] : lookup) {
        const int most = MostLevel(element, type);
        if (upgrade.level < 0 || upgrade.level > most)
          return std::string(EnumToString(element)) + "." + std::string(EnumToString(type)) +
                 ".level must lie between 0 and " + std::to_string(most) + ", found " +
                 std::to_string(upgrade.level);
      }
    return std::nullopt;
  }

  static int MostLevel(ElementType element, UpgradeType type) {
    if (!DataImporter::IsInitialised()) return INT_MAX;
    return UpgradeManager::MaxLevelFor(element, type, &DataImporter::Data().storedUpgradeManagerData);
  }
};

}  // namespace brimvale::save::rules
