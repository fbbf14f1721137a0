/*
 * Converts between the stored six-number date and the platform's local date, raising fields that
 * are too low on the way in and out, and orders dates by comparing the fields as a tuple.
 */
#include "save/serializable_date_time.h"

#include <algorithm>
#include <tuple>

#include "save/save_clock.h"

namespace vorn::save {

namespace {
void Raise(platform::LocalDateTime& d) {
  // Only lower bounds apply: 0-05-00 with hour -1 becomes 1-05-01 with hour 0.
  d.year = std::max(d.year, 1);
  d.month = std::max(d.month, 1);
  d.day = std::max(d.day, 1);
  d.hour = std::max(d.hour, 0);
  d.minute = std::max(d.minute, 0);
  d.second = std::max(d.second, 0);
}
}  // namespace

SerializableDateTime SerializableDateTime::Now() { return SerializableDateTime(SaveClock::Now()); }

void SerializableDateTime::Set(const platform::LocalDateTime& dateTime) {
  platform::LocalDateTime raised = dateTime;
  Raise(raised);
  year = raised.year;
  month = raised.month;
  day = raised.day;
  hour = raised.hour;
  minute = raised.minute;
  second = raised.second;
}

platform::LocalDateTime SerializableDateTime::DateTime() {
  platform::LocalDateTime d{year, month, day, hour, minute, second};
  Raise(d);
  // Writing the raised date back is why this getter is not const.
  Set(d);
  return d;
}

std::strong_ordering CompareDates(const platform::LocalDateTime& a, const platform::LocalDateTime& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <=>
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

}  // namespace vorn::save
