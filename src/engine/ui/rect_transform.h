#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;

// Placement of a UI object inside its parent's rectangle, in canvas units with y up.
// The anchored position is the transform's local position, so anything that moves the
// transform (bobbing, floating texts) moves the element; the transform's scale scales the
// element and its children about the pivot. Rotation is not applied to UI.
class RectTransform : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Rect; }
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // Size delta that makes the rectangle this big inside the current parent.
  void SetSize(glm::vec2 size);
  // Fills the parent's rectangle.
  void StretchToParent();

  // Rectangle in the parent's layout space, before this object's own scale.
  Rect rect() const { return frame().rect; }
  LayoutFrame frame() const { return FrameOf(gameObject()); }
  Rect GetCanvasRect() const { return frame().CanvasRect(); }
  // In screen pixels (origin top left); an element outside any canvas has an empty rect.
  Rect GetScreenRect() const;
  glm::vec2 ScreenCenter() const { return GetScreenRect().center(); }

  // Nearest canvas at or above this object.
  Canvas* canvas() const;

  // The frame of any object in a canvas: a canvas gives its root frame, an object without a
  // RectTransform passes its parent's through.
  static LayoutFrame FrameOf(const GameObject& object);
  static LayoutFrame Resolve(const LayoutFrame& parent, const RectTransform& child);
};

}  // namespace engine::ui
