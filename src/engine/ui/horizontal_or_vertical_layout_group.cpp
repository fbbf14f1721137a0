/*
 * Lines children up along a main axis, 0 for x and 1 for y, and indexes vectors by axis so that
 * one routine serves both directions. Measuring adds sizes along the main axis and takes the
 * largest across it. Arranging measures all children before placing any, because each one's share
 * of spare room depends on the total, then moves a cursor along. Both go through ChildSize, so
 * they agree on what a child needs.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

glm::vec2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child) const {
  const glm::vec2 own = CurrentSize(child);
  // Recurses when the child has a layout group of its own.
  const glm::vec2 preferred = LayoutRebuilder::PreferredSize(child.gameObject());
  return {controls(0) ? preferred.x : own.x, controls(1) ? preferred.y : own.y};
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  const int main = axis_, cross = 1 - axis_;
  const auto children = LayoutChildren();
  glm::vec2 size{0.0f};
  for (const auto* child : children) {
    const glm::vec2 s = ChildSize(*child);
    size[main] += s[main];
    size[cross] = std::max(size[cross], s[cross]);
  }
  if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
  const int main = axis_, cross = 1 - axis_;
  auto children = LayoutChildren();
  if (children.empty()) return;
  // Reverses only this local list; the order of the siblings stays as it was.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const glm::vec2 avail = InnerSize();
  const glm::vec2 align = AnchorFraction(childAlignment);
  const float n = static_cast<float>(children.size());

  std::vector<glm::vec2> sizes;
  float used = spacing * (n - 1.0f);
  for (const auto* child : children) {
    sizes.push_back(ChildSize(*child));
    used += sizes.back()[main];
  }
  // With 300 available, three children of 60 and spacing 15, used is 210 and each share is 30. Too
  // little room gives a share of 0, so children are not shrunk.
  const float share = expands(main) ? std::max(0.0f, avail[main] - used) / n : 0.0f;
  const float block = used + share * n;
  // Spare room left unshared goes before the first child by alignment: 90 left over and a fraction
  // of 0.5 start at 45. If the children need more than there is, this can turn negative and they
  // overflow.
  float cursor = (avail[main] - block) * align[main];

  for (std::size_t i = 0; i < children.size(); ++i) {
    glm::vec2 size = sizes[i];
    const float cell = size[main] + share;
    // A controlled child fills its cell; another keeps its size and is aligned within the cell
    // below.
    if (controls(main)) size[main] = cell;
    if (controls(cross) && expands(cross)) size[cross] = avail[cross];
    glm::vec2 topLeft;
    topLeft[main] = cursor + (cell - size[main]) * align[main];
    topLeft[cross] = (avail[cross] - size[cross]) * align[cross];
    PlaceChild(*children[i], topLeft, size);
    cursor += cell + spacing;
  }
}

}  // namespace engine::ui
