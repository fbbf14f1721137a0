#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// The device's own wall clock, which the player may move. Everything that asks for "the
// device's current local time" reads it here, so a run can pretend the device clock shows
// another time (--clock) without touching the system.
class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // From now on the device clock reads `reading`, and runs on from there at the real pace.
  static void PretendReading(TimePoint reading);
  static void Reset();

  // "2026-12-25T06:30:00" or "2026-12-25 06:30" as local time; nullopt when it does not read so.
  static std::optional<TimePoint> ParseLocal(const std::string& text);
};

}  // namespace platform
