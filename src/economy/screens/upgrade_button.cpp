#include "economy/screens/upgrade_button.h"

#include <glm/glm.hpp>

#include "economy/resource_manager.h"
#include "core/tutorial_link.h"
#include "economy/upgrade_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace brimvale {

namespace {
const glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kTooDear{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kMaxed{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void UpgradeButton::OnStart() {
  if (butt) click = butt->onClick.Connect([this] {
    if (auto* manager = UpgradeManager::Instance()) manager->BuyUpgrade(element, upgrade);
  });
  if (auto* manager = UpgradeManager::Instance()) upgrades = manager->onUpgrade.Connect([this] { UpdateButton(); });
}

void UpgradeButton::OnEnable() { UpdateButton(); }

void UpgradeButton::OnUpdate() { UpdateButton(); }

void UpgradeButton::UpdateButton() {
  auto* manager = UpgradeManager::Instance();
  const auto* resources = ResourceManager::Instance();
  if (!manager || !resources) return;
  const Upgrade& shown = manager->GetUpgrade(element, upgrade);
  const double cost = shown.Cost();
  const bool affordable = cost < resources->GetAmount(Resource::Gold);
  bool pressable = affordable;
  // The tutorial's purchase step teaches the spawn-level upgrade only.
  if (upgrade != UpgradeType::SpawnLevel && TutorialLink::IsCurrentStep("UpgradePurchase")) pressable = false;
  if (costLabel) {
    costLabel->text = "<sprite=0>" + ResourceManager::CurrencyToString(cost);
    costLabel->color = affordable ? kAffordable : kTooDear;
  }
  if (shown.Level() >= shown.MaxLevel) {
    pressable = false;
    if (costLabel) {
      costLabel->text = "MAX";
      costLabel->color = kMaxed;
    }
  }
  if (butt) butt->interactable = pressable;
  if (totalLabel) totalLabel->text = manager->GetUpgradeString(element, upgrade);
  if (levelLabel) levelLabel->text = LevelText(shown.Level(), shown.MaxLevel);
}

std::string UpgradeButton::LevelText(int level, int maxLevel) {
  return "Level " + std::to_string(level) + "/" + std::to_string(maxLevel);
}

}  // namespace brimvale
