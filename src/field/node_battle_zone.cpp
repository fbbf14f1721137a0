/*
 * Builds the drop target for battles: a trigger box and a sprite that take their size from the
 * same area, so the pad the player sees covers the zone that reacts. Resizing one means resizing
 * the other.
 */
#include "field/node_battle_zone.h"

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"

namespace brimvale {

engine::GameObject* NodeBattleZone::Build(engine::GameObject* parent, const NodeGridSettings::Area& area) {
  engine::GameObject* object = engine::CreateGameObject("Battle Node", parent);
  object->tag = kTag;
  object->transform().localPosition = {area.x, area.y, 0.0f};
  auto& zone = object->AddComponent<engine::BoxCollider>();
  zone.isTrigger = true;
  zone.size = {area.width, area.height};
  auto& pad = object->AddComponent<engine::SpriteRenderer>();
  pad.sprite = "art/field/battle_zone.svg";
  pad.size = {area.width, area.height};
  pad.sortingOrder = 0;
  return object;
}

}  // namespace brimvale
