/*
 * Checks that DeviceClock accepts only complete local date-times and that a pretended reading
 * keeps running until it is reset.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/device_clock.h"
#include "platform/tamper_resistant_clock.h"

namespace {

using platform::DeviceClock;

TEST(DeviceClock, ParsesLocalDateTimesAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool valid;
    platform::LocalDateTime local;
  };
  // Seconds may be left out and then count as 0. A missing time, month 13, hour 24, a zone suffix
  // or a separator other than "T" or a space is refused.
  const Case cases[] = {
      {"2026-12-25T06:30:00", true, {2026, 12, 25, 6, 30, 0}},
      {"2026-12-25 23:15", true, {2026, 12, 25, 23, 15, 0}},
      {"2026-02-28T14:10:59", true, {2026, 2, 28, 14, 10, 59}},
      {"2026-12-25", false, {}},
      {"2026-13-01T00:00", false, {}},
      {"2026-12-25T24:00", false, {}},
      {"2026-12-25T06:30:00Z", false, {}},
      {"2026-12-25X06:30", false, {}},
      {"tomorrow", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = DeviceClock::ParseLocal(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (c.valid) {
      // Converting back through the local calendar keeps the expected fields the same in whatever
      // time zone the test runs.
      const double seconds = std::chrono::duration<double>(parsed->time_since_epoch()).count();
      EXPECT_EQ(platform::TamperResistantClock::ToLocal(seconds), c.local);
    }
  }
}

TEST(DeviceClock, APretendedReadingRunsOnAtTheRealPace) {
  const auto reading = *DeviceClock::ParseLocal("2026-06-10T06:30:00");
  DeviceClock::PretendReading(reading);
  const auto now = DeviceClock::Now();
  EXPECT_GE(now, reading);
  EXPECT_LT(now - reading, std::chrono::seconds(5));
  // The pretended reading is shared by the whole process and would otherwise carry over into later
  // tests.
  DeviceClock::Reset();
  EXPECT_LT(std::chrono::abs(DeviceClock::Now() - std::chrono::system_clock::now()), std::chrono::seconds(1));
}

}  // namespace
