/*
 * Keeps one replaceable display callback for the process and forwards each show or hide to it,
 * skipping the call while none is set.
 */
#include "online/loading_screen_hook.h"

#include "engine/run_on_load.h"

namespace vorn::online_services {

namespace {
LoadingScreenHook::Display& Current() {
  static LoadingScreenHook::Display display;
  return display;
}
}  // namespace

void LoadingScreenHook::SetDisplay(Display display) { Current() = std::move(display); }

void LoadingScreenHook::Show(bool show) {
  if (Current()) Current()(show);
}

}  // namespace vorn::online_services

// An empty callback drops whatever the previous UI captured.
ENGINE_STATIC_RESET("LoadingScreenHook", [] { vorn::online_services::LoadingScreenHook::SetDisplay({}); })
