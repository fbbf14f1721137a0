#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace brimvale::scenes {

// Small pieces every scene builder puts together.
class SceneParts {
 public:
  // An active root canvas drawn at `sortOrder`.
  static engine::GameObject* MakeCanvas(const char* name, int sortOrder);
  // A world picture centred at `position`, drawn at `order` in the default layer.
  static engine::SpriteRenderer& AddWorldSprite(const std::string& name, const std::string& sprite, glm::vec2 size,
                                                glm::vec2 position, int order, engine::GameObject* parent = nullptr);
};

}  // namespace brimvale::scenes
