#pragma once

#include <vector>

namespace brimvale {

// First and last calendar day of a holiday in the current year.
struct HolidayData {
  int TypeIndex = 0;  // Holiday number
  int StartDay = 1;
  int StartMonth = 1;
  int EndDay = 1;
  int EndMonth = 1;

  template <class V>
  void Fields(V& v) {
    v("TypeIndex", TypeIndex);
    v("StartDay", StartDay);
    v("StartMonth", StartMonth);
    v("EndDay", EndDay);
    v("EndMonth", EndMonth);
  }
};

// HolidayEventsData.json
struct HolidayManagerData {
  std::vector<HolidayData> HolidayEvents;

  template <class V>
  void Fields(V& v) {
    v("HolidayEvents", HolidayEvents);
  }
};

}  // namespace brimvale
