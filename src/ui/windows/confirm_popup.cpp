/*
 * Builds a two-button popup on top of UiLook::BuildPopup, then moves and resizes its parts for the
 * requested panel size. The caller gets references to the parts and connects its own action to the
 * confirm button; only cancel is wired here. The root stays inactive until the popup is shown.
 */
#include "ui/windows/confirm_popup.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

namespace {

// Keeps the cancel button's connection for as long as the popup lives.
class CancelLink : public engine::Component {
 public:
  engine::Subscription click;
};

}  // namespace

ConfirmPopup::Parts ConfirmPopup::Build(engine::GameObject* canvas, const std::string& name, const std::string& title,
                                        const std::string& body, const std::string& confirmLabel,
                                        const std::string& confirmSprite, glm::vec2 size) {
  engine::GameObject* root = UiLook::BuildPopup(canvas, name, title, body, false);
  engine::GameObject* panel = root->FindChild("Panel");
  panel->GetComponent<engine::ui::RectTransform>()->SetSize(size);
  // Positions count from the panel's centre, so half the height is its top edge. At 560 high, the
  // title sits at 280 - 90 = 190 and the buttons at -280 + 100 = -180.
  const float top = size.y * 0.5f;
  panel->FindChild("Title")->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.0f, top - 90.0f});
  auto* text = panel->FindChild("Body")->GetComponent<engine::ui::Text>();
  text->rectTransform()->SetAnchoredPosition({0.0f, 30.0f});
  // 800 by 560 leaves the body 680 by 200; a height of 360 or less leaves it no room.
  text->rectTransform()->sizeDelta = {size.x - 120.0f, size.y - 360.0f};

  Parts parts;
  parts.popup = &root->AddComponent<UIPopup>();
  parts.panel = panel;
  parts.body = text;
  const float buttonsY = -top + 100.0f;
  parts.cancel = &UiLook::AddButton(panel, "Cancel", "Cancel", {-170.0f, buttonsY}, "art/ui/button.svg",
                                    {300.0f, 110.0f});
  parts.confirm = &UiLook::AddButton(panel, "Confirm", confirmLabel, {170.0f, buttonsY}, confirmSprite,
                                     {300.0f, 110.0f});
  // The click handler tests this reference, so it does nothing once the popup is destroyed.
  engine::Ref<UIPopup> popup = parts.popup;
  root->AddComponent<CancelLink>().click = parts.cancel->onClick.Connect([popup] {
    if (popup) popup->Hide();
  });
  return parts;
}

}  // namespace brimvale
