/*
 * Compares frames redrawn only where they changed with the same frames drawn whole, byte for byte.
 * The small cases build a draw list from a scene and send it to two equal software targets, one
 * through the partial redraw and one in full. The partial redraw remembers what it drew last, so
 * the order of the draws within a case is part of the case. The last test does the same through
 * the real renderer, with sprites and a label.
 */
#include "engine/render/partial_redraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/render/render_fixture.h"

namespace {

struct Target {
  // The renderer draws into the surface, so the surface has to be made first; the members are
  // declared in that order for this reason.
  explicit Target(int w = 64, int h = 48)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  // The reverse of construction: the renderer goes while the surface it draws into still exists.
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Height and pitch are compared first, so that memcmp never reads past the smaller of two
  // surfaces.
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

// A clear, a backdrop, a panel and a translucent square over them, which the cases change.
struct Scene {
  SDL_Color clear{0, 0, 0, 255};
  SDL_Color panel{200, 40, 40, 255};
  float square = 0.0f;
  bool panelShown = true;
  bool squareUnderPanel = false;
  bool clipped = false;

  engine::DrawList List() const {
    engine::DrawList list;
    engine::DrawCommand wipe;
    wipe.kind = engine::DrawCommand::Kind::Clear;
    wipe.color = clear;
    // Without blending, the clear colour replaces whatever the target held.
    wipe.blend = SDL_BLENDMODE_NONE;
    list.commands.push_back(wipe);
    // Stops at row 30, so the clear colour stays visible below it and the square, in rows 20 to
    // 31, lies across the edge.
    list.commands.push_back(Fill({0, 0, 64, 30}, {30, 90, 200, 255}));
    // Being translucent, the square shows up a region that is redrawn without being cleared: over
    // black it gives about 125, but drawn a second time on top of itself about 188.
    engine::DrawCommand moving = Fill({square, 20, 12, 12}, {250, 250, 250, 128});
    if (clipped) {
      moving.clipped = true;
      // With the square at x = 34 this leaves columns 34 to 39 and rows 20 to 25 of it.
      moving.clip = {0, 0, 40, 26};
    }
    if (squareUnderPanel) list.commands.push_back(moving);
    if (panelShown) list.commands.push_back(Fill({8, 8, 30, 30}, panel));
    if (!squareUnderPanel) list.commands.push_back(moving);
    return list;
  }
};

// Each frame drawn by the partial redraw looks as the same frame drawn whole.
class PartialRedrawTest : public ::testing::Test {
 protected:
  void Draw(const Scene& scene) {
    const engine::DrawList list = scene.List();
    redraw.Draw(partial.renderer, partial.surface, list);
    engine::SubmitDrawList(whole.renderer, list, whole.surface);
    // SDL may hold drawing commands back in a batch; the flush puts them into the surface before
    // its pixels are compared.
    SDL_RenderFlush(whole.renderer);
  }
  long AreaPixels() const {
    long pixels = 0;
    for (const SDL_Rect& r : redraw.area()) pixels += static_cast<long>(r.w) * r.h;
    return pixels;
  }
  engine::PartialRedraw redraw;
  Target partial, whole;
};

TEST_F(PartialRedrawTest, EachChangeIsDrawnWhereItHappenedAndLooksAsDrawnWhole) {
  struct Step {
    const char* what;
    void (*change)(Scene&);
  };
  // The changes add up on one scene, so their order matters. The square at 20 lies wholly inside
  // the panel, so going under it hides it, and removing the panel brings it back. When the panel
  // returns, only columns 38 and 39 of the clipped square stick out beside it.
  const Step steps[] = {
      {"the square moves", [](Scene& s) { s.square = 6; }},
      {"further, over the panel", [](Scene& s) { s.square = 20; }},
      {"the panel turns green", [](Scene& s) { s.panel = {40, 200, 40, 255}; }},
      {"the square goes under the panel", [](Scene& s) { s.squareUnderPanel = true; }},
      {"the panel goes", [](Scene& s) { s.panelShown = false; }},
      {"the square is clipped", [](Scene& s) { s.clipped = true; s.square = 34; }},
      {"the panel comes back", [](Scene& s) { s.panelShown = true; }},
      {"a new clear colour", [](Scene& s) { s.clear = {10, 10, 60, 255}; }},
  };
  Scene scene;
  Draw(scene);
  EXPECT_TRUE(redraw.drewWhole()) << "the first frame";
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(scene);
    Draw(scene);
    // Holds for the new clear colour too, although that changes pixels in several places at once.
    EXPECT_FALSE(redraw.drewWhole());
    EXPECT_GT(AreaPixels(), 0);
    EXPECT_TRUE(partial.SamePixels(whole));
  }
}

TEST_F(PartialRedrawTest, ASmallChangeDrawsLittleAndNoChangeNothing) {
  Scene scene;
  Draw(scene);
  scene.square = 2;
  Draw(scene);
  // The square's old and new places together span 14 x 12 = 168 pixels, far below the limit of
  // 1536.
  EXPECT_LT(AreaPixels(), 64 * 48 / 2);
  Draw(scene);
  EXPECT_TRUE(redraw.area().empty());
  EXPECT_TRUE(partial.SamePixels(whole));
}

TEST_F(PartialRedrawTest, AnotherTargetOrForgottenPixelsAreDrawnWhole) {
  Scene scene;
  Draw(scene);
  Target larger(80, 60), reference(80, 60);
  scene.square = 10;
  redraw.Draw(larger.renderer, larger.surface, scene.List());
  EXPECT_TRUE(redraw.drewWhole());
  engine::SubmitDrawList(reference.renderer, scene.List(), reference.surface);
  SDL_RenderFlush(reference.renderer);
  EXPECT_TRUE(larger.SamePixels(reference));

  // The same target again, but it has since shown the other frame: drawn whole.
  Draw(scene);
  // The list equals the one drawn last, but that went to the larger target, and this one still
  // shows the square at 0. Comparing lists alone would leave it there.
  EXPECT_TRUE(redraw.drewWhole());
  SDL_FillRect(partial.surface, nullptr, 0xFF00FF);  // what a surface made anew may hold
  // The scene has not changed, so without this call nothing would be redrawn and the magenta would
  // stay.
  redraw.Forget();
  Draw(scene);
  EXPECT_TRUE(redraw.drewWhole());
  EXPECT_TRUE(partial.SamePixels(whole));
}

// Through the renderer: a still row of sprites, a label and one sprite moving over them; the
// frames look as frames drawn whole.
class PartialSceneTest : public render_testing::RenderFixture {};

TEST_F(PartialSceneTest, FramesDrawnWhereTheyChangedMatchFramesDrawnWhole) {
  for (int i = 0; i < 6; ++i)
    Sprite(Square("tile" + std::to_string(i) + ".svg", i % 2 ? "#80c040" : "#406020"), {-2.0f + i * 0.8f, 0.0f});
  auto& label = MakeRect(MakeCanvas(), "label", {300, 80}).gameObject().AddComponent<engine::ui::Text>();
  label.text = "0";
  auto& mover = Sprite(Square("mover.svg", "#ffffff"), {0.0f, 1.0f}, 0.5f);
  mover.sortingOrder = 10;
  mover.color.a = 0.6f;
  for (int frame = 0; frame < 10; ++frame) {
    mover.transform().localPosition.x = -2.0f + frame * 0.3f;
    // The text changes at frames 3, 6 and 9, so some frames change only the sprite and the last
    // one changes both.
    label.text = std::to_string(frame / 3);
    Frame();
  }
  EXPECT_FALSE(renderer->partialRedraw().drewWhole());
  SDL_Surface* partial = renderer->ReadPixels();
  // Nothing in the scene moves between the two shots, so any difference comes from the way they
  // were drawn.
  renderer->partialRedraws = false;
  Frame();
  SDL_Surface* whole = renderer->ReadPixels();
  ASSERT_TRUE(partial && whole);
  EXPECT_EQ(std::memcmp(partial->pixels, whole->pixels, static_cast<std::size_t>(whole->pitch) * whole->h), 0);
  SDL_FreeSurface(partial);
  SDL_FreeSurface(whole);
}

}  // namespace
