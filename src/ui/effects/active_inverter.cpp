/*
 * Passes each switch value on, negated, as the object's own active state.
 */
#include "ui/effects/active_inverter.h"

#include "engine/game_object.h"

namespace brimvale {

void ActiveInverter::SetInverseActive(bool input) { gameObject().SetActive(!input); }

}  // namespace brimvale
