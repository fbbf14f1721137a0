/*
 * Registers SaveHandlerIntroduction as an ISaveHandler; its methods are defined in the header.
 */
#include "save/game/save_handler_introduction.h"

#include "engine/implementation_registry.h"

namespace brimvale::save {

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerIntroduction)

}  // namespace brimvale::save
