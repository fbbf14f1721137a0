/*
 * Raise packs its arguments into one PlayEvent and invokes the process-wide event, which is
 * created on first use.
 */
#include "core/play_events.h"

namespace brimvale {

engine::Event<const PlayEvent&>& PlayEvents::Raised() {
  static engine::Event<const PlayEvent&> raised;
  return raised;
}

void PlayEvents::Raise(std::string name, nlohmann::json body) {
  Raised().Invoke(PlayEvent{std::move(name), std::move(body)});
}

}  // namespace brimvale
