#include "engine/render/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// The tint and fade every texel is multiplied by, and whether they change it at all.
struct Modulation {
  Uint32 r, g, b, a;
  bool any;
};

Modulation ModulationOf(SDL_Color c) {
  return {c.r, c.g, c.b, c.a, c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255};
}

// A target that needs locking (never the software renderer's own) locked while this lives.
class SurfaceAccess {
 public:
  explicit SurfaceAccess(SDL_Surface* target) : locked_(SDL_MUSTLOCK(target) ? target : nullptr) {
    if (locked_ && SDL_LockSurface(locked_) != 0) {
      locked_ = nullptr;
      failed_ = true;
    }
  }
  ~SurfaceAccess() {
    if (locked_) SDL_UnlockSurface(locked_);
  }
  SurfaceAccess(const SurfaceAccess&) = delete;
  SurfaceAccess& operator=(const SurfaceAccess&) = delete;
  explicit operator bool() const { return !failed_; }

 private:
  SDL_Surface* locked_;
  bool failed_ = false;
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

// One colour over a row: Over for four pixels at a time where the processor has SSE2.
void FillRow(Uint32* out, int count, Uint32 src, Uint32 a) {
  int x = 0;
#if defined(__SSE2__)
  const Uint32 k = a + (a >> 7), keep = 256 - k;
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepWeight = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i add = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src | 0xFF000000u)), zero),
                                      _mm_set1_epi16(static_cast<short>(k)));
  for (; x + 4 <= count; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(out + x);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepWeight), add), 8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepWeight), add), 8);
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < count; ++x) out[x] = Over(out[x], src, a);
}

// The texel at (u, v), 16.16 fixed point.
inline Uint32 Texel(const Uint32* texels, int pitch, int u, int v) { return texels[(v >> 16) * pitch + (u >> 16)]; }

#if defined(__SSE2__)
// Over for two pixels in 16-bit lanes (blue, green, red, alpha each), each by its own alpha.
inline __m128i Over2(__m128i d, __m128i s) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i k = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
  const __m128i full = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), k)), _mm_mullo_epi16(full, k)), 8);
}

// x * m / 255 rounded, in 16-bit lanes.
inline __m128i Modulate(__m128i x, __m128i m) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, m), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Over for four pixels, each by its own alpha (the texels' top bytes), tinted and faded when
// `modulate` (the tint in 16-bit lanes, blue first, twice).
template <bool kModulate>
inline void Over4(Uint32* out, Uint32 s0, Uint32 s1, Uint32 s2, Uint32 s3, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_set_epi32(static_cast<int>(s3), static_cast<int>(s2), static_cast<int>(s1),
                                    static_cast<int>(s0));
  __m128i lo = _mm_unpacklo_epi8(src, zero), hi = _mm_unpackhi_epi8(src, zero);
  if (kModulate) lo = Modulate(lo, tint), hi = Modulate(hi, tint);
  auto* at = reinterpret_cast<__m128i*>(out);
  const __m128i d = _mm_loadu_si128(at);
  _mm_storeu_si128(at, _mm_packus_epi16(Over2(_mm_unpacklo_epi8(d, zero), lo), Over2(_mm_unpackhi_epi8(d, zero), hi)));
}
#endif

// One texel put down on the target.
template <bool kBlend, bool kModulate>
inline void Put(Uint32& out, Uint32 texel, const Modulation& mod) {
  Uint32 s = texel;
  if (kModulate) {
    const Uint32 r = Mul((s >> 16) & 0xFF, mod.r), g = Mul((s >> 8) & 0xFF, mod.g), b = Mul(s & 0xFF, mod.b);
    s = (Mul(s >> 24, mod.a) << 24) | (r << 16) | (g << 8) | b;
  }
  const Uint32 a = s >> 24;
  if (!kBlend)
    out = s;
  else if (a != 0)
    out = Over(out, s, a);
}

// One run of a row: texels from (u, v), 16.16 fixed point, stepping by (du, dv) per pixel.
template <bool kBlend, bool kModulate>
inline void Run(Uint32* out, int x0, int x1, int u, int v, int du, int dv, const Texels& tex, const Modulation& mod) {
  const Uint32* texels = tex.pixels;
  const int pitch = tex.pitch;
  int x = x0;
#if defined(__SSE2__)
  if (kBlend) {
    const __m128i tint = _mm_set_epi16(static_cast<short>(mod.a), static_cast<short>(mod.r), static_cast<short>(mod.g),
                                       static_cast<short>(mod.b), static_cast<short>(mod.a), static_cast<short>(mod.r),
                                       static_cast<short>(mod.g), static_cast<short>(mod.b));
    for (; x + 4 <= x1; x += 4, u += 4 * du, v += 4 * dv) {
      const Uint32 s0 = Texel(texels, pitch, u, v);
      const Uint32 s1 = Texel(texels, pitch, u + du, v + dv);
      const Uint32 s2 = Texel(texels, pitch, u + 2 * du, v + 2 * dv);
      const Uint32 s3 = Texel(texels, pitch, u + 3 * du, v + 3 * dv);
      if (((s0 | s1 | s2 | s3) >> 24) == 0) continue;  // all four clear
      Over4<kModulate>(out + x, s0, s1, s2, s3, tint);
    }
  }
#endif
  for (; x < x1; ++x, u += du, v += dv) Put<kBlend, kModulate>(out[x], Texel(texels, pitch, u, v), mod);
}

// Upright at the art's own size: the texels of a run lie side by side and are read four at a
// time, clear ones passed over and fully covering ones stored as they are.
template <bool kBlend, bool kModulate>
inline void RunAlong(Uint32* out, int x0, int x1, const Uint32* texels, const Modulation& mod) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(static_cast<short>(mod.a), static_cast<short>(mod.r), static_cast<short>(mod.g),
                                     static_cast<short>(mod.b), static_cast<short>(mod.a), static_cast<short>(mod.r),
                                     static_cast<short>(mod.g), static_cast<short>(mod.b));
  const __m128i full = _mm_set1_epi32(0xFF);
  for (; x + 4 <= x1; x += 4, texels += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    auto* at = reinterpret_cast<__m128i*>(out + x);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    if (kBlend) {
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
      if (!kModulate && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF) {
        _mm_storeu_si128(at, s);
        continue;
      }
    }
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (kModulate) lo = Modulate(lo, tint), hi = Modulate(hi, tint);
    if (kBlend) {
      const __m128i d = _mm_loadu_si128(at);
      lo = Over2(_mm_unpacklo_epi8(d, zero), lo);
      hi = Over2(_mm_unpackhi_epi8(d, zero), hi);
    }
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < x1; ++x, ++texels) Put<kBlend, kModulate>(out[x], *texels, mod);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define BRIMVALE_AVX2_ROWS 1
// RunAlong eight pixels at a time, for processors that have AVX2 (the same sums lane for lane,
// so the same pixels); the last few go to RunAlong.
__attribute__((target("avx2"))) inline __m256i Over2Wide(__m256i d, __m256i s) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i k = _mm256_add_epi16(a, _mm256_srli_epi16(a, 7));
  const __m256i full = _mm256_or_si256(s, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), k)), _mm256_mullo_epi16(full, k)),
      8);
}

__attribute__((target("avx2"))) inline __m256i ModulateWide(__m256i x, __m256i m) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, m), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

template <bool kBlend, bool kModulate>
__attribute__((target("avx2"))) void RunAlongWide(Uint32* out, int x0, int x1, const Uint32* texels,
                                                    const Modulation& mod) {
  int x = x0;
  const __m256i zero = _mm256_setzero_si256();
  const short r = static_cast<short>(mod.r), g = static_cast<short>(mod.g), b = static_cast<short>(mod.b),
              a = static_cast<short>(mod.a);
  const __m256i tint = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
  const __m256i full = _mm256_set1_epi32(0xFF);
  for (; x + 8 <= x1; x += 8, texels += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
    auto* at = reinterpret_cast<__m256i*>(out + x);
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    if (kBlend) {
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
      if (!kModulate && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) {
        _mm256_storeu_si256(at, s);
        continue;
      }
    }
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    if (kModulate) lo = ModulateWide(lo, tint), hi = ModulateWide(hi, tint);
    if (kBlend) {
      const __m256i d = _mm256_loadu_si256(at);
      lo = Over2Wide(_mm256_unpacklo_epi8(d, zero), lo);
      hi = Over2Wide(_mm256_unpackhi_epi8(d, zero), hi);
    }
    _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
  }
  RunAlong<kBlend, kModulate>(out, x, x1, texels, mod);
}
#endif

// A row of upright art at its own size, with the widest loop the processor has.
template <bool kBlend, bool kModulate>
inline void Along(Uint32* out, int x0, int x1, const Uint32* texels, const Modulation& mod) {
#if defined(BRIMVALE_AVX2_ROWS)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    RunAlongWide<kBlend, kModulate>(out, x0, x1, texels, mod);
    return;
  }
#endif
  RunAlong<kBlend, kModulate>(out, x0, x1, texels, mod);
}

// The rows' loops for the modulation in hand: the plain ones skip the multiplications.
template <bool kBlend>
void AlongRow(Uint32* out, int x0, int x1, const Uint32* texels, const Modulation& mod) {
  if (mod.any)
    Along<kBlend, true>(out, x0, x1, texels, mod);
  else
    Along<kBlend, false>(out, x0, x1, texels, mod);
}

template <bool kBlend>
void RunRow(Uint32* out, int x0, int x1, int u, int v, int du, int dv, const Texels& tex, const Modulation& mod) {
  if (mod.any)
    Run<kBlend, true>(out, x0, x1, u, v, du, dv, tex, mod);
  else
    Run<kBlend, false>(out, x0, x1, u, v, du, dv, tex, mod);
}

struct RowSpan {
  int y, xs, xe;
  int u, v;  // at xs
};

// Where a row of pixel centres at py crosses a triangle: [lo, hi), narrowed. Each edge is taken
// from its upper end, so that two triangles sharing it find the same crossing and a pixel on it
// is drawn by one of them only.
void TriangleSpan(const SDL_FPoint* corners, double py, double& lo, double& hi) {
  double at[2];
  int found = 0;
  for (int i = 0; i < 3; ++i) {
    SDL_FPoint a = corners[i], b = corners[(i + 1) % 3];
    if (a.y == b.y) continue;
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    if (py < a.y || py >= b.y) continue;
    if (found < 2) at[found++] = a.x + (py - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
  }
  if (found < 2) {
    hi = lo;
    return;
  }
  lo = std::max(lo, std::min(at[0], at[1]));
  hi = std::min(hi, std::max(at[0], at[1]));
}

// Turned art walks its texels across rows; drawn in narrow upright strips, neighbouring rows
// read the same cache lines instead of a new one per pixel. triangle: when given, only the
// pixels inside it.
template <bool kBlend>
void QuadRows(SDL_Surface* target, const SDL_Rect& bounds, int y0, int y1, const Texels& tex, const double m[6],
              const Modulation& mod, const SDL_FPoint* triangle = nullptr) {
  thread_local std::vector<RowSpan> spans;  // kept from quad to quad: particles draw hundreds a frame
  spans.clear();
  int left = bounds.x + bounds.w, right = bounds.x;
  for (int y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    const double uRow = m[1] * py + m[2], vRow = m[4] * py + m[5];
    double lo = bounds.x + 0.5, hi = bounds.x + bounds.w + 0.5;
    Span(uRow, m[0], tex.width, lo, hi);
    Span(vRow, m[3], tex.height, lo, hi);
    if (triangle) TriangleSpan(triangle, py, lo, hi);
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
  if (du == 65536 && dv == 0 && std::abs(m[1]) < 1e-9) {  // upright, texel for pixel
    for (const RowSpan& row : spans) {
      const Uint32* texels = tex.pixels + static_cast<std::ptrdiff_t>(row.v >> 16) * tex.pitch + (row.u >> 16);
      AlongRow<kBlend>(Row(target, row.y), row.xs, row.xe, texels, mod);
    }
    return;
  }
  constexpr int kStrip = 32;
  for (int strip = left; strip < right; strip += kStrip) {
    for (const RowSpan& row : spans) {
      const int x0 = std::max(row.xs, strip), x1 = std::min(row.xe, strip + kStrip);
      if (x0 >= x1) continue;
      const int u = row.u + du * (x0 - row.xs), v = row.v + dv * (x0 - row.xs);
      RunRow<kBlend>(Row(target, row.y), x0, x1, u, v, du, dv, tex, mod);
    }
  }
}

// From the target's pixels back to the art's texels, as three corners of a triangle or a
// parallelogram give it: u = m0 x + m1 y + m2, v = m3 x + m4 y + m5. False when they enclose no area.
bool TexelMap(const SDL_Vertex* v, const Texels& tex, double m[6]) {
  const double e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
  const double e2x = v[2].position.x - v[0].position.x, e2y = v[2].position.y - v[0].position.y;
  const double det = e1x * e2y - e2x * e1y;
  if (std::abs(det) < 1e-9) return false;
  const double i00 = e2y / det, i01 = -e2x / det, i10 = -e1y / det, i11 = e1x / det;
  const double t1u = (v[1].tex_coord.x - v[0].tex_coord.x) * tex.width;
  const double t1v = (v[1].tex_coord.y - v[0].tex_coord.y) * tex.height;
  const double t2u = (v[2].tex_coord.x - v[0].tex_coord.x) * tex.width;
  const double t2v = (v[2].tex_coord.y - v[0].tex_coord.y) * tex.height;
  m[0] = t1u * i00 + t2u * i10;
  m[1] = t1u * i01 + t2u * i11;
  m[3] = t1v * i00 + t2v * i10;
  m[4] = t1v * i01 + t2v * i11;
  m[2] = v[0].tex_coord.x * tex.width - m[0] * v[0].position.x - m[1] * v[0].position.y;
  m[5] = v[0].tex_coord.y * tex.height - m[3] * v[0].position.x - m[4] * v[0].position.y;
  return true;
}

bool DrawableWith(SDL_BlendMode blend) { return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE; }

// The rows from top to bottom of art mapped by m, within bounds (and the triangle, if given).
void DrawMapped(SDL_Surface* target, const SDL_Rect& bounds, float top, float bottom, const Texels& tex,
                const double m[6], const Modulation& mod, SDL_BlendMode blend, const SDL_FPoint* triangle = nullptr) {
  const int y0 = std::max(bounds.y, static_cast<int>(std::floor(top)));
  const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(bottom)));
  if (bounds.w <= 0 || y1 <= y0) return;
  if (blend == SDL_BLENDMODE_BLEND)
    QuadRows<true>(target, bounds, y0, y1, tex, m, mod, triangle);
  else
    QuadRows<false>(target, bounds, y0, y1, tex, m, mod, triangle);
}

}  // namespace

bool CanDrawInto(const SDL_Surface* target) {
  return target && target->pixels && target->format->BytesPerPixel == 4 &&
         (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
}

bool DrawQuad(SDL_Surface* target, const SDL_Rect* clip, const Texels& tex, const SDL_Vertex* v, int vertexCount,
              SDL_BlendMode blend) {
  if (!CanDrawInto(target) || !tex.pixels || tex.width <= 0 || tex.height <= 0 || !DrawableWith(blend)) return false;
  if (vertexCount != 6 || !SameCorner(v[3], v[0]) || !SameCorner(v[4], v[2])) return false;
  for (int i = 1; i < 6; ++i)
    if (!SameColour(v[i].color, v[0].color)) return false;
  // The fourth corner closes a parallelogram, in place and in the art.
  if (!Near(v[5].position.x, v[0].position.x + v[2].position.x - v[1].position.x, 0.01f) ||
      !Near(v[5].position.y, v[0].position.y + v[2].position.y - v[1].position.y, 0.01f) ||
      !Near(v[5].tex_coord.x, v[0].tex_coord.x + v[2].tex_coord.x - v[1].tex_coord.x, 1e-4f) ||
      !Near(v[5].tex_coord.y, v[0].tex_coord.y + v[2].tex_coord.y - v[1].tex_coord.y, 1e-4f))
    return false;

  double m[6];
  if (!TexelMap(v, tex, m)) return true;  // a quad without area shows nothing
  float top = v[0].position.y, bottom = top;
  for (int i : {1, 2, 5}) top = std::min(top, v[i].position.y), bottom = std::max(bottom, v[i].position.y);
  const SurfaceAccess access(target);
  if (!access) return false;
  DrawMapped(target, Bounds(target, clip), top, bottom, tex, m, ModulationOf(v[0].color), blend);
  return true;
}

bool DrawTriangles(SDL_Surface* target, const SDL_Rect* clip, const Texels& tex, const SDL_Vertex* v,
                   int vertexCount, SDL_BlendMode blend) {
  if (!CanDrawInto(target) || !tex.pixels || tex.width <= 0 || tex.height <= 0 || !DrawableWith(blend)) return false;
  if (vertexCount <= 0 || vertexCount % 3 != 0) return false;
  for (int i = 1; i < vertexCount; ++i)
    if (!SameColour(v[i].color, v[0].color)) return false;
  const SDL_Rect bounds = Bounds(target, clip);
  const Modulation mod = ModulationOf(v[0].color);
  const SurfaceAccess access(target);
  if (!access) return false;
  for (int t = 0; t < vertexCount; t += 3) {
    double m[6];
    if (!TexelMap(v + t, tex, m)) continue;
    const SDL_FPoint corners[3] = {v[t].position, v[t + 1].position, v[t + 2].position};
    DrawMapped(target, bounds, std::min({corners[0].y, corners[1].y, corners[2].y}),
               std::max({corners[0].y, corners[1].y, corners[2].y}), tex, m, mod, blend, corners);
  }
  return true;
}

bool CopyUpright(SDL_Surface* target, const SDL_Rect* clip, const Texels& tex, const SDL_Rect& source, SDL_Point at,
                 SDL_Color colour, SDL_BlendMode blend) {
  if (!CanDrawInto(target) || !tex.pixels || !DrawableWith(blend)) return false;
  SDL_Rect art{0, 0, tex.width, tex.height}, from;
  if (!SDL_IntersectRect(&source, &art, &from)) return true;
  SDL_Rect onto{at.x + from.x - source.x, at.y + from.y - source.y, from.w, from.h}, box;
  const SDL_Rect bounds = Bounds(target, clip);
  if (!SDL_IntersectRect(&onto, &bounds, &box)) return true;
  const int u = from.x + box.x - onto.x, v = from.y + box.y - onto.y;
  const Modulation mod = ModulationOf(colour);
  const SurfaceAccess access(target);
  if (!access) return false;
  for (int y = 0; y < box.h; ++y) {
    Uint32* out = Row(target, box.y + y);
    const Uint32* texels = tex.pixels + static_cast<std::ptrdiff_t>(v + y) * tex.pitch + u;
    if (blend == SDL_BLENDMODE_BLEND)
      AlongRow<true>(out, box.x, box.x + box.w, texels, mod);
    else
      AlongRow<false>(out, box.x, box.x + box.w, texels, mod);
  }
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
  if (color.a == 255) {  // covers what is under it: a plain fill
    SDL_FillRect(target, &box, 0xFF000000u | src);
    return;
  }
  const SurfaceAccess access(target);
  if (!access) return;
  for (int y = box.y; y < box.y + box.h; ++y) FillRow(Row(target, y) + box.x, box.w, src, color.a);
}

}  // namespace engine::software
