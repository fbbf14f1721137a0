#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/render/software_blit.h"

namespace engine {

namespace {

auto Tie(const SDL_Color& c) { return std::tie(c.r, c.g, c.b, c.a); }
auto Tie(const SDL_FRect& r) { return std::tie(r.x, r.y, r.w, r.h); }
auto Tie(const SDL_Rect& r) { return std::tie(r.x, r.y, r.w, r.h); }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && Tie(a.color) == Tie(b.color);
}

// A copy whose destination is the source's own size on whole pixels: SDL's software renderer
// then blits it straight instead of stretching it through a scratch surface first.
bool PixelExact(const DrawCommand& c, int sourceW, int sourceH, SDL_Rect& out) {
  const float x = std::round(c.dst.x), y = std::round(c.dst.y);
  if (std::abs(c.dst.x - x) > 0.01f || std::abs(c.dst.y - y) > 0.01f) return false;
  if (std::abs(c.dst.w - sourceW) > 0.01f || std::abs(c.dst.h - sourceH) > 0.01f) return false;
  out = {static_cast<int>(x), static_cast<int>(y), sourceW, sourceH};
  return true;
}

// Art drawn from the texture's own pixels, when they can be read in place.
bool DirectQuad(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c, const SDL_Rect* clip,
                const SDL_Vertex* vertices, int count) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  software::Texels texels{static_cast<const Uint32*>(pixels), pitch / 4, 0, 0};
  SDL_QueryTexture(c.texture, nullptr, nullptr, &texels.width, &texels.height);
  SDL_RenderFlush(renderer);
  const bool drawn = software::DrawQuad(target, clip, texels, vertices, count, c.blend) ||
                     software::DrawTriangles(target, clip, texels, vertices, count, c.blend);
  SDL_UnlockTexture(c.texture);
  return drawn;
}

// What SDL's software renderer draws slowly among copies: any blended one goes through its
// per-pixel blit (its generic one, several times slower again, when faded or tinted), and a
// scaled one is stretched through a scratch surface first. As an upright quad the engine's
// own loop draws it texel for texel; only a plain opaque copy at the art's own size is left to
// SDL, which copies it row by row.
bool DirectCopy(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c, const SDL_Rect* clip,
                const SDL_FRect& at, bool exact, int textureW, int textureH) {
  const SDL_Color k = c.color;
  const bool plain = k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255;
  if (c.blend != SDL_BLENDMODE_BLEND && c.blend != SDL_BLENDMODE_NONE) return false;
  if (c.blend == SDL_BLENDMODE_NONE && exact && plain) return false;
  const SDL_Rect src = c.wholeSource ? SDL_Rect{0, 0, textureW, textureH} : c.src;
  const float u0 = static_cast<float>(src.x) / textureW, v0 = static_cast<float>(src.y) / textureH;
  const float u1 = static_cast<float>(src.x + src.w) / textureW, v1 = static_cast<float>(src.y + src.h) / textureH;
  const float x0 = at.x, y0 = at.y, x1 = x0 + at.w, y1 = y0 + at.h;
  const SDL_Vertex corners[4] = {{{x0, y0}, k, {u0, v0}}, {{x1, y0}, k, {u1, v0}}, {{x1, y1}, k, {u1, v1}},
                                 {{x0, y1}, k, {u0, v1}}};
  const SDL_Vertex quad[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
  return DirectQuad(renderer, target, c, clip, quad, 6);
}

// A copy at the art's own size, texel for pixel, without the setup a turned or scaled quad
// needs: most of what a frame draws.
bool DirectExactCopy(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c, const SDL_Rect* clip,
                     const SDL_Rect& at, int textureW, int textureH) {
  const SDL_Color k = c.color;
  if (c.blend != SDL_BLENDMODE_BLEND && c.blend != SDL_BLENDMODE_NONE) return false;
  if (c.blend == SDL_BLENDMODE_NONE && k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  const software::Texels texels{static_cast<const Uint32*>(pixels), pitch / 4, textureW, textureH};
  SDL_RenderFlush(renderer);
  const SDL_Rect source = c.wholeSource ? SDL_Rect{0, 0, textureW, textureH} : c.src;
  const bool drawn = software::CopyUpright(target, clip, texels, source, {at.x, at.y}, k, c.blend);
  SDL_UnlockTexture(c.texture);
  return drawn;
}

// True when the engine drew it itself.
bool Copy(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect* clip, SDL_Surface* directTarget) {
  const SDL_Rect* src = c.wholeSource ? nullptr : &c.src;
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(c.texture, nullptr, nullptr, &textureW, &textureH);
  const int w = c.wholeSource ? textureW : c.src.w, h = c.wholeSource ? textureH : c.src.h;
  SDL_Rect exact;
  const bool pixelExact = PixelExact(c, w, h, exact);
  const SDL_FRect at = pixelExact ? SDL_FRect{static_cast<float>(exact.x), static_cast<float>(exact.y),
                                              static_cast<float>(exact.w), static_cast<float>(exact.h)}
                                  : c.dst;
  if (directTarget && pixelExact && DirectExactCopy(renderer, directTarget, c, clip, exact, textureW, textureH))
    return true;
  if (directTarget && DirectCopy(renderer, directTarget, c, clip, at, pixelExact, textureW, textureH)) return true;
  if (pixelExact)
    SDL_RenderCopy(renderer, c.texture, src, &exact);
  else
    SDL_RenderCopyF(renderer, c.texture, src, &c.dst);
  return false;
}

bool DirectFill(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c, const SDL_Rect* clip) {
  if (c.blend != SDL_BLENDMODE_BLEND || !software::CanDrawInto(target)) return false;
  SDL_RenderFlush(renderer);
  software::BlendFill(target, clip, c.dst, c.color);
  return true;
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
  return kind == o.kind && blend == o.blend && clipped == o.clipped &&
         wholeSource == o.wholeSource && Tie(color) == Tie(o.color) && textureId == o.textureId &&
         Tie(dst) == Tie(o.dst) && (wholeSource || Tie(src) == Tie(o.src)) && (!clipped || Tie(clip) == Tie(o.clip)) &&
         firstVertex == o.firstVertex && vertexCount == o.vertexCount;
}

bool DrawList::operator==(const DrawList& o) const {
  if (commands != o.commands || vertices.size() != o.vertices.size()) return false;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    if (!SameVertex(vertices[i], o.vertices[i])) return false;
  return true;
}

namespace {

// SDL's clip, set only when it changes.
class ClipState {
 public:
  explicit ClipState(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ClipState() {
    if (on_) SDL_RenderSetClipRect(renderer_, nullptr);
  }
  void Set(const SDL_Rect* clip) {
    if (!clip && !on_) return;
    if (clip && on_ && SDL_RectEquals(clip, &current_)) return;
    SDL_RenderSetClipRect(renderer_, clip);
    on_ = clip != nullptr;
    if (clip) current_ = *clip;
  }

 private:
  SDL_Renderer* renderer_;
  bool on_ = false;
  SDL_Rect current_{};
};

// One command within `clip` (none: the whole target); true when the engine drew it itself.
bool DrawOne(SDL_Renderer* renderer, const DrawList& list, const DrawCommand& c, const SDL_Rect* clip,
             SDL_Surface* directTarget) {
  if (c.texture) {
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, c.blend);
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
  }
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      if (!clip) {
        SDL_RenderClear(renderer);
      } else {  // SDL's clear takes no notice of the clip
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, clip);
      }
      return false;
    case DrawCommand::Kind::Fill:
      if (directTarget && DirectFill(renderer, directTarget, c, clip)) return true;
      SDL_RenderFillRectF(renderer, &c.dst);
      return false;
    case DrawCommand::Kind::Copy: return Copy(renderer, c, clip, directTarget);
    case DrawCommand::Kind::Geometry:
      if (directTarget && c.texture &&
          DirectQuad(renderer, directTarget, c, clip, list.vertices.data() + c.firstVertex, c.vertexCount))
        return true;
      SDL_RenderGeometry(renderer, c.texture, list.vertices.data() + c.firstVertex, c.vertexCount, nullptr, 0);
      return false;
  }
  return false;
}

}  // namespace

int SubmitDrawList(SDL_Renderer* renderer, const DrawList& list, SDL_Surface* directTarget, const SDL_Rect* region,
                   const std::vector<SDL_Rect>* bounds) {
  ClipState clipState(renderer);
  int direct = 0;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    SDL_Rect within;
    const SDL_Rect* clip = c.clipped ? &c.clip : nullptr;
    if (region) {
      if (bounds && i < bounds->size() && !SDL_HasIntersection(&(*bounds)[i], region)) continue;
      if (clip && !SDL_IntersectRect(clip, region, &within)) continue;
      if (!clip) within = *region;
      clip = &within;
    }
    clipState.Set(clip);
    direct += DrawOne(renderer, list, c, clip, directTarget);
  }
  return direct;
}

}  // namespace engine
