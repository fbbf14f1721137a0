#include "engine/ui/content_size_fitter.h"

#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void ContentSizeFitter::Fit() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const glm::vec2 preferred = LayoutRebuilder::PreferredSize(gameObject());
  glm::vec2 size = rt->rect().size();
  if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
  if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
  rt->SetSize(size);
}

// With a layout group on the object, the group fits first and then arranges.
void ContentSizeFitter::OnLateUpdate() {
  if (!gameObject().GetComponent<LayoutGroup>()) Fit();
}

}  // namespace engine::ui
