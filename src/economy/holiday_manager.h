#pragma once

#include <functional>
#include <vector>

#include "core/data/holiday_manager_data.h"
#include "core/shared_types.h"
#include "platform/tamper_resistant_clock.h"

namespace brimvale {

// One holiday's days of the year: from midnight at the start of the start day until midnight
// at the start of the end day. A range whose end comes before its start in the calendar runs
// over New Year, into the next year.
struct HolidayEvent {
  Holiday HolidayType = Holiday::Valentines;
  int StartDay = 1;
  int StartMonth = 1;
  int EndDay = 1;
  int EndMonth = 1;

  bool CrossesNewYear() const { return EndMonth < StartMonth || (EndMonth == StartMonth && EndDay < StartDay); }
  bool IsActive(const platform::LocalDateTime& now) const;
};

// Which holidays are running, from the holiday data; every holiday counts as over until the
// data has been read.
class HolidayManager {
 public:
  using Clock = std::function<platform::LocalDateTime()>;

  static void Initialise(const HolidayManagerData& data);
  static bool CheckHoliday(Holiday toCheck);
  static bool IsInitialised();
  static const std::vector<HolidayEvent>& Holidays();

  // The tamper-resistant clock unless a test puts its own in place.
  static void SetClock(Clock clock);
  static void Reset();
};

}  // namespace brimvale
