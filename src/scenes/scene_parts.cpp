/*
 * Makes the two object shapes that scene builders ask for: a canvas at the root and a sprite in
 * the world. The canvas object stays inactive until its sort order is set, and the sprite's
 * renderer is handed back so the caller can go on adjusting it.
 */
#include "scenes/scene_parts.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace brimvale::scenes {

engine::GameObject* SceneParts::MakeCanvas(const char* name, int sortOrder) {
  engine::GameObject* object = engine::CreateGameObject(name, nullptr, false);
  object->AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
  object->SetActive(true);
  return object;
}

engine::SpriteRenderer& SceneParts::AddWorldSprite(const std::string& name, const std::string& sprite, glm::vec2 size,
                                                   glm::vec2 position, int order, engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject(name, parent);
  object->transform().localPosition = {position.x, position.y, 0.0f};
  auto& renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.size = size;
  renderer.sortingOrder = order;
  return renderer;
}

}  // namespace brimvale::scenes
