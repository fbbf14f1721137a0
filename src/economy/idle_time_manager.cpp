/*
 * Keeps one pending amount of seconds away and delivers it through a short timer. The amount
 * arrives through OnRecoverFromIdle and the listeners through a scene change, in either order;
 * both paths end in TryProcessIdleTime. Dispatch clears the amount only after there were listeners
 * to call. The date-string functions stand apart and convert the text form of a time stamp.
 */
#include "economy/idle_time_manager.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "core/set_timer.h"
#include "core/idle_time_listener.h"
#include "core/startup_step.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"

namespace brimvale {

double IdleTimeManager::TimeSinceAway = 0.0;
std::vector<engine::Ref<engine::Component>> IdleTimeManager::IdleTimeListeners;
engine::Subscription IdleTimeManager::sceneChanged_;

void IdleTimeManager::Initialize() {
  IdleTimeListeners.clear();
  sceneChanged_ = engine::SceneManager::activeSceneChanged().Connect(OnActiveSceneChanged);
}

void IdleTimeManager::Collect(const engine::Scene& scene) {
  for (const auto& root : scene.rootObjects()) {
    if (!root->IsAlive()) continue;
    // Listeners are found by interface but stored as component references, which Dispatch casts
    // back before calling.
    for (auto* component : root->GetComponentsInChildren<engine::Component>(true))
      if (dynamic_cast<IIdleTimeListener*>(component)) IdleTimeListeners.emplace_back(component);
  }
}

void IdleTimeManager::OnActiveSceneChanged(engine::Scene& scene) {
  // Emptied before both collections, so components of the previous scene are not called again.
  IdleTimeListeners.clear();
  Collect(scene);
  // Managers kept across scenes (battle energy) were away just as long.
  Collect(engine::Engine::Current().persistentScene());
  TryProcessIdleTime();
}

void IdleTimeManager::OnRecoverFromIdle(const platform::LocalDateTime& idleStarted) {
  const double away = platform::TamperResistantClock::Shared().NowSeconds() -
                      platform::TamperResistantClock::ToEpochSeconds(idleStarted);
  // The longest absence wins and amounts are not added: with 600 seconds pending, a report of 400
  // leaves 600. A negative result cannot pass, as the pending time starts at zero.
  if (away > TimeSinceAway) TimeSinceAway = away;
  TryProcessIdleTime();
}

void IdleTimeManager::TryProcessIdleTime() {
  if (TimeSinceAway == 0.0) return;
  vorn::general::SetTimer::StartTimer(kDispatchDelay, Dispatch, kDispatchTimerName, true);
}

void IdleTimeManager::Dispatch() {
  if (IdleTimeListeners.empty()) return;  // stays pending for a scene that has listeners
  spdlog::info("Processing idle time");
  // Both values are copied because a scene change inside a listener refills IdleTimeListeners,
  // which would break a loop running over it directly.
  const double seconds = TimeSinceAway;
  const auto listeners = IdleTimeListeners;  // a listener may change scenes
  for (const auto& component : listeners)
    if (auto* listener = dynamic_cast<IIdleTimeListener*>(component.get())) listener->OnRecoverFromIdle(seconds);
  TimeSinceAway = 0.0;
}

platform::LocalDateTime IdleTimeManager::CurrentTime() { return platform::TamperResistantClock::Shared().Now(); }

std::string IdleTimeManager::GetLegacyDateString(const platform::LocalDateTime& d) {
  return std::to_string(d.year) + ":" + std::to_string(d.month) + ":" + std::to_string(d.day) + ":" +
         std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" + std::to_string(d.second);
}

// Accepts exactly six whole numbers between colons; otherwise the default comes back. "2024:3:1"
// stops with a count of 3, and "5x" fails because the parser must reach the end of the piece. The
// values are not checked against the calendar.
platform::LocalDateTime IdleTimeManager::ConvertFromLegacyDateString(const std::string& text,
                                                                     const platform::LocalDateTime& defaultTime) {
  if (text.empty()) return defaultTime;
  int parts[6];
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(':', start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Tested before parsing, so a seventh piece is refused instead of being written past the end
    // of parts.
    if (count == 6) return defaultTime;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[count]);
    if (ec != std::errc() || ptr != piece.data() + piece.size() || piece.empty()) return defaultTime;
    ++count;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (count != 6) return defaultTime;
  return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

void IdleTimeManager::ResetStatics() {
  sceneChanged_.Disconnect();
  IdleTimeListeners.clear();
  TimeSinceAway = 0.0;
}

}  // namespace brimvale

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::IdleTimeManager, "IdleTimeManager", [] { brimvale::IdleTimeManager::Initialize(); })
ENGINE_STATIC_RESET("IdleTimeManager", [] { brimvale::IdleTimeManager::ResetStatics(); })
