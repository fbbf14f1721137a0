/*
 * Builds the options window: account details, linking, four switches, and buttons for moving or
 * deleting the save. Build lays out the frame from top to bottom, creates the OptionsMenu early
 * because later steps copy its reference, and returns the pieces in Parts. The import and delete
 * buttons open confirmation popups on a separate canvas, and the work starts from the popups' own
 * buttons. Click and event connections are given to the FieldHudLinks obtained from the window's
 * root. A successful import and a signed-out deletion both end in RestartFromStoredRecords.
 */
#include "scenes/screens/options_window.h"

#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "battle/battle_energy_manager.h"
#include "core/toast_request.h"
#include "field/screens/introduction_behaviour.h"
#include "online/analytics_initialiser.h"
#include "online/authentication_controller.h"
#include "online/screens/authenticated_player_info_display.h"
#include "online/screens/recovery_account_display_controller.h"
#include "online/screens/ui_element_auth_button.h"
#include "save/delete_data_controller.h"
#include "save/save_export.h"
#include "save/save_manager.h"
#include "scenes/field_hud.h"
#include "scenes/field_hud_links.h"
#include "ui/effects/clipboard.h"
#include "ui/effects/game_links.h"
#include "ui/options_menu.h"
#include "ui/windows/confirm_popup.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"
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
// Shared by the disabled picture and the real link button, so the two appear in the same spot when
// the state changes.
constexpr glm::vec2 kLinkButtonAt{0.0f, -95.0f};

// Left alignment applies inside the box, and `at` still places the box itself. Labels with equal
// box widths and x positions therefore line up on their left edges.
engine::ui::Text& AddLeftLabel(GameObject* parent, const std::string& name, const std::string& text, float size,
                               glm::vec2 box, glm::vec2 at, glm::vec4 color, bool bold = false) {
  auto& label = UiLook::AddLabel(parent, name, text, size, box, at, color, bold);
  label.alignment = engine::ui::TextAnchor::MiddleLeft;
  return label;
}

// Returns the backing's object as the parent for the contents, whose positions are then relative
// to the section. Heights and centres have to be matched by hand: PlayerInfo is 180 high at 330
// and reaches down to 240, while Recovery is 320 high at 40 and reaches up to 200, leaving a gap
// of 40.
GameObject* AddSection(GameObject* frame, const std::string& name, float height, float centreY) {
  auto& back = UiLook::AddImage(frame, name, "", {kContentWidth, height}, {0.0f, centreY});
  back.color = kSectionBack;
  return &back.gameObject();
}

void BuildPlayerInfo(GameObject* frame) {
  GameObject* panel = AddSection(frame, "PlayerInfo", 180.0f, 330.0f);
  auto& display = panel->AddComponent<vorn::online_services::AuthenticatedPlayerInfoDisplay>();

  // The signed-in and signed-out panels fill the same area and both start hidden. Nothing here
  // picks one; both go to the display component, along with the label for the player's ID.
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

// Makes one hidden panel and lists it with its state in the controller. The panels share one area,
// so what should stay visible across states, such as the platform icon and name, is put on the
// section and not in here.
GameObject* AddStateObject(RecoveryAccountDisplayController& recovery, GameObject* panel, const std::string& name,
                           DisplayState state, const std::string& sentence) {
  GameObject* object = UiLook::MakeChild(panel, name, false);
  UiLook::AddRect(object, {kContentWidth, 320.0f});
  // The box is 560 wide at x 90, so it starts at -190, clear of the 130 wide icon at -300, which
  // ends at -235. The platform name uses the same width and x.
  AddLeftLabel(object, "Sentence", sentence, 34.0f, {560.0f, 90.0f}, {90.0f, 28.0f}, kMuted);
  recovery.displayStateObjects.push_back({state, object});
  return object;
}

// The platform's own sign-in, offered for linking; how far linking has got shows in its states.
void BuildRecovery(GameObject* frame) {
  using vorn::online_services::AuthenticationController;
  auto* recoveryComponent = AuthenticationController::GetPlatformFirstPartyAuthComponent();
  // Without a platform sign-in component the name is empty, and the section is still built with a
  // blank name label.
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
  // The label box is the button size less 40 by 20, which gives 380 by 90, and it sits 4 higher
  // than the picture's centre.
  UiLook::AddLabel(pending, "LinkLaterLabel", "Link account", 44.0f, kLinkButtonSize - glm::vec2(40.0f, 20.0f),
                   kLinkButtonAt + glm::vec2(0.0f, 4.0f), UiLook::kWhite, true);
  GameObject* offer = AddStateObject(recovery, panel, "LinkCallToAction", DisplayState::PrimaryAuthRecoveryNoAuth,
                                     "Link it to keep your dragons on a new phone.");
  auto& button =
      UiLook::AddButton(offer, "LinkButton", "Link account", kLinkButtonAt, "art/ui/button_green.svg", kLinkButtonSize);
  // The button belongs to the offer panel but the icon to the whole section, so the icon that the
  // auth button works with is there in the other states too.
  auto& authButton = button.gameObject().AddComponent<vorn::online_services::UiElementAuthButton>();
  authButton.button = &button;
  authButton.authIcon = &icon;
  recovery.authButton = &authButton;

  GameObject* linked = AddStateObject(recovery, panel, "Linked", DisplayState::PrimaryAndRecoveryAuth,
                                      "Your progress is safe with this sign-in.");
  UiLook::AddImage(linked, "Check", "art/icons/check.svg", {84.0f, 84.0f}, {-90.0f, -95.0f});
  UiLook::AddLabel(linked, "LinkedLabel", "Linked", 48.0f, {240.0f, 70.0f}, {60.0f, -95.0f}, kLinkedGreen, true);
}

// Progress kept outside the records, for a game that starts again from stored records.
void ForgetProgressOutsideRecords() {
  // These values live in statics and in the energy manager, so replacing or deleting the records
  // would leave them behind. The manager may not exist, in which case there is no timer to clear.
  IntroductionBehaviour::ResetStatics();
  if (auto* energy = BattleEnergyManager::Instance()) energy->SetTimeToMaxEnergy(0.0f);
}

// Call this once the stored records are in their final state. The leftovers are cleared first, so
// that SaveManager handles the change with the introduction's statics and the energy timer already
// reset.
void RestartFromStoredRecords() {
  ForgetProgressOutsideRecords();
  vorn::save::SaveManager::HandleGameStateChange();
}

// A labelled on/off switch in a cell of the settings grid.
engine::ui::Toggle& AddSwitch(GameObject* frame, const std::string& name, const std::string& label, glm::vec2 at) {
  GameObject* cell = UiLook::MakeChild(frame, name);
  UiLook::AddRect(cell, {370.0f, 96.0f}, at);
  // The parts are fitted to the 370 wide cell: the label spans -181 to 45 and the switch picture
  // 49 to 181, so a wider label box would run under the switch.
  AddLeftLabel(cell, "Label", label, 38.0f, {226.0f, 70.0f}, {-68.0f, 0.0f}, UiLook::kFrameLine, true);
  auto& off = UiLook::AddImage(cell, "Off", "art/ui/toggle_off.svg", {132.0f, 72.0f}, {115.0f, 0.0f});
  off.raycastTarget = true;
  // The "on" picture is a child of the "off" one with the same size, so it covers it when shown.
  // It takes no raycasts, which leaves presses to the "off" picture, whose object carries the
  // Toggle.
  auto& on = UiLook::AddImage(&off.gameObject(), "On", "art/ui/toggle_on.svg", {132.0f, 72.0f});
  on.raycastTarget = false;
  auto& toggle = off.gameObject().AddComponent<engine::ui::Toggle>();
  toggle.targetGraphic = &off;
  toggle.graphic = &on;
  // The starting value is set without notifying, so building the window does not look like a
  // player's choice to anything listening.
  toggle.SetIsOnWithoutNotify(true);
  return toggle;
}

void BuildSwitches(GameObject* frame, OptionsWindow::Parts& parts) {
  parts.sfx = &AddSwitch(frame, "SoundSwitch", "Sound", {-195.0f, -200.0f});
  parts.music = &AddSwitch(frame, "MusicSwitch", "Music", {195.0f, -200.0f});
  parts.notifications = &AddSwitch(frame, "RemindersSwitch", "Reminders", {-195.0f, -300.0f});
  parts.analytics = &AddSwitch(frame, "AnalyticsSwitch", "Analytics", {195.0f, -300.0f});
  // AddSwitch starts a switch as on; analytics is the exception and starts off, again without
  // notifying.
  parts.analytics->SetIsOnWithoutNotify(false);
}

void Toast(const std::string& text) { ToastRequest::ShowMessage(text, 3.0f); }

void ExportSave() {
  // The save is processed first so that the exported text includes progress made since the last
  // save.
  vorn::save::SaveManager::ProcessSave(false);
  const std::string text = vorn::save::SaveExport::ExportText();
  const bool copied = Clipboard::SetText(text);
  std::string error;
  // The file is written whether or not the clipboard copy worked, so one can stand in for the
  // other. The toast names what succeeded, and the reason for a failed write goes to the log
  // alone.
  const bool written = vorn::save::SaveExport::WriteFile(text, error);
  if (!written) spdlog::error("Save export: {}", error);
  const std::string file = vorn::save::SaveExport::FileName;
  if (copied && written) Toast("Save copied, and kept as " + file + " in the game's folder.");
  else if (copied) Toast("Save copied to the clipboard.");
  else if (written) Toast("Save kept as " + file + " in the game's folder.");
  else Toast("The save could not be copied or kept.");
}

// `whereFrom` finishes the sentence "There is no save ...", so it has to read on from there, as
// "on the clipboard" does.
void ImportSave(const std::optional<std::string>& text, const char* whereFrom) {
  if (!text) {
    Toast(std::string("There is no save ") + whereFrom + ".");
    return;
  }
  const auto result = vorn::save::SaveExport::Import(*text);
  // The result's message is shown for success and failure alike, but the game restarts only after
  // a real import; a rejected text leaves the running game as it is.
  Toast(result.message);
  if (result.imported) RestartFromStoredRecords();
}

// Reuses the two-button confirm popup for a choice of three: its confirm button becomes the
// clipboard import, and a file button is added between that and cancel.
void BuildImportConfirm(GameObject* popupsCanvas, OptionsWindow::Parts& parts, FieldHudLinks& links) {
  const auto confirm = ConfirmPopup::Build(popupsCanvas, "ImportSaveConfirm", "Load a saved game?",
                                           "Your game on this device is replaced by the save you exported: from its file, or from the clipboard.",
                                           "Clipboard", "art/ui/button_green.svg", {820.0f, 600.0f});
  parts.importConfirm = confirm.popup;
  parts.importFromClipboard = confirm.confirm;
  // Three buttons side by side: back out, from the file, from the clipboard.
  const float y = -200.0f;
  // The buttons are narrowed to 236 because their centres are 250 apart, which leaves gaps of 14.
  // The row then spans -368 to 368, inside the 820 wide panel.
  for (auto* button : {confirm.cancel.get(), confirm.confirm.get()})
    button->gameObject().GetComponent<engine::ui::RectTransform>()->SetSize({236.0f, 104.0f});
  confirm.cancel->gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-250.0f, y});
  confirm.confirm->gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({250.0f, y});
  parts.importFromFile =
      &UiLook::AddButton(confirm.panel.get(), "FromFile", "File", {0.0f, y}, "art/ui/button_green.svg", {236.0f, 104.0f});
  // The smaller font suits the narrowed buttons. The text is reached through a child named
  // "Label", so this line depends on that name.
  for (auto* button : {confirm.cancel.get(), confirm.confirm.get(), parts.importFromFile.get()})
    button->gameObject().FindChild("Label")->GetComponent<engine::ui::Text>()->fontSize = 36.0f;
  // The handlers capture their own reference and test it when pressed, since they may run long
  // after this function has returned. The popup is hidden before the import starts, so the toast
  // and any restart come after it has closed.
  engine::Ref<UIPopup> popup = confirm.popup;
  links.Keep(parts.importFromClipboard->onClick.Connect([popup] {
    if (popup) popup->Hide();
    ImportSave(Clipboard::GetText(), "on the clipboard");
  }));
  links.Keep(parts.importFromFile->onClick.Connect([popup] {
    if (popup) popup->Hide();
    ImportSave(vorn::save::SaveExport::ReadFile(), "file in the game's folder");
  }));
}

void BuildDeleteConfirm(GameObject* popupsCanvas, OptionsWindow::Parts& parts, FieldHudLinks& links) {
  const auto confirm = ConfirmPopup::Build(popupsCanvas, "DeleteDataConfirm", "Delete my data?",
                                           OptionsWindow::DeleteConfirmText(false), "Delete",
                                           "art/ui/button_red.svg", {820.0f, 620.0f});
  parts.deleteConfirm = confirm.popup;
  parts.deleteConfirmText = confirm.body;
  parts.deleteConfirmButton = confirm.confirm;
  auto& deletion = confirm.panel->AddComponent<save::DeleteDataController>();
  parts.deletion = &deletion;
  engine::Ref<UIPopup> popup = confirm.popup;
  links.Keep(deletion.startDeleteDataEvent.Connect([] { Toast("Deleting your data..."); }));
  links.Keep(deletion.failedDeleteDataEvent.Connect(
      [] { Toast("Your online copy could not be deleted, so nothing was deleted."); }));
  // A completed deletion also clears the progress that the records do not hold, which the deletion
  // controller is not given here.
  links.Keep(deletion.completeDeleteDataEvent.Connect([] { ForgetProgressOutsideRecords(); }));
  engine::Ref<save::DeleteDataController> controller = &deletion;
  // When signed in, the press only starts the request and returns; the events connected above
  // report how it went, so no restart belongs on this path. The sign-in state is read at the
  // press, not when the popup was opened.
  links.Keep(confirm.confirm->onClick.Connect([popup, controller] {
    if (popup) popup->Hide();
    if (!controller) return;
    if (vorn::online_services::AuthenticationController::IsAuthenticated()) {
      controller->OnRequestDeleteAllData();
      return;
    }
    // Signed out there is no online copy: this device's records are all there is.
    controller->OnRequestDeleteLocalData();
    // This has to follow the deletion, or the game would start again from the records that were
    // about to go.
    RestartFromStoredRecords();
  }));
}

void BuildActions(GameObject* frame, GameObject* popupsCanvas, OptionsWindow::Parts& parts, FieldHudLinks& links) {
  // At x -195 and 195 the 370 wide buttons leave 20 between them and span 760 of the 780 wide
  // content. The rows at -410 and -520 are 100 high, so 10 remains between them.
  constexpr glm::vec2 kSize{370.0f, 100.0f};
  parts.exportSave = &UiLook::AddButton(frame, "ExportSave", "Export save", {-195.0f, -410.0f}, "art/ui/button.svg", kSize);
  parts.importSave = &UiLook::AddButton(frame, "ImportSave", "Import save", {195.0f, -410.0f}, "art/ui/button.svg", kSize);
  parts.community = &UiLook::AddButton(frame, "Community", "Community", {-195.0f, -520.0f}, "art/ui/button_green.svg", kSize);
  parts.deleteData =
      &UiLook::AddButton(frame, "DeleteData", "Delete my data", {195.0f, -520.0f}, "art/ui/button_red.svg", kSize);
  parts.deleteData->gameObject().FindChild("Label")->GetComponent<engine::ui::Text>()->fontSize = 34.0f;

  // The popups are built before the click handlers because the handlers copy references out of
  // `parts`. Connected earlier, they would capture empty references and the buttons would open
  // nothing.
  BuildImportConfirm(popupsCanvas, parts, links);
  BuildDeleteConfirm(popupsCanvas, parts, links);

  links.Keep(parts.exportSave->onClick.Connect([] { ExportSave(); }));
  engine::Ref<UIPopup> importConfirm = parts.importConfirm;
  links.Keep(parts.importSave->onClick.Connect([importConfirm] {
    if (importConfirm) importConfirm->Show();
  }));
  engine::Ref<UIPopup> deleteConfirm = parts.deleteConfirm;
  engine::Ref<engine::ui::Text> deleteText = parts.deleteConfirmText;
  // The warning is chosen at each press, because the player may have signed in or out since the
  // window was built and only a signed-in player has an online copy to lose.
  links.Keep(parts.deleteData->onClick.Connect([deleteConfirm, deleteText] {
    if (deleteText)
      deleteText->text =
          OptionsWindow::DeleteConfirmText(vorn::online_services::AuthenticationController::IsAuthenticated());
    if (deleteConfirm) deleteConfirm->Show();
  }));
  // Relies on Build having set `parts.menu` before BuildActions runs; an empty reference here
  // would leave the community button without effect.
  engine::Ref<OptionsMenu> menu = parts.menu;
  links.Keep(parts.community->onClick.Connect([menu] {
    if (menu) menu->OpenDiscord();
  }));
}

}  // namespace

// The signed-in text also mentions the online copy, matching the two deletion paths behind the
// confirm button.
const char* OptionsWindow::DeleteConfirmText(bool signedIn) {
  return signedIn ? "Your progress on this device and your account's online copy are deleted for good. The game "
                    "starts again for a new player."
                  : "Your progress on this device is deleted for good. The game starts again for a new player.";
}

OptionsWindow::Parts OptionsWindow::Build(GameObject* windowsCanvas, GameObject* popupsCanvas,
                                          vorn::online_services::AnalyticsInitialiser* analytics) {
  Parts parts;
  GameObject* root = UiLook::BuildWindow(windowsCanvas, "Options", "Options", false);
  GameObject* frame = root->FindChild("Frame");
  UiLook::AddLabel(frame, "AccountHeading", "Account", 50.0f, {kContentWidth, 70.0f}, {0.0f, 470.0f},
                   UiLook::kFrameLine, true);
  BuildPlayerInfo(frame);
  BuildRecovery(frame);

  auto& menu = root->AddComponent<OptionsMenu>();
  // Set before BuildActions, whose community button copies this reference.
  parts.menu = &menu;
  BuildSwitches(frame, parts);
  menu.sfxToggle = parts.sfx;
  menu.musicToggle = parts.music;
  menu.notificationToggle = parts.notifications;
  menu.communityLink = GameLinks::Load().communityLink;
  // `analytics` may be null; the switch is still built and returned in Parts, but it is not
  // connected to an initialiser here.
  if (analytics) analytics->analyticsToggle = parts.analytics;

  auto& links = FieldHudLinks::On(*root);
  BuildActions(frame, popupsCanvas, parts, links);
  // The last row of buttons ends at -570, and this 50 high label at -625 starts at -600, so
  // another row would not fit between them.
  parts.version = &UiLook::AddLabel(frame, "Version", OptionsMenu::VersionText(), 30.0f, {kContentWidth, 50.0f},
                                    {0.0f, -625.0f}, kMuted);
  menu.versionLabel = parts.version;

  auto& window = root->AddComponent<UIWindow>();
  FieldHud::HideOnClose(window, frame);
  parts.window = &window;
  return parts;
}

}  // namespace brimvale
