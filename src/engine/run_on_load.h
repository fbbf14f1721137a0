#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/implementation_registry.h"

namespace engine {

// Initialisers that run once per process after the code is loaded and before the first scene,
// in ascending order; and resets of static state, so a test world starts like a new process.
class RunOnLoad {
 public:
  static bool Register(int order, std::string name, std::function<void()> initialise);
  static bool RegisterStaticReset(std::string name, std::function<void()> reset);
  static void ResetStatics();
  static void RunAll();
  static std::vector<std::string> Names();
};

}  // namespace engine

#define BRIMVALE_RUN_ON_LOAD(order, name, fn)                                                         \
  namespace {                                                                                        \
  [[maybe_unused]] const bool BRIMVALE_CONCAT(run_on_load_, __LINE__) =                               \
      ::engine::RunOnLoad::Register(order, name, fn);                                                \
  }
#define BRIMVALE_STATIC_RESET(name, fn)                                                               \
  namespace {                                                                                        \
  [[maybe_unused]] const bool BRIMVALE_CONCAT(static_reset_, __LINE__) =                              \
      ::engine::RunOnLoad::RegisterStaticReset(name, fn);                                            \
  }
