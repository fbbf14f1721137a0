/*
 * Converts a stored tamer record into a Tamer, clamping its levels to what the progression data
 * offers.
 */
#include "battle/tamer.h"

#include <algorithm>

#include "core/progression/progression_data.h"

namespace brimvale {

Tamer Tamer::FromData(const TamerData& data, const ProgressionData& progression) {
  Tamer tamer;
  tamer.Name = data.Name;
  // The levels decide the size of the line-up; surplus types are ignored.
  for (std::size_t i = 0; i < data.DragonLevels.size(); ++i) {
    const auto type = i < data.DragonTypes.size() ? static_cast<ElementType>(data.DragonTypes[i]) : ElementType::Grass;
    // Levels count from 0: with 12 levels the last is 11, so a stored 15 becomes 11.
    const int last = progression.GetNumberOfLevels(type) - 1;
    tamer.Dragons.emplace_back(std::min(data.DragonLevels[i], last), type);
  }
  if (data.Gold > 0.0) tamer.Rewards.push_back({BattleRewardType::Gold, data.Gold});
  if (data.Gems > 0.0) tamer.Rewards.push_back({BattleRewardType::Gem, data.Gems});
  if (data.Potions > 0.0) tamer.Rewards.push_back({BattleRewardType::Potion, data.Potions});
  return tamer;
}

}  // namespace brimvale
