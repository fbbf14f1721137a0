#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
  bool connected = true;
  virtual ~SlotBase() = default;
};
}  // namespace detail

// Disconnects its listener when it dies; keep it as a member to listen for as long as the owner lives.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Disconnect(); }

  void Disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  bool Connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  std::weak_ptr<detail::SlotBase> slot_;
};

// Multicast event. A listener connected during a dispatch is first called by the next dispatch;
// one disconnected during a dispatch is not called again, not even later in the same dispatch,
// because its owner may already be gone.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Connect(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    MutableSlots().push_back(slot);
    return Subscription(slot);
  }

  void Invoke(Args... args) const {
    if (!slots_) return;
    bool stale = false;
    {
      auto snapshot = slots_;  // keeps this dispatch's list alive while listeners edit the event
      struct DispatchGuard {
        int& depth;
        explicit DispatchGuard(int& d) : depth(d) { ++depth; }
        ~DispatchGuard() { --depth; }
      } guard(dispatching_);
      for (const auto& slot : *snapshot) {
        if (slot->connected)
          slot->handler(args...);
        else
          stale = true;
      }
    }
    if (dispatching_ == 0 && stale) Compact();
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

  bool HasListeners() const {
    if (!slots_) return false;
    for (const auto& slot : *slots_)
      if (slot->connected) return true;
    return false;
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    if (slots_)
      for (const auto& slot : *slots_) n += slot->connected ? 1 : 0;
    return n;
  }
  // Slots held, including ones disconnected since the last clean-up; for tests.
  std::size_t SlotCount() const { return slots_ ? slots_->size() : 0; }
  void DisconnectAll() {
    if (!slots_) return;
    for (const auto& slot : *slots_) slot->connected = false;
    slots_.reset();
  }

 private:
  struct Slot : detail::SlotBase {
    Handler handler;
  };
  using SlotList = std::vector<std::shared_ptr<Slot>>;

  SlotList& MutableSlots() {
    if (!slots_) {
      slots_ = std::make_shared<SlotList>();
    } else if (slots_.use_count() > 1) {
      slots_ = std::make_shared<SlotList>(*slots_);  // a dispatch holds the old list
    }
    // An event that is never raised would otherwise keep every listener that left.
    std::erase_if(*slots_, [](const auto& slot) { return !slot->connected; });
    return *slots_;
  }
  void Compact() const {
    if (!slots_ || slots_.use_count() > 1) return;
    std::erase_if(*slots_, [](const auto& s) { return !s->connected; });
  }

  mutable std::shared_ptr<SlotList> slots_;
  mutable int dispatching_ = 0;
};

}  // namespace engine
