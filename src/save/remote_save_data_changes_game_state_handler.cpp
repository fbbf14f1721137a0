/*
 * Answers a detected change by preparing the splash screen and then loading the field scene, at
 * most once per instance.
 */
#include "save/remote_save_data_changes_game_state_handler.h"

#include "core/scene_loader.h"
#include "core/shared_types.h"
#include "engine/game_object.h"
#include "engine/implementation_registry.h"
#include "ui/transitions/splash_screen.h"

namespace brimvale {

void RemoteSaveDataChangesGameStateHandler::OnGameStateChangeDetected() {
  if (isHandlingReboot) return;
  SplashScreen::PrepareForReboot();
  vorn::SceneLoader::LoadScene(BuildIndexOf(SceneId::Field));
  // Raised last, so an exception from either call above leaves a later detection able to try
  // again.
  isHandlingReboot = true;
}

REGISTER_IMPLEMENTATION(vorn::IRemoteSaveDataChangesGameStateHandler, RemoteSaveDataChangesGameStateHandler)

}  // namespace brimvale
