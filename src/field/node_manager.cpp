/*
 * Builds the grid of nodes and places, finds and removes the creatures on it. A node's index in
 * Nodes is its ID, counted row by row from the bottom left, whereas the search for an empty node
 * begins at the top row. The grid is built only once the scene instance is claimed, and OnStart
 * then ties upgrades to CleanupNodes. A new creature is made empty, set up, linked through
 * Node::AddCreature and then put in position.
 */
#include "field/node_manager.h"

#include <map>
#include <utility>

#include "core/progression/progression_data.h"
#include "core/scene_instance.h"
#include "economy/screens/upgrade_button.h"
#include "ui/audio/sound_cue.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "field/creature_behaviour.h"
#include "field/field_effects.h"
#include "field/node.h"
#include "field/node_labels.h"

namespace brimvale {

NodeManager* NodeManager::Instance() { return SceneInstance<NodeManager>::Get(); }

NodeManager::NodeManager()
    : nodePlaceholder(Node::BuildPlaceholder),
      emptyCreatureTemplate(CreatureBehaviour::BuildEmpty),
      SpawnAnimation{{0.0f, 0.0f, 0.0f, 6.0f}, {0.22f, 1.15f, 0.0f, 0.0f}, {0.35f, 1.0f, 0.0f, 0.0f}} {}

// Only stores the values; a grid that already stands does not change, so this has to come before
// BuildGrid.
void NodeManager::ApplySettings(const NodeGridSettings& settings) {
  dimensions = {static_cast<float>(settings.columns), static_cast<float>(settings.rows)};
  spawnArea = settings.spawnArea;
  gridDistance = settings.gridDistance;
}

void NodeManager::OnCreate() {
  // A manager that fails to claim the instance builds no grid and leaves the shop's hook alone.
  if (!SceneInstance<NodeManager>::Claim(this)) return;
  BuildGrid();
  nodeArea = &gameObject();
  // The shop's spawn-level card warns of the dragons a purchase removes.
  UpgradeButton::creaturesBelowLevel = [](ElementType element, double level) {
    // Looked up on each call instead of capturing this, so the hook answers 0 when there is no
    // manager.
    const NodeManager* nodes = Instance();
    if (!nodes) return 0;
    int below = 0;
    for (const CreatureBehaviour* c : nodes->Creatures())
      if (c->CreatureElement == element && c->CreatureLevel() < level) ++below;
    return below;
  };
}

void NodeManager::OnDestroy() {
  // Checked before Release gives up the claim; a manager that does not hold it must not clear the
  // hook of the one that does.
  if (SceneInstance<NodeManager>::Get() == this) UpgradeButton::creaturesBelowLevel = nullptr;
  SceneInstance<NodeManager>::Release(this);
}

void NodeManager::OnStart() {
  if (auto* upgrades = UpgradeManager::Instance()) upgrades_ = upgrades->onUpgrade.Connect([this] { CleanupNodes(); });
}

void NodeManager::BuildGrid() {
  const int columns = static_cast<int>(dimensions.x);
  const int rows = static_cast<int>(dimensions.y);
  if (!labelCanvas) labelCanvas = NodeLabels::CreateCanvas(&gameObject());
  Nodes.clear();
  searchOrder_.clear();
  for (int r = 0; r < rows; ++r) {
    for (int i = 1; i <= columns; ++i) {
      engine::GameObject* object = nodePlaceholder ? nodePlaceholder(&gameObject()) : nullptr;
      Node* node = object ? object->GetComponent<Node>() : nullptr;
      if (!node) {
        if (object) engine::Destroy(object);
        continue;
      }
      object->SetParent(&gameObject());
      object->SetName("Node " + std::to_string(Nodes.size()));
      // Columns keep a margin at both sides, while rows reach both edges. By default 4 columns
      // over a width of 5 from -2.5 stand at -1.5, -0.5, 0.5 and 1.5, and 5 rows over a height of
      // 4.4 stand 1.1 apart from -2.05 to 2.35.
      const float x = spawnArea.x + spawnArea.width * static_cast<float>(i) / static_cast<float>(columns + 1);
      const float y = spawnArea.y + static_cast<float>(r) * spawnArea.height / static_cast<float>(rows - 1);
      object->transform().localPosition = {x, y, 0.0f};
      // A placeholder that brings its own level label keeps it.
      if (!node->levelText) NodeLabels::Attach(*node, *labelCanvas);
      object->SetActive(true);
      node->SetShouldHighlight(false);
      Nodes.emplace_back(node);
    }
  }
}

const std::vector<int>& NodeManager::SearchOrder() const {
  // Built on first use and kept while its size matches Nodes. With 4 columns and 5 rows the order
  // is 16 to 19, then 12 to 15, and so on down to 0 to 3, so the top row fills first.
  if (searchOrder_.size() != Nodes.size()) {
    searchOrder_.clear();
    const int columns = static_cast<int>(dimensions.x);
    const int rows = columns > 0 ? static_cast<int>(Nodes.size()) / columns : 0;
    for (int r = rows - 1; r >= 0; --r)
      for (int c = 0; c < columns; ++c) searchOrder_.push_back(r * columns + c);
  }
  return searchOrder_;
}

Node* NodeManager::GetNode(int nodeID) const {
  // Also catches the -1 that GetNodeID returns for an unknown node.
  if (nodeID < 0 || static_cast<std::size_t>(nodeID) >= Nodes.size()) return nullptr;
  return Nodes[static_cast<std::size_t>(nodeID)].get();
}

bool NodeManager::NodeAvailable() const { return FindEmptyNode().has_value(); }

std::optional<int> NodeManager::FindEmptyNode() const {
  for (int id : SearchOrder()) {
    const Node* node = GetNode(id);
    if (node && !node->GetCurrentCreature() && !node->GetCurrentBonus()) return id;
  }
  return std::nullopt;
}

std::vector<int> NodeManager::GetEmptyNodes() const {
  std::vector<int> empty;
  for (int id : SearchOrder()) {
    const Node* node = GetNode(id);
    if (node && !node->GetCurrentCreature()) empty.push_back(id);
  }
  return empty;
}

int NodeManager::GetNodeID(const Node& node) const {
  for (std::size_t i = 0; i < Nodes.size(); ++i)
    if (Nodes[i].get() == &node) return static_cast<int>(i);
  return -1;
}

CreatureBehaviour* NodeManager::CreateEmptyCreature() {
  engine::GameObject* object = emptyCreatureTemplate ? emptyCreatureTemplate(nullptr) : nullptr;
  if (!object) return nullptr;
  object->SetActive(true);
  return object->GetComponent<CreatureBehaviour>();
}

bool NodeManager::SpawnCreature(int toSpawn, ElementType spawnType) {
  // The node is found before the creature is made, so a full grid returns false with nothing to
  // clean up.
  const auto nodeID = FindEmptyNode();
  if (!nodeID) return false;
  CreatureBehaviour* creature = CreateEmptyCreature();
  if (!creature) return false;
  creature->Setup(toSpawn, spawnType);
  Node& node = *GetNode(*nodeID);
  const glm::vec3 position = node.transform().position();
  node.AddCreature(*creature, false);
  creature->transform().SetPosition(position);
  FieldEffects::PlayAt(FieldEffects::kMergeParticles, position, spawnType);
  SoundCue::Play("Spawn", position, 0.5f);
  return true;
}

CreatureBehaviour* NodeManager::SpawnCreature(int creatureId, int nodeID, ElementType spawnType) {
  Node* node = GetNode(nodeID);
  // Unlike the overload that picks a node itself, this one refuses an occupied or unknown node,
  // and it plays no particles or sound.
  if (!node || node->GetCurrentCreature()) return nullptr;
  CreatureBehaviour* creature = CreateEmptyCreature();
  if (!creature) return nullptr;
  creature->Setup(creatureId, spawnType);
  node->AddCreature(*creature, false);
  creature->transform().SetPosition(node->transform().position());
  return creature;
}

// Takes charge of the bonus: if no node is free its object is destroyed, so callers must not count
// on it afterwards.
void NodeManager::AddBonusToNode(engine::Component& bonus) {
  const std::vector<int> empty = GetEmptyNodes();
  if (empty.empty()) {
    engine::Destroy(&bonus.gameObject());
    return;
  }
  // Relies on Range leaving out its upper bound; an index equal to the size would read past the
  // end.
  const int pick = empty[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))];
  GetNode(pick)->AddBonus(bonus);
}

CreatureBehaviour* NodeManager::GetHighestLevelCreature() const {
  CreatureBehaviour* best = nullptr;
  for (int id : SearchOrder()) {
    CreatureBehaviour* creature = GetNode(id) ? GetNode(id)->GetCurrentCreature() : nullptr;
    // Compares identifiers, not levels, and a tie goes to the creature met first in search order.
    if (creature && (!best || creature->CreatureID > best->CreatureID)) best = creature;
  }
  return best;
}

void NodeManager::UpdateHighlightedNodes(int id) {
  for (const auto& node : Nodes) {
    if (!node) continue;
    const CreatureBehaviour* creature = node->GetCurrentCreature();
    // Nodes that do not match are switched off too, so the marks of an earlier call need no
    // separate clearing.
    node->SetShouldHighlight(creature && creature->CreatureID == id);
  }
}

void NodeManager::UpdateHighlightedNodes(int id, ElementType type, const Node* toExclude) {
  for (const auto& node : Nodes) {
    if (!node) continue;
    const CreatureBehaviour* creature = node->GetCurrentCreature();
    node->SetShouldHighlight(node.get() != toExclude && creature && creature->CreatureID == id &&
                             creature->CreatureElement == type);
  }
}

// Returns two creatures of one element and identifier that can still merge, or two nulls. The
// first pass counts them, the second collects the first two of a group that has enough. Groups are
// tried in the order first met, not by level: with identifiers 3, 1, 1, 3 of one element on nodes
// 0 to 3, the result is the pair on nodes 0 and 3.
std::array<CreatureBehaviour*, 2> NodeManager::FindCreaturePair(bool includeDragged) const {
  const ProgressionData* progression = CreatureBehaviour::CreatureProgressionData();
  auto eligible = [&](const CreatureBehaviour* c) {
    if (!c || (c->Dragged() && !includeDragged)) return false;
    // Levels count from 0, so with 10 levels a creature at level 9 has nothing to merge into and
    // is left out. Without progression data there is no upper limit.
    return !progression || c->CreatureLevel() < progression->GetNumberOfLevels(c->CreatureElement) - 1;
  };
  // Counted in the order first met, per element and per identifier.
  std::vector<std::pair<ElementType, std::vector<std::pair<int, int>>>> counts;
  for (const auto& node : Nodes) {
    const CreatureBehaviour* c = node ? node->GetCurrentCreature() : nullptr;
    if (!eligible(c)) continue;
    auto element = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == c->CreatureElement; });
    // The iterator is taken from insert because growing the vector may invalidate the old one.
    if (element == counts.end()) element = counts.insert(counts.end(), {c->CreatureElement, {}});
    auto& ids = element->second;
    auto entry = std::find_if(ids.begin(), ids.end(), [&](const auto& e) { return e.first == c->CreatureID; });
    if (entry == ids.end())
      ids.emplace_back(c->CreatureID, 1);
    else
      ++entry->second;
  }
  for (const auto& [element, ids] : counts)
    for (const auto& [id, count] : ids) {
      if (count < 2) continue;
      std::array<CreatureBehaviour*, 2> pair{nullptr, nullptr};
      std::size_t found = 0;
      for (const auto& node : Nodes) {
        CreatureBehaviour* c = node ? node->GetCurrentCreature() : nullptr;
        if (!eligible(c) || c->CreatureID != id || c->CreatureElement != element) continue;
        pair[found++] = c;
        if (found == 2) return pair;
      }
    }
  return {nullptr, nullptr};
}

void NodeManager::CleanupNodes() {
  auto* upgrades = UpgradeManager::Instance();
  if (!upgrades) return;
  for (const auto& node : Nodes) {
    CreatureBehaviour* creature = node ? node->GetCurrentCreature() : nullptr;
    if (!creature) continue;
    // The spawn level is itself kept: a value of 3 removes levels 0 to 2.
    if (creature->CreatureLevel() < upgrades->GetUpgradeValue(creature->CreatureElement, UpgradeType::SpawnLevel)) {
      // Despawn comes last, as the puff still needs the creature's position and element after the
      // node has let go.
      node->RemoveCreature();
      // They vanish with a puff, so the player sees where they went.
      FieldEffects::PlayAt(FieldEffects::kSellParticles, creature->transform().position(), creature->CreatureElement);
      creature->Despawn();
    }
  }
}

void NodeManager::Reset() {
  for (const auto& node : Nodes) {
    CreatureBehaviour* creature = node ? node->GetCurrentCreature() : nullptr;
    if (!creature) continue;
    // Has to come before RemoveCreature, which takes away the node to return to.
    creature->ReturnToNode();
    node->RemoveCreature();
    creature->Despawn();
  }
}

// A snapshot in node order, without empty nodes; the pointers do not own the creatures, and the
// list does not follow later changes.
std::vector<CreatureBehaviour*> NodeManager::Creatures() const {
  std::vector<CreatureBehaviour*> creatures;
  for (const auto& node : Nodes)
    if (CreatureBehaviour* c = node ? node->GetCurrentCreature() : nullptr) creatures.push_back(c);
  return creatures;
}

}  // namespace brimvale

// The instance is static state that outlives a scene, so it is registered with the engine's static
// reset.
ENGINE_STATIC_RESET("NodeManager", brimvale::SceneInstance<brimvale::NodeManager>::Reset)
