#pragma once

#include <string>
#include <vector>

namespace platform {

// Stands in for the phone's local-notification plugin: it keeps what it was asked to
// schedule and cancel, so tests and `--platform android` runs can read it back.
class AndroidNotificationPlugin {
 public:
  struct Request {
    int id = 0;
    long long delaySeconds = 0;
    std::string title;
    std::string message;
    std::string smallIcon;
    std::string largeIcon;
    bool vibrate = false;
  };

  static AndroidNotificationPlugin& Shared();
  static void Reset();

  void SendNotification(Request request);
  void CancelNotification(int id);
  void CancelAllNotifications();

  // Every request, in order, and the ids cancelled one by one.
  const std::vector<Request>& Sent() const { return sent_; }
  const std::vector<int>& Cancelled() const { return cancelled_; }
  int CancelAllCount() const { return cancelAllCount_; }
  // What would still fire: the last request per id, not cancelled since.
  std::vector<Request> Pending() const;

 private:
  std::vector<Request> sent_;
  std::vector<int> cancelled_;
  int cancelAllCount_ = 0;
  std::vector<Request> pending_;
};

}  // namespace platform
