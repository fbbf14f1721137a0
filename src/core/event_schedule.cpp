/*
 * Holds delayed actions in a list and runs the due ones during the frame update. AddAction stores
 * an absolute due time on game time or real time, and OnUpdate compares it with the same clock.
 */
#include "core/event_schedule.h"

#include "core/scene_instance.h"
#include "engine/engine.h"

namespace vorn::general {

namespace {
double Now(bool scaledTime) { return scaledTime ? engine::Time::time() : engine::Time::realtimeSinceStartup(); }
}  // namespace

using Instances = brimvale::SceneInstance<EventSchedule>;

EventSchedule* EventSchedule::Instance() { return Instances::Get(); }

void EventSchedule::OnCreate() { Instances::Claim(this); }

void EventSchedule::OnDestroy() { Instances::Release(this); }

void EventSchedule::AddAction(std::function<void()> action, float delay, bool scaledTime) {
  schedule.push_back({std::move(action), Now(scaledTime) + delay, scaledTime});
}

void EventSchedule::OnUpdate() {
  completedActions.clear();
  std::vector<std::size_t> done;
  const std::size_t count = schedule.size();  // actions added by actions wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (schedule[i].time < Now(schedule[i].scaledTime)) {
      // Copied because the action may call AddAction, whose push_back can relocate the elements of
      // schedule while the action is still running.
      ScheduledAction entry = schedule[i];
      if (entry.action) entry.action();
      completedActions.push_back(entry);
      done.push_back(i);
    }
  }
  // Erasing from the highest index down keeps the lower ones valid: with 1 and 3 done, removing 3
  // first leaves 1 in place.
  for (auto it = done.rbegin(); it != done.rend(); ++it) schedule.erase(schedule.begin() + static_cast<long>(*it));
}

}  // namespace vorn::general

