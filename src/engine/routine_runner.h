#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Component;
struct Clock;

// The routines of every component, resumed once a frame between the update passes when what
// they wait on has come. A routine runs to its first wait as soon as it starts and is resumed
// from the next frame on.
class RoutineRunner {
 public:
  // An inactive owner gets a routine that is already finished.
  std::shared_ptr<RoutineState> Start(Component& owner, Routine routine, std::int64_t frame);
  // A routine stopped while it runs ends at its next wait.
  void Stop(const std::shared_ptr<RoutineState>& state);
  void Tick(const Clock& clock);
  // Ends every routine without resuming it.
  void Clear();
  std::size_t Count() const { return routines_.size(); }

 private:
  void Resume(RoutineState& state);

  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
