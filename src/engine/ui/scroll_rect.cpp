/*
 * Scrolls a content rectangle vertically in response to drags, wheel turns and a normalised
 * position. All of these end in SetOffset, which clamps to the scroll range, moves the content and
 * raises onValueChanged. The range is measured anew at each call, so a change in either height
 * counts from the next move.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

const RectTransform* ScrollRect::viewRect() const {
  if (viewport) return viewport.get();
  return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::scrollRange() const {
  const RectTransform* view = viewRect();
  if (!content || !view) return 0.0f;
  // Content 1000 high in a view 600 high can move 400; content that fits gives 0.
  return std::max(0.0f, content->rect().height - view->rect().height);
}

float ScrollRect::verticalNormalizedPosition() const {
  const float range = scrollRange();
  // Covers missing content too, since its range is 0, and keeps the division below from dividing
  // by zero.
  if (range <= 0.0f) return 1.0f;
  return 1.0f - std::clamp(content->anchoredPosition().y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * scrollRange());
}

void ScrollRect::SetOffset(float offset) {
  if (!content) return;
  const float clamped = std::clamp(offset, 0.0f, scrollRange());
  const glm::vec2 p = content->anchoredPosition();
  // Pushing further against either end changes nothing and so raises no event.
  if (p.y == clamped) return;
  content->SetAnchoredPosition({p.x, clamped});
  onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = vertical && content && isActiveAndEnabled(); }

// The content follows the finger: a drag upwards on screen moves it up.
void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  const Canvas* canvas = content->canvas();
  const GameObject* parent = content->gameObject().parent();
  const float parentScale = parent ? RectTransform::FrameOf(*parent).scale.y : 1.0f;
  const float pixelsPerUnit = canvas ? canvas->scaleFactor() * parentScale : 0.0f;
  if (pixelsPerUnit <= 0.0f) return;
  // Screen y grows downwards, hence the minus: a delta of -20 pixels at 2 pixels per unit raises
  // the offset by 10.
  SetOffset(content->anchoredPosition().y - data.delta.y / pixelsPerUnit);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// Turning the wheel away from the player shows what is above, as on every desktop.
void ScrollRect::OnScroll(PointerEventData& data) {
  if (!vertical || !content || !isActiveAndEnabled() || dragging_) return;
  SetOffset(content->anchoredPosition().y - data.scrollDelta.y * wheelStep);
}

}  // namespace engine::ui
