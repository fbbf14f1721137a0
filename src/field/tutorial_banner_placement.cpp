/*
 * Moves a banner between two spots, depending on whether a window or popup is open.
 */
#include "field/tutorial_banner_placement.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/windows/ui_manager.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

bool TutorialBannerPlacement::SomethingOpen() {
  const UIManager* manager = UIManager::instance();
  return UIWindow::IsWindowActive() || (manager && manager->IsPopupShowing());
}

void TutorialBannerPlacement::OnEnable() { Place(); }

// Checked late in the frame, so a window opened or closed during the normal updates counts at
// once.
void TutorialBannerPlacement::OnLateUpdate() { Place(); }

void TutorialBannerPlacement::Place() {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  const glm::vec2 spot = SomethingOpen() ? windowSpot : fieldSpot;
  // Compared first, so a banner already in place is not written again every frame.
  if (rect->anchoredPosition() != spot) rect->SetAnchoredPosition(spot);
}

}  // namespace brimvale
