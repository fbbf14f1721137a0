/*
 * Forwards play events to PlayFab and adds one of its own, the session length, at the first pause
 * or quit. Both kinds pass through Send, which drops an event when analytics is off or no player
 * is logged in. The mark that the session was reported is shared by all instances, so a new scene
 * does not report again.
 */
#include "online/analytics_initialiser.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/run_on_load.h"
#include "engine/time.h"
#include "engine/ui/toggle.h"
#include "online/playfab_service.h"

namespace vorn::online_services {

namespace {

// The first session of a run lasts until the game is first paused or left.
bool& SessionReported() {
  static bool reported = false;
  return reported;
}

}  // namespace

void AnalyticsInitialiser::ResetSession() { SessionReported() = false; }

void AnalyticsInitialiser::OnCreate() {
  playEvents = brimvale::PlayEvents::Raised().Connect([this](const brimvale::PlayEvent& event) { Send(event); });
}

void AnalyticsInitialiser::OnStart() {
  if (analyticsToggle) {
    analyticsToggle->SetIsOnWithoutNotify(analyticsEnabled);
    switched = analyticsToggle->onValueChanged.Connect([this](bool on) { SetEnabled(on); });
  }
}

void AnalyticsInitialiser::SetEnabled(bool enabled) {
  analyticsEnabled = enabled;
  // Set without notifying, or the toggle's own change event would call back into SetEnabled.
  if (analyticsToggle) analyticsToggle->SetIsOnWithoutNotify(enabled);
}

void AnalyticsInitialiser::OnApplicationPause(bool paused) {
  if (paused) ReportSessionLength();
}

void AnalyticsInitialiser::OnApplicationQuit() { ReportSessionLength(); }

void AnalyticsInitialiser::ReportSessionLength() {
  if (SessionReported() || !analyticsEnabled) return;
  // Marked before sending, so a report dropped for lack of a login is not retried. With analytics
  // off the mark stays clear, and a later pause can still report.
  SessionReported() = true;
  // Rounded to the nearest second: 12.6 is sent as 13.
  Send({kSessionLengthEvent, {{"seconds", std::lround(engine::Time::realtimeSinceStartup())}}});
}

void AnalyticsInitialiser::Send(const brimvale::PlayEvent& event) {
  if (!analyticsEnabled) return;
  auto& client = PlayFabService::Client();
  if (!client.IsClientLoggedIn()) return;
  platform::playfab::WriteClientPlayerEventRequest request;
  request.EventName = event.name;
  request.Body = event.body.dump();
  // Copied because the error callback may run after the event reference has gone.
  const std::string name = event.name;
  client.WritePlayerEvent(
      request, nullptr, [name](const platform::playfab::PlayFabError& error) {
        spdlog::warn("Play event {} was not stored: {}", name, error.GenerateErrorReport());
      });
  // Raised once the request is handed over, without waiting for the answer, so listeners also see
  // events that are then refused.
  onSent.Invoke(event);
}

ENGINE_STATIC_RESET("AnalyticsInitialiser", [] { AnalyticsInitialiser::ResetSession(); })

}  // namespace vorn::online_services
