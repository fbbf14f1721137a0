/*
 * Draws small scenes offscreen and checks two things: the colours at chosen pixels, and how often
 * art had to be rasterised. The pixel checks cover placement, sorting, tinting, UI, text,
 * particles and the letterbox. The counter checks cover the texture cache, which should make a
 * picture once per look and size, reuse it while it shows and free it after long disuse. Since the
 * counter only has meaning as a difference, those tests draw until the art has settled before they
 * take a starting value. The last group covers art that repeats itself when turned.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/application.h"
#include "engine/particles/particle_system.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_sprites.h"
#include "engine/render/render_fixture.h"

namespace {

using render_testing::ExpectColorNear;
using namespace engine::ui;

class SceneDrawerTest : public render_testing::RenderFixture {};

// The camera shows 10 world units of height on 960 pixels: 96 pixels per unit.
TEST_F(SceneDrawerTest, DrawsSpritesWhereTheCameraSeesThemAndSavesAPng) {
  Sprite(Square("red.svg"), {1.0f, 0.0f});
  Frame();
  // One unit right of the middle is 270 + 96 = 366, and half the sprite is 48 pixels. So 40 pixels
  // away is still red, while 60 pixels away, and the middle of the screen, are black.
  ExpectColorNear(PixelAt(366, 480), 255, 0, 0);
  ExpectColorNear(PixelAt(366 + 40, 480 - 40), 255, 0, 0);
  ExpectColorNear(PixelAt(366 + 60, 480), 0, 0, 0);
  ExpectColorNear(PixelAt(270, 480), 0, 0, 0);

  const auto png = (world.dataDir() / "shot.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 540);
  EXPECT_EQ(loaded->h, 960);
  // The loader picks the pixel format from the file; converting gives a known layout for the
  // shifts below.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  const Uint32 p = static_cast<Uint32*>(argb->pixels)[480 * (argb->pitch / 4) + 366];
  EXPECT_EQ((p >> 16) & 0xFF, 255u);
  EXPECT_EQ(p & 0xFFFF, 0u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
}

TEST_F(SceneDrawerTest, SortsByLayerThenOrderThenHierarchy) {
  const auto red = Square("r.svg", "#ff0000"), green = Square("g.svg", "#00ff00"), blue = Square("b.svg", "#0000ff");
  // Made before the red sprite, so hierarchy order alone would put it underneath; only its sorting
  // order brings it to the top.
  Sprite(green, {0, 0}).sortingOrder = 5;
  Sprite(red, {0, 0}).sortingOrder = 0;
  auto& overlay = Sprite(blue, {0, 0});
  // The lowest order of the three, so nothing but its layer can put it on top.
  overlay.sortingOrder = -5;
  overlay.sortingLayerName = "Overlay";
  Frame();
  ExpectColorNear(PixelAt(270, 480), 0, 0, 255);
  overlay.SetEnabled(false);
  Frame();
  ExpectColorNear(PixelAt(270, 480), 0, 255, 0);
  Sprite(red, {0, 0}).sortingOrder = 5;  // same order: later in the hierarchy is on top
  Frame();
  ExpectColorNear(PixelAt(270, 480), 255, 0, 0);
}

TEST_F(SceneDrawerTest, StylesheetTintsTheArtByClass) {
  auto& sprite = Sprite(Square("tint.svg", "#ffffff"), {0, 0});
  // Matches the class that Square gives its rectangle. The art is white, so the colour seen can
  // only come from the sheet.
  sprite.stylesheet = ".body { fill: #3B9DDD; }";
  Frame();
  ExpectColorNear(PixelAt(270, 480), 0x3B, 0x9D, 0xDD);
  // Pure red keeps the 0x3B of the red channel and takes green and blue to zero.
  sprite.color = {1.0f, 0.0f, 0.0f, 1.0f};  // colour multiplies the tinted art
  Frame();
  ExpectColorNear(PixelAt(270, 480), 0x3B, 0, 0);
}

TEST_F(SceneDrawerTest, UiDrawsOverTheWorldAndFadesWithItsGroup) {
  Sprite(Square("red.svg"), {0, 0});
  auto* canvas = MakeCanvas();
  auto& panel = MakeRect(canvas, "panel", {200, 200}).gameObject().AddComponent<Image>();
  // 200 canvas units are 100 pixels here, just enough to cover the sprite's 96.
  panel.color = {0, 0, 1, 1};
  Frame();
  ExpectColorNear(PixelAt(270, 480), 0, 0, 255);
  canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
  Frame();
  // Half of the panel's blue over the sprite's red.
  ExpectColorNear(PixelAt(270, 480), 128, 0, 128, 8);
}

TEST_F(SceneDrawerTest, RadialFillShowsOnlyTheSweptPart) {
  auto& image = MakeRect(MakeCanvas(), "dial", {400, 400}).gameObject().AddComponent<Image>();
  image.color = {1, 1, 1, 1};
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillOrigin = Image::RadialTop;
  image.SetFillAmount(0.25f);
  Frame();
  // The dial covers screen 170..370 x 380..580; a quarter from the top, clockwise, is top right.
  ExpectColorNear(PixelAt(320, 430), 255, 255, 255);
  // The samples lie 50 pixels from the centre, each in a different quarter. Top left would be
  // swept last and bottom right second, so light in either shows a wrong direction or a wrong
  // start.
  ExpectColorNear(PixelAt(220, 430), 0, 0, 0);
  ExpectColorNear(PixelAt(320, 530), 0, 0, 0);
}

// The software renderer's own loops (turned art, translucent panels) against SDL drawing the
// same frame: the same picture but for the odd pixel along a turned edge.
TEST_F(SceneDrawerTest, FastPathsDrawTurnedArtAndTranslucentPanelsAsSdlDoes) {
  const auto ramp = WriteSvg("ramp.svg",
                             "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff2000\"/>"
                             "<stop offset=\"1\" stop-color=\"#20a0ff\"/></linearGradient></defs>"
                             "<rect width=\"10\" height=\"10\" fill=\"url(#g)\" opacity=\"0.8\"/>");
  // A right angle, turns to either side, and below also a tint with alpha and a flip, so that each
  // variation meets the same comparison.
  const float turns[] = {25.0f, 90.0f, 160.0f, -70.0f};
  for (int i = 0; i < 4; ++i) {
    auto& sprite = Sprite(ramp, {-1.5f + i, 1.0f - i * 0.7f}, 1.2f);
    sprite.transform().localRotation = glm::angleAxis(glm::radians(turns[i]), glm::vec3(0, 0, 1));
    if (i == 2) sprite.color = {1.0f, 0.8f, 0.6f, 0.7f};
    if (i == 3) sprite.flipX = true;
  }
  auto& panel = MakeRect(MakeCanvas(), "dim", {500, 300}).gameObject().AddComponent<Image>();
  // Lies over the middle of the sprites, so its blending is compared on top of turned art as well
  // as on the background.
  panel.color = {0.1f, 0.2f, 0.3f, 0.55f};
  Frame();
  // Four sprites and the panel. Without this check the comparison would also pass if both frames
  // had been drawn by SDL.
  ASSERT_GE(renderer->directDraws(), 5);
  SDL_Surface* fast = renderer->ReadPixels();
  renderer->fastPaths = false;
  const long direct = renderer->directDraws();
  Frame();
  // With the fast paths off the counter must stand still, which shows that the second picture is
  // SDL's own.
  EXPECT_EQ(renderer->directDraws(), direct);
  SDL_Surface* sdl = renderer->ReadPixels();
  ASSERT_TRUE(fast && sdl);
  int apart = 0, differing = 0;
  // One index runs through both pictures, which relies on rows without padding between them.
  for (int i = 0; i < fast->w * fast->h; ++i) {
    const Uint32 a = static_cast<Uint32*>(fast->pixels)[i], b = static_cast<Uint32*>(sdl->pixels)[i];
    int most = 0;
    // The largest difference among the three colour channels; alpha is left out.
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    // Two limits: more than 2 counts as a difference, more than 24 as a plainly different pixel.
    // The second group is part of the first.
    differing += most > 2;
    apart += most > 24;
  }
  // The four sprites' edges are about 4 x 460 pixels long.
  EXPECT_LT(apart, 1000);
  EXPECT_LT(differing, 6000);
  SDL_FreeSurface(fast);
  SDL_FreeSurface(sdl);
}

TEST_F(SceneDrawerTest, LabelsDrawTheirTextAndInlineIcons) {
  auto* canvas = MakeCanvas();
  auto& label = MakeRect(canvas, "label", {1000, 200}).gameObject().AddComponent<Text>();
  label.text = "WWWW";
  label.fontSize = 120;
  Frame();
  SDL_Surface* shot = renderer->ReadPixels();
  // Counts bright pixels between two columns over the label's height: 200 canvas units are 100
  // pixels, rows 430 to 529.
  auto brightIn = [&](int x0, int x1) {
    int bright = 0;
    for (int y = 430; y < 530; ++y)
      for (int x = x0; x < x1; ++x) bright += (static_cast<Uint32*>(shot->pixels)[y * 540 + x] & 0xFF) > 200;
    return bright;
  };
  EXPECT_GT(brightIn(170, 370), 200);  // the centred word
  // The label's box begins at column 20, so this strip also shows that the word is centred in it
  // and does not start at its left edge.
  EXPECT_EQ(brightIn(0, 40), 0);
  SDL_FreeSurface(shot);

  engine::ui::TextSprites::Set(7, Square("icon.svg", "#00ff00"));
  label.text = "<sprite=7>";
  Frame();
  ExpectColorNear(PixelAt(270, 480), 0, 255, 0);
  // The icon table is static and outlives the test, so the entry must not be left for later ones.
  engine::ui::TextSprites::ResetToDefaults();
}

TEST_F(SceneDrawerTest, ParticlesDrawAsSoftDotsAboveSprites) {
  Sprite(Square("under.svg", "#0000ff"), {0, 0}, 2.0f).sortingOrder = 100;  // 192 pixels wide
  auto* object = engine::CreateGameObject("burst");
  auto& particles = object->AddComponent<engine::ParticleSystem>();
  // With no playing and no speed, the one dot from Emit stays in the middle, where the samples
  // expect it.
  particles.playOnEnable = false;
  particles.startSpeed = glm::vec2(0.0f);
  particles.startSize = glm::vec2(2.0f);
  particles.startColor = {1, 0, 0, 1};
  particles.Emit(1);
  Frame();
  ExpectColorNear(PixelAt(270, 480), 255, 0, 0, 20);   // the dot's opaque centre
  // The dot is 2 units wide like the sprite, so its radius is 96 pixels and this sample lies just
  // inside both.
  ExpectColorNear(PixelAt(270 + 95, 480), 0, 0, 255);  // its edge has faded out
  // 60 pixels across and 60 down are about 85 from the centre, still inside the radius but well
  // out on the rim.
  const SDL_Color soft = PixelAt(270 + 60, 480 + 60);  // the sprite shows through the soft rim
  EXPECT_GT(soft.r, 10);
  EXPECT_GT(soft.b, 100);
}

TEST_F(SceneDrawerTest, CacheRasterisesOncePerLookAndSize) {
  const auto art = Square("a.svg");
  Sprite(art, {-1, 0});
  Sprite(art, {1, 0});
  auto* canvas = MakeCanvas();
  auto& label = MakeRect(canvas, "label", {600, 100}).gameObject().AddComponent<Text>();
  label.text = "Gold <sprite=0>";
  Frame();
  EXPECT_GE(renderer->rasterizations(), 2);  // one for both sprites, one label (and its icon when the art exists)
  // Art that holds its size gets a texture of exactly that size, once.
  const long unsettled = renderer->rasterizations();
  // Until a size has held for this many frames the art is drawn from a texture of a stepped size;
  // the exact one is made after that.
  for (int i = 0; i < engine::SceneDrawer::kFramesToSettle; ++i) Frame();
  const long first = renderer->rasterizations();
  EXPECT_EQ(first, unsettled + 1) << "one more for both sprites";

  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(renderer->rasterizations(), first) << "steady frames rasterise nothing";

  canvas->AddComponent<CanvasGroup>().alpha = 0.3f;  // fading modulates, it does not redraw
  // Tint and group alpha are applied as the finished texture is drawn, whereas the label's color,
  // changed below, is part of the picture and costs a new one.
  label.tint = {0.5f, 0.5f, 0.5f, 1.0f};
  Frame();
  EXPECT_EQ(renderer->rasterizations(), first);

  label.text = "Gold 2";
  Frame();
  EXPECT_EQ(renderer->rasterizations(), first + 1);
  label.color = {1, 0, 0, 1};
  Frame();
  EXPECT_EQ(renderer->rasterizations(), first + 2);
  label.fontSize = 50;
  Frame();
  EXPECT_EQ(renderer->rasterizations(), first + 3);
  label.color = {1, 1, 1, 1};
  label.fontSize = 36;
  // Text, colour and size must all be back to the first look for the cached picture to be found.
  // The tint and the fade are still changed and do not stand in the way.
  label.text = "Gold <sprite=0>";
  Frame();
  EXPECT_EQ(renderer->rasterizations(), first + 3) << "the first look is still cached";
}

TEST_F(SceneDrawerTest, AnimatedScaleMeetsOnlyAFewCachedSizes) {
  auto& sprite = Sprite(Square("grow.svg"), {0, 0});
  for (int i = 0; i <= 60; ++i) {
    // The scale runs from 0.5 to 1, so the sprite grows from 48 to 96 pixels over 61 frames. In
    // steps of about a tenth, a doubling needs some eight textures.
    sprite.transform().localScale = glm::vec3(0.5f + i / 120.0f);
    Frame();
  }
  const long grown = renderer->rasterizations();
  EXPECT_LE(grown, 10);
  for (int i = 60; i >= 0; --i) {
    sprite.transform().localScale = glm::vec3(0.5f + i / 120.0f);
    Frame();
  }
  // Shrinking passes through the same sizes, so each one is found in the cache.
  EXPECT_EQ(renderer->rasterizations(), grown);
}

TEST(SceneDrawerSizeStep, RoundsUpInSmallSteps) {
  int previous = 0;
  // Growing by 3 percent a time tries sizes closer together than the steps are, so neighbouring
  // values often share one.
  for (float px = 1.0f; px < 3000.0f; px *= 1.03f) {
    const int step = engine::SceneDrawer::SizeStep(px);
    EXPECT_GE(step, static_cast<int>(px));
    // At 100 pixels the step may be at most 111. Below about 7 pixels the fixed 8 takes over,
    // since a tenth of so little is less than a pixel.
    EXPECT_LE(step, std::max(8.0f, px * 1.1f) + 1.0f);
    // A growing sprite must never fall back to a smaller texture.
    EXPECT_GE(step, previous);
    previous = step;
  }
}

class LetterboxDrawTest : public render_testing::RenderFixture {
 protected:
  LetterboxDrawTest() : RenderFixture(800, 960) {}
};

TEST_F(LetterboxDrawTest, PaintsTheStripsBesideTheCanvas) {
  camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  MakeCanvas()->GetComponent<Canvas>()->letterboxColor = {0, 0, 0, 1};
  Frame();
  ExpectColorNear(PixelAt(10, 480), 0, 0, 0);      // left strip: (800 - 540) / 2 = 130 wide
  ExpectColorNear(PixelAt(790, 480), 0, 0, 0);     // right strip
  ExpectColorNear(PixelAt(400, 480), 0, 0, 255);   // inside the canvas the world shows
  // Five pixels inside the canvas, so a strip drawn too wide is caught.
  ExpectColorNear(PixelAt(135, 480), 0, 0, 255);
}

TEST(HeadlessScreenshot, TheApplicationDrawsTheLastFrameToAPng) {
  testing_support::TestWorld world;
  auto* object = engine::CreateGameObject("Main Camera");
  object->AddComponent<engine::Camera>().backgroundColor = {1, 0, 0, 1};
  engine::ApplicationOptions options;
  options.headless = true;
  // The frame limit is what ends Run here, with no window to close.
  options.frames = 3;
  options.width = 270;
  options.height = 480;
  options.screenshot = (world.dataDir() / "headless.png").string();
  int status = -1;
  {
    // The inner scope destroys the application before the picture is read and before the world it
    // refers to goes.
    engine::Application app(world.engine(), options);
    app.Open();
    status = app.Run();
  }
  EXPECT_EQ(status, 0);
  SDL_Surface* loaded = IMG_Load(options.screenshot.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 270);
  EXPECT_EQ(loaded->h, 480);
  SDL_FreeSurface(loaded);
  // The screen size is global and the application had its own; later tests expect the usual one.
  engine::Screen::SetSize(540, 960);
}

}  // namespace

namespace {

class TextureCacheAgeTest : public render_testing::RenderFixture {};

TEST_F(TextureCacheAgeTest, ArtNoFrameHasShownForAWhileIsFreedAndWhatShowsIsKept) {
  Sprite(Square("kept.svg"), {-1, 0});
  auto& gone = Sprite(Square("gone.svg", "#00ff00"), {1, 0});
  Frame();
  auto& cache = renderer->drawer().cache();
  const std::size_t withBoth = cache.size();
  gone.gameObject().SetActive(false);
  // A quarter more frames than the limit, so the art is clearly past its age when the size is
  // checked. The kept sprite is drawn in each of them and stays in use.
  for (long i = 0; i < engine::TextureCache::kUnusedFramesKept + engine::TextureCache::kUnusedFramesKept / 4; ++i)
    Frame();
  EXPECT_LT(cache.size(), withBoth);
  const long before = renderer->rasterizations();
  gone.gameObject().SetActive(true);
  Frame();
  // A smaller cache alone does not say what went. Having to rasterise again shows that it was the
  // hidden sprite's art.
  EXPECT_GT(renderer->rasterizations(), before) << "made again when it shows again";
  Frame();
  ExpectColorNear(PixelAt(270 - 96, 480), 255, 0, 0);
  ExpectColorNear(PixelAt(270 + 96, 480), 0, 255, 0);
}

}  // namespace

namespace {

// A ring of four red dots, the same turned by a quarter, about the middle of a black screen.
class TurnSymmetryTest : public SceneDrawerTest {
 protected:
  void SetUp() override {
    const auto ring = WriteSvg("ring.svg",
                               "<circle cx=\"50\" cy=\"15\" r=\"8\" fill=\"#ff0000\"/>"
                               "<circle cx=\"85\" cy=\"50\" r=\"8\" fill=\"#ff0000\"/>"
                               "<circle cx=\"50\" cy=\"85\" r=\"8\" fill=\"#ff0000\"/>"
                               "<circle cx=\"15\" cy=\"50\" r=\"8\" fill=\"#ff0000\"/>",
                               "0 0 100 100");
    // 3 units are 288 pixels for a view box of 100, so the dots sit about 100 pixels from the
    // middle with a radius of about 23.
    sprite = &Sprite(ring, {0, 0}, 3.0f);
  }
  // Sets an absolute angle, then draws one frame more than settling takes, so that a count or shot
  // taken afterwards sees the final texture.
  void TurnTo(float degrees) {
    sprite->transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    for (int i = 0; i <= engine::SceneDrawer::kFramesToSettle; ++i) Frame();
  }
  // The caller owns the surface and has to free it.
  SDL_Surface* Shot() { return renderer->ReadPixels(); }
  // Pixels whose colour differs by more than a little between two shots.
  static int Apart(SDL_Surface* a, SDL_Surface* b) {
    int apart = 0;
    for (int i = 0; i < a->w * a->h; ++i) {
      const Uint32 p = static_cast<Uint32*>(a->pixels)[i], q = static_cast<Uint32*>(b->pixels)[i];
      for (int shift : {0, 8, 16})
        if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 24) {
          ++apart;
          // A pixel counts once, however many of its channels differ.
          break;
        }
    }
    return apart;
  }
  engine::SpriteRenderer* sprite = nullptr;
};

}  // namespace

// Art that looks the same turned by its symmetry is copied from pictures turned beforehand:
// the same picture as turning it pixel by pixel, but for the odd pixel on the dots' rims and
// the step's rounding, and the same picture a whole symmetry further on.
TEST_F(TurnSymmetryTest, PreTurnedArtLooksLikeTheArtTurned) {
  // No symmetry is set yet, so this shot shows the art turned pixel by pixel and serves as the
  // reference.
  TurnTo(37.0f);
  SDL_Surface* turned = Shot();
  const long before = renderer->rasterizations();
  sprite->turnSymmetry = 90.0f;
  TurnTo(37.0f);
  SDL_Surface* preTurned = Shot();
  EXPECT_EQ(renderer->rasterizations(), before + 1) << "one picture for this turn";
  // 127 less 90 is 37, and below, -143 plus two quarters is 37 again, so both angles find the
  // picture already made.
  TurnTo(37.0f + 90.0f);
  SDL_Surface* nextQuarter = Shot();
  TurnTo(37.0f - 180.0f);
  SDL_Surface* backwards = Shot();
  EXPECT_EQ(renderer->rasterizations(), before + 1) << "turns a symmetry apart share the picture";
  ASSERT_TRUE(turned && preTurned && nextQuarter && backwards);
  // Four dots of about 24 pixels across: their rims are some 300 pixels long.
  EXPECT_LT(Apart(turned, preTurned), 300);
  // Exactly equal, not merely close, because the three shots are copies of one picture.
  EXPECT_EQ(Apart(preTurned, nextQuarter), 0);
  EXPECT_EQ(Apart(preTurned, backwards), 0);
  // The dots really moved: at 37 degrees none is at the top of the ring, where one was.
  ExpectColorNear(PixelAt(270, 480 - 100), 0, 0, 0);
  TurnTo(90.0f);
  // A quarter turn brings the next dot to the top. At 37 degrees the nearest centre was some 64
  // pixels away, well beyond a dot's radius.
  ExpectColorNear(PixelAt(270, 480 - 100), 255, 0, 0);
  for (SDL_Surface* s : {turned, preTurned, nextQuarter, backwards}) SDL_FreeSurface(s);
}

// A whole symmetry of turning meets no more pictures than its steps.
TEST_F(TurnSymmetryTest, AFullTurnRasterisesEachStepOnce) {
  sprite->turnSymmetry = 90.0f;
  // Settles the size and makes the first step's picture before the count begins.
  TurnTo(0.5f);
  const long start = renderer->rasterizations();
  // Quarter degrees over nearly a full turn pass each step once in every quadrant, about 1440
  // frames in all; only the first quadrant should cost anything.
  for (float degrees = 0.5f; degrees < 360.0f; degrees += 0.25f) {
    sprite->transform().localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    Frame();
  }
  const int steps = static_cast<int>(90.0 / engine::SceneDrawer::kTurnStep);
  EXPECT_LE(renderer->rasterizations() - start, steps);
  // One picture was made before the count began, which accounts for one of the two; the other is
  // leeway.
  EXPECT_GE(renderer->rasterizations() - start, steps - 2);
}
