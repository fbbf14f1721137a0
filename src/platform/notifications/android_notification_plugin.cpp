/*
 * Records notification requests in one shared object instead of showing them. The sent and
 * cancelled lists keep the history, while the pending list holds at most one request per id.
 */
#include "platform/notifications/android_notification_plugin.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/run_on_load.h"

namespace platform {

AndroidNotificationPlugin& AndroidNotificationPlugin::Shared() {
  static AndroidNotificationPlugin plugin;
  return plugin;
}

void AndroidNotificationPlugin::Reset() { Shared() = AndroidNotificationPlugin{}; }

void AndroidNotificationPlugin::SendNotification(Request request) {
  spdlog::info("Android notification {} in {} s: \"{}\"", request.id, request.delaySeconds, request.title);
  // A new request replaces the pending one with its id, yet both stay in the sent list.
  std::erase_if(pending_, [&](const Request& r) { return r.id == request.id; });
  pending_.push_back(request);
  sent_.push_back(std::move(request));
}

void AndroidNotificationPlugin::CancelNotification(int id) {
  // Noted even when nothing is pending under this id.
  cancelled_.push_back(id);
  std::erase_if(pending_, [&](const Request& r) { return r.id == id; });
}

void AndroidNotificationPlugin::CancelAllNotifications() {
  // Only the counter records this; no ids join the cancelled list.
  ++cancelAllCount_;
  pending_.clear();
}

std::vector<AndroidNotificationPlugin::Request> AndroidNotificationPlugin::Pending() const {
  auto pending = pending_;
  std::sort(pending.begin(), pending.end(), [](const Request& a, const Request& b) { return a.id < b.id; });
  return pending;
}

}  // namespace platform

ENGINE_STATIC_RESET("AndroidNotificationPlugin", platform::AndroidNotificationPlugin::Reset)
