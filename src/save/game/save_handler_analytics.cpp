/*
 * Registers the analytics handler as an implementation of the save handler interface.
 */
#include "save/game/save_handler_analytics.h"

#include "engine/implementation_registry.h"

namespace brimvale::save {

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerAnalytics)

}  // namespace brimvale::save
