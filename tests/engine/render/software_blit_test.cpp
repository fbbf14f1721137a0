/*
 * Draws small quads and fills into in-memory SDL surfaces with engine::software and reads the
 * pixels back. A typical test gets a surface from MakeTarget and six vertices from TurnedQuad,
 * calls DrawQuad, then picks pixels out with At. Some tests expect set colours at chosen points;
 * others give the same input to SdlReference and bound the gap in each channel with Difference.
 * Both surfaces of such a pair must start with the same contents, or the comparison means nothing.
 */
#include "engine/render/software_blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::software::Texels;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The fill is a raw pixel value already in the target's format, as SDL_FillRect takes it; the
// default is opaque black in ARGB8888. At relies on the 32 bits per pixel.
Surface MakeTarget(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888, Uint32 fill = 0xFF000000u) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  SDL_FillRect(s.get(), nullptr, fill);
  return s;
}

// The pitch counts bytes and may include padding, so a row is pitch / 4 pixels long, whatever the
// width. With a pitch of 160, (25, 15) is element 15 * 40 + 25 = 625. The point must lie inside
// the surface.
Uint32 At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] ; }
// Drops the top byte, which is alpha in ARGB8888 and unused in RGB888, so one expected colour
// serves both formats.
Uint32 Rgb(Uint32 p) { return p & 0xFFFFFFu; }

// The art's quad as the scene drawer lays a turned sprite out: corners 0..3 clockwise from
// its top left, two triangles.
std::vector<SDL_Vertex> TurnedQuad(float cx, float cy, float halfW, float halfH, float degrees,
                                   SDL_Color colour = {255, 255, 255, 255}) {
  const float r = degrees * 3.14159265f / 180.0f;
  // (ax, ay) is half the width and (dx, dy) half the height after the turn; each corner is the
  // centre plus or minus both. As y grows downwards, positive degrees turn clockwise: at 90
  // degrees, with halves of 10 around (20, 20), corner 0 goes from (10, 10) to (30, 10).
  const float ax = std::cos(r) * halfW, ay = std::sin(r) * halfW;
  const float dx = -std::sin(r) * halfH, dy = std::cos(r) * halfH;
  auto corner = [&](float sx, float sy, float u, float v) {
    return SDL_Vertex{{cx + ax * sx + dx * sy, cy + ay * sx + dy * sy}, colour, {u, v}};
  };
  const SDL_Vertex q[4] = {corner(-1, -1, 0, 0), corner(1, -1, 1, 0), corner(1, 1, 1, 1), corner(-1, 1, 0, 1)};
  return {q[0], q[1], q[2], q[0], q[2], q[3]};
}

TEST(SoftwareQuad, TurnsTheArtAndTakesEachTexelWhereItLands) {
  // Red, green / blue, white: a quarter turn clockwise puts red at the top right.
  const std::vector<Uint32> pixels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  const Texels texels{pixels.data(), 2, 2, 2};
  auto target = MakeTarget(40, 40);
  const auto quad = TurnedQuad(20, 20, 10, 10, 90);
  ASSERT_TRUE(engine::software::DrawQuad(target.get(), nullptr, texels, quad.data(), 6, SDL_BLENDMODE_BLEND));
  EXPECT_EQ(Rgb(At(target.get(), 25, 15)), 0xFF0000u);
  EXPECT_EQ(Rgb(At(target.get(), 25, 25)), 0x00FF00u);
  EXPECT_EQ(Rgb(At(target.get(), 15, 15)), 0x0000FFu);
  EXPECT_EQ(Rgb(At(target.get(), 15, 25)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(At(target.get(), 5, 5)), 0u);
  EXPECT_EQ(Rgb(At(target.get(), 35, 20)), 0u);
}

TEST(SoftwareQuad, StaysInsideTheClip) {
  const std::vector<Uint32> pixels(4, 0xFFFFFFFFu);
  const Texels texels{pixels.data(), 2, 2, 2};
  auto target = MakeTarget(40, 40);
  const SDL_Rect clip{0, 0, 20, 40};
  const auto quad = TurnedQuad(20, 20, 10, 10, 30);
  ASSERT_TRUE(engine::software::DrawQuad(target.get(), &clip, texels, quad.data(), 6, SDL_BLENDMODE_BLEND));
  // This pixel lies inside both clip and quad, so the test cannot pass merely because nothing was
  // drawn.
  EXPECT_EQ(Rgb(At(target.get(), 17, 20)), 0xFFFFFFu);
  for (int y = 0; y < 40; ++y)
    for (int x = 20; x < 40; ++x) ASSERT_EQ(Rgb(At(target.get(), x, y)), 0u) << x << "," << y;
}

// Half-covering white tinted red over blue, on both kinds of target the game draws into.
TEST(SoftwareQuad, BlendsStraightAlphaWithTheTintAndKeepsAnOpaqueTargetOpaque) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    const std::vector<Uint32> pixels{0x80FFFFFFu};
    const Texels texels{pixels.data(), 1, 1, 1};
    auto target = MakeTarget(10, 10, format, 0xFF0000FFu);
    const auto quad = TurnedQuad(5, 5, 4, 4, 45, {255, 0, 0, 255});
    ASSERT_TRUE(engine::software::DrawQuad(target.get(), nullptr, texels, quad.data(), 6, SDL_BLENDMODE_BLEND));
    const Uint32 p = At(target.get(), 5, 5);
    // Alpha 0x80 is 128 / 255, about 0.502: red becomes 255 * 0.502 = 128 and the blue underneath
    // keeps 255 * 0.498 = 127. The margin of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2);
    EXPECT_EQ((p >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 2);
    if (format == SDL_PIXELFORMAT_ARGB8888) {
      EXPECT_EQ(p >> 24, 0xFFu);
    }
  }
}

TEST(SoftwareQuad, LeavesToSdlWhatItDoesNotDraw) {
  const std::vector<Uint32> pixels(4, 0xFFFFFFFFu);
  const Texels texels{pixels.data(), 2, 2, 2};
  auto target = MakeTarget(20, 20);
  auto quad = TurnedQuad(10, 10, 5, 5, 20);
  EXPECT_FALSE(engine::software::DrawQuad(target.get(), nullptr, texels, quad.data(), 6, SDL_BLENDMODE_ADD));
  EXPECT_FALSE(engine::software::DrawQuad(target.get(), nullptr, texels, quad.data(), 3, SDL_BLENDMODE_BLEND));
  auto fan = quad;
  // Index 5 is corner 3, which appears only once, so the shared corners 0 and 2 still match and
  // only the shape is wrong.
  fan[5].position.x += 3.0f;  // not a parallelogram
  EXPECT_FALSE(engine::software::DrawQuad(target.get(), nullptr, texels, fan.data(), 6, SDL_BLENDMODE_BLEND));
  auto twoColours = quad;
  twoColours[2].color.g = 0;
  EXPECT_FALSE(engine::software::DrawQuad(target.get(), nullptr, texels, twoColours.data(), 6, SDL_BLENDMODE_BLEND));
  Surface packed(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 24, SDL_PIXELFORMAT_RGB24));
  EXPECT_FALSE(engine::software::DrawQuad(packed.get(), nullptr, texels, quad.data(), 6, SDL_BLENDMODE_BLEND));
  // A refused call must not have drawn part of the quad before it returned false.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(Rgb(At(target.get(), x, y)), 0u);
}

// What SDL's own software renderer draws on a second surface, to compare with.
class SdlReference {
 public:
  // The target member is declared before renderer_, so the surface exists when the renderer is
  // created on it; the order of the two members matters.
  SdlReference(int w, int h) : target(MakeTarget(w, h)), renderer_(SDL_CreateSoftwareRenderer(target.get())) {}
  // The texture goes first because it belongs to the renderer. The surface is freed last, as a
  // member after this body, so it outlives the renderer that draws on it.
  ~SdlReference() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  void Geometry(const Texels& texels, const std::vector<SDL_Vertex>& quad) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texels.width,
                                 texels.height);
    SDL_UpdateTexture(texture_, nullptr, texels.pixels, texels.pitch * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture_, quad.data(), static_cast<int>(quad.size()), nullptr, 0);
    // SDL may queue draw commands; the flush makes them reach the surface before the tests read
    // its pixels directly.
    SDL_RenderFlush(renderer_);
  }
  void Copy(const Texels& texels, const SDL_Rect& at, SDL_Color tint) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texels.width,
                                 texels.height);
    SDL_UpdateTexture(texture_, nullptr, texels.pixels, texels.pitch * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // A copy has no vertices to carry the tint, as Geometry's do, so it goes in through the
    // texture's colour and alpha modulation.
    SDL_SetTextureColorMod(texture_, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture_, tint.a);
    SDL_RenderCopy(renderer_, texture_, nullptr, &at);
    SDL_RenderFlush(renderer_);
  }
  void Fill(const SDL_FRect& area, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_RenderFlush(renderer_);
  }
  Surface target;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
};

int Difference(Uint32 a, Uint32 b) {
  int most = 0;
  // Channels become int before subtracting, since an unsigned difference would wrap when b is
  // larger. The result is the largest gap, not the sum: 0xFF102030 against 0xFF122130 gives 2.
  for (int shift : {0, 8, 16, 24}) most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                                static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// A smooth ramp of art, so that the two ways of picking the nearest texel may differ a little
// inside the quad (one texel's step) and fully only along its edges.
TEST(SoftwareQuad, DrawsTurnedArtAsSdlDrawsIt) {
  constexpr int kSide = 16;
  std::vector<Uint32> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = 0xC0000000u | (x * 16u << 16) | (y * 16u << 8) | 0x40u;
  const Texels texels{pixels.data(), kSide, kSide, kSide};
  struct Case {
    float degrees, halfW, halfH;
    SDL_Color tint;
  };
  for (const Case& c : {Case{17, 40, 40, {255, 255, 255, 255}}, Case{90, 30, 50, {255, 255, 255, 255}},
                        Case{200, 50, 25, {255, 200, 100, 180}}, Case{-45, 12, 12, {255, 255, 255, 255}}}) {
    SCOPED_TRACE(c.degrees);
    const auto quad = TurnedQuad(60.3f, 61.7f, c.halfW, c.halfH, c.degrees, c.tint);
    SdlReference sdl(120, 120);
    sdl.Geometry(texels, quad);
    auto ours = MakeTarget(120, 120);
    ASSERT_TRUE(engine::software::DrawQuad(ours.get(), nullptr, texels, quad.data(), 6, SDL_BLENDMODE_BLEND));
    int edgePixels = 0, drawn = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const Uint32 a = At(ours.get(), x, y), b = At(sdl.target.get(), x, y);
        drawn += Rgb(b) != 0;
        const int d = Difference(a, b);
        // Neighbouring texels differ by 16 in red or green, and blending only shrinks that, so a
        // gap above 17 cannot come from picking the texel next door.
        if (d > 17) ++edgePixels;
      }
    // The smallest quad is 24 by 24, or 576 pixels, so this bound shows that SDL really drew
    // something to compare with.
    EXPECT_GT(drawn, 300);
    EXPECT_LE(edgePixels, static_cast<int>(4.0f * (c.halfW + c.halfH)));  // about the perimeter's length
  }
}

// Art copied upright at its own size (faded or not) is read four texels at a time, clear and
// fully covering groups taken apart from the rest: against SDL's own blit of the same art,
// with widths that leave a tail and groups of every kind.
TEST(SoftwareQuad, CopiesUprightArtAsSdlBlitsIt) {
  // A width of 23 makes five groups of four and a tail of three.
  constexpr int kW = 23, kH = 9;
  std::vector<Uint32> pixels(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Columns 0 to 3 are clear, 4 to 7 opaque and 8 to 11 partly covering (112 to 139), then the
      // pattern repeats. The tail, columns 20 to 22, is partly covering too, at 220 to 238.
      const Uint32 alpha = (x / 4) % 3 == 0 ? 0u : (x / 4) % 3 == 1 ? 255u : static_cast<Uint32>(40 + x * 9);
      pixels[y * kW + x] = (alpha << 24) | (x * 11u << 16) | (y * 27u << 8) | 0x90u;
    }
  const Texels texels{pixels.data(), kW, kW, kH};
  for (SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 255, 255, 150}, SDL_Color{200, 90, 255, 220}}) {
    SCOPED_TRACE(static_cast<int>(tint.a));
    SdlReference sdl(40, 20);
    auto ours = MakeTarget(40, 20);
    for (auto* s : {sdl.target.get(), ours.get()})
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000u | (x * 6u << 8) | y * 12u;
    const SDL_Rect at{7, 5, kW, kH};
    sdl.Copy(texels, at, tint);
    const float x0 = at.x, y0 = at.y, x1 = x0 + kW, y1 = y0 + kH;
    // The corners lie on whole pixels and the quad is as large as the art, so each texel lands on
    // exactly one pixel.
    const SDL_Vertex corners[4] = {{{x0, y0}, tint, {0, 0}}, {{x1, y0}, tint, {1, 0}}, {{x1, y1}, tint, {1, 1}},
                                   {{x0, y1}, tint, {0, 1}}};
    const SDL_Vertex quad[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
    ASSERT_TRUE(engine::software::DrawQuad(ours.get(), nullptr, texels, quad, 6, SDL_BLENDMODE_BLEND));
    // Alpha is forced to full on both sides, so only the colour channels are compared.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_LE(Difference(At(ours.get(), x, y) | 0xFF000000u, At(sdl.target.get(), x, y) | 0xFF000000u), 2)
            << x << "," << y;
  }
}

TEST(SoftwareFill, MatchesSdlsTranslucentFillInPlaceAndColour) {
  SdlReference sdl(64, 48);
  auto ours = MakeTarget(64, 48);
  for (auto* s : {sdl.target.get(), ours.get()})
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000u | (x * 4u << 8) | y * 5u;
  // The fractional edges, 10.7 to 51.2 across and 5.2 to 35.1 down, test the rounding: the whole
  // surface is compared, so an edge that is one pixel off fails.
  const SDL_FRect area{10.7f, 5.2f, 40.5f, 29.9f};
  const SDL_Color colour{200, 40, 90, 140};
  sdl.Fill(area, colour);
  const SDL_Rect clip{0, 0, 64, 30};
  engine::software::BlendFill(ours.get(), nullptr, area, colour);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_LE(Difference(At(ours.get(), x, y), At(sdl.target.get(), x, y)), 2) << x << "," << y;
  // A clip keeps the rows below it.
  auto clipped = MakeTarget(64, 48);
  engine::software::BlendFill(clipped.get(), &clip, area, colour);
  // Both points lie inside the area, but the clip ends at row 29, so only the clip can keep row 31
  // black.
  EXPECT_NE(Rgb(At(clipped.get(), 20, 20)), 0u);
  EXPECT_EQ(Rgb(At(clipped.get(), 20, 31)), 0u);
}

}  // namespace
