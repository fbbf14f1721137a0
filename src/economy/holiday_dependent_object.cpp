/*
 * Switches its object off at start unless HolidayManager already reports the holiday as running.
 */
#include "economy/holiday_dependent_object.h"

#include "economy/holiday_manager.h"
#include "engine/game_object.h"

namespace brimvale {

void HolidayDependentObject::OnStart() { gameObject().SetActive(HolidayManager::CheckHoliday(HolidayDependency)); }

}  // namespace brimvale
