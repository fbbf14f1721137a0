#pragma once

#include <bitset>

#include "engine/input/key.h"

namespace engine {

// Held keys, and which went down or up this frame.
class KeyState {
 public:
  void BeginFrame() {
    down_.reset();
    up_.reset();
  }
  void Press(Key key);
  void Release(Key key);

  bool Held(Key key) const { return held_[Index(key)]; }
  bool Down(Key key) const { return down_[Index(key)]; }
  bool Up(Key key) const { return up_[Index(key)]; }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  std::bitset<kKeyCount> held_, down_, up_;
};

}  // namespace engine
