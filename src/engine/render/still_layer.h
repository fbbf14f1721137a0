#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// The pixels of a frame's opening commands that stayed the same from one drawn frame to the
// next (the clear, the backdrop, the field's tiles: whatever lies under the first thing that
// moves), kept so that a later frame opening with the same commands starts from a copy of them
// instead of drawing them again. For a target whose pixels are read and written in place
// (SDL's software renderer); a window of another size or format starts afresh.
class StillLayer {
 public:
  // Draws the list into the target, from the kept pixels when they still stand for its opening
  // commands. Otherwise it draws all of it, and keeps the opening it shares with `previous`
  // (the last frame drawn). Returns the commands drawn by the engine's own loops.
  int Draw(SDL_Renderer* renderer, SDL_Surface* target, const DrawList& list, const DrawList& previous);
  void Clear();

  // Commands the kept pixels stand for (0: nothing kept).
  std::size_t kept() const { return kept_.commands.size(); }
  // Commands of the last frame drawn that came from the kept pixels.
  std::size_t reused() const { return reused_; }

  // Fewer opening commands are not worth a copy of the whole target.
  static constexpr std::size_t kLeast = 2;

 private:
  bool Fits(const SDL_Surface* target) const;
  void Keep(const DrawList& list, std::size_t count, const SDL_Surface* target);

  DrawList kept_;
  std::vector<Uint8> pixels_;
  int width_ = 0, height_ = 0, pitch_ = 0;
  Uint32 format_ = 0;
  std::size_t reused_ = 0;
};

}  // namespace engine
