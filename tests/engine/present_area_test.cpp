/*
 * Tests that the area reported as changed between two draw lists is large enough to bring the
 * screen up to date and small enough to be worth using. Small builders make the commands, and
 * Drawn renders a list into memory with SDL. StalePixels then plays the real use: show the old
 * frame, copy only the changed rectangles of the new one, and count the pixels that differ.
 * Hand-made cases also name points that must or must not be covered, and a random run tries many
 * small edits.
 */
#include "engine/present_area.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::DrawCommand;
using engine::DrawList;

constexpr int kWidth = 96, kHeight = 64;

DrawCommand Clear(SDL_Color colour = {0, 0, 0, 255}) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clear;
  c.color = colour;
  c.blend = SDL_BLENDMODE_NONE;
  return c;
}

DrawCommand Fill(SDL_FRect at, SDL_Color colour = {250, 250, 250, 128}) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Fill;
  c.dst = at;
  c.color = colour;
  return c;
}

DrawCommand Clipped(DrawCommand c, SDL_Rect clip) {
  c.clipped = true;
  c.clip = clip;
  return c;
}

// An untextured triangle, its vertices appended to the list's store.
void AddTriangle(DrawList& list, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) {
  DrawCommand g;
  g.kind = DrawCommand::Kind::Geometry;
  g.color = colour;
  // Read before the vertices are appended, so it is the index of the first of the three.
  g.firstVertex = static_cast<int>(list.vertices.size());
  g.vertexCount = 3;
  for (SDL_FPoint p : {a, b, c}) list.vertices.push_back(SDL_Vertex{p, colour, {0, 0}});
  list.commands.push_back(g);
}

DrawList List(std::vector<DrawCommand> commands) {
  DrawList list;
  list.commands = std::move(commands);
  return list;
}

// A list drawn by SDL's own software renderer, as the window's frames are.
struct Drawn {
  explicit Drawn(const DrawList& list)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)) {
    // The same fill in every Drawn also makes pixels that neither list touches compare equal.
    SDL_FillRect(surface, nullptr, 0x123456);  // whatever lay there before
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    engine::SubmitDrawList(renderer, list);
    // SDL may hold commands back in a batch; they have to reach the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
  }
  ~Drawn() { SDL_FreeSurface(surface); }
  // The pitch is in bytes and a pixel takes four, so a row is pitch / 4 entries long. Coordinates
  // are not checked and must lie on the surface.
  Uint32& At(int x, int y) const { return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
  SDL_Surface* surface;
};

// The screen after `before` was shown whole and then only the changed area of `now`: the
// pixels it still gets wrong (0: none stale).
int StalePixels(const DrawList& now, const DrawList& before, const std::vector<SDL_Rect>& area) {
  // Rectangles are copied row by row without clipping, so each must lie within the 96 by 64
  // surface. Every pixel is then compared, inside and outside the area.
  Drawn screen(before), drawn(now);
  for (const SDL_Rect& r : area)
    for (int y = r.y; y < r.y + r.h; ++y)
      std::memcpy(&screen.At(r.x, y), &drawn.At(r.x, y), static_cast<std::size_t>(r.w) * 4);
  int stale = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) stale += screen.At(x, y) != drawn.At(x, y);
  return stale;
}

// Rectangles that overlap are counted twice, so a sum equal to the screen's 6144 pixels stands for
// full cover only when they do not.
long Area(const std::vector<SDL_Rect>& rects) {
  long a = 0;
  for (const SDL_Rect& r : rects) a += static_cast<long>(r.w) * r.h;
  return a;
}

// SDL counts the left and top edges as inside, the right and bottom ones as outside.
bool Covers(const std::vector<SDL_Rect>& rects, int x, int y) {
  const SDL_Point p{x, y};
  for (const SDL_Rect& r : rects)
    if (SDL_PointInRect(&p, &r)) return true;
  return false;
}

TEST(PresentArea, FramesThatLookAlikeChangeNothing) {
  const DrawList frame = List({Clear(), Fill({10, 10, 20, 20}), Fill({40, 5, 30, 30}, {200, 40, 40, 255})});
  EXPECT_TRUE(engine::ChangedArea(frame, frame, kWidth, kHeight).empty());
}

// Each case: the frame shown, the frame drawn over it, the points that must be shown again and
// the points that need not be (the grid is 16 pixels, so far enough from every change).
TEST(PresentArea, BoundsOnlyWhatDiffers) {
  const DrawCommand backdrop = Fill({0, 0, 96, 30}, {30, 90, 200, 255});
  const DrawCommand panel = Fill({60, 40, 30, 20}, {200, 40, 40, 255});
  struct Case {
    std::string name;
    DrawList before, now;
    std::vector<SDL_Point> changed, unchanged;
    bool whole = false;
  };
  // The moved square covers x from 2 to 10 before and 20 to 28 after, hence the points at x = 4
  // and 24. The swapped squares, 10 to 20 and 15 to 25, differ only where they overlap, hence (17,
  // 17). The clipped fill is as large as the screen, but its clip begins at (64, 48), so (40, 40)
  // stays out.
  const std::vector<Case> cases = {
      {"a square moved: where it was and where it is",
       List({Clear(), backdrop, Fill({2, 40, 8, 8}), panel}), List({Clear(), backdrop, Fill({20, 40, 8, 8}), panel}),
       {{4, 44}, {24, 44}}, {{70, 50}, {80, 10}}},
      {"a command put in between keeps the rest in place",
       List({Clear(), backdrop, panel}), List({Clear(), backdrop, Fill({4, 4, 6, 6}), panel}),
       {{6, 6}}, {{70, 50}, {80, 10}, {40, 50}}},
      {"a command taken out", List({Clear(), backdrop, Fill({4, 4, 6, 6}), panel}), List({Clear(), backdrop, panel}),
       {{6, 6}}, {{70, 50}, {80, 10}}},
      {"two overlapping commands drawn in the other order",
       List({Clear(), Fill({10, 10, 10, 10}), Fill({15, 15, 10, 10}, {1, 2, 3, 255})}),
       List({Clear(), Fill({15, 15, 10, 10}, {1, 2, 3, 255}), Fill({10, 10, 10, 10})}),
       {{17, 17}}, {{70, 50}}},
      {"a colour changed", List({Clear(), backdrop, panel}),
       List({Clear(), backdrop, Fill({60, 40, 30, 20}, {40, 200, 40, 255})}), {{75, 50}}, {{10, 10}}},
      {"a clipped command is bounded by its clip", List({Clear(), backdrop}),
       List({Clear(), backdrop, Clipped(Fill({0, 0, 96, 64}), {64, 48, 16, 16})}), {{70, 50}}, {{10, 10}, {40, 40}}},
      {"a command off the screen changes nothing", List({Clear(), backdrop}),
       List({Clear(), backdrop, Fill({200, 300, 10, 10})}), {}, {{10, 10}, {90, 60}}},
      {"a new clear colour changes all of it", List({Clear(), panel}), List({Clear({9, 9, 9, 255}), panel}),
       {{0, 0}, {95, 63}}, {}, true},
      {"a frame that does not open with a clear changes all of it", List({Clear(), panel}), List({panel}),
       {{0, 0}, {95, 63}}, {}, true},
      {"the first frame changes all of it", List({}), List({Clear(), panel}), {{0, 0}, {95, 63}}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto area = engine::ChangedArea(c.now, c.before, kWidth, kHeight);
    for (const SDL_Point& p : c.changed) EXPECT_TRUE(Covers(area, p.x, p.y)) << p.x << "," << p.y;
    for (const SDL_Point& p : c.unchanged) EXPECT_FALSE(Covers(area, p.x, p.y)) << p.x << "," << p.y;
    if (c.whole) {
      EXPECT_EQ(Area(area), long{kWidth} * kHeight);
    }
    // The points above are samples; this compares the complete screen, so an area that is too
    // small anywhere fails.
    EXPECT_EQ(StalePixels(c.now, c.before, area), 0);
  }
}

TEST(PresentArea, AGeometryIsBoundedByItsVerticesWhereverTheyAreStored) {
  DrawList before = List({Clear()}), now = List({Clear()});
  AddTriangle(before, {5, 5}, {30, 5}, {5, 30}, {255, 0, 0, 255});
  AddTriangle(before, {60, 40}, {90, 40}, {60, 60}, {0, 255, 0, 255});
  // Pushes the vertices of the two triangles below three places further on, so comparing
  // firstVertex alone would report the unchanged one.
  AddTriangle(now, {40, 5}, {50, 5}, {40, 12}, {9, 9, 9, 255});  // new, first in the store
  AddTriangle(now, {5, 5}, {30, 5}, {5, 30}, {255, 0, 0, 255});
  AddTriangle(now, {60, 40}, {90, 44}, {60, 60}, {0, 255, 0, 255});  // one corner moved
  const auto area = engine::ChangedArea(now, before, kWidth, kHeight);
  EXPECT_TRUE(Covers(area, 44, 7));
  EXPECT_TRUE(Covers(area, 85, 43));
  EXPECT_FALSE(Covers(area, 10, 10)) << "the unchanged triangle, its vertices now stored after another's";
  EXPECT_EQ(StalePixels(now, before, area), 0);
}

// Random frames and random changes to them, drawn by SDL: the screen shown through the changed
// area is always the frame drawn, and the area is less than the screen when little changed.
TEST(PresentArea, NoChangeLeavesAStalePixel) {
  // A fixed seed gives the same frames in every run, so a failing round can be repeated.
  std::mt19937 random(11);
  const auto number = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  const auto colour = [&]() {
    return SDL_Color{static_cast<Uint8>(number(256)), static_cast<Uint8>(number(256)), static_cast<Uint8>(number(256)),
                     static_cast<Uint8>(number(2) ? 255 : number(256))};
  };
  const auto command = [&]() {
    // Positions start at -10 and go by quarter pixels, so some fills hang over an edge, miss the
    // screen or begin between pixels.
    DrawCommand c = Fill({number(110) - 10 + number(4) * 0.25f, number(80) - 10 + number(4) * 0.25f,
                          static_cast<float>(1 + number(30)), static_cast<float>(1 + number(30))},
                         colour());
    if (number(5) == 0) c.blend = SDL_BLENDMODE_NONE;
    if (number(6) == 0) c = Clipped(c, {number(80), number(50), 1 + number(40), 1 + number(30)});
    return c;
  };
  long partial = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    DrawList before = List({Clear()});
    for (int i = number(20); i >= 0; --i) before.commands.push_back(command());
    DrawList now = before;
    for (int change = number(3); change >= 0; --change) {
      auto& cs = now.commands;
      // Runs from 1 to the size, so the opening clear at 0 is never touched. The size itself is
      // good only for inserting at the end; the other edits then do nothing.
      const std::size_t at = 1 + static_cast<std::size_t>(number(static_cast<int>(cs.size())));
      switch (number(4)) {
        case 0: cs.insert(cs.begin() + static_cast<std::ptrdiff_t>(std::min(at, cs.size())), command()); break;
        case 1:
          if (at < cs.size()) cs.erase(cs.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        case 2:
          // Moves by -3.5 to 4.5 in whole steps, never by 0, so the command really changes.
          if (at < cs.size()) cs[at].dst.x += static_cast<float>(number(9) - 4) + 0.5f;
          break;
        case 3:
          if (at + 1 < cs.size()) std::swap(cs[at], cs[at + 1]);
          break;
      }
    }
    const auto area = engine::ChangedArea(now, before, kWidth, kHeight);
    ASSERT_EQ(StalePixels(now, before, area), 0);
    // Adds 1 for each round whose area is smaller than the screen; more than half of the 300
    // rounds must be.
    partial += Area(area) < long{kWidth} * kHeight;
  }
  EXPECT_GT(partial, 150) << "most small changes should leave some of the screen as it was";
}

}  // namespace
