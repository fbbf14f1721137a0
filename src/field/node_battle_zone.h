#pragma once

#include "field/node_grid_settings.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// The area tagged "Battle Node": a creature dropped on it goes to battle. Holds nothing.
class NodeBattleZone {
 public:
  static constexpr const char* kTag = "Battle Node";
  static engine::GameObject* Build(engine::GameObject* parent, const NodeGridSettings::Area& area);
};

}  // namespace brimvale
