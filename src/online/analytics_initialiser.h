#pragma once

#include <string>

#include "core/play_events.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Toggle;
}

namespace vorn::online_services {

// Sends the game's play events to the backend as the signed-in player's events, only while
// the player has switched analytics on (off until they do). Nothing is kept back or sent later.
class AnalyticsInitialiser : public engine::Component {
 public:
  static constexpr const char* kSessionLengthEvent = "session_length";

  // The options window's switch, kept showing the state.
  engine::Ref<engine::ui::Toggle> analyticsToggle;

  bool IsEnabled() const { return analyticsEnabled; }
  void SetEnabled(bool enabled);
  // Raised with every event handed to the backend (tests, and the log).
  engine::Event<const brimvale::PlayEvent&> onSent;

  void OnCreate() override;
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Lets the next run's first session be reported again (tests).
  static void ResetSession();

 private:
  void Send(const brimvale::PlayEvent& event);
  void ReportSessionLength();

  bool analyticsEnabled = false;
  engine::Subscription playEvents;
  engine::Subscription switched;
};

}  // namespace vorn::online_services
