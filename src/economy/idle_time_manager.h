#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "platform/tamper_resistant_clock.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace brimvale {

class IIdleTimeListener;

// Measures the time spent away from the game and hands it, shortly after a scene becomes
// active, to every idle-time listener of that scene.
class IdleTimeManager {
 public:
  static constexpr const char* kDispatchTimerName = "IdleTimeManager_Process_Idle_Time_Delay_Timer";
  static constexpr float kDispatchDelay = 0.1f;

  // Seconds away not yet handed out; zero when nothing is pending.
  static double TimeSinceAway;
  static std::vector<engine::Ref<engine::Component>> IdleTimeListeners;

  static void Initialize();
  static void OnActiveSceneChanged(engine::Scene& scene);
  // With the time stamped at the last save: the time since then becomes pending, unless a
  // longer time is already pending. A stamp in the future changes nothing.
  static void OnRecoverFromIdle(const platform::LocalDateTime& idleStarted);
  static void TryProcessIdleTime();

  // What a save stamps: the tamper-resistant clock's time now.
  static platform::LocalDateTime CurrentTime();

  // "2024:3:1:9:5:0", numbers unpadded: the earlier versions' stamp.
  static std::string GetLegacyDateString(const platform::LocalDateTime& dateTime);
  static platform::LocalDateTime ConvertFromLegacyDateString(const std::string& text,
                                                             const platform::LocalDateTime& defaultTime);

  static void ResetStatics();

 private:
  static void Dispatch();
  static void Collect(const engine::Scene& scene);
  static engine::Subscription sceneChanged_;
};

}  // namespace brimvale
