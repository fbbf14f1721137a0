#pragma once

#include "engine/component.h"

namespace engine::ui {

// What a layout group should make of this child: a preferred size (negative = none, use the
// child's own size) or leaving it out altogether.
class LayoutElement : public Component {
 public:
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  bool ignoreLayout = false;
};

}  // namespace engine::ui
