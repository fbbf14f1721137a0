#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object and every Ref to it, so a Ref can tell that its target is gone.
struct Liveness {
  bool alive = true;
  bool freed = false;
};

class Object {
 public:
  Object() : liveness_(std::make_shared<Liveness>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    liveness_->alive = false;
    liveness_->freed = true;
  }

  // Read for every object and component each frame: kept beside the object, not only in the
  // shared block the Refs read.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

 protected:
  void MarkDestroyed() {
    alive_ = false;
    liveness_->alive = false;
  }

 private:
  std::shared_ptr<Liveness> liveness_;
  bool alive_ = true;
};

// The handle everyone keeps to an object or component: false once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), liveness_(target ? target->liveness() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target_(other.get()), liveness_(other.get() ? other.liveness_ : nullptr) {}

  explicit operator bool() const { return target_ && liveness_ && liveness_->alive; }
  T* get() const { return *this ? target_ : nullptr; }
  T* operator->() const {
    assert(*this && "Ref to a destroyed object");
    return target_;
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    target_ = nullptr;
    liveness_.reset();
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
