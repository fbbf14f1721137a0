/*
 * Keeps a process-wide map from canvas type to the instance built for it. A request returns the
 * live instance, or builds one from its template, marks it to survive scene loads and stores it.
 * Initialize runs at load, and the static reset puts map and flag back to their starting state.
 */
#include "ui/windows/ui_controller.h"

#include <map>
#include <stdexcept>

#include "core/startup_step.h"
#include "core/vorn_resources_helper.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"

namespace vorn::ui {

namespace {
bool g_initialized = false;

// The function-local static is created on first use, so it does not depend on the order in which
// files are initialized.
std::map<std::type_index, engine::Ref<UiCanvas>>& UiCanvases() {
  static std::map<std::type_index, engine::Ref<UiCanvas>> canvases;
  return canvases;
}

void ResetToProcessStart() {
  UiCanvases().clear();
  g_initialized = false;
}
}  // namespace

bool UiController::IsInitialized() { return g_initialized; }

void UiController::Initialize() {
  // A repeated call must not empty the map, or canvases already built would be built again.
  if (g_initialized) return;
  UiCanvases().clear();
  g_initialized = true;
}

UiCanvas* UiController::GetUiCanvas(std::type_index uiCanvasType, const std::string& typeName) {
  auto& canvases = UiCanvases();
  if (auto it = canvases.find(uiCanvasType); it != canvases.end()) {
    if (it->second) return it->second.get();
    canvases.erase(it);  // only when the engine that held it is gone
  }
  const std::string path = vorn::helper::VornResourcesHelper::PathFor(typeName);
  engine::GameObject* object = engine::Resources::InstantiateInactive(path);
  if (!object)
    throw std::runtime_error("UI object not found: " + typeName + ". Create one through Vorn/UI/UICanvases menu");
  // Marked persistent while still inactive, before activation runs its hooks.
  engine::DontDestroyOnLoad(object);
  object->SetActive(true);
  UiCanvas* canvas = object->GetComponentInChildren<UiCanvas>(true);
  canvases[uiCanvasType] = canvas;
  return canvas;
}

}  // namespace vorn::ui

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::UiController, "UiController", [] { vorn::ui::UiController::Initialize(); })
ENGINE_STATIC_RESET("UiController", [] { vorn::ui::ResetToProcessStart(); })
