/*
 * Moves a UI element to the spot where its world target appears on the screen, on start and again
 * in each late update. Without a target, a camera or a canvas the element stays where it last was.
 */
#include "field/node_label_anchor.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace brimvale {

bool NodeLabelAnchor::CanvasPoint(glm::vec2& out) const {
  const engine::Camera* camera = engine::Camera::main();
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!camera || !canvas || !target) return false;
  out = canvas->ScreenToCanvas(camera->WorldToScreenPoint(target->transform().position() + worldOffset));
  return true;
}

void NodeLabelAnchor::Follow() {
  glm::vec2 point;
  if (!CanvasPoint(point)) return;
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(point);
}

}  // namespace brimvale
