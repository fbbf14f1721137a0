#pragma once

namespace vorn {

// The game's reaction when records from the remote store change the running game.
// Implementations register themselves:
// REGISTER_IMPLEMENTATION(vorn::IRemoteSaveDataChangesGameStateHandler, ...).
class IRemoteSaveDataChangesGameStateHandler {
 public:
  virtual ~IRemoteSaveDataChangesGameStateHandler() = default;
  virtual void OnGameStateChangeDetected() = 0;
};

}  // namespace vorn
