/*
 * Works out the most a gold rush could pay from the player's income and the attack of their
 * highest-level creature, and writes it on the button each time the button is enabled.
 */
#include "battle/screens/gold_battle_potential_output_text.h"

#include "core/progression/progression_data.h"
#include "economy/resource_manager.h"
#include "engine/ui/text.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"

namespace brimvale {

std::string GoldBattlePotentialOutputText::FormatEstimate(double amount) {
  return "Earn up to <sprite=0>" + ResourceManager::CurrencyToString(amount) + "!";
}

void GoldBattlePotentialOutputText::OnEnable() { Refresh(); }

// Missing managers do not stop the text: income and attack fall back to 0 and the income
// multiplier to 1.
void GoldBattlePotentialOutputText::Refresh() {
  if (!outputLabel) return;
  const ResourceManager* resources = ResourceManager::Instance();
  const NodeManager* nodes = NodeManager::Instance();
  const ProgressionData* progression = ProgressionData::Instance();
  const CreatureBehaviour* best = nodes ? nodes->GetHighestLevelCreature() : nullptr;
  // The attack is looked up by element and ID, so it needs both a creature on the field and the
  // progression data.
  const float attack = best && progression ? progression->GetAttackForID(best->CreatureElement, best->CreatureID) : 0.0f;
  const double income = resources ? resources->CurrentIncomePerSecond : 0.0;
  const float multiplier = resources ? resources->IncomeMultiplier() : 1.0f;
  outputLabel->text = FormatEstimate(gold_rush::PotentialOutput(income, GoldMultiplier, multiplier, BattleTime, attack));
}

}  // namespace brimvale
