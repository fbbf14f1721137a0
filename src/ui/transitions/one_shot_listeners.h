#pragma once

#include <functional>
#include <list>

#include "engine/event.h"

namespace vorn::ui {

// Listeners that remove themselves after their first call; they die with their owner.
class OneShotListeners {
 public:
  void Add(engine::Event<>& event, std::function<void()> action) {
    subscriptions_.remove_if([](const engine::Subscription& s) { return !s.Connected(); });
    auto& subscription = subscriptions_.emplace_back();
    subscription = event.Connect([&subscription, action = std::move(action)] {
      subscription.Disconnect();
      if (action) action();
    });
  }
  std::size_t pending() const {
    std::size_t n = 0;
    for (const auto& s : subscriptions_) n += s.Connected() ? 1 : 0;
    return n;
  }

 private:
  std::list<engine::Subscription> subscriptions_;
};

}  // namespace vorn::ui
