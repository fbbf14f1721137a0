/*
 * Checks how a comma-separated list of times of day becomes sorted start hours, and how those
 * hours place sessions on a calendar. Calendar positions are seconds counted from the first
 * session of day 0, not from midnight, while time away is given in hours.
 */
#include <gtest/gtest.h>

#include "balance_schedule.h"

namespace {

using balance::Schedule;

TEST(BalanceSchedule, ReadsTimesOfDayInAnyOrder) {
  struct Case {
    const char* text;
    std::vector<double> hours;
  };
  const Case cases[] = {
      {"8:00,13:00,20:00", {8.0, 13.0, 20.0}},
      {"20:30, 8:15", {8.25, 20.5}},
      {"7", {7.0}},
      {"0:00,23:59", {0.0, 23.0 + 59.0 / 60.0}},
  };
  for (const Case& c : cases) {
    const auto schedule = Schedule::Parse(c.text);
    ASSERT_TRUE(schedule) << c.text;
    ASSERT_EQ(schedule->startHours.size(), c.hours.size()) << c.text;
    for (std::size_t i = 0; i < c.hours.size(); ++i) EXPECT_NEAR(schedule->startHours[i], c.hours[i], 1e-9) << c.text;
  }
}

TEST(BalanceSchedule, RefusesWhatIsNotATimeOfDay) {
  // One bad entry refuses the whole list, as do an empty entry after a trailing comma and a
  // repeated time.
  for (const char* text : {"", "8:00,", "24:00", "8:60", "eight", "8:5x", "-1:00", "8:00,8:00", "8:00;13:00"})
    EXPECT_FALSE(Schedule::Parse(text)) << '"' << text << '"';
}

TEST(BalanceSchedule, PlacesSessionsOnTheCalendarFromTheFirstOne) {
  const auto schedule = Schedule::Parse("8:00,13:00,20:00");
  ASSERT_TRUE(schedule);
  EXPECT_DOUBLE_EQ(schedule->CalendarStart(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(schedule->CalendarStart(0, 2), 12 * 3600.0);
  // Two full days, plus the 5 hours from 8:00 to 13:00.
  EXPECT_DOUBLE_EQ(schedule->CalendarStart(2, 1), 2 * 86400.0 + 5 * 3600.0);
}

TEST(BalanceSchedule, TimeAwayRunsToTheNextSessionAndOvernight) {
  const auto schedule = Schedule::Parse("8:00,13:00,20:00");
  ASSERT_TRUE(schedule);
  // Half an hour from 8:00 ends at 8:30, 4.5 hours before 13:00.
  EXPECT_DOUBLE_EQ(schedule->HoursAwayAfter(0, 30.0), 4.5);
  EXPECT_DOUBLE_EQ(schedule->HoursAwayAfter(2, 60.0), 11.0);  // 21:00 to 8:00
  // A session longer than the gap runs into the next one.
  EXPECT_LT(schedule->HoursAwayAfter(0, 6 * 60.0), 0.0);
}

}  // namespace
