#pragma once

#include <compare>

#include "platform/tamper_resistant_clock.h"

namespace vorn::save {

// A local date and time as six whole numbers, without a time zone.
class SerializableDateTime {
 public:
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  SerializableDateTime() = default;
  explicit SerializableDateTime(const platform::LocalDateTime& dateTime) { Set(dateTime); }

  static SerializableDateTime Now();

  // Year, month and day below 2 become 1; a negative hour, minute or second becomes 0.
  void Set(const platform::LocalDateTime& dateTime);
  // The date of the six fields, raised as Set raises them; the raised values are kept.
  platform::LocalDateTime DateTime();

  template <class V>
  void Fields(V& v) {
    v("year", year);
    v("month", month);
    v("day", day);
    v("hour", hour);
    v("minute", minute);
    v("second", second);
  }
};

// Earlier dates order first, field by field from the year down.
std::strong_ordering CompareDates(const platform::LocalDateTime& first, const platform::LocalDateTime& second);

}  // namespace vorn::save
