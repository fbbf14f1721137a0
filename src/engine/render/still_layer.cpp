/*
 * Decides, by comparing draw lists, how much of a frame can be copied from stored pixels and how
 * much must be drawn. Draw first restores the stored pixels if they still match, then draws and
 * stores a longer unchanged opening if there is one, then draws the rest. Keep replaces commands,
 * pixels and target layout together, so they describe the same picture.
 */
#include "engine/render/still_layer.h"

#include <algorithm>
#include <cstring>

namespace engine {

void StillLayer::Clear() {
  kept_.Clear();
  pixels_.clear();
  pixels_.shrink_to_fit();
  reused_ = 0;
}

bool StillLayer::Fits(const SDL_Surface* target) const {
  return target->w == width_ && target->h == height_ && target->pitch == pitch_ &&
         target->format->format == format_;
}

void StillLayer::Keep(const DrawList& list, std::size_t count, const SDL_Surface* target) {
  kept_.commands.assign(list.commands.begin(), list.commands.begin() + static_cast<std::ptrdiff_t>(count));
  std::size_t vertices = 0;
  // Finds the end of the furthest vertex range in use; copying from index 0 up to there keeps
  // every firstVertex valid.
  for (const DrawCommand& c : kept_.commands)
    if (c.kind == DrawCommand::Kind::Geometry)
      vertices = std::max(vertices, static_cast<std::size_t>(c.firstVertex + c.vertexCount));
  kept_.vertices.assign(list.vertices.begin(), list.vertices.begin() + static_cast<std::ptrdiff_t>(vertices));
  width_ = target->w;
  height_ = target->h;
  pitch_ = target->pitch;
  format_ = target->format->format;
  pixels_.resize(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_));
  std::memcpy(pixels_.data(), target->pixels, pixels_.size());
}

int StillLayer::Draw(SDL_Renderer* renderer, SDL_Surface* target, const DrawList& list, const DrawList& previous) {
  if (SDL_MUSTLOCK(target)) {  // never so for the surfaces the software renderer draws into
    Clear();
    return SubmitDrawList(renderer, list, target);
  }
  const std::size_t still = SharedStart(list, previous);
  std::size_t from = 0;
  reused_ = 0;
  if (kept() > 0 && Fits(target) && SharedStart(list, kept_) == kept()) {
    // Drawing still queued in SDL must land before the copy, or it would later be drawn over it.
    SDL_RenderFlush(renderer);
    std::memcpy(target->pixels, pixels_.data(), pixels_.size());
    from = reused_ = kept();
  }
  int direct = 0;
  if (still >= kLeast && still > from) {  // more of the frame has come to rest: keep that
    // With 5 commands copied and 8 unchanged since the last frame, this draws 5 to 7, and the rest
    // follows from 8.
    direct += SubmitDrawList(renderer, list, target, from, still);
    // Keep reads the target's memory, so the queued drawing has to be in it first.
    SDL_RenderFlush(renderer);
    Keep(list, still, target);
    from = still;
  } else if (reused_ == 0) {
    kept_.Clear();
  }
  return direct + SubmitDrawList(renderer, list, target, from);
}

}  // namespace engine
