/*
 * Runs layout from the top down: an object is fitted and arranged before its children are visited,
 * because arranging can set the sizes they lay out in. Measuring goes the other way, as a group's
 * preferred size may ask for that of its children through PreferredSize here.
 */
#include "engine/ui/layout_rebuilder.h"

#include "engine/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
void RebuildTree(GameObject& object) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.IsAlive() || !object.activeSelf()) return;
  LayoutRebuilder::RebuildSelf(object);
  for (const auto& child : object.children()) RebuildTree(*child);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { RebuildTree(root.gameObject()); }

void LayoutRebuilder::RebuildSelf(GameObject& object) {
  // The fitter goes first because it changes the size the group arranges within; the other way
  // round, children would be placed by the old size.
  if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
  if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) group->ArrangeChildren();
}

glm::vec2 LayoutRebuilder::PreferredSize(const GameObject& object) {
  glm::vec2 size{0.0f};
  if (const auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled())
    size = group->PreferredSize();
  else if (const auto* rt = object.GetComponent<RectTransform>())
    size = rt->rect().size();
  if (const auto* element = object.GetComponent<LayoutElement>()) {
    // Each axis is overridden on its own, even over a group's result: -1 and 40 turn 200 x 90 into
    // 200 x 40. Zero counts as a set size.
    if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
  }
  return size;
}

}  // namespace engine::ui
