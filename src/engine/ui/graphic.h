#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::ui {

class RectTransform;

// Something drawn in a UI rectangle, and what pointer raycasts hit.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Multiplied into the colour when drawing: a selectable's pressed or disabled look.
  glm::vec4 tint{1.0f};

  RectTransform* rectTransform() const;
  DrawRole drawRole() const override { return DrawRole::Graphic; }
};

}  // namespace engine::ui
