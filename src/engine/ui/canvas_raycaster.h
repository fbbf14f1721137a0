#pragma once

#include <vector>

#include "engine/pointer_events.h"
#include "engine/ui/canvas_walker.h"

namespace engine::ui {

// Finds the UI graphics under a screen point, topmost first: later canvases before earlier
// ones, later graphics in a canvas before earlier ones. Graphics that are not raycast targets,
// lie under a canvas group that does not block raycasts, or are clipped away are passed over.
class CanvasRaycaster : public PointerRaycaster {
 public:
  static constexpr int kPriority = 0;  // before world colliders
  static CanvasRaycaster& Instance();

  int priority() const override { return kPriority; }
  void Raycast(glm::vec2 screenPosition, std::vector<RaycastHit2D>& hits) override;

 private:
  std::vector<UiDrawItem> items_;
};

}  // namespace engine::ui
