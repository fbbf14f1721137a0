#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Vertical scrolling of a content rectangle inside a viewport by dragging. The content hangs
// from the top of the viewport (pivot and anchors at its top edge); scrolling moves it up by at
// most the amount it is taller than the viewport.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rectangle
  bool vertical = true;
  float wheelStep = 120.0f;  // canvas units per wheel notch
  Event<float> onValueChanged;  // the new normalised position

  // 1 at the top, 0 at the bottom; 1 while the content fits the viewport.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // How far the content can move, in canvas units.
  float scrollRange() const;
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  const RectTransform* viewRect() const;
  void SetOffset(float offset);
  bool dragging_ = false;
};

}  // namespace engine::ui
