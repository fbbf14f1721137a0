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
  if (!object.GetComponent<Canvas>())
    if (const auto* rt = object.GetComponent<RectTransform>()) state.frame = RectTransform::Resolve(state.frame, *rt);
  for (const auto* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    const float a = std::clamp(group->alpha, 0.0f, 1.0f);
    state.alpha = group->ignoreParentGroups ? a : state.alpha * a;
    state.blocksRaycasts = (group->ignoreParentGroups || state.blocksRaycasts) && group->blocksRaycasts;
  }
  const Rect screen = canvas.CanvasToScreen(state.frame.CanvasRect());
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->IsAlive() || !graphic->enabled()) continue;
    out.push_back({graphic, state.frame, screen, state.alpha, state.clipped, state.clipRect, state.blocksRaycasts});
  }
  if (object.GetComponent<RectMask>()) {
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
