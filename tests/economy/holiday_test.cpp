/*
 * Checks when a holiday counts as running and how scene objects tied to one show or hide. The
 * manager is static, so the fixture gives it a clock that reads the member now, and a test moves
 * time by assigning to it. Holiday data has to be initialised before a check can succeed, and
 * before a dependent object starts if that object is to appear.
 */
#include <gtest/gtest.h>

#include "core/data/holiday_manager_data.h"
#include "economy/holiday_dependent_object.h"
#include "economy/holiday_manager.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using brimvale::Holiday;
using brimvale::HolidayManager;
using platform::LocalDateTime;

// Each entry holds the holiday, then start day and month, then end day and month. There is no
// year, so a range whose end month lies before its start month runs over New Year.
brimvale::HolidayManagerData Holidays() {
  brimvale::HolidayManagerData data;
  data.HolidayEvents = {
      {0, 10, 3, 20, 3},    // Valentines: 10 to 20 March
      {2, 20, 12, 4, 1},    // Christmas: 20 December over New Year to 4 January
      {1, 24, 10, 2, 11},   // Halloween
      {1, 1, 5, 3, 5},      // ... and a second Halloween range in May
  };
  return data;
}

class HolidayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads now at each call, so later assignments take effect without setting the
    // clock again.
    HolidayManager::SetClock([this] { return now; });
  }
  // The clock captures this fixture, so the manager is reset before the fixture is destroyed, and
  // the next test begins without loaded data.
  void TearDown() override { HolidayManager::Reset(); }

  testing_support::TestWorld world;
  // Noon on 15 March lies inside the Valentines range and outside the others.
  LocalDateTime now{2027, 3, 15, 12, 0, 0};
};

TEST_F(HolidayTest, EveryHolidayIsOverUntilTheDataIsRead) {
  HolidayManager::Reset();
  HolidayManager::SetClock([this] { return now; });
  EXPECT_FALSE(HolidayManager::CheckHoliday(Holiday::Valentines));
  HolidayManager::Initialise(Holidays());
  EXPECT_TRUE(HolidayManager::CheckHoliday(Holiday::Valentines));
}

TEST_F(HolidayTest, AHolidayRunsFromJustAfterItsStartDayBeginsUntilItsEndDayBegins) {
  HolidayManager::Initialise(Holidays());
  struct Case {
    LocalDateTime at;
    Holiday holiday;
    bool running;
  };
  // Both ends are exclusive and fall at midnight: 10 to 20 March starts one second into the 10th
  // and last holds at 23:59:59 on the 19th. For 3 January 2028 the Christmas range that began on
  // 20 December 2027 has to be considered, not just the one beginning in 2028.
  const Case cases[] = {
      {{2027, 3, 10, 0, 0, 0}, Holiday::Valentines, false},  // the very start is not yet in
      {{2027, 3, 10, 0, 0, 1}, Holiday::Valentines, true},
      {{2027, 3, 19, 23, 59, 59}, Holiday::Valentines, true},
      {{2027, 3, 20, 0, 0, 0}, Holiday::Valentines, false},  // the end day is over
      {{2027, 3, 20, 9, 0, 0}, Holiday::Valentines, false},
      {{2027, 12, 20, 0, 0, 1}, Holiday::Christmas, true},   // over New Year: begun this year
      {{2027, 12, 31, 23, 59, 59}, Holiday::Christmas, true},
      {{2028, 1, 1, 0, 0, 0}, Holiday::Christmas, true},     // ... and begun last year
      {{2028, 1, 3, 18, 0, 0}, Holiday::Christmas, true},
      {{2028, 1, 4, 0, 0, 0}, Holiday::Christmas, false},
      {{2027, 12, 19, 12, 0, 0}, Holiday::Christmas, false},
      {{2027, 6, 1, 12, 0, 0}, Holiday::Christmas, false},
      {{2027, 5, 2, 12, 0, 0}, Holiday::Halloween, true},    // either of its ranges
      {{2027, 10, 31, 12, 0, 0}, Holiday::Halloween, true},
      {{2027, 3, 15, 12, 0, 0}, Holiday::Halloween, false},
  };
  for (const auto& c : cases) {
    now = c.at;
    EXPECT_EQ(HolidayManager::CheckHoliday(c.holiday), c.running)
        << brimvale::EnumToString(c.holiday) << " at " << c.at.year << "-" << c.at.month << "-" << c.at.day << " "
        << c.at.hour << ":" << c.at.minute << ":" << c.at.second;
  }
}

TEST_F(HolidayTest, AHolidayObjectShowsOnlyWhileItsHolidayRunsAndDecidesOnceAtItsStart) {
  HolidayManager::Initialise(Holidays());
  auto* valentines = engine::CreateGameObject("Hearts");
  valentines->AddComponent<brimvale::HolidayDependentObject>().HolidayDependency = Holiday::Valentines;
  auto* christmas = engine::CreateGameObject("Holly");
  christmas->AddComponent<brimvale::HolidayDependentObject>().HolidayDependency = Holiday::Christmas;
  // The first step lets the components start, which is when they decide.
  world.Step(0.1);
  EXPECT_TRUE(valentines->activeSelf());
  EXPECT_FALSE(christmas->activeSelf());
  // On 24 December a fresh decision would hide the hearts, so their staying visible proves that
  // none was made.
  now = {2027, 12, 24, 12, 0, 0};
  world.Step(1.0);
  EXPECT_TRUE(valentines->activeSelf()) << "not looked at again while the scene runs";
}

TEST_F(HolidayTest, AnObjectStartedBeforeTheDataIsReadStaysHidden) {
  HolidayManager::Reset();
  HolidayManager::SetClock([this] { return now; });
  auto* hearts = engine::CreateGameObject("Hearts");
  hearts->AddComponent<brimvale::HolidayDependentObject>().HolidayDependency = Holiday::Valentines;
  world.Step(0.1);
  // The data arrives after the object has decided, and the further step does not bring it back,
  // although the date is within the holiday.
  HolidayManager::Initialise(Holidays());
  world.Step(0.1);
  EXPECT_FALSE(hearts->activeSelf());
}

}  // namespace
