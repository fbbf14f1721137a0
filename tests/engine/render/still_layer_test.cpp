#include "engine/render/still_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/render_fixture.h"

namespace {

struct Target {
  explicit Target(int w = 64, int h = 48)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  bool SamePixels(const Target& other) const {
    return surface->h == other.surface->h && surface->pitch == other.surface->pitch &&
           std::memcmp(surface->pixels, other.surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h) == 0;
  }
  Uint32 At(int x, int y) const { return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFFu; }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

engine::DrawCommand Fill(SDL_FRect at, SDL_Color colour) {
  engine::DrawCommand c;
  c.kind = engine::DrawCommand::Kind::Fill;
  c.dst = at;
  c.color = colour;
  return c;
}

// A clear, a still backdrop and panel, and a translucent square that moves frame by frame.
engine::DrawList Frame(float moving, SDL_Color panel = {200, 40, 40, 255}) {
  engine::DrawList list;
  engine::DrawCommand clear;
  clear.kind = engine::DrawCommand::Kind::Clear;
  clear.color = {0, 0, 0, 255};
  clear.blend = SDL_BLENDMODE_NONE;
  list.commands = {clear, Fill({0, 0, 64, 30}, {30, 90, 200, 255}), Fill({8, 8, 30, 30}, panel),
                   Fill({moving, 20, 12, 12}, {250, 250, 250, 128})};
  return list;
}

// The same frames drawn by a layer and drawn whole every time look the same.
class StillLayerTest : public ::testing::Test {
 protected:
  void Draw(const engine::DrawList& list) {
    layer.Draw(cached.renderer, cached.surface, list, previous);
    engine::SubmitDrawList(plain.renderer, list, plain.surface);
    SDL_RenderFlush(plain.renderer);
    previous = list;
  }
  engine::StillLayer layer;
  Target cached, plain;
  engine::DrawList previous;
};

TEST_F(StillLayerTest, AnOpeningThatStaysTheSameIsKeptThenCopiedAndLooksAsDrawn) {
  Draw(Frame(0));
  EXPECT_EQ(layer.kept(), 0u);  // nothing to compare with yet
  Draw(Frame(4));
  EXPECT_EQ(layer.kept(), 3u);
  EXPECT_EQ(layer.reused(), 0u);
  for (float x : {8.0f, 12.0f, 40.0f}) {
    Draw(Frame(x));
    EXPECT_EQ(layer.reused(), 3u);
    EXPECT_TRUE(cached.SamePixels(plain)) << x;
  }
  // Where the square was two frames ago shows the panel again, not a trail.
  EXPECT_EQ(cached.At(10, 25), 0xC82828u);
}

TEST_F(StillLayerTest, AChangedOpeningIsDrawnAgainAndKeptAnew) {
  Draw(Frame(0));
  Draw(Frame(4));
  Draw(Frame(8));
  ASSERT_EQ(layer.reused(), 3u);
  Draw(Frame(12, {40, 200, 40, 255}));  // the panel turns green
  EXPECT_EQ(layer.reused(), 0u);
  EXPECT_EQ(layer.kept(), 2u);  // the clear and the backdrop stayed
  EXPECT_EQ(cached.At(10, 10), 0x28C828u);
  EXPECT_TRUE(cached.SamePixels(plain));
  Draw(Frame(16, {40, 200, 40, 255}));
  EXPECT_EQ(layer.reused(), 2u);
  EXPECT_EQ(layer.kept(), 3u);  // and now the panel again
  Draw(Frame(20, {40, 200, 40, 255}));
  EXPECT_EQ(layer.reused(), 3u);
  EXPECT_TRUE(cached.SamePixels(plain));
  // A frame opening with less than the kept part (the backdrop alone) draws everything.
  engine::DrawList shorter = Frame(24);
  shorter.commands.erase(shorter.commands.begin() + 2);
  Draw(shorter);
  EXPECT_EQ(layer.reused(), 0u);
  EXPECT_TRUE(cached.SamePixels(plain));
}

TEST_F(StillLayerTest, ATargetOfAnotherSizeStartsAfresh) {
  Draw(Frame(0));
  Draw(Frame(4));
  ASSERT_EQ(layer.kept(), 3u);
  Target larger(80, 60), reference(80, 60);
  layer.Draw(larger.renderer, larger.surface, Frame(8), previous);
  EXPECT_EQ(layer.reused(), 0u);
  engine::SubmitDrawList(reference.renderer, Frame(8), reference.surface);
  SDL_RenderFlush(reference.renderer);
  EXPECT_TRUE(larger.SamePixels(reference));
}

// Through the renderer: a still field of sprites under one that moves, the frames equal to
// ones drawn without the layer.
class StillSceneTest : public render_testing::RenderFixture {};

TEST_F(StillSceneTest, FramesFromTheKeptOpeningMatchFramesDrawnWhole) {
  for (int i = 0; i < 6; ++i) Sprite(Square("tile" + std::to_string(i) + ".svg", i % 2 ? "#80c040" : "#406020"), {-2.0f + i * 0.8f, 0.0f});
  auto& mover = Sprite(Square("mover.svg", "#ffffff"), {0.0f, 1.0f}, 0.5f);
  mover.sortingOrder = 10;
  mover.color.a = 0.6f;
  for (int frame = 0; frame < 10; ++frame) {  // the art settles at its drawn size first
    mover.transform().localPosition.x = -2.0f + frame * 0.3f;
    Frame();
  }
  EXPECT_GE(renderer->stillLayer().reused(), 7u);  // the clear and the six tiles
  SDL_Surface* fromKept = renderer->ReadPixels();
  renderer->stillLayers = false;
  Frame();
  SDL_Surface* whole = renderer->ReadPixels();
  ASSERT_TRUE(fromKept && whole);
  EXPECT_EQ(std::memcmp(fromKept->pixels, whole->pixels, static_cast<std::size_t>(whole->pitch) * whole->h), 0);
  SDL_FreeSurface(fromKept);
  SDL_FreeSurface(whole);
}

}  // namespace
