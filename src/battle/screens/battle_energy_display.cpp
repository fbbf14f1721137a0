/*
 * Draws the player's battle tokens and the wait for the next one. Build lays out a row in which
 * each token has a cover over it, and OnUpdate sets those covers and the countdown from the energy
 * manager every frame. BuildInsufficientEnergyPopup puts such a row in a popup and gives it the
 * countdown label that Build leaves unset.
 */
#include "battle/screens/battle_energy_display.h"

#include <cstdio>
#include <string>

#include "battle/battle_energy_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

namespace {

// Keeps a button's handler for as long as the button lives.
class ClickBinding : public engine::Component {
 public:
  engine::Subscription click;
};

}  // namespace

void BattleEnergyDisplay::OnUpdate() {
  auto* energy = BattleEnergyManager::Instance();
  if (!energy) return;
  const int n = energy->GetCurrentEnergyTotal();
  // The covers show what is missing, so the fraction is turned round: a quarter gained leaves 0.75
  // covered.
  const float current = 1.0f - energy->GetFractionToNextEnergyGain();
  for (std::size_t i = 0; i < tokenTimers.size(); ++i) {
    if (!tokenTimers[i]) continue;
    const int slot = static_cast<int>(i);
    // With two tokens held, slots 0 and 1 are uncovered, slot 2 is partly covered and the later
    // ones are covered whole. When every slot is held, none is partly covered.
    tokenTimers[i]->SetFillAmount(slot < n ? 0.0f : slot > n ? 1.0f : current);
  }
  if (nextTokenLabel) {
    const int next = energy->GetTimeToNextEnergyGain();
    nextTokenLabel->text = next > 0 ? "Next token in " + CountdownText(next) : "Tokens full";
  }
}

std::string BattleEnergyDisplay::CountdownText(int seconds) {
  char buffer[32];
  // 245 gives "4:05", 3599 gives "59:59" and 3725 gives "1:02:05". Even the largest int fits the
  // buffer.
  if (seconds < 3600)
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return buffer;
}

BattleEnergyDisplay& BattleEnergyDisplay::Build(engine::GameObject* parent, int slots, float tokenSize) {
  engine::GameObject* row = UiLook::MakeChild(parent, "BattleEnergy", false);
  // One gap is counted for each token: five at 72 make 420 wide, 12 more than the tokens and the
  // gaps between them take.
  UiLook::AddRect(row, {slots * (tokenSize + 12.0f), tokenSize});
  auto& layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout.spacing = 12.0f;
  layout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  layout.childForceExpandWidth = false;
  auto& display = row->AddComponent<BattleEnergyDisplay>();
  for (int i = 0; i < slots; ++i) {
    auto& token = UiLook::AddImage(row, "Token", "art/field/energy_token.svg", glm::vec2(tokenSize));
    // The cover is a child of its token, not of the row, so the row's layout places only the token
    // and the cover goes with it.
    auto& missing = UiLook::AddImage(&token.gameObject(), "Missing", "art/field/energy_token_empty.svg",
                                     glm::vec2(tokenSize));
    missing.type = engine::ui::Image::Type::Filled;
    missing.fillMethod = engine::ui::Image::FillMethod::Radial360;
    missing.fillOrigin = engine::ui::Image::RadialTop;
    missing.SetFillAmount(0.0f);
    // Added in slot order, since OnUpdate takes the index in this list as the slot's number.
    display.tokenTimers.emplace_back(&missing);
  }
  row->SetActive(true);
  return display;
}

UIPopup& BattleEnergyDisplay::BuildInsufficientEnergyPopup(engine::GameObject* canvas, int slots,
                                                           engine::Ref<engine::Component>* freeTokenButton) {
  engine::GameObject* root = UiLook::BuildPopup(canvas, "InsufficientEnergyPopup", "Out of battle tokens",
                                                "Your dragons need a rest before the next battle.", false);
  auto& popup = root->AddComponent<UIPopup>();
  engine::GameObject* panel = root->FindChild("Panel");
  auto& tokens = Build(panel, slots, 64.0f);
  tokens.gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.0f, -50.0f});
  tokens.nextTokenLabel =
      &UiLook::AddLabel(panel, "NextToken", "", 34.0f, {600.0f, 60.0f}, {0.0f, -110.0f}, UiLook::kFrameLine);
  auto& free = UiLook::AddButton(panel, "FreeTokenButton", "Free token", {-170.0f, -200.0f},
                                 "art/ui/button_green.svg", {300.0f, 100.0f});
  auto& ok = UiLook::AddButton(panel, "OkButton", "OK", {170.0f, -200.0f}, "art/ui/button.svg", {300.0f, 100.0f});
  // The popup's own buttons close it; what the free token gives is the bonus manager's.
  auto* popupPtr = &popup;
  // The subscription is kept on the button's own object, inside the popup, so the handler goes
  // when they do. The pointer is captured because capturing the reference by value would copy the
  // popup.
  ok.gameObject().AddComponent<ClickBinding>().click = ok.onClick.Connect([popupPtr] { popupPtr->Hide(); });
  // No handler is connected to this button here, so the caller needs the reference to give it one.
  // Passing null is allowed.
  if (freeTokenButton) *freeTokenButton = &free;
  return popup;
}

}  // namespace brimvale
