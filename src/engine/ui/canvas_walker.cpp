/*
 * Flattens the objects under a canvas into a list in drawing order: an object's own graphics, then
 * its children's, depth first. Frame, alpha, raycast blocking and clipping travel down in a state
 * passed by value, so changes in one child do not reach its siblings. Components may come in any
 * order, so an object's graphics are first only noted, and filled in once its rectangle and groups
 * have been read.
 */
#include "engine/ui/canvas_walker.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

struct WalkState {
  LayoutFrame frame;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clipRect;
};

void Walk(const Canvas& canvas, const GameObject& object, WalkState state, std::vector<UiDrawItem>& out) {
  if (!object.IsAlive() || !object.activeSelf()) return;
  // Items from this index on belong to this object and get their remaining fields after the
  // component loop.
  const std::size_t first = out.size();
  bool isCanvas = false, masks = false;
  const RectTransform* rect = nullptr;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (!c->IsAlive()) continue;
    switch (c->drawRole()) {
      case DrawRole::Rect:
        if (!rect) rect = static_cast<const RectTransform*>(c);
        break;
      case DrawRole::Graphic:
      case DrawRole::Image:
      case DrawRole::Text:
        if (c->enabled()) out.emplace_back().graphic = static_cast<Graphic*>(c);
        break;
      case DrawRole::Group: {
        const auto* group = static_cast<const CanvasGroup*>(c);
        if (!group->enabled()) break;
        const float a = std::clamp(group->alpha, 0.0f, 1.0f);
        // Ignoring the parents drops the inherited alpha; otherwise the two multiply, so 0.5
        // inside 0.5 gives 0.25.
        state.alpha = group->ignoreParentGroups ? a : state.alpha * a;
        // Ignoring the parents lifts only an inherited block; the group's own flag still applies.
        state.blocksRaycasts = (group->ignoreParentGroups || state.blocksRaycasts) && group->blocksRaycasts;
        break;
      }
      case DrawRole::Mask:
        masks = true;
        break;
      case DrawRole::Canvas:
        isCanvas = true;
        break;
      default:
        break;
    }
  }
  // An object with a canvas keeps the frame handed down: the reference frame for the root, the
  // parent's frame for a nested canvas.
  if (!isCanvas && rect) state.frame = RectTransform::Resolve(state.frame, *rect);
  const Rect screen = canvas.CanvasToScreen(state.frame.CanvasRect());
  for (std::size_t i = first; i < out.size(); ++i)
    out[i] = {out[i].graphic, state.frame, screen, state.alpha, state.clipped, state.clipRect, state.blocksRaycasts};
  // Comes after the items are filled in, so a mask clips the objects below it but not graphics on
  // its own object. Nested masks narrow the clip to their overlap.
  if (masks) {
    state.clipRect = state.clipped ? state.clipRect.Intersect(screen) : screen;
    state.clipped = true;
  }
  for (const auto& child : object.children()) Walk(canvas, *child, state, out);
}

}  // namespace

void CollectCanvasItems(const Canvas& canvas, std::vector<UiDrawItem>& out) {
  out.clear();
  WalkState root;
  root.frame = canvas.rootFrame();
  Walk(canvas, canvas.gameObject(), root, out);
}

}  // namespace engine::ui
