#include "engine/render/draw_list.h"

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

void Copy(SDL_Renderer* renderer, const DrawCommand& c) {
  const SDL_Rect* src = c.wholeSource ? nullptr : &c.src;
  int w = c.src.w, h = c.src.h;
  if (c.wholeSource) SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
  SDL_Rect exact;
  if (PixelExact(c, w, h, exact))
    SDL_RenderCopy(renderer, c.texture, src, &exact);
  else
    SDL_RenderCopyF(renderer, c.texture, src, &c.dst);
}

// Turned art drawn from the texture's own pixels, when they can be read in place.
bool DirectQuad(SDL_Renderer* renderer, SDL_Surface* target, const DrawList& list, const DrawCommand& c) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  software::Texels texels{static_cast<const Uint32*>(pixels), pitch / 4, 0, 0};
  SDL_QueryTexture(c.texture, nullptr, nullptr, &texels.width, &texels.height);
  SDL_RenderFlush(renderer);
  const bool drawn = software::DrawQuad(target, c.clipped ? &c.clip : nullptr, texels,
                                        list.vertices.data() + c.firstVertex, c.vertexCount, c.blend);
  SDL_UnlockTexture(c.texture);
  return drawn;
}

bool DirectFill(SDL_Renderer* renderer, SDL_Surface* target, const DrawCommand& c) {
  if (c.blend != SDL_BLENDMODE_BLEND || c.color.a == 255 || !software::CanDrawInto(target)) return false;
  SDL_RenderFlush(renderer);
  software::BlendFill(target, c.clipped ? &c.clip : nullptr, c.dst, c.color);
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

int SubmitDrawList(SDL_Renderer* renderer, const DrawList& list, SDL_Surface* directTarget) {
  bool clipping = false;
  int direct = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.clipped) {
      SDL_RenderSetClipRect(renderer, &c.clip);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer, nullptr);
      clipping = false;
    }
    if (c.texture) {
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, c.blend);
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    }
    switch (c.kind) {
      case DrawCommand::Kind::Clear: SDL_RenderClear(renderer); break;
      case DrawCommand::Kind::Fill:
        if (directTarget && DirectFill(renderer, directTarget, c))
          ++direct;
        else
          SDL_RenderFillRectF(renderer, &c.dst);
        break;
      case DrawCommand::Kind::Copy: Copy(renderer, c); break;
      case DrawCommand::Kind::Geometry:
        if (directTarget && c.texture && DirectQuad(renderer, directTarget, list, c))
          ++direct;
        else
          SDL_RenderGeometry(renderer, c.texture, list.vertices.data() + c.firstVertex, c.vertexCount, nullptr, 0);
        break;
    }
  }
  if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
  return direct;
}

}  // namespace engine
