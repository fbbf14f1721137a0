// Renders the presentation pieces to PNG through the offscreen SDL renderer, as a player would
// see them: the splash, a window with a popup, a fading toast, and each transition pattern
// halfway. Usage: uiparts_screens [output_dir] (default /tmp/uiparts_shots).

#include <spdlog/spdlog.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sdl_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/authentication_controller.h"
#include "online/screens/multiple_accounts_display.h"
#include "online/screens/multiple_accounts_display_template.h"
#include "online/screens/recovery_account_display_controller.h"
#include "online/screens/ui_element_account_select.h"
#include "platform/launch_settings.h"
#include "online/readable_account_info.h"
#include "scenes/screens/options_window.h"
#include "scenes/scene_presentation.h"
#include "ui/transitions/fade_pattern.h"
#include "ui/transitions/screen_fade_effect.h"
#include "ui/transitions/splash_screen.h"
#include "ui/windows/message_handler.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::UiLook;
using engine::GameObject;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

GameObject* MakeCanvas(const std::string& name, int sortOrder) {
  GameObject* object = engine::CreateGameObject(name);
  object->AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
  return object;
}

// The merge field's backdrop with its top bar, so overlays are seen over a real scene.
GameObject* FieldBackdrop() {
  // Sort order 0 keeps the backdrop under the overlays, whose canvases here use 100 and more.
  GameObject* canvas = MakeCanvas("Field", 0);
  UiLook::AddFullScreenImage(canvas, "Ground", "art/backgrounds/field_background.svg");
  UiLook::AddImage(canvas, "TopBar", "art/ui/top_bar.svg", {1080.0f, 160.0f}, {0.0f, 880.0f});
  UiLook::AddImage(canvas, "Gold", "art/icons/gold.svg", {84.0f, 84.0f}, {-440.0f, 880.0f});
  UiLook::AddLabel(canvas, "GoldAmount", "12.4K", 52.0f, {300.0f, 90.0f}, {-250.0f, 880.0f}, UiLook::kWhite, true);
  UiLook::AddImage(canvas, "Gem", "art/icons/gem.svg", {84.0f, 84.0f}, {200.0f, 880.0f});
  UiLook::AddLabel(canvas, "GemAmount", "35", 52.0f, {200.0f, 90.0f}, {330.0f, 880.0f}, UiLook::kWhite, true);
  const char* kinds[] = {"kind_0", "kind_1", "kind_2", "kind_3"};
  for (int i = 0; i < 8; ++i) {
    // The remainder gives the column and the quotient the row: node 5 is column 1, row 1, at
    // (-100, 40). Its dragon stands 40 higher, and because the art follows the column both rows
    // show the same four.
    const glm::vec2 at{-300.0f + (i % 4) * 200.0f, 300.0f - (i / 4) * 260.0f};
    UiLook::AddImage(canvas, "Node", "art/field/node_tile.svg", {190.0f, 190.0f}, at);
    auto& dragon = UiLook::AddImage(canvas, "Dragon", std::string("art/creatures/") + kinds[i % 4] + ".svg",
                                    {160.0f, 160.0f}, at + glm::vec2(0.0f, 40.0f));
    dragon.preserveAspect = true;
  }
  return canvas;
}

// Keeps the renderer for all shots but gives each shot an engine of its own, so no scene carries
// over. Static state does carry over, such as the launch settings and the splash flag, which makes
// the order of shots in main matter.
class ShotRunner {
 public:
  explicit ShotRunner(std::filesystem::path dir) : dir_(std::move(dir)), renderer_(engine::SdlRenderer::Offscreen(kWidth, kHeight)) {
    std::filesystem::create_directories(dir_);
    engine::Screen::SetSize(kWidth, kHeight);
  }

  // Builds a fresh scene, lets it run for `seconds` of real time, and saves the frame.
  // `afterStart` runs once the scene's objects have started.
  void Shoot(const std::string& name, const std::function<void()>& build, double seconds,
             const std::function<void()>& afterStart = {}) {
    engine::Engine engine(7);
    // The callback holds `build` by reference, which works because the scene is loaded and run
    // before Shoot returns.
    engine.RegisterScene({0, "Shot", [&](engine::Scene&) { build(); }});
    engine.LoadSceneNow(0);
    // This first step lets the scene's objects start; afterStart relies on it.
    engine.Step(1.0 / 60.0);
    if (afterStart) afterStart();
    // Cut to whole frames and counted after the first step: 0.05 s runs 3 more frames, 1.8 s runs
    // 108.
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60.0);
    renderer_->RenderFrame();
    const auto path = dir_ / (name + ".png");
    if (renderer_->SaveScreenshot(path.string()))
      spdlog::info("wrote {}", path.string());
    else
      spdlog::error("could not write {}", path.string());
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

// The game's own splash, as the field scene shows it at the first start.
void BuildSplash() {
  // The flag is static and outlives a scene, so it is cleared for the splash to count as not yet
  // shown.
  brimvale::SplashScreen::SplashShown = false;
  brimvale::scenes::BuildSplash();
}

// Window and popup share one canvas, and the popup is built and shown after the window it is meant
// to cover.
void BuildWindowWithPopup() {
  FieldBackdrop();
  GameObject* canvas = MakeCanvas("Windows", 100);
  GameObject* windowObject = UiLook::BuildWindow(canvas, "UpgradeWindow", "Upgrades", false);
  auto& window = windowObject->AddComponent<brimvale::UIWindow>();
  GameObject* frame = windowObject->FindChild("Frame");
  const char* rows[] = {"Spawn level", "Spawn rate", "Double spawn"};
  for (int i = 0; i < 3; ++i) {
    // The rows stand at y 440, 210 and -20. Icon, texts and button are children of the frame, not
    // of the card, so each has to be given the row's y itself.
    const float y = 440.0f - i * 230.0f;
    auto& card = UiLook::AddImage(frame, "Row", "", {780.0f, 200.0f}, {0.0f, y});
    card.color = {0.953f, 0.894f, 0.784f, 1.0f};  // #F3E4C8
    UiLook::AddImage(frame, "Icon", "art/icons/element_Fire_medal.svg", {130.0f, 130.0f}, {-300.0f, y});
    UiLook::AddLabel(frame, "Name", rows[i], 44.0f, {380.0f, 70.0f}, {-50.0f, y + 35.0f}, UiLook::kFrameLine, true);
    UiLook::AddLabel(frame, "Level", "Level " + std::to_string(3 + i), 36.0f, {380.0f, 60.0f}, {-50.0f, y - 35.0f});
    UiLook::AddButton(frame, "Buy", "1.2K", {260.0f, y}, "art/ui/button_green.svg", {220.0f, 96.0f});
  }
  window.Show();

  GameObject* popupObject =
      UiLook::BuildPopup(canvas, "SellPopup", "Sell this dragon?", "You will get 2.5K gold for it.", false);
  auto& popup = popupObject->AddComponent<brimvale::UIPopup>();
  GameObject* panel = popupObject->FindChild("Panel");
  UiLook::AddButton(panel, "Sell", "Sell", {-170.0f, -170.0f}, "art/ui/button_green.svg", {280.0f, 110.0f});
  UiLook::AddButton(panel, "Keep", "Keep", {170.0f, -170.0f}, "art/ui/button.svg", {280.0f, 110.0f});
  popup.Show();
}

// Only sets the handler up. The message comes from ShowToast, which Shoot calls after the first
// step.
void BuildToasts() {
  FieldBackdrop();
  GameObject* canvas = MakeCanvas("Messages", 200);
  // Made inactive, so that the handler has its template and is enabled before SetActive(true) at
  // the end brings it to life.
  GameObject* object = UiLook::MakeChild(canvas, "MessageHandler", false);
  UiLook::AddRect(object, {720.0f, 120.0f}, {0.0f, -520.0f});
  auto& handler = object->AddComponent<brimvale::MessageHandler>();
  handler.messageTemplate = UiLook::BuildToast;
  handler.SetMessagesEnabled(true);
  object->SetActive(true);
}

// Does nothing when there is no handler. The two toast shots share it and differ in running time
// alone: 0.5 s catches the toast in full, 1.8 s catches it fading.
void ShowToast() {
  if (auto* handler = brimvale::MessageHandler::instance()) handler->ShowMessage("Not enough gold!");
}

void BuildPatternHalfway(const vorn::ui::FadePattern& pattern) {
  FieldBackdrop();
  // Created inactive and switched on once the canvas and the effect are both attached. The pattern
  // is assigned before the progress is set, so the half progress applies to this pattern.
  GameObject* fx = engine::CreateGameObject("ScreenFade", nullptr, false);
  // Above every other canvas order set here, so the transition covers the whole scene.
  fx->AddComponent<engine::ui::Canvas>().sortOrder = 800;
  auto& effect = fx->AddComponent<vorn::ui::ScreenFadeEffect>();
  fx->SetActive(true);
  effect.AssignPattern(pattern);
  effect.SetProgress(0.5f);
}

// The options window over the field. The account's states are set by hand here: with no
// backend the window would only ever show its signed-out look.
void BuildOptions() {
  FieldBackdrop();
  GameObject* canvas = MakeCanvas("Windows", 100);
  // Popups sort at 110, above the windows at 100, so a popup of the options window is drawn over
  // it.
  GameObject* popups = MakeCanvas("Popups", 110);
  brimvale::OptionsWindow::Build(canvas, popups).window->Show();
}

// Finds the window that BuildOptions made by name and switches its parts by hand, so it has to run
// as afterStart, once the window exists. The child names must match those OptionsWindow builds;
// only the lookup of the window itself is tested for null.
void ShowAccountState(const char* playerId, vorn::online_services::RecoveryAccountDisplayController::DisplayState state) {
  GameObject* options = nullptr;
  for (const auto& root : engine::Engine::Current().activeScene()->rootObjects())
    if (root->name() == "Windows") options = root->FindChild("Options");
  if (!options) return;
  GameObject* frame = options->FindChild("Frame");
  GameObject* player = frame->FindChild("PlayerInfo");
  // The two blocks exclude each other, so one goes off as the other comes on.
  player->FindChild("NotAuthenticated")->SetActive(false);
  player->FindChild("Authenticated")->SetActive(true);
  player->FindChild("Authenticated")->FindChild("PlayerId")->GetComponent<engine::ui::Text>()->text = playerId;
  auto* recovery = frame->FindChild("Recovery")->GetComponent<vorn::online_services::RecoveryAccountDisplayController>();
  // Goes through all the entries, not just the wanted one, so that objects shown for another state
  // are switched off as well.
  for (const auto& entry : recovery->displayStateObjects) entry.displayObject->SetActive(entry.displayState == state);
}

// The values are display text and are passed on as they are, with no parsing of the date or the
// amount.
vorn::online_services::ReadableAccountInfo Summary(const char* lastSave, const char* goldEarned) {
  vorn::online_services::ReadableAccountInfo info;
  info.Set("Last Save", lastSave);
  info.Set("Total Gold Earned", goldEarned);
  return info;
}

// The multiple-accounts screen with both cards filled, over the field.
vorn::online_services::MultipleAccountsDisplay* BuildAccountsScreen() {
  using Controller = vorn::online_services::AuthenticationController;
  // Drawn first as a canvas of its own, because the accounts screen is built with no parent and
  // lies over it.
  FieldBackdrop();
  GameObject* root = vorn::online_services::MultipleAccountsDisplayTemplate::Build(nullptr);
  root->SetActive(true);
  auto* display = root->GetComponent<vorn::online_services::MultipleAccountsDisplay>();
  display->DisplayAccounts(true);
  // Both auth components are dereferenced here without a test, so
  // AuthenticationController::Initialize must have run; main calls it before the first accounts
  // shot. Component 0 goes with the primary card and component 1 with the recoverable one.
  display->primaryElementAccountSelect->SetInfo(*Controller::GetAuthComponent(0), Summary("12/22/26 18:04:51", "48210"));
  display->recoverableElementAccountSelect->SetInfo(*Controller::GetAuthComponent(1),
                                                    Summary("11/30/26 09:12:07", "2604377"));
  // Handed back so that a shot can go on to press a button or raise the error on the same screen.
  return display;
}

}  // namespace

// The shots run in a fixed order: those that need no account come first, then the platform and the
// authentication are set up for the options and accounts shots.
int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/uiparts_shots";
  ShotRunner shots(dir);
  shots.Shoot("splash", BuildSplash, 1.6);
  shots.Shoot("window_and_popup", BuildWindowWithPopup, 0.1);
  shots.Shoot("toast_full", BuildToasts, 0.5, ShowToast);
  shots.Shoot("toast_fading", BuildToasts, 1.8, ShowToast);
  // The pattern is captured by reference, which holds because Shoot finishes before the loop moves
  // on.
  for (const auto& pattern : vorn::ui::FadePattern::Standard())
    shots.Shoot("transition_" + pattern.name + "_halfway", [&] { BuildPatternHalfway(pattern); }, 0.05);

  using State = vorn::online_services::RecoveryAccountDisplayController::DisplayState;
  // Set ahead of Initialize, so that whatever is read from the launch settings there already finds
  // android.
  platform::LaunchSettings::Current().platform = "android";
  vorn::online_services::AuthenticationController::Initialize();
  shots.Shoot("options_signed_out", BuildOptions, 0.1);
  // The state is applied after the first step, so it is laid over what the window set up for
  // itself on starting.
  shots.Shoot("options_link_offer", BuildOptions, 0.1, [] { ShowAccountState("7F3A9C21D04E", State::PrimaryAuthRecoveryNoAuth); });
  shots.Shoot("options_linked", BuildOptions, 0.1, [] { ShowAccountState("7F3A9C21D04E", State::PrimaryAndRecoveryAuth); });
  shots.Shoot("accounts_cards", [] { BuildAccountsScreen(); }, 0.1);
  // The press happens while the scene is being built, before its first step, so the frames that
  // follow draw the screen as the press left it.
  shots.Shoot("accounts_confirm", [] { BuildAccountsScreen()->recoverableElementAccountSelect->OnSelectButtonPressed(); }, 0.1);
  shots.Shoot("accounts_error", [] { BuildAccountsScreen()->OnError(); }, 0.1);
  return 0;
}
