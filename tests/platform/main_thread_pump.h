#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "support/test_world.h"

namespace testing_support {

// Runs frames until `done` holds or a wall-clock limit passes, for answers that come from
// another thread or process. Returns whether `done` held.
inline bool PumpUntil(TestWorld& world, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
