#pragma once

#include <string>
#include <vector>

namespace brimvale {

// NotificationData.json: the titles of the reminder notifications.
struct NotificationData {
  std::vector<std::string> Notifications;

  template <class V>
  void Fields(V& v) {
    v("Notifications", Notifications);
  }
};

}  // namespace brimvale
