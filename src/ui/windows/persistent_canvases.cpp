/*
 * Builds the loading screen and registers its builder as a template. The path comes from
 * LoadingScreen::TypeName, the same name UiController::GetUiCanvas<LoadingScreen> passes to
 * PathFor, so the two must stay in step.
 */
#include "ui/windows/persistent_canvases.h"

#include "core/vorn_resources_helper.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "ui/windows/loading_screen.h"
#include "ui/windows/ui_look.h"

namespace vorn::ui {

namespace {
// Above every scene canvas and the screen transitions.
constexpr int kLoadingScreenSortOrder = 900;
}  // namespace

engine::GameObject* BuildLoadingScreen(engine::GameObject* parent) {
  using brimvale::UiLook;
  // The root is created inactive, so the canvas order and the screen reference are set before
  // UiController activates it.
  engine::GameObject* root = engine::CreateGameObject(LoadingScreen::TypeName, parent, false);
  auto& canvas = root->AddComponent<engine::ui::Canvas>();
  canvas.sortOrder = kLoadingScreenSortOrder;
  auto& loading = root->AddComponent<LoadingScreen>();

  // Inactive on its own account, so activating the root does not show the panel;
  // LoadingScreen::OnDisplay does.
  engine::GameObject* screen = UiLook::MakeChild(root, "Screen", false);
  UiLook::AddStretched(screen);
  UiLook::AddFullScreenImage(screen, "Background", "art/backgrounds/sky_dusk.svg");
  // Later siblings draw on top, so the shade dims the background but not the label.
  UiLook::AddFullScreenImage(screen, "Shade", "", UiLook::kDim);
  UiLook::AddLabel(screen, "Text", "Loading...", 72.0f, {900.0f, 140.0f}, {0.0f, 0.0f}, UiLook::kWhite, true);
  loading.screenObject = screen;
  return root;
}

void RegisterPersistentCanvasTemplates() {
  engine::Resources::RegisterTemplate(vorn::helper::VornResourcesHelper::PathFor(LoadingScreen::TypeName),
                                      BuildLoadingScreen);
}

}  // namespace vorn::ui
