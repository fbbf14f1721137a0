#include "economy/screens/upgrade_shop.h"

#include "core/tutorial_link.h"
#include "engine/ui/toggle.h"

namespace brimvale {

void UpgradeShop::OnStart() {
  // Opens on the first tab that can be used; the tabs after it keep their state.
  for (auto& tab : toggles) {
    if (!tab) continue;
    if (tab->interactable) {
      tab->SetIsOn(true);
      break;
    }
    tab->SetIsOn(false);
  }
}

void UpgradeShop::OnEnable() { TutorialLink::CompleteIfCurrent("ShopOpen"); }

}  // namespace brimvale
