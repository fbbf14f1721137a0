#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  // Fits and arranges this object and every layout below it, now, parents first.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Fits and arranges this object only.
  static void RebuildSelf(GameObject& object);
  // What a layout should give the object: a LayoutElement's preference, else what its own
  // layout group needs, else its current size.
  static glm::vec2 PreferredSize(const GameObject& object);
};

}  // namespace engine::ui
