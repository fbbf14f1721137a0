#pragma once

namespace brimvale {

class Node;

// What a bonus placed on a node implements, so the node can tell it where it sits.
class NodeBonus {
 public:
  virtual ~NodeBonus() = default;
  virtual void SetNode(Node& node) = 0;
};

}  // namespace brimvale
