#pragma once

#include "engine/engine.h"
#include "engine/object.h"

namespace brimvale {

// The single live manager of a kind in the scene. The first copy claims the place; a later
// copy destroys itself, and a destroyed manager counts as absent at once.
template <class T>
class SceneInstance {
 public:
  static T* Get() { return instance_.get(); }

  // True when `self` is now the instance; otherwise `self` has been destroyed.
  static bool Claim(T* self) {
    if (instance_ && instance_.get() != self) {
      engine::Destroy(self);
      return false;
    }
    instance_ = self;
    return true;
  }
  static void Release(T* self) {
    if (instance_.get() == self) instance_.reset();
  }
  static void Reset() { instance_.reset(); }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace brimvale
