#pragma once

namespace engine {
class GameObject;
}

namespace brimvale {

class Node;

// Puts a node's labels on a screen canvas over the node: its level bottom right, its element
// icon bottom left and the gold popup above it; hands them to the node.
class NodeLabels {
 public:
  static constexpr float kLevelFontSize = 46.0f;

  // Makes the canvas the labels of a field go on (drawn beneath the other screens).
  static engine::GameObject* CreateCanvas(engine::GameObject* parent);
  static void Attach(Node& node, engine::GameObject& canvas);
};

}  // namespace brimvale
