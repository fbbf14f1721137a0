#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Where the window must be shown again after drawing `now` over a target that held `before`,
// found from the two lists alone, with no pixel read: a few rectangles within width x height,
// none when the frames look alike. A command of one list that the other draws too, in the same
// order relative to the other shared commands, leaves its pixels as they were; only the
// commands found in one list alone are bounded. A list that does not open by clearing the
// whole target depends on what lay under it, so all of it is changed.
std::vector<SDL_Rect> ChangedArea(const DrawList& now, const DrawList& before, int width, int height);

// The pixels a command may touch on a width x height target (empty when none), a pixel wider
// than its exact edges for the rounding of the loops that draw it.
SDL_Rect CommandBounds(const DrawCommand& command, const DrawList& list, int width, int height);

}  // namespace engine
