/*
 * Remembers the last list drawn and the pixels it went into, and when the target is still those
 * pixels redraws only the rectangles where the new list differs. Otherwise the whole list is
 * drawn. Either way the new list and target become what the next call compares against.
 */
#include "engine/render/partial_redraw.h"

#include "engine/present_area.h"

namespace engine {

void PartialRedraw::Forget() {
  pixels_ = nullptr;
  held_.Clear();
}

bool PartialRedraw::Holds(const SDL_Surface* target) const {
  return pixels_ && target->pixels == pixels_ && target->w == width_ && target->h == height_ &&
         target->pitch == pitch_ && target->format->format == format_;
}

int PartialRedraw::Draw(SDL_Renderer* renderer, SDL_Surface* target, const DrawList& list) {
  int direct = 0;
  whole_ = SDL_MUSTLOCK(target) || !Holds(target);
  if (whole_) {
    direct = SubmitDrawList(renderer, list, target);
    area_.assign(1, SDL_Rect{0, 0, target->w, target->h});
  } else {
    area_ = ChangedArea(list, held_, target->w, target->h);
    if (!area_.empty()) {
      bounds_.resize(list.commands.size());
      for (std::size_t i = 0; i < list.commands.size(); ++i)
        bounds_[i] = CommandBounds(list.commands[i], list, target->w, target->h);
      for (const SDL_Rect& region : area_) direct += SubmitDrawList(renderer, list, target, &region, &bounds_);
    }
  }
  SDL_RenderFlush(renderer);
  held_ = list;
  // A surface that needs locking may move its pixels, so null is kept and the next Draw is whole
  // again.
  pixels_ = SDL_MUSTLOCK(target) ? nullptr : target->pixels;
  width_ = target->w;
  height_ = target->h;
  pitch_ = target->pitch;
  format_ = target->format->format;
  return direct;
}

}  // namespace engine
