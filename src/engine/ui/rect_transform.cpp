/*
 * Turns anchors, pivot, size delta and local position into rectangles on the canvas. FrameOf
 * climbs the parents until it meets a canvas, then Resolve applies each RectTransform on the way
 * back down. Nothing is cached here, so a query costs one climb and sees the transforms as they
 * are at that moment.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3& p = transform().localPosition;
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  transform().localPosition.x = position.x;
  transform().localPosition.y = position.y;
}

void RectTransform::SetSize(glm::vec2 size) {
  const GameObject* parent = gameObject().parent();
  const glm::vec2 parentSize = parent ? FrameOf(*parent).rect.size() : glm::vec2(0.0f);
  // Resolve adds the anchor span back, so it is taken off here: with anchors 0 to 1 in a parent
  // 400 wide, a width of 300 is stored as -100.
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::StretchToParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  SetAnchoredPosition(glm::vec2(0.0f));
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::GetScreenRect() const {
  const Canvas* c = canvas();
  if (!c) return {};
  return c->CanvasToScreen(GetCanvasRect());
}

LayoutFrame RectTransform::Resolve(const LayoutFrame& parent, const RectTransform& child) {
  const Rect& p = parent.rect;
  const glm::vec2 anchorLo = p.min() + child.anchorMin * p.size();
  const glm::vec2 anchorHi = p.min() + child.anchorMax * p.size();
  const glm::vec2 size = (anchorHi - anchorLo) + child.sizeDelta;
  const glm::vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * child.pivot + child.anchoredPosition();
  const glm::vec2 lo = pivotPoint - size * child.pivot;

  LayoutFrame out;
  out.rect = {lo.x, lo.y, size.x, size.y};
  // Scaling about the pivot: local -> parent is pivot + s * (local - pivot).
  const glm::vec3& s3 = child.transform().localScale;
  const glm::vec2 s{s3.x, s3.y};
  out.scale = parent.scale * s;
  // Keeps the pivot in place: with s = 2, a pivot at 10 and an unscaled parent, the offset is 10 -
  // 20 = -10, and local 10 maps to -10 + 2 * 10 = 10.
  out.offset = parent.offset + parent.scale * (pivotPoint - s * pivotPoint);
  return out;
}

LayoutFrame RectTransform::FrameOf(const GameObject& object) {
  // A canvas ends the climb, even when the object also has a RectTransform.
  if (const auto* c = object.GetComponent<Canvas>()) return c->rootFrame();
  const GameObject* parent = object.parent();
  LayoutFrame parentFrame = parent ? FrameOf(*parent) : Canvas::ReferenceFrame();
  if (const auto* rt = object.GetComponent<RectTransform>()) return Resolve(parentFrame, *rt);
  return parentFrame;
}

}  // namespace engine::ui
