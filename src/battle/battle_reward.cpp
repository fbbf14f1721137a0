/*
 * Pays out one prize or words it for display, choosing by the reward type. Claim passes the amount
 * to the consumable or resource manager and pays nothing, without telling the caller, when that
 * manager is absent.
 */
#include "battle/battle_reward.h"

#include "economy/consumable_manager.h"
#include "economy/decimal_format.h"
#include "economy/resource_manager.h"

namespace brimvale {

void BattleReward::Claim() const {
  switch (reward) {
    case BattleRewardType::Potion:
      if (auto* consumables = ConsumableManager::Instance()) consumables->Add(Consumable::Potion, amount);
      break;
    case BattleRewardType::Gold:
      if (auto* resources = ResourceManager::Instance()) resources->AddResource(Resource::Gold, amount, false);
      break;
    case BattleRewardType::Gem:
      if (auto* resources = ResourceManager::Instance()) resources->AddResource(Resource::Gems, amount, false);
      break;
  }
}

// Rounds the amount to a whole number, but picks the plural from the unrounded one: exactly 1
// gives "1 Potion", 2 gives "2 Potions".
std::string BattleReward::ToString() const {
  const std::string whole = DecimalFormat::Fixed(amount, 0);
  switch (reward) {
    case BattleRewardType::Potion:
      return whole + " Potion" + (amount > 1.0 ? "s" : "");
    case BattleRewardType::Gold:
      return whole + " Coins";
    case BattleRewardType::Gem:
      return whole + " Gems";
  }
  return whole + "Reward";
}

std::string BattleReward::LineText(bool numberOnly) const {
  const std::string number = ResourceManager::CurrencyToString(amount);
  if (numberOnly) return number;
  // Gold takes no plural ending, whatever the amount; the other types gain an "s" above 1.
  const bool plural = amount > 1.0 && reward != BattleRewardType::Gold;
  return number + " " + std::string(EnumToString(reward)) + (plural ? "s" : "");
}

}  // namespace brimvale
