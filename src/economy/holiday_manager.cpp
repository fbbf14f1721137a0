/*
 * Answers whether a holiday is running by comparing the current local time with day ranges loaded
 * from the game data. The loader at the end fills one shared state through Initialise, and
 * CheckHoliday walks that list. Until then it answers false without reading the clock.
 */
#include "economy/holiday_manager.h"

#include <tuple>

#include "core/data/data_importer.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {

struct HolidayState {
  std::vector<HolidayEvent> holidays;
  bool initialised = false;
  HolidayManager::Clock clock;
};

HolidayState& State() {
  static HolidayState state;
  return state;
}

platform::LocalDateTime Now() {
  // A clock set through SetClock takes precedence over the shared one.
  if (State().clock) return State().clock();
  return platform::TamperResistantClock::Shared().Now();
}

// Midnight at the start of the day; date-times compare field by field.
auto Midnight(int year, int month, int day) { return std::make_tuple(year, month, day, 0, 0, 0); }
auto AsTuple(const platform::LocalDateTime& t) {
  return std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

// A range from 20 December to 3 January crosses New Year. On 2 January 2025 the first test looks
// at December 2025 and fails, while the second, from 20 December 2024 to 3 January 2025, holds.
// The end day itself is already outside.
bool HolidayEvent::IsActive(const platform::LocalDateTime& now) const {
  const auto at = AsTuple(now);
  const auto within = [&](int startYear, int endYear) {
    return Midnight(startYear, StartMonth, StartDay) < at && at < Midnight(endYear, EndMonth, EndDay);
  };
  if (!CrossesNewYear()) return within(now.year, now.year);
  // Begun this year and running into the next, or begun last year and not over yet.
  return within(now.year, now.year + 1) || within(now.year - 1, now.year);
}

void HolidayManager::Initialise(const HolidayManagerData& data) {
  auto& state = State();
  // Clearing first lets a second load replace the list instead of doubling it.
  state.holidays.clear();
  for (const HolidayData& record : data.HolidayEvents)
    state.holidays.push_back(
        {static_cast<Holiday>(record.TypeIndex), record.StartDay, record.StartMonth, record.EndDay, record.EndMonth});
  state.initialised = true;
}

bool HolidayManager::CheckHoliday(Holiday toCheck) {
  if (!State().initialised) return false;
  // Read once, so each range is tested against the same moment.
  const platform::LocalDateTime now = Now();
  for (const HolidayEvent& holiday : State().holidays)
    if (holiday.HolidayType == toCheck && holiday.IsActive(now)) return true;
  return false;
}

bool HolidayManager::IsInitialised() { return State().initialised; }
const std::vector<HolidayEvent>& HolidayManager::Holidays() { return State().holidays; }
void HolidayManager::SetClock(Clock clock) { State().clock = std::move(clock); }

void HolidayManager::Reset() {
  auto& state = State();
  state.holidays.clear();
  state.initialised = false;
  state.clock = nullptr;
}

BRIMVALE_DATA_LOADED("HolidayManager", [](const GameData& data) { HolidayManager::Initialise(data.holidayEventsData); })
ENGINE_STATIC_RESET("HolidayManager", [] { HolidayManager::Reset(); })

}  // namespace brimvale
