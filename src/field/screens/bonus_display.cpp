/*
 * Fills and shows a claim window for one bonus at a time. An offer from the bonus manager goes
 * through UpdateDisplay, which stores the type and sets the texts, icons and claim handler, and
 * then to Show. A click on the claim button goes back to the manager, and its settled event hides
 * the window again. Closing also reports the stored type to the manager, so displaying has to
 * match what the window last showed.
 */
#include "field/screens/bonus_display.h"

#include <charconv>

#include "field/bonus_manager.h"
#include "economy/resource_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

namespace {

// The text has to contain "{0}": without it find returns npos and replace throws
// std::out_of_range. "{0} your Gem Stash" becomes "Claim your Gem Stash".
std::string Describe(const char* what) {
  std::string text = what;
  const auto at = text.find("{0}");
  return text.replace(at, 3, "Claim");
}

}  // namespace

// to_chars without a format picks the shortest digits that read back as the same float and ignores
// the locale. It writes no terminator, so the string is cut at result.ptr.
std::string BonusDisplay::NumberText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void BonusDisplay::OnCreate() {
  UIWindow::OnCreate();
  if (closeButton && !closeClick.Connected()) closeClick = closeButton->onClick.Connect([this] { Hide(); });
}

void BonusDisplay::ListenTo(BonusManager& bonuses) {
  offered = bonuses.ClaimOffered.Connect([this](BonusType type, const BonusData& data) {
    // The content is set before Show, so the window does not open with the previous offer's texts.
    UpdateDisplay(type, data);
    Show();
  });
  settled = bonuses.ClaimSettled.Connect([this] { Hide(); });
}

void BonusDisplay::UpdateDisplay(BonusType type, const BonusData& data) {
  displaying = type;
  // A type without an entry in displayData keeps the sprites of the previous offer.
  for (const auto& entry : displayData) {
    if (entry.type != type) continue;
    if (noAdImage) noAdImage->sprite = entry.noAdIcon;
    if (adImage) adImage->sprite = entry.adIcon;
    break;
  }
  if (noAdButton) noAdButton->gameObject().SetActive(false);
  if (adButton) {
    adButton->interactable = true;
    // The handler holds its own copy of the type and looks the manager up at the click; if there
    // is none by then, the click does nothing.
    claimClick = adButton->onClick.Connect([type] {
      if (auto* bonuses = BonusManager::Instance()) bonuses->ClaimBonus(type, true);
    });
  }

  std::string name, description, claim;
  switch (type) {
    case BonusType::SpawnRate:
      name = "Spawn Boost";
      description = Describe("{0} your speed boost");
      // AdReward is the gain on top of the normal rate: a reward of 1 for 30 seconds reads "x2 for
      // 30s".
      claim = "x" + NumberText(data.AdReward + 1.0f) + " for " + NumberText(data.AdTime) + "s";
      break;
    case BonusType::SpawnLevel:
      name = "Spawn Boost";
      description = Describe("{0} your level boost");
      claim = "+" + NumberText(data.AdReward) + " for " + NumberText(data.AdTime) + "s";
      break;
    case BonusType::Gems:
      name = "Gem Stash";
      description = Describe("{0} your Gem Stash");
      claim = "<sprite=1>" + NumberText(data.AdReward);
      break;
    case BonusType::Gold: {
      name = "Gold Galore";
      description = Describe("{0} your gold hoard");
      const auto* resources = ResourceManager::Instance();
      // Here AdReward is a number of seconds; the label shows the gold output for that time, or
      // zero without a resource manager.
      claim = "<sprite=0>" + ResourceManager::CurrencyToString(resources ? resources->GetOutputForSeconds(data.AdReward) : 0.0);
      break;
    }
    case BonusType::Chest:
      name = "Trinket Chest";
      description = Describe("{0} your trinket chest");
      claim = "Basic Chest";
      break;
  }
  if (nameLabel) nameLabel->text = name;
  if (descriptionLabel) descriptionLabel->text = description;
  if (adButtonText) adButtonText->text = claim;
}

void BonusDisplay::Hide() {
  // Read before the base class hides the window, so that the manager is told only about a window
  // that was open; a Hide on an inactive one reports nothing.
  const bool wasOpen = gameObject().activeSelf();
  UIWindow::Hide();
  if (wasOpen)
    if (auto* bonuses = BonusManager::Instance()) bonuses->OnClaimWindowClosed(displaying);
}

BonusDisplay& BonusDisplay::Build(engine::GameObject* canvas) {
  engine::GameObject* root = UiLook::BuildWindow(canvas, "BonusClaimWindow", "Golden Egg", false);
  auto& window = root->AddComponent<BonusDisplay>();
  engine::GameObject* frame = root->FindChild("Frame");
  auto* closeObject = frame->FindChild("Close");
  window.closeButton = closeObject->GetComponent<engine::ui::Button>();

  window.nameLabel = &UiLook::AddLabel(frame, "Name", "", 76.0f, {800.0f, 110.0f}, {0.0f, 420.0f}, UiLook::kFrameLine, true);
  auto& glow = UiLook::AddImage(frame, "Glow", "art/effects/aura.svg", {620.0f, 620.0f}, {0.0f, 80.0f});
  glow.color = {1.0f, 0.85f, 0.35f, 0.9f};
  window.noAdImage = &UiLook::AddImage(frame, "NoAdIcon", "", {200.0f, 200.0f}, {-250.0f, 250.0f});
  window.noAdImage->gameObject().SetActive(false);  // one offer only: the small-value side stays hidden
  window.adImage = &UiLook::AddImage(frame, "Icon", "", {380.0f, 380.0f}, {0.0f, 80.0f});
  window.adImage->preserveAspect = true;
  window.descriptionLabel =
      &UiLook::AddLabel(frame, "Description", "", 54.0f, {780.0f, 100.0f}, {0.0f, -210.0f}, UiLook::kFrameLine);

  auto& noAd = UiLook::AddButton(frame, "NoAdButton", "", {0.0f, -560.0f});
  window.noAdButton = &noAd;
  window.noAdButtonText = noAd.gameObject().FindChild("Label")->GetComponent<engine::ui::Text>();
  auto& claim = UiLook::AddButton(frame, "ClaimButton", "", {0.0f, -390.0f}, "art/ui/button_green.svg", {560.0f, 150.0f});
  window.adButton = &claim;
  window.adButtonText = claim.gameObject().FindChild("Label")->GetComponent<engine::ui::Text>();
  window.adButtonText->fontSize = 56.0f;

  window.displayData = {
      {BonusType::SpawnRate, "art/icons/clock.svg", "art/icons/clock.svg"},
      {BonusType::SpawnLevel, "art/icons/star.svg", "art/icons/star.svg"},
      {BonusType::Gems, "art/icons/gem.svg", "art/icons/gem.svg"},
      {BonusType::Gold, "art/icons/gold.svg", "art/icons/gold.svg"},
      {BonusType::Chest, "art/chests/ChestSmall.svg", "art/chests/ChestSmall.svg"},
  };
  return window;
}

}  // namespace brimvale
