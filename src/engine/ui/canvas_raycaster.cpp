/*
 * Hit-tests the item lists made by the canvas walk, going backwards through canvases and items so
 * that what draws last is reported first. Hits are appended to the caller's list.
 */
#include "engine/ui/canvas_raycaster.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

CanvasRaycaster& CanvasRaycaster::Instance() {
  static CanvasRaycaster instance;
  return instance;
}

void CanvasRaycaster::Raycast(glm::vec2 p, std::vector<RaycastHit2D>& hits) {
  const auto canvases = Canvas::InDrawOrder();
  // Runs on across canvases, so each hit lies deeper than those above it.
  float depth = 0.0f;
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    // Refills the shared list for each canvas, which reuses its memory but rules out nested
    // Raycast calls.
    CollectCanvasItems(**c, items_);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
      if (!it->screenRect.Contains(p) || (it->clipped && !it->clipRect.Contains(p))) continue;
      hits.push_back({&it->graphic->gameObject(), depth});
      depth += 1.0f;
    }
  }
}

}  // namespace engine::ui
