#pragma once

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <vector>

#include "core/shared_types.h"
#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "field/node_grid_settings.h"

namespace engine {
class GameObject;
}

namespace brimvale {

class CreatureBehaviour;
class Node;

// Builds the merge field's grid when the main scene starts and keeps its nodes: finds free
// nodes, spawns creatures onto them, places bonuses, lights up merge partners during a drag,
// finds equal pairs for automatic merging and removes creatures below a raised spawn level.
//
// Node ID = row * columns + (column - 1), rows from the bottom; searches go from the top row
// down, left to right, so the field fills from the top.
class NodeManager : public engine::Component {
 public:
  static NodeManager* Instance();

  // x = columns, y = rows.
  glm::vec2 dimensions{4.0f, 5.0f};
  // The rectangle the nodes are laid out in, in this object's coordinates (left, bottom, size).
  NodeGridSettings::Area spawnArea{-2.5f, -2.05f, 5.0f, 4.4f};
  // Shows or hides the whole field: this object.
  engine::Ref<engine::GameObject> nodeArea;
  engine::TemplateFactory nodePlaceholder;
  engine::TemplateFactory emptyCreatureTemplate;
  std::vector<engine::Ref<Node>> Nodes;
  // Scale over time of a creature growing in; its last key's time is the duration.
  engine::AnimationCurve SpawnAnimation;
  // How far in front of the camera a dragged creature moves.
  float gridDistance = 30.0f;
  // The canvas the node labels go on; made under this object when unset.
  engine::Ref<engine::GameObject> labelCanvas;
  // The sell popup: raised with the tapped creature; the popup decides whether it shows.
  engine::Event<CreatureBehaviour&> SellScreen;

  NodeManager();
  void ApplySettings(const NodeGridSettings& settings);

  bool NodeAvailable() const;
  std::optional<int> FindEmptyNode() const;
  // Nodes without a creature; a node with only a bonus counts as empty here.
  std::vector<int> GetEmptyNodes() const;
  int GetNodeID(const Node& node) const;
  Node* GetNode(int nodeID) const;
  // Active, not yet set up or placed.
  CreatureBehaviour* CreateEmptyCreature();
  bool SpawnCreature(int toSpawn, ElementType spawnType);
  // For a saved field: none when the node already holds a creature.
  CreatureBehaviour* SpawnCreature(int creatureId, int nodeID, ElementType spawnType);
  // The bonus object's component; destroyed when no node is empty.
  void AddBonusToNode(engine::Component& bonus);
  CreatureBehaviour* GetHighestLevelCreature() const;
  // -1 clears every highlight.
  void UpdateHighlightedNodes(int id);
  void UpdateHighlightedNodes(int id, ElementType type, const Node* toExclude);
  std::array<CreatureBehaviour*, 2> FindCreaturePair(bool includeDragged) const;
  void CleanupNodes();
  void Reset();
  std::vector<CreatureBehaviour*> Creatures() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void BuildGrid();
  const std::vector<int>& SearchOrder() const;

  mutable std::vector<int> searchOrder_;
  engine::Subscription upgrades_;
};

}  // namespace brimvale
