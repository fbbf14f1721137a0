/*
 * Reads a list of daily start times such as "9, 13:30, 21" into sorted hours, then works out from
 * them when a session starts and how long the player is away after it.
 */
#include "balance_schedule.h"

#include <algorithm>
#include <cstdlib>

namespace balance {

namespace {

// A whole number and nothing else, or none.
std::optional<int> Whole(const std::string& text) {
  // Two digits at most keep atoi far from overflow, and the digit test also refuses signs and
  // inner blanks.
  if (text.empty() || text.size() > 2) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::atoi(text.c_str());
}

}  // namespace

std::optional<Schedule> Schedule::Parse(const std::string& list) {
  Schedule schedule;
  std::size_t from = 0;
  // The test includes the end of the list, so an empty list or a trailing comma yields an empty
  // item, which is refused.
  while (from <= list.size()) {
    const auto comma = std::min(list.find(',', from), list.size());
    std::string item = list.substr(from, comma - from);
    from = comma + 1;
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    const auto colon = item.find(':');
    const auto hours = Whole(item.substr(0, colon));
    const auto minutes = colon == std::string::npos ? std::optional<int>(0) : Whole(item.substr(colon + 1));
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    schedule.startHours.push_back(*hours + *minutes / 60.0);
  }
  if (schedule.startHours.empty()) return std::nullopt;
  std::sort(schedule.startHours.begin(), schedule.startHours.end());
  // Sorting has put equal times side by side, so comparing neighbours finds any repeat.
  if (std::adjacent_find(schedule.startHours.begin(), schedule.startHours.end()) != schedule.startHours.end())
    return std::nullopt;
  return schedule;
}

double Schedule::CalendarStart(int day, std::size_t session) const {
  // Counts from the first session of day 0. With starts 9, 13.5 and 21, session 1 of day 1 begins
  // at 86400 + 4.5 * 3600 = 102600 seconds.
  return day * 86400.0 + (startHours[session] - startHours.front()) * 3600.0;
}

double Schedule::HoursAwayAfter(std::size_t session, double sessionMinutes) const {
  // The last session of a day looks ahead to the next day's first: 9 + 24 - 21 - 0.5 gives 11.5
  // hours away after 30 minutes of play.
  const double next = session + 1 < startHours.size() ? startHours[session + 1] : startHours.front() + 24.0;
  return next - startHours[session] - sessionMinutes / 60.0;
}

}  // namespace balance
