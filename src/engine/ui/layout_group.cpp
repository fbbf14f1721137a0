/*
 * Does the work common to layout groups: picks the children that take part, measures the room
 * inside the padding and writes a child's placement. The late update goes through LayoutRebuilder,
 * so a size fitter on the same object runs before the children are arranged.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : gameObject().children()) {
    if (!child->IsAlive() || !child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* element = child->GetComponent<LayoutElement>(); element && element->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::OnLateUpdate() { LayoutRebuilder::RebuildSelf(gameObject()); }

glm::vec2 LayoutGroup::InnerSize() const {
  const glm::vec2 size = RectTransform::FrameOf(gameObject()).rect.size();
  return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

glm::vec2 LayoutGroup::CurrentSize(const RectTransform& child) { return child.rect().size(); }

void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const {
  // Both anchors sit on the parent's top-left corner, so the size written next does not stretch
  // with the parent.
  child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
  child.sizeDelta = size;
  const glm::vec2 corner{padding.left + topLeft.x, padding.top + topLeft.y};
  // Goes from the corner to the pivot and flips y, since topLeft grows downwards: a 100 x 50 child
  // with a centred pivot and its corner at (10, 20) gets (60, -45).
  child.SetAnchoredPosition({corner.x + size.x * child.pivot.x, -(corner.y + size.y * (1.0f - child.pivot.y))});
}

}  // namespace engine::ui
