#include "scenes/screens/options_window.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/screens/authenticated_player_info_display.h"
#include "online/authentication_controller.h"
#include "online/screens/recovery_account_display_controller.h"
#include "online/screens/ui_element_auth_button.h"
#include "scenes/field_hud.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

namespace {

using engine::GameObject;
using vorn::online_services::RecoveryAccountDisplayController;
using DisplayState = RecoveryAccountDisplayController::DisplayState;

constexpr glm::vec4 kSectionBack{0.953f, 0.894f, 0.784f, 1.0f};  // #F3E4C8
constexpr glm::vec4 kMuted{0.290f, 0.196f, 0.251f, 0.7f};
constexpr glm::vec4 kLinkedGreen{0.180f, 0.604f, 0.333f, 1.0f};
constexpr float kContentWidth = 780.0f;
constexpr glm::vec2 kLinkButtonSize{420.0f, 110.0f};
constexpr glm::vec2 kLinkButtonAt{0.0f, -95.0f};

engine::ui::Text& AddLeftLabel(GameObject* parent, const std::string& name, const std::string& text, float size,
                               glm::vec2 box, glm::vec2 at, glm::vec4 color, bool bold = false) {
  auto& label = UiLook::AddLabel(parent, name, text, size, box, at, color, bold);
  label.alignment = engine::ui::TextAnchor::MiddleLeft;
  return label;
}

GameObject* AddSection(GameObject* frame, const std::string& name, float height, float centreY) {
  auto& back = UiLook::AddImage(frame, name, "", {kContentWidth, height}, {0.0f, centreY});
  back.color = kSectionBack;
  return &back.gameObject();
}

void BuildPlayerInfo(GameObject* frame) {
  GameObject* panel = AddSection(frame, "PlayerInfo", 180.0f, 330.0f);
  auto& display = panel->AddComponent<vorn::online_services::AuthenticatedPlayerInfoDisplay>();

  GameObject* signedIn = UiLook::MakeChild(panel, "Authenticated", false);
  UiLook::AddRect(signedIn, {kContentWidth, 180.0f});
  AddLeftLabel(signedIn, "Caption", "Player ID", 34.0f, {700.0f, 50.0f}, {0.0f, 38.0f}, kMuted);
  display.textPlayerId =
      &AddLeftLabel(signedIn, "PlayerId", "", 46.0f, {700.0f, 64.0f}, {0.0f, -26.0f}, UiLook::kFrameLine, true);
  display.objectAuthenticated = signedIn;

  GameObject* signedOut = UiLook::MakeChild(panel, "NotAuthenticated", false);
  UiLook::AddRect(signedOut, {kContentWidth, 180.0f});
  AddLeftLabel(signedOut, "Caption", "Not signed in yet", 46.0f, {700.0f, 64.0f}, {0.0f, 30.0f}, UiLook::kFrameLine,
               true);
  AddLeftLabel(signedOut, "Note", "Your progress is kept on this device.", 34.0f, {700.0f, 50.0f}, {0.0f, -34.0f},
               kMuted);
  display.objectNotAuthenticated = signedOut;
}

GameObject* AddStateObject(RecoveryAccountDisplayController& recovery, GameObject* panel, const std::string& name,
                           DisplayState state, const std::string& sentence) {
  GameObject* object = UiLook::MakeChild(panel, name, false);
  UiLook::AddRect(object, {kContentWidth, 320.0f});
  AddLeftLabel(object, "Sentence", sentence, 34.0f, {560.0f, 90.0f}, {90.0f, 28.0f}, kMuted);
  recovery.displayStateObjects.push_back({state, object});
  return object;
}

// The platform's own sign-in, offered for linking; how far linking has got shows in its states.
void BuildRecovery(GameObject* frame) {
  using vorn::online_services::AuthenticationController;
  auto* recoveryComponent = AuthenticationController::GetPlatformFirstPartyAuthComponent();
  const std::string platformName = recoveryComponent ? recoveryComponent->Meta().DisplayName : std::string();

  GameObject* panel = AddSection(frame, "Recovery", 320.0f, 40.0f);
  auto& recovery = panel->AddComponent<RecoveryAccountDisplayController>();
  recovery.loginMode = RecoveryAccountDisplayController::LoginMode::LinkAccount;
  auto& icon = UiLook::AddImage(panel, "PlatformIcon", "", {130.0f, 130.0f}, {-300.0f, 70.0f});
  icon.preserveAspect = true;
  AddLeftLabel(panel, "PlatformName", platformName, 46.0f, {560.0f, 64.0f}, {90.0f, 104.0f}, UiLook::kFrameLine,
               true);

  GameObject* pending = AddStateObject(recovery, panel, "SignInPending", DisplayState::PrimaryNoAuth,
                                       "Linking opens once this device is signed in.");
  // Not a button: nothing to press until the device's account is there.
  UiLook::AddImage(pending, "LinkLater", "art/ui/button_disabled.svg", kLinkButtonSize, kLinkButtonAt);
  UiLook::AddLabel(pending, "LinkLaterLabel", "Link account", 44.0f, kLinkButtonSize - glm::vec2(40.0f, 20.0f),
                   kLinkButtonAt + glm::vec2(0.0f, 4.0f), UiLook::kWhite, true);
  GameObject* offer = AddStateObject(recovery, panel, "LinkCallToAction", DisplayState::PrimaryAuthRecoveryNoAuth,
                                     "Link it to keep your dragons on a new phone.");
  auto& button =
      UiLook::AddButton(offer, "LinkButton", "Link account", kLinkButtonAt, "art/ui/button_green.svg", kLinkButtonSize);
  auto& authButton = button.gameObject().AddComponent<vorn::online_services::UiElementAuthButton>();
  authButton.button = &button;
  authButton.authIcon = &icon;
  recovery.authButton = &authButton;

  GameObject* linked = AddStateObject(recovery, panel, "Linked", DisplayState::PrimaryAndRecoveryAuth,
                                      "Your progress is safe with this sign-in.");
  UiLook::AddImage(linked, "Check", "art/icons/check.svg", {84.0f, 84.0f}, {-90.0f, -95.0f});
  UiLook::AddLabel(linked, "LinkedLabel", "Linked", 48.0f, {240.0f, 70.0f}, {60.0f, -95.0f}, kLinkedGreen, true);
}

}  // namespace

UIWindow& OptionsWindow::Build(GameObject* canvas) {
  GameObject* root = UiLook::BuildWindow(canvas, "Options", "Options", false);
  GameObject* frame = root->FindChild("Frame");
  UiLook::AddLabel(frame, "AccountHeading", "Account", 50.0f, {kContentWidth, 70.0f}, {0.0f, 470.0f},
                   UiLook::kFrameLine, true);
  BuildPlayerInfo(frame);
  BuildRecovery(frame);
  GameObject* settings = UiLook::MakeChild(frame, "SettingsSlot");
  UiLook::AddRect(settings, {kContentWidth, 420.0f}, {0.0f, kSettingsSlotTop - 210.0f});
  UiLook::AddLabel(frame, "Version", std::string("Brimvale ") + BRIMVALE_VERSION, 30.0f, {kContentWidth, 50.0f},
                   {0.0f, -640.0f}, kMuted);

  auto& window = root->AddComponent<UIWindow>();
  FieldHud::HideOnClose(window, frame);
  return window;
}

}  // namespace brimvale
