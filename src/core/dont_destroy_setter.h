#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// Makes its object exist once per process, however often its scene is loaded again.
class DontDestroySetter : public engine::Component {
 public:
  static DontDestroySetter* instance();
  static void ResetStatics();
  void OnStart() override;
  void OnDestroy() override;
};

// Tells listeners that its scene is being unloaded.
class BeforeSceneDestroyBroadcaster : public engine::Component {
 public:
  engine::Event<> BeforeSceneDestroyedEvent;
  void OnDestroy() override {
    if (BeforeSceneDestroyedEvent.HasListeners()) BeforeSceneDestroyedEvent.Invoke();
  }
};

}  // namespace brimvale
