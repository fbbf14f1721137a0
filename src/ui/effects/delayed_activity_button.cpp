/*
 * Disables the button on enable, then recomputes its state every update, overwriting whatever
 * other code set on it.
 */
#include "ui/effects/delayed_activity_button.h"

#include "engine/time.h"
#include "engine/ui/button.h"

namespace brimvale {

void DelayedActivityButton::OnEnable() {
  if (butt) butt->interactable = false;
  enableTime = engine::Time::time();
}

void DelayedActivityButton::OnUpdate() {
  if (butt) butt->interactable = engine::Time::time() > enableTime + activityDelay;
}

}  // namespace brimvale
