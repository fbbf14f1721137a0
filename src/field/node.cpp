/*
 * Keeps a node's occupant, its label, icon and glow in step. AddCreature links node and creature
 * both ways and then refreshes the visuals; RemoveCreature undoes the link and blanks the label.
 * SwapCreature is built on AddCreature. A bonus is held in its own reference beside the
 * creature's, but writes to the same level label.
 */
#include "field/node.h"

#include <string>

#include "core/progression/dragon_helper.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/creature_behaviour.h"
#include "field/field_effects.h"
#include "field/node_bonus.h"
#include "field/node_highlight.h"

namespace brimvale {

namespace {
constexpr const char* kBonusLabel = "!!";

}  // namespace

void Node::OnCreate() {
  if (!levelText || levelText->text.empty()) ShowEmpty(kEmptyLabel);
}

void Node::SetShouldHighlight(bool value) {
  // On an empty node a request to light up turns the highlight off instead of being ignored.
  highlight = value && currentCreature;
  if (!highlightObject) return;
  if (highlight)
    highlightObject->Show();
  else
    highlightObject->Hide();
}

void Node::SetSelect(bool value) {
  selected = value;
  transform().localScale = glm::vec3(value ? kSelectedScale : 1.0f);
}

void Node::RecallCreature() {
  if (currentCreature) currentCreature->ReturnToNode();
}

void Node::ShowEmpty(const char* label) {
  if (levelText) levelText->text = label;
  if (typeImage) typeImage->SetEnabled(false);
}

void Node::AddCreature(CreatureBehaviour& c, bool /*animate*/) {
  // The displaced creature is told it has no node but is not despawned. The identity test keeps a
  // creature that is added again to its own node from being unlinked.
  if (currentCreature && currentCreature.get() != &c) currentCreature->SetNode(nullptr);
  currentCreature = &c;
  c.SetNode(this);
  SetShouldHighlight(false);
  if (highlightObject) {
    const glm::vec4 colour = FieldEffects::ElementColour(c.CreatureElement);
    for (auto* effect : highlightObject->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
      effect->startColor = glm::vec4(glm::vec3(colour), effect->startColor.a);
  }
  SetSelect(false);
  if (levelText) levelText->text = std::to_string(c.CreatureLevel() + 1);
  if (typeImage) {
    typeImage->sprite = DragonHelper::GetBasicIconForElement(c.CreatureElement);
    typeImage->SetEnabled(true);
  }
}

bool Node::RemoveCreature() {
  if (!currentCreature) return false;
  // Only the link is cut; despawning is up to the caller, as NodeManager::CleanupNodes does.
  currentCreature->SetNode(nullptr);
  currentCreature.reset();
  ShowEmpty(kEmptyLabel);
  return true;
}

void Node::SwapCreature(Node& otherNode) {
  // Taken first, because AddCreature overwrites the other node's reference. With A here and B
  // there, A moves over and B is unlinked, then B is added here through this copy.
  engine::Ref<CreatureBehaviour> theirs = otherNode.currentCreature;
  if (currentCreature && !otherNode.currentBonus) {
    CreatureBehaviour& mine = *currentCreature;
    otherNode.AddCreature(mine, false);
    // RemoveCreature will not do here: it would call SetNode(nullptr) on the creature just linked
    // to the other node.
    currentCreature.reset();  // the creature already belongs to the other node
    ShowEmpty(kEmptyLabel);
  }
  if (theirs) AddCreature(*theirs, false);
}

void Node::AddBonus(engine::Component& bonus) {
  currentBonus = &bonus;
  SetShouldHighlight(false);
  SetSelect(false);
  // NodeBonus is no base of Component, so it is looked for at run time; a component without it is
  // still held, but is not told its node.
  if (auto* placed = dynamic_cast<NodeBonus*>(&bonus)) placed->SetNode(*this);
  if (levelText) levelText->text = kBonusLabel;
}

void Node::RemoveBonus() {
  currentBonus.reset();
  if (levelText) levelText->text = kEmptyLabel;
}

engine::GameObject* Node::BuildPlaceholder(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject("Node", parent, false);
  object->tag = kTag;
  auto& area = object->AddComponent<engine::CircleCollider>();
  area.isTrigger = true;
  area.radius = 0.42f;
  auto& tile = object->AddComponent<engine::SpriteRenderer>();
  tile.sprite = "art/field/node_tile.svg";
  tile.size = glm::vec2(0.95f);
  tile.sortingOrder = 0;
  Node& node = object->AddComponent<Node>();

  // Starts inactive, which makes the first NodeHighlight::Show grow it from zero.
  engine::GameObject* glow = engine::CreateGameObject("Highlight", object, false);
  auto& outline = glow->AddComponent<engine::SpriteRenderer>();
  outline.sprite = "art/field/node_highlight.svg";
  outline.size = glm::vec2(1.0f);
  outline.sortingOrder = 1;
  FieldEffects::MakeTwinkles(glow->AddComponent<engine::ParticleSystem>(), 6.0f, 0.4f, {1.0f, 0.85f, 0.35f, 0.9f}, 16);
  node.highlightObject = &glow->AddComponent<NodeHighlight>();
  return object;
}

}  // namespace brimvale
