/*
 * Keeps one upgrade card in step with the game and buys the upgrade when pressed. UpdateButton
 * redoes the whole card on enable, every frame and on the manager's upgrade event, so changes in
 * gold or tutorial step need no event of their own. A successful purchase also starts
 * ShowPurchase, which animates the burst and the level label over several frames.
 */
#include "economy/screens/upgrade_button.h"

#include <cmath>

#include <glm/glm.hpp>

#include "economy/resource_manager.h"
#include "core/tutorial_link.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

namespace {
const glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kTooDear{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kMaxed{0.5f, 0.5f, 0.5f, 1.0f};
constexpr const char* kWarningColour = "#B03A2E";
// A purchase: the burst grows and fades, the level label pops and settles.
constexpr float kBurstSeconds = 0.45f;
constexpr float kLevelPop = 0.4f;
}  // namespace

// Shared by all upgrade buttons. While it is empty, CardText leaves out the removal warning.
std::function<int(ElementType, double)> UpgradeButton::creaturesBelowLevel;

void UpgradeButton::OnStart() {
  if (butt) click = butt->onClick.Connect([this] {
    auto* manager = UpgradeManager::Instance();
    if (manager && manager->BuyUpgrade(element, upgrade)) StartRoutine(ShowPurchase());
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
  // Kept apart from affordable, so a price the player can pay stays white even while the tutorial
  // blocks the button.
  bool pressable = affordable;
  // The tutorial's purchase step teaches the spawn-level upgrade only.
  if (upgrade != UpgradeType::SpawnLevel && TutorialLink::IsCurrentStep("UpgradePurchase")) pressable = false;
  // Nothing is sold during the merging lesson: a spawn level bought then takes away the two
  // dragons it needs, and the hatching that would bring new ones starts only after it.
  if (TutorialLink::IsCurrentStep("MergingDemo")) pressable = false;
  if (costLabel) {
    costLabel->text = "<sprite=0>" + ResourceManager::CurrencyToString(cost);
    costLabel->color = affordable ? kAffordable : kTooDear;
  }
  // Must come after the price is written, since it replaces both the text and the colour.
  if (shown.Level() >= shown.MaxLevel) {
    pressable = false;
    if (costLabel) {
      costLabel->text = "MAX";
      costLabel->color = kMaxed;
    }
  }
  if (butt) butt->interactable = pressable;
  if (totalLabel) totalLabel->text = CardText(shown);
  if (levelLabel) levelLabel->text = LevelText(shown.Level(), shown.MaxLevel);
}

std::string UpgradeButton::CardText(const Upgrade& shown) const {
  std::string text = UpgradeManager::Instance()->GetUpgradeString(element, upgrade);
  if (upgrade != UpgradeType::SpawnLevel || shown.Level() >= shown.MaxLevel || !creaturesBelowLevel) return text;
  // Works on a copy, so looking one level ahead does not raise the real upgrade.
  Upgrade next = shown.Copy();
  next.SetLevel(shown.Level() + 1);
  const double nextLevel = next.CurrentValue();
  const std::string warning = RemovalWarning(creaturesBelowLevel(element, nextLevel), nextLevel);
  if (!warning.empty()) text += std::string("\n<color=") + kWarningColour + ">" + warning + "</color>";
  return text;
}

std::string UpgradeButton::LevelText(int level, int maxLevel) {
  return "Level " + std::to_string(level) + "/" + std::to_string(maxLevel);
}

std::string UpgradeButton::RemovalWarning(int removed, double nextSpawnLevel) {
  if (removed <= 0) return "";
  // The value is rounded up and then raised by one: a next value of 4.0 gives "below level 5", and
  // 4.2 gives "below level 6".
  const int shownLevel = static_cast<int>(std::ceil(nextSpawnLevel)) + 1;
  return "Removes " + std::to_string(removed) + (removed == 1 ? " dragon" : " dragons") + " below level " +
         std::to_string(shownLevel) + ".";
}

engine::Routine UpgradeButton::ShowPurchase() {
  engine::Ref<engine::ui::Image> flash = burst;
  engine::Ref<engine::ui::Text> level = levelLabel;
  if (flash) flash->gameObject().SetActive(true);
  // Unscaled time keeps the effect at its normal speed when the game's time scale is changed or
  // zero.
  for (float t = 0.0f; t < kBurstSeconds; t += engine::Time::unscaledDeltaTime()) {
    // Runs from 0 toward 1. Halfway, the burst is at scale 1.2 and half faded, while the label has
    // already fallen from 1.4 to 1.1, because its pop shrinks with the square.
    const float k = t / kBurstSeconds;
    if (flash) {
      flash->transform().localScale = glm::vec3(0.6f + 1.2f * k);
      flash->color.a = 1.0f - k;
    }
    if (level) level->transform().localScale = glm::vec3(1.0f + kLevelPop * (1.0f - k) * (1.0f - k));
    co_await engine::NextFrame{};
  }
  // The last frame drawn in the loop falls short of the end, so the final state is set outright.
  if (flash) flash->gameObject().SetActive(false);
  if (level) level->transform().localScale = glm::vec3(1.0f);
}

}  // namespace brimvale
