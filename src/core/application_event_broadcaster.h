#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// Relays the application's pause, quit and per-frame events to listeners outside the scene.
class ApplicationEventBroadcaster : public engine::Component {
 public:
  static engine::Event<bool> ApplicationPauseAction;
  static engine::Event<> ApplicationQuitAction;
  static engine::Event<> UpdateAction;

  static void Initialize();
  static void ResetStatics();

  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace brimvale
