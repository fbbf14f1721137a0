#pragma once

#include <optional>
#include <string>
#include <vector>

namespace balance {

// A player's day: the times their sessions start, in hours after midnight, earliest first.
struct Schedule {
  std::vector<double> startHours;

  // "8:00,13:00,20:30" or "8,13,20"; none when a time is not hh[:mm] within the day or two
  // sessions share a start.
  static std::optional<Schedule> Parse(const std::string& list);
  // Calendar seconds from the first session of the first day to the start of this session.
  double CalendarStart(int day, std::size_t session) const;
  // Hours away from the end of this session to the start of the next one (the next day's first
  // after the day's last).
  double HoursAwayAfter(std::size_t session, double sessionMinutes) const;
};

}  // namespace balance
