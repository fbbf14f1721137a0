/*
 * Builds the accounts screen in code and registers the builder under the path by which the screen
 * is loaded. Build creates the root with its canvas and display component, then the helpers add
 * the accounts window with two cards, the confirmation inside it and the error popup beside it.
 * Each helper also stores what it makes in the display's references. That wiring has to be
 * complete before the display's OnCreate runs, since OnCreate connects just the buttons it finds
 * then.
 */
#include "online/screens/multiple_accounts_display_template.h"

#include <string>

#include "core/vorn_resources_helper.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/screens/multiple_accounts_display.h"
#include "online/screens/ui_element_account_select.h"
#include "ui/windows/ui_look.h"

namespace vorn::online_services {

namespace {

using brimvale::UiLook;
using engine::GameObject;

constexpr glm::vec2 kCardSize{800.0f, 400.0f};
constexpr float kLineSpacing = 52.0f;
constexpr glm::vec4 kHintBlue{0.184f, 0.525f, 0.784f, 1.0f};  // #2F86C8

UiElementAccountSelect& BuildCard(GameObject* parent, const std::string& name, glm::vec2 at) {
  // Created switched off and turned on at the end of this function, so the components do not start
  // with half of their references set.
  GameObject* card = UiLook::MakeChild(parent, name, false);
  UiLook::AddRect(card, kCardSize, at);
  auto& back = card->AddComponent<engine::ui::Image>();
  back.sprite = "art/ui/popup_frame.svg";
  auto& button = card->AddComponent<engine::ui::Button>();
  // The whole card is the button, with its background as the graphic that reacts.
  button.targetGraphic = &back;

  auto& select = card->AddComponent<UiElementAccountSelect>();
  select.selectButton = &button;
  // Used where a platform brings no icon of its own, as the image below starts without a sprite.
  select.fallbackPlatformSprite = "art/icons/auth_platform_device.svg";
  auto& icon = UiLook::AddImage(card, "PlatformIcon", "", {120.0f, 120.0f}, {-300.0f, 105.0f});
  icon.preserveAspect = true;
  select.imagePlatform = &icon;
  auto& title = UiLook::AddLabel(card, "PlatformTitle", "", 48.0f, {560.0f, 80.0f}, {80.0f, 105.0f},
                                 UiLook::kFrameLine, true);
  title.alignment = engine::ui::TextAnchor::MiddleLeft;
  select.textPlatformTitle = &title;

  GameObject* lines = UiLook::MakeChild(card, "AccountInfos");
  // Four lines of 52 make the area 208 high, so the rows fill it exactly.
  UiLook::AddRect(lines, {700.0f, kLineSpacing * MultipleAccountsDisplayTemplate::kSummaryLinesPerCard},
                  {0.0f, -45.0f});
  for (int i = 0; i < MultipleAccountsDisplayTemplate::kSummaryLinesPerCard; ++i) {
    // Centres the rows on their parent: 78, 26, -26 and -78 for i from 0 to 3. The 1.5 is half of
    // the line count less one, so it has to change along with kSummaryLinesPerCard.
    const float y = kLineSpacing * (1.5f - static_cast<float>(i));
    auto& line = UiLook::AddLabel(lines, "Info" + std::to_string(i), "", 38.0f, {700.0f, kLineSpacing}, {0.0f, y});
    line.alignment = engine::ui::TextAnchor::MiddleLeft;
    // Rows start hidden, so an account with fewer than four lines leaves no empty labels showing.
    line.gameObject().SetActive(false);
  }
  // The card gets the parent rather than the single labels, so the rows must stay its children.
  select.textAccountInfosParent = lines;

  UiLook::AddLabel(card, "Hint", "Tap to keep this progress", 32.0f, {700.0f, 50.0f}, {0.0f, -155.0f}, kHintBlue,
                   true);
  card->SetActive(true);
  return select;
}

GameObject* BuildConfirmation(GameObject* accounts, MultipleAccountsDisplay& display) {
  // Parented to the accounts panel, not the root, which is why hiding that panel takes the
  // confirmation with it.
  GameObject* root = UiLook::BuildPopup(accounts, "ConfirmChooseAccount", "Keep this progress?", "", false);
  // This lookup and the next go by the child names BuildPopup uses, and their results are used
  // without a null test; a rename there has to be repeated here.
  GameObject* panel = root->FindChild("Panel");
  display.textConfirmChoice = panel->FindChild("Body")->GetComponent<engine::ui::Text>();
  // Buttons 280 wide at -170 and 170 cover -310 to -30 and 30 to 310, which leaves a gap of 60
  // between them.
  display.confirmButton = &UiLook::AddButton(panel, "Confirm", "Keep it", {-170.0f, -170.0f},
                                             "art/ui/button_green.svg", {280.0f, 110.0f});
  display.cancelButtons.emplace_back(&UiLook::AddButton(panel, "Cancel", "Cancel", {170.0f, -170.0f},
                                                        "art/ui/button.svg", {280.0f, 110.0f}));
  return root;
}

GameObject* BuildAccountsSelect(GameObject* root, MultipleAccountsDisplay& display) {
  GameObject* accounts = UiLook::BuildModal(root, "AccountsSelect", "Frame", "art/ui/window_frame.svg",
                                            UiLook::kWindowSize);
  GameObject* frame = accounts->FindChild("Frame");
  // Measured from the window's centre: half the height reaches the top edge, and half the header
  // comes back down. A window 1000 high with a header of 100 would give 500 - 50 = 450.
  const float headerCentre = UiLook::kWindowSize.y * 0.5f - UiLook::kWindowHeaderHeight * 0.5f;
  UiLook::AddLabel(frame, "Title", "Two saves found", 64.0f, {760.0f, 110.0f}, {0.0f, headerCentre + 4.0f},
                   UiLook::kWhite, true);
  UiLook::AddLabel(frame, "Explanation",
                   "This sign-in already has progress of its own. Choose the progress to keep.", 38.0f,
                   {740.0f, 110.0f}, {0.0f, 455.0f});
  // With cards 400 high, this one spans 375 to -25 and the next -55 to -455. That leaves 30
  // between them, and 60 above the "Not now" button, whose top is at -515.
  display.primaryElementAccountSelect = &BuildCard(frame, "PrimaryAccount", {0.0f, 175.0f});
  display.recoverableElementAccountSelect = &BuildCard(frame, "RecoverableAccount", {0.0f, -255.0f});
  display.cancelButtons.emplace_back(
      &UiLook::AddButton(frame, "NotNow", "Not now", {0.0f, -570.0f}, "art/ui/button.svg", {340.0f, 110.0f}));
  display.objectConfirmChooseAccount = BuildConfirmation(accounts, display);
  return accounts;
}

// A child of the root, so it can appear while the accounts panel is hidden, as when the fetch
// itself failed.
GameObject* BuildErrorDisplay(GameObject* root, MultipleAccountsDisplay& display) {
  GameObject* error = UiLook::BuildPopup(root, "ErrorDisplay", "Could not connect",
                                         "The accounts could not be reached. Check your connection and try again.",
                                         false);
  display.cancelButtons.emplace_back(&UiLook::AddButton(error->FindChild("Panel"), "Close", "Close",
                                                        {0.0f, -170.0f}, "art/ui/button.svg", {280.0f, 110.0f}));
  return error;
}

}  // namespace

GameObject* MultipleAccountsDisplayTemplate::Build(GameObject* parent) {
  GameObject* root = engine::CreateGameObject(MultipleAccountsDisplay::TypeName, parent, false);
  // Sorts the whole screen as one canvas.
  root->AddComponent<engine::ui::Canvas>().sortOrder = kSortOrder;
  auto& display = root->AddComponent<MultipleAccountsDisplay>();
  display.objectAccountsSelect = BuildAccountsSelect(root, display);
  display.objectErrorDisplay = BuildErrorDisplay(root, display);
  return root;
}

void MultipleAccountsDisplayTemplate::Register() {
  // Uses the display's TypeName, the same name Build gives the root, so path and object stay in
  // step.
  engine::Resources::RegisterTemplate(vorn::helper::VornResourcesHelper::PathFor(MultipleAccountsDisplay::TypeName),
                                      &MultipleAccountsDisplayTemplate::Build);
}

}  // namespace vorn::online_services
