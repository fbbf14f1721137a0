#pragma once

#include <string>

namespace platform {

// The desktop's notification service, org.freedesktop.Notifications on the session bus.
class FreedesktopNotifications {
 public:
  static constexpr const char* kServiceName = "org.freedesktop.Notifications";
  static constexpr const char* kAppName = "Brimvale";
  static constexpr const char* kIconName = "brimvale";

  // Whether a notification service runs on the session bus or the bus can start one.
  // `why` says what is missing when it is false.
  static bool ServiceAnswers(std::string& why);
  // Shows one notification; `why` says what failed when it is false.
  static bool Show(const std::string& title, const std::string& message, std::string& why);

  // The text as valid UTF-8 (the bus refuses anything else), bad bytes replaced by U+FFFD.
  static std::string ValidUtf8(const std::string& text);
};

}  // namespace platform
