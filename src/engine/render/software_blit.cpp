#include "engine/render/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::software {

namespace {

// a * b / 255 rounded down, as SDL's software blending does it, so that a pixel drawn here
// matches one drawn there (exact for bytes; spelt out as a multiply because the division is
// not always turned into one).
inline Uint32 Mul(Uint32 a, Uint32 b) { return (a * b * 32897u) >> 23; }

inline Uint32* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// The target's pixels that may be drawn: the surface, within the clip when there is one.
SDL_Rect Bounds(const SDL_Surface* target, const SDL_Rect* clip) {
  SDL_Rect all{0, 0, target->w, target->h};
  if (!clip) return all;
  SDL_Rect out;
  if (!SDL_IntersectRect(&all, clip, &out)) return {0, 0, 0, 0};
  return out;
}

bool SameCorner(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

// Kept clear of the art's edges by more than the fixed point can drift across a row (half a
// step's rounding per pixel), so that every texel read is inside the art.
constexpr double kEdge = 1.0 / 32.0;

// Where along a row (pixel centres x + 0.5) a coordinate rising by `slope` per pixel from
// `start` at x = 0 stays within the art's [0, limit).
void Span(double start, double slope, double limit, double& lo, double& hi) {
  if (std::abs(slope) < 1e-12) {
    if (start < kEdge || start > limit - kEdge) lo = hi = 0.0;
    return;
  }
  double a = (kEdge - start) / slope, b = (limit - kEdge - start) / slope;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

struct Modulation {
  Uint32 r, g, b, a;
  bool colour;
};

// The source over the target with weight a, all four bytes in two pairs; the top byte is
// taken as fully covering, which gives an ARGB target the alpha a + dst * (1 - a) and leaves an
// RGB target's unused byte meaningless as before.
inline Uint32 Over(Uint32 d, Uint32 s, Uint32 a) {
  const Uint32 k = a + (a >> 7), keep = 256 - k;  // weights out of 256
  const Uint32 src = s | 0xFF000000u;
  const Uint32 rb = (d & 0xFF00FFu) * keep + (src & 0xFF00FFu) * k;
  const Uint32 ag = ((d >> 8) & 0xFF00FFu) * keep + ((src >> 8) & 0xFF00FFu) * k;
  return ((rb >> 8) & 0xFF00FFu) | (ag & 0xFF00FF00u);
}

// One run of a row: texels from (u, v), 16.16 fixed point, stepping by (du, dv) per pixel.
template <bool kBlend, bool kModulate>
inline void Run(Uint32* out, int x0, int x1, int u, int v, int du, int dv, const Texels& tex, const Modulation& mod) {
  const Uint32* texels = tex.pixels;
  const int pitch = tex.pitch;
  for (int x = x0; x < x1; ++x, u += du, v += dv) {
    Uint32 s = texels[(v >> 16) * pitch + (u >> 16)];
    Uint32 a = s >> 24;
    if (kBlend && a == 0) continue;
    if (kModulate) {
      const Uint32 r = Mul((s >> 16) & 0xFF, mod.r), g = Mul((s >> 8) & 0xFF, mod.g), b = Mul(s & 0xFF, mod.b);
      a = Mul(a, mod.a);
      s = (r << 16) | (g << 8) | b;
    }
    if (!kBlend) {
      out[x] = (a << 24) | (s & 0xFFFFFFu);
      continue;
    }
    out[x] = Over(out[x], s, a);
  }
}

struct RowSpan {
  int y, xs, xe;
  int u, v;  // at xs
};

// Turned art walks its texels across rows; drawn in narrow upright strips, neighbouring rows
// read the same cache lines instead of a new one per pixel.
template <bool kBlend>
void QuadRows(SDL_Surface* target, const SDL_Rect& bounds, int y0, int y1, const Texels& tex, const double m[6],
              const Modulation& mod) {
  std::vector<RowSpan> spans;
  spans.reserve(static_cast<std::size_t>(y1 - y0));
  int left = bounds.x + bounds.w, right = bounds.x;
  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    const double uRow = m[1] * py + m[2], vRow = m[4] * py + m[5];
    double lo = bounds.x + 0.5, hi = bounds.x + bounds.w + 0.5;
    Span(uRow, m[0], tex.width, lo, hi);
    Span(vRow, m[3], tex.height, lo, hi);
    if (!(hi > lo)) continue;
    const int xs = std::max(bounds.x, static_cast<int>(std::ceil(lo - 0.5)));
    const int xe = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(hi - 0.5)));
    if (xe <= xs) continue;
    const double px = xs + 0.5;
    const double u = m[0] * px + uRow, v = m[3] * px + vRow;
    spans.push_back({y, xs, xe, static_cast<int>(std::lround(u * 65536.0)), static_cast<int>(std::lround(v * 65536.0))});
    left = std::min(left, xs);
    right = std::max(right, xe);
  }
  const int du = static_cast<int>(std::lround(m[0] * 65536.0)), dv = static_cast<int>(std::lround(m[3] * 65536.0));
  constexpr int kStrip = 32;
  const bool modulate = mod.colour || mod.a != 255;
  for (int strip = left; strip < right; strip += kStrip) {
    for (const RowSpan& row : spans) {
      const int x0 = std::max(row.xs, strip), x1 = std::min(row.xe, strip + kStrip);
      if (x0 >= x1) continue;
      Uint32* out = Row(target, row.y);
      const int u = row.u + du * (x0 - row.xs), v = row.v + dv * (x0 - row.xs);
      if (modulate)
        Run<kBlend, true>(out, x0, x1, u, v, du, dv, tex, mod);
      else
        Run<kBlend, false>(out, x0, x1, u, v, du, dv, tex, mod);
    }
  }
}

}  // namespace

bool CanDrawInto(const SDL_Surface* target) {
  return target && target->pixels && target->format->BytesPerPixel == 4 &&
         (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
}

bool DrawQuad(SDL_Surface* target, const SDL_Rect* clip, const Texels& tex, const SDL_Vertex* v, int vertexCount,
              SDL_BlendMode blend) {
  if (!CanDrawInto(target) || !tex.pixels || tex.width <= 0 || tex.height <= 0 || vertexCount != 6) return false;
  if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE) return false;
  if (!SameCorner(v[3], v[0]) || !SameCorner(v[4], v[2])) return false;
  for (int i = 1; i < 6; ++i)
    if (!SameColour(v[i].color, v[0].color)) return false;
  // The fourth corner closes a parallelogram, in place and in the art.
  if (!Near(v[5].position.x, v[0].position.x + v[2].position.x - v[1].position.x, 0.01f) ||
      !Near(v[5].position.y, v[0].position.y + v[2].position.y - v[1].position.y, 0.01f) ||
      !Near(v[5].tex_coord.x, v[0].tex_coord.x + v[2].tex_coord.x - v[1].tex_coord.x, 1e-4f) ||
      !Near(v[5].tex_coord.y, v[0].tex_coord.y + v[2].tex_coord.y - v[1].tex_coord.y, 1e-4f))
    return false;

  // From the target's pixels back to the art's texels.
  const double e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
  const double e2x = v[2].position.x - v[0].position.x, e2y = v[2].position.y - v[0].position.y;
  const double det = e1x * e2y - e2x * e1y;
  if (std::abs(det) < 1e-9) return true;  // a quad without area shows nothing
  const double i00 = e2y / det, i01 = -e2x / det, i10 = -e1y / det, i11 = e1x / det;
  const double t1u = (v[1].tex_coord.x - v[0].tex_coord.x) * tex.width;
  const double t1v = (v[1].tex_coord.y - v[0].tex_coord.y) * tex.height;
  const double t2u = (v[2].tex_coord.x - v[0].tex_coord.x) * tex.width;
  const double t2v = (v[2].tex_coord.y - v[0].tex_coord.y) * tex.height;
  // u = m0 x + m1 y + m2, v = m3 x + m4 y + m5
  double m[6];
  m[0] = t1u * i00 + t2u * i10;
  m[1] = t1u * i01 + t2u * i11;
  m[3] = t1v * i00 + t2v * i10;
  m[4] = t1v * i01 + t2v * i11;
  m[2] = v[0].tex_coord.x * tex.width - m[0] * v[0].position.x - m[1] * v[0].position.y;
  m[5] = v[0].tex_coord.y * tex.height - m[3] * v[0].position.x - m[4] * v[0].position.y;

  const SDL_Rect bounds = Bounds(target, clip);
  float top = v[0].position.y, bottom = top;
  for (int i : {1, 2, 5}) top = std::min(top, v[i].position.y), bottom = std::max(bottom, v[i].position.y);
  const int y0 = std::max(bounds.y, static_cast<int>(std::floor(top)));
  const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(bottom)));
  if (bounds.w <= 0 || y1 <= y0) return true;

  const SDL_Color c = v[0].color;
  const Modulation mod{c.r, c.g, c.b, c.a, c.r != 255 || c.g != 255 || c.b != 255};
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  if (blend == SDL_BLENDMODE_BLEND)
    QuadRows<true>(target, bounds, y0, y1, tex, m, mod);
  else
    QuadRows<false>(target, bounds, y0, y1, tex, m, mod);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

void BlendFill(SDL_Surface* target, const SDL_Rect* clip, const SDL_FRect& area, SDL_Color color) {
  if (!CanDrawInto(target)) return;
  const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), std::max(static_cast<int>(area.w), 1),
                      std::max(static_cast<int>(area.h), 1)};
  const SDL_Rect bounds = Bounds(target, clip);
  SDL_Rect box;
  if (!SDL_IntersectRect(&rect, &bounds, &box)) return;
  const Uint32 src = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  for (int y = box.y; y < box.y + box.h; ++y) {
    Uint32* out = Row(target, y) + box.x;
    for (int x = 0; x < box.w; ++x) out[x] = Over(out[x], src, color.a);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine::software
