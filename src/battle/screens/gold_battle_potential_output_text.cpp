#include "battle/screens/gold_battle_potential_output_text.h"

#include "core/progression/progression_data.h"
#include "economy/resource_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

std::string GoldBattlePotentialOutputText::FormatEstimate(double amount) {
  return "Earn up to <sprite=0>" + ResourceManager::CurrencyToString(amount) + "!";
}

GoldBattlePotentialOutputText& GoldBattlePotentialOutputText::Build(engine::GameObject* button) {
  auto& estimate = button->AddComponent<GoldBattlePotentialOutputText>();
  auto& pill = UiLook::AddImage(button, "EstimatePill", "art/ui/toast.svg", {330.0f, 48.0f}, {0.0f, -78.0f});
  pill.color = {0.17f, 0.14f, 0.25f, 0.88f};
  pill.raycastTarget = false;
  estimate.outputLabel = &UiLook::AddLabel(&pill.gameObject(), "Estimate", "", 28.0f, {320.0f, 44.0f}, {},
                                           UiLook::kGold, true);
  return estimate;
}

void GoldBattlePotentialOutputText::OnEnable() { Refresh(); }

void GoldBattlePotentialOutputText::Refresh() {
  if (!outputLabel) return;
  const ResourceManager* resources = ResourceManager::Instance();
  const NodeManager* nodes = NodeManager::Instance();
  const ProgressionData* progression = ProgressionData::Instance();
  const CreatureBehaviour* best = nodes ? nodes->GetHighestLevelCreature() : nullptr;
  const float attack = best && progression ? progression->GetAttackForID(best->CreatureElement, best->CreatureID) : 0.0f;
  const double income = resources ? resources->CurrentIncomePerSecond : 0.0;
  const float multiplier = resources ? resources->IncomeMultiplier() : 1.0f;
  outputLabel->text = FormatEstimate(gold_rush::PotentialOutput(income, GoldMultiplier, multiplier, BattleTime, attack));
}

}  // namespace brimvale
