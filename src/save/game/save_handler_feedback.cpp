/*
 * Registers SaveHandlerFeedback as an ISaveHandler; its methods are defined in the header.
 */
#include "save/game/save_handler_feedback.h"

#include "engine/implementation_registry.h"

namespace brimvale::save {

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerFeedback)

}  // namespace brimvale::save
