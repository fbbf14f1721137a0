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

// A texture's own pixels, read in place while this lives (SDL's software renderer), with what
// SDL has queued drawn first so that the engine's loops draw over it.
class TextureTexels {
 public:
  TextureTexels(SDL_Renderer* renderer, SDL_Texture* texture) : texture_(texture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    locked_ = true;
    texels_ = {static_cast<const Uint32*>(pixels), pitch / 4, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &texels_.width, &texels_.height);
    SDL_RenderFlush(renderer);
  }
  ~TextureTexels() {
    if (locked_) SDL_UnlockTexture(texture_);
  }
  TextureTexels(const TextureTexels&) = delete;
  TextureTexels& operator=(const TextureTexels&) = delete;
  explicit operator bool() const { return locked_; }
  const software::Texels& texels() const { return texels_; }

 private:
  SDL_Texture* texture_;
  bool locked_ = false;
  software::Texels texels_;
};

// Art drawn from the texture's own pixels, when they can be read in place.
bool DirectQuad(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c, const SDL_Rect* clip,
                const SDL_Vertex* vertices, int count) {
  const TextureTexels art(renderer, c.texture);
  return art && (software::DrawQuad(target, clip, art.texels(), vertices, count, c.blend) ||
                 software::DrawTriangles(target, clip, art.texels(), vertices, count, c.blend));
}

// What SDL's software renderer draws slowly among copies: any blended one goes through its
// per-pixel blit (its generic one, several times slower again, when faded or tinted), and a
// scaled one is stretched through a scratch surface first. The engine's own loops draw them
// texel for texel: straight from the texels at the art's own size (`exact`), else as an upright
// quad. Only a plain opaque copy at the art's own size is left to SDL, which copies it row by row.
bool DirectCopy(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c, const SDL_Rect* clip,
                const SDL_Rect* exact) {
  const SDL_Color k = c.color;
  const bool plain = k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255;
  if (c.blend != SDL_BLENDMODE_BLEND && c.blend != SDL_BLENDMODE_NONE) return false;
  if (c.blend == SDL_BLENDMODE_NONE && exact && plain) return false;
  const TextureTexels art(renderer, c.texture);
  if (!art) return false;
  const int textureW = art.texels().width, textureH = art.texels().height;
  const SDL_Rect src = c.wholeSource ? SDL_Rect{0, 0, textureW, textureH} : c.src;
  if (exact) return software::CopyUpright(target, clip, art.texels(), src, {exact->x, exact->y}, k, c.blend);
  const float u0 = static_cast<float>(src.x) / textureW, v0 = static_cast<float>(src.y) / textureH;
  const float u1 = static_cast<float>(src.x + src.w) / textureW, v1 = static_cast<float>(src.y + src.h) / textureH;
  const float x0 = c.dst.x, y0 = c.dst.y, x1 = x0 + c.dst.w, y1 = y0 + c.dst.h;
  const SDL_Vertex corners[4] = {{{x0, y0}, k, {u0, v0}}, {{x1, y0}, k, {u1, v0}}, {{x1, y1}, k, {u1, v1}},
                                 {{x0, y1}, k, {u0, v1}}};
  const SDL_Vertex quad[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
  return software::DrawQuad(target, clip, art.texels(), quad, 6, c.blend);
}

// True when the engine drew it itself.
bool Copy(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect* clip, SDL_Surface* directTarget) {
  const SDL_Rect* src = c.wholeSource ? nullptr : &c.src;
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(c.texture, nullptr, nullptr, &textureW, &textureH);
  const int w = c.wholeSource ? textureW : c.src.w, h = c.wholeSource ? textureH : c.src.h;
  SDL_Rect exact;
  const bool pixelExact = PixelExact(c, w, h, exact);
  if (directTarget && DirectCopy(renderer, directTarget, c, clip, pixelExact ? &exact : nullptr)) return true;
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
