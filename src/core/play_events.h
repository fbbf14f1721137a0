#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/event.h"

namespace brimvale {

// One thing worth counting that happened in play (a battle won, a purchase), with its details.
struct PlayEvent {
  std::string name;
  nlohmann::json body = nlohmann::json::object();
};

// Where any part of the game reports play events; the analytics listen when the player has
// allowed them, and nothing else does.
class PlayEvents {
 public:
  static engine::Event<const PlayEvent&>& Raised();
  static void Raise(std::string name, nlohmann::json body = nlohmann::json::object());
};

}  // namespace brimvale
