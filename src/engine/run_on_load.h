#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/implementation_registry.h"

namespace engine {

// Initialisers that run once per process after the code is loaded and before the first scene,
// in ascending order; and resets of static state, so a test world starts like a new process.
class RunOnLoad {
 public:
  static bool Register(int order, std::string name, std::function<void()> initialise);
  // The same, ordered by a list of steps the caller keeps as an enum.
  template <class Step>
    requires std::is_enum_v<Step>
  static bool Register(Step order, std::string name, std::function<void()> initialise) {
    return Register(static_cast<int>(order), std::move(name), std::move(initialise));
  }
  static bool RegisterStaticReset(std::string name, std::function<void()> reset);
  static void ResetStatics();
  static void RunAll();
  static std::vector<std::string> Names();
};

}  // namespace engine

#define ENGINE_RUN_ON_LOAD(order, name, fn)                                                           \
  namespace {                                                                                        \
  [[maybe_unused]] const bool ENGINE_CONCAT(run_on_load_, __LINE__) =                                 \
      ::engine::RunOnLoad::Register(order, name, fn);                                                \
  }
#define ENGINE_STATIC_RESET(name, fn)                                                                 \
  namespace {                                                                                        \
  [[maybe_unused]] const bool ENGINE_CONCAT(static_reset_, __LINE__) =                                \
      ::engine::RunOnLoad::RegisterStaticReset(name, fn);                                            \
  }
