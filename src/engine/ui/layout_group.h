#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Places its active children. Runs every late update, parents before children, and when
// LayoutRebuilder forces it.
class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size the children need, padding included.
  virtual glm::vec2 PreferredSize() const = 0;
  virtual void ArrangeChildren() = 0;

  // Active children with a RectTransform that do not ignore layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

  void OnLateUpdate() override;

 protected:
  glm::vec2 InnerSize() const;
  // Positions a child by its top-left corner, measured from the padded top-left of this group.
  void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;
  // The child's size as its own rectangle gives it.
  static glm::vec2 CurrentSize(const RectTransform& child);
};

}  // namespace engine::ui
