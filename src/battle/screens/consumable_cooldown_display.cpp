/*
 * Polls the player's potion timer each frame and mirrors it on the consumable buttons. Switching
 * the buttons happens only when the cooldown starts or ends, while the sweep and the seconds
 * follow the timer in between.
 */
#include "battle/screens/consumable_cooldown_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battler_behaviour.h"
#include "core/timer.h"
#include "economy/screens/consumable_dependent_selectable.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

// cooling_ starts false, so slots must be set up in their ready state: nothing is switched until
// the first cooldown.
void ConsumableCooldownDisplay::SetCooling(bool cooling) {
  cooling_ = cooling;
  for (const Slot& slot : slots) {
    if (slot.button) {
      slot.button->SetDefaultState(!cooling);
      slot.button->UpdateInteraction();
    }
    if (slot.sweep) slot.sweep->gameObject().SetActive(cooling);
  }
}

void ConsumableCooldownDisplay::OnUpdate() {
  const bool cooling = player && player->ConsumableCoolingDown();
  if (cooling != cooling_) SetCooling(cooling);
  if (!cooling) return;
  const Timer& timer = *player->potionTimer;
  const float left = std::max(0.0f, timer.time - timer.t);
  const float share = timer.time > 0.0f ? left / timer.time : 0.0f;
  // Rounds up: with 2.3 of 5 seconds left the text is "3" and the sweep stands at 0.46.
  const std::string text = std::to_string(static_cast<int>(std::ceil(left)));
  for (const Slot& slot : slots) {
    if (slot.sweep && slot.sweep->fillAmount() != share) slot.sweep->SetFillAmount(share);
    if (slot.seconds && slot.seconds->text != text) slot.seconds->text = text;
  }
}

}  // namespace brimvale
