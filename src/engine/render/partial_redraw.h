#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// A target whose pixels are read and written in place (SDL's software renderer) still holds the
// last frame drawn into it, so a frame is drawn only where its list differs from that frame's,
// every command clipped to those rectangles. A target other than the one drawn last (another
// surface, size, pitch or format), or one whose pixels were forgotten, is drawn whole.
class PartialRedraw {
 public:
  // Draws the list into the target; returns the commands drawn by the engine's own loops.
  int Draw(SDL_Renderer* renderer, SDL_Surface* target, const DrawList& list);
  // The target's pixels may no longer show the last frame (a window's surface made anew).
  void Forget();

  // Where the last frame was drawn: the whole target when drawn whole, nothing when it
  // looked as the one before.
  const std::vector<SDL_Rect>& area() const { return area_; }
  bool drewWhole() const { return whole_; }

 private:
  bool Holds(const SDL_Surface* target) const;

  DrawList held_;  // the last frame drawn, as its target shows it
  const void* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  Uint32 format_ = 0;
  std::vector<SDL_Rect> area_;
  std::vector<SDL_Rect> bounds_;
  bool whole_ = true;
};

}  // namespace engine
