#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// Keeps a UI element of a screen canvas over a world object: the world has no canvas of its
// own, so the point goes through the main camera to the screen and on into the canvas.
// The element must sit directly under its canvas with both anchors at the bottom left.
class NodeLabelAnchor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  glm::vec3 worldOffset{0.0f};

  // Where the target shows in canvas units (y up), or false without a camera or canvas.
  bool CanvasPoint(glm::vec2& out) const;

  void OnStart() override { Follow(); }
  void OnLateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace brimvale
