/*
 * Builds the layers that lie over a scene and wires them to the code that drives them.
 * BuildScenePresentation makes the screen and camera fades, the UI manager and the toasts, and
 * returns the transition for the caller to pass on. BuildSplash is separate, so a caller chooses
 * which scene gets the splash. Objects whose components need settings are created inactive, filled
 * in and then activated, and new parts should keep that order. RegisterPresentationTemplates
 * builds nothing in a scene; it registers templates and the online layer's loading hook.
 */
#include "scenes/scene_presentation.h"

#include "core/game_camera.h"
#include "core/toast_request.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/loading_screen_hook.h"
#include "online/screens/multiple_accounts_display_template.h"
#include "ui/transitions/camera_transition_image.h"
#include "ui/transitions/screen_fade_effect.h"
#include "ui/transitions/screen_transition_fade_screen_fx_plugin.h"
#include "ui/transitions/splash_screen.h"
#include "ui/transitions/splash_settings.h"
#include "ui/windows/loading_screen.h"
#include "ui/windows/message_handler.h"
#include "ui/windows/persistent_canvases.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_manager.h"

namespace brimvale::scenes {

namespace {

// Canvas sort orders of the layers every scene shares.
constexpr int kMessagesOrder = 200;
// The orders rise from toasts at 200 through the splash and the camera fade to the screen fade at
// 800, so a new shared layer needs a number that fits its place between them.
constexpr int kSplashOrder = 500;
constexpr int kCameraFadeOrder = 700;
constexpr int kScreenFadeOrder = 800;

// Pass `active` as false when more components must be added first; the caller then has to activate
// the canvas itself.
engine::GameObject* MakeCanvas(const char* name, int sortOrder, bool active = true) {
  engine::GameObject* object = engine::CreateGameObject(name, nullptr, false);
  object->AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
  if (active) object->SetActive(true);
  return object;
}

// Toasts shown through the message handler, asked for by the managers through the event.
class ToastRelay : public engine::Component {
 public:
  void OnEnable() override {
    // The subscription lasts from enable to disable, so a disabled relay shows nothing. The
    // handler is looked up again for each message, and a toast asked for while there is none is
    // dropped.
    relay_ = ToastRequest::OnShowMessage.Connect([](const std::string& text, float seconds) {
      if (auto* handler = MessageHandler::instance()) handler->ShowMessage(text, seconds);
    });
  }
  void OnDisable() override { relay_.Disconnect(); }

 private:
  engine::Subscription relay_;
};

}  // namespace

ScenePresentation BuildScenePresentation(GameCamera& camera, bool messagesEnabled) {
  ScenePresentation built;

  // Both objects stay inactive at first: the canvas until it has its effect, the transition until
  // `fadePostProcess` points at that effect.
  engine::GameObject* fadeCanvas = MakeCanvas("ScreenFade", kScreenFadeOrder, false);
  auto& effect = fadeCanvas->AddComponent<vorn::ui::ScreenFadeEffect>();
  fadeCanvas->SetActive(true);
  engine::GameObject* transitionObject = engine::CreateGameObject("ScreenTransition", nullptr, false);
  auto& transition = transitionObject->AddComponent<vorn::ui::ScreenTransitionFadeScreenFXPlugin>();
  transition.fadePostProcess = &effect;
  transitionObject->SetActive(true);
  built.transition = &transition;

  engine::GameObject* cameraFade = MakeCanvas("CameraFade", kCameraFadeOrder);
  auto& image = UiLook::AddFullScreenImage(cameraFade, "TransitionImage", "");
  image.color = {0.09f, 0.11f, 0.18f, 1.0f};
  // The canvas is active but the image is switched off, so its opaque colour does not cover the
  // scene from the start. Bind then connects the image to the camera.
  image.gameObject().SetActive(false);
  vorn::ui::CameraTransitionImage::Bind(camera, image);

  engine::GameObject* uiManager = engine::CreateGameObject("UIManager", nullptr, false);
  uiManager->AddComponent<UIManager>();
  uiManager->SetActive(true);

  engine::GameObject* messagesCanvas = MakeCanvas("Messages", kMessagesOrder);
  engine::GameObject* messages = UiLook::MakeChild(messagesCanvas, "MessageHandler", false);
  // Toasts sit by the battle zone, between the boost buttons and the tokens: clear of the
  // field's nodes, the spawner and the answers of the introduction.
  UiLook::AddRect(messages, {640.0f, 120.0f}, {0.0f, 610.0f});
  // The handler gets its template, and the relay joins it on the same object, before activation
  // enables them together.
  auto& handler = messages->AddComponent<MessageHandler>();
  handler.messageTemplate = UiLook::BuildToast;
  messages->AddComponent<ToastRelay>();
  messages->SetActive(true);
  handler.SetMessagesEnabled(messagesEnabled);
  return built;
}

void BuildSplash() {
  const auto settings = SplashSettings::Load();
  engine::GameObject* canvas = MakeCanvas("Splash", kSplashOrder);
  // The root stays hidden while its pictures and labels are made, because SplashScreen needs
  // pointers to the bar, title and tip before it is activated.
  engine::GameObject* root = UiLook::MakeChild(canvas, "SplashScreen", false);
  UiLook::AddStretched(root);
  UiLook::AddFullScreenImage(root, "Sky", "art/backgrounds/sky_day.svg");
  auto& hero = UiLook::AddImage(root, "Dragon", "art/creatures/kind_4.svg", {620.0f, 620.0f}, {0.0f, 60.0f});
  hero.preserveAspect = true;
  auto& title = UiLook::AddLabel(root, "Title", settings.titleText, 150.0f, {1000.0f, 220.0f}, {0.0f, 520.0f},
                                 UiLook::kFrameLine, true);
  auto& tipPanel = UiLook::AddImage(root, "TipPanel", "art/ui/toast.svg", {960.0f, 220.0f}, {0.0f, -430.0f});
  tipPanel.color.a = 0.85f;
  // The label starts empty; SplashScreen receives it below together with the tips from the
  // settings.
  auto& tip = UiLook::AddLabel(root, "Tip", "", 40.0f, {840.0f, 180.0f}, {0.0f, -430.0f}, UiLook::kWhite);
  auto& fill = UiLook::AddLoadingBar(root, {0.0f, -650.0f}, 800.0f);
  UiLook::AddLabel(root, "Loading", "Loading...", 40.0f, {600.0f, 70.0f}, {0.0f, -730.0f}, UiLook::kFrameLine, true);
  auto& splash = root->AddComponent<SplashScreen>();
  splash.displayTime = settings.displayTime;
  splash.protips = settings.protips;
  splash.loadingBar = &fill;
  splash.titleText = &title;
  splash.protipText = &tip;
  root->SetActive(true);
}

void RegisterPresentationTemplates() {
  vorn::ui::RegisterPersistentCanvasTemplates();
  vorn::online_services::MultipleAccountsDisplayTemplate::Register();
  // The canvas is looked up on each call, so the hook can be set before a loading screen exists;
  // until there is one, a call does nothing.
  vorn::online_services::LoadingScreenHook::SetDisplay([](bool show) {
    if (auto* loading = vorn::ui::UiController::GetUiCanvas<vorn::ui::LoadingScreen>()) loading->Display(show);
  });
}

}  // namespace brimvale::scenes
