#pragma once

#include "engine/component.h"

namespace engine::ui {

// Clips what its children draw, and where they can be hit, to this object's rectangle.
class RectMask : public Component {
 public:
  DrawRole drawRole() const override { return DrawRole::Mask; }
};

}  // namespace engine::ui
