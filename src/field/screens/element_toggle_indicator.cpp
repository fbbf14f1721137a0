/*
 * Places a marker once, at start, on the toggle of the element that was unlocked last.
 */
#include "field/screens/element_toggle_indicator.h"

#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "field/element_interactable.h"

namespace brimvale {

void ElementToggleIndicator::OnStart() {
  // The toggles get their places from the layout group, so it is rebuilt first; otherwise the
  // position copied below could predate the layout.
  if (layout)
    if (auto* rect = layout->gameObject().GetComponent<engine::ui::RectTransform>())
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  auto* upgrades = UpgradeManager::Instance();
  if (!upgrades || upgrades->GetUnlockedElements().empty()) return;
  const ElementType newest = upgrades->GetUnlockedElements().back();
  for (const auto& toggle : toggles) {
    if (toggle && toggle->element == newest) {
      // A local position is copied, so marker and toggles need the same parent space.
      transform().localPosition = toggle->transform().localPosition;
      return;
    }
  }
}

}  // namespace brimvale
