/*
 * Reads the system clock plus one offset shared by the whole process, and turns typed local times
 * into time points.
 */
#include "platform/device_clock.h"

#include <time.h>

#include <cstdio>

#include "engine/run_on_load.h"

namespace platform {

namespace {
std::chrono::system_clock::duration& Shift() {
  static std::chrono::system_clock::duration shift{};
  return shift;
}
}  // namespace

DeviceClock::TimePoint DeviceClock::Now() { return std::chrono::system_clock::now() + Shift(); }

// Keeping the difference lets the clock run on: pretending 12:00 at a real 10:00 stores +2 h, and
// ten minutes later Now gives 12:10.
void DeviceClock::PretendReading(TimePoint reading) { Shift() = reading - std::chrono::system_clock::now(); }

void DeviceClock::Reset() { Shift() = {}; }

std::optional<DeviceClock::TimePoint> DeviceClock::ParseLocal(const std::string& text) {
  tm parts{};
  char separator = 0;
  int consumed = 0;
  // %n notes the position without adding to the count, so "2026-12-25 06:30" gives read 6 and
  // consumed 16, its full length. Trailing text makes the lengths differ and is rejected.
  const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n:%2d%n", &parts.tm_year, &parts.tm_mon,
                               &parts.tm_mday, &separator, &parts.tm_hour, &parts.tm_min, &consumed, &parts.tm_sec,
                               &consumed);
  if (read < 6 || (separator != 'T' && separator != ' ') || static_cast<std::size_t>(consumed) != text.size())
    return std::nullopt;
  if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
      parts.tm_min > 59 || parts.tm_sec > 60 || parts.tm_hour < 0 || parts.tm_min < 0 || parts.tm_sec < 0)
    return std::nullopt;
  // tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  // A negative value makes mktime work out whether daylight saving applies.
  parts.tm_isdst = -1;
  const time_t t = mktime(&parts);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

}  // namespace platform

ENGINE_STATIC_RESET("DeviceClock", platform::DeviceClock::Reset)
