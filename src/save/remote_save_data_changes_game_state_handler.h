#pragma once

#include "save/i_remote_save_data_changes_game_state_handler.h"

namespace brimvale {

// Restarts the game at the merge field, with the splash shown again, so every manager starts
// from the records just stored. Once per instance.
class RemoteSaveDataChangesGameStateHandler : public vorn::IRemoteSaveDataChangesGameStateHandler {
 public:
  void OnGameStateChangeDetected() override;
  bool IsHandlingReboot() const { return isHandlingReboot; }

 private:
  bool isHandlingReboot = false;
};

}  // namespace brimvale
