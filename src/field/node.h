#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class CreatureBehaviour;
class NodeGoldPopup;
class NodeHighlight;

// One slot of the merge field: holds at most one creature or one bonus, shows the creature's
// level (counted from 1) and element, and lights up as a merge partner.
class Node : public engine::Component {
 public:
  static constexpr const char* kTag = "Node";
  static constexpr const char* kEmptyLabel = "?";  // what an empty node's label says
  static constexpr float kSelectedScale = 1.1f;

  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> typeImage;
  engine::Ref<NodeGoldPopup> ResourceText;
  engine::Ref<NodeHighlight> highlightObject;

  bool ShouldHighlight() const { return highlight; }
  // Only a node that holds a creature lights up.
  void SetShouldHighlight(bool value);
  bool Select() const { return selected; }
  void SetSelect(bool value);

  CreatureBehaviour* GetCurrentCreature() const { return currentCreature.get(); }
  // The bonus object (a component implementing NodeBonus) or none.
  engine::Component* GetCurrentBonus() const { return currentBonus.get(); }

  void RecallCreature();
  // `animate` has no effect; the creature always moves back onto the node.
  void AddCreature(CreatureBehaviour& c, bool animate);
  bool RemoveCreature();
  // Two creatures exchange nodes, or one moves onto an empty node; nothing moves onto a bonus.
  void SwapCreature(Node& otherNode);
  void AddBonus(engine::Component& bonus);
  void RemoveBonus();

  void OnCreate() override;

  // The default node: a tile with a trigger area and a hidden highlight. Returned inactive.
  static engine::GameObject* BuildPlaceholder(engine::GameObject* parent);

 private:
  void ShowEmpty(const char* label);

  engine::Ref<CreatureBehaviour> currentCreature;
  engine::Ref<engine::Component> currentBonus;
  bool highlight = false;
  bool selected = false;
};

}  // namespace brimvale
