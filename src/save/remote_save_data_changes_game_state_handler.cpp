#include "save/remote_save_data_changes_game_state_handler.h"

#include "core/scene_loader.h"
#include "engine/game_object.h"
#include "engine/implementation_registry.h"
#include "ui/transitions/splash_screen.h"

namespace brimvale {

void RemoteSaveDataChangesGameStateHandler::OnGameStateChangeDetected() {
  if (isHandlingReboot) return;
  SplashScreen::PrepareForReboot();
  vorn::SceneLoader::LoadScene(0);
  isHandlingReboot = true;
}

REGISTER_IMPLEMENTATION(vorn::IRemoteSaveDataChangesGameStateHandler, RemoteSaveDataChangesGameStateHandler)

}  // namespace brimvale
