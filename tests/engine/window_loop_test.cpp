#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/animation/animator.h"
#include "engine/application.h"
#include "engine/frame_pacer.h"
#include "engine/input/input_module.h"
#include "engine/render/render_fixture.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/text.h"

namespace {

using render_testing::ExpectColorNear;

constexpr double kFrame = 1.0 / 60.0;

// Moves its object when the application resumes, as the game's own resume handlers change what
// the screen shows (gold earned while away) before the first frame after a restore.
struct MoveOnResume : engine::Component {
  float toX = 0.0f;
  void OnApplicationPause(bool paused) override {
    if (!paused) transform().localPosition.x = toX;
  }
};

// The application's real window loop, on SDL's offscreen video driver with SDL's software
// renderer (a renderer that counts what it draws and presents), run on a clock the test owns:
// the loop's sleeps move that clock on, and the test's actions run at the times they are set for.
class WindowLoopTest : public render_testing::RenderFixture {
 public:  // the case table's actions reach in
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    app = std::make_unique<engine::Application>(world.engine(), engine::ApplicationOptions{});
    app->SetClock({[this] { return now; }, [this](double seconds) { Sleep(seconds); }});
    try {
      app->Open();
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no SDL video driver here: " << e.what();
    }
    input = std::make_unique<engine::InputModule>(world.engine());  // listens to the open application
    canvas = MakeCanvas();
    label = &MakeRect(canvas, "label", {400, 80}).gameObject().AddComponent<engine::ui::Text>();
    label->text = "Gold 1";
    label->fontSize = 40;
    sprite = &Sprite(Square("box.svg"), {0.0f, -2.0f});
  }
  void TearDown() override {
    input.reset();
    app.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  }

  // Runs the loop until `seconds` on the test's clock, then quits it.
  void RunUntil(double seconds) {
    At(seconds, [] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    app->Run();
  }
  void At(double seconds, std::function<void()> action) { actions.emplace(seconds, std::move(action)); }
  // Every frame from `from` to `to`, as motion that never stops would.
  void EveryFrame(double from, double to, const std::function<void(int)>& action) {
    int i = 0;
    for (double t = from; t < to; t += kFrame) At(t, [action, n = i++] { action(n); });
  }
  void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) {
      e.window.windowID = SDL_GetWindowID(app->window());
      e.window.event = windowEvent;
    } else if (type == SDL_MOUSEMOTION) {
      e.motion.x = 10;
      e.motion.y = 10;
    }
    SDL_PushEvent(&e);
  }
  void PushInput() { Push(SDL_MOUSEMOTION); }

  // Frames drawn in (from, to], from the loop's own count, sampled at every sleep.
  long Drawn(double from, double to) const { return DrawnBy(to) - DrawnBy(from); }
  long DrawnBy(double t) const {
    auto it = drawnAt.upper_bound(t + 1e-9);
    return it == drawnAt.begin() ? 0 : std::prev(it)->second;
  }
  long Stepped(double from, double to) const { return SteppedBy(to) - SteppedBy(from); }
  long SteppedBy(double t) const {
    auto it = steppedAt.upper_bound(t + 1e-9);
    return it == steppedAt.begin() ? 0 : std::prev(it)->second;
  }
  double quiet() const { return app->pacer()->settings().quietAfter; }
  double ambient() const { return app->pacer()->settings().ambientInterval; }
  SDL_Color ShownAt(int x, int y) {
    SDL_Surface* shot = static_cast<engine::SdlRenderer*>(app->renderer())->ReadPixels();
    EXPECT_NE(shot, nullptr);
    if (!shot) return {};
    const Uint32 p = static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x];
    SDL_FreeSurface(shot);
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }

  double now = 0.0;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<engine::InputModule> input;
  engine::GameObject* canvas = nullptr;
  engine::ui::Text* label = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  std::multimap<double, std::function<void()>> actions;
  std::map<double, long> drawnAt, steppedAt;
  std::function<void()> onEachSleep;

 private:
  void Sleep(double seconds) {
    now += seconds;
    drawnAt[now] = app->renderer()->framesDrawn();
    steppedAt[now] = app->framesRun();
    if (onEachSleep) onEachSleep();  // on what the last frame left, before the actions change it
    while (!actions.empty() && actions.begin()->first <= now + 1e-9) {
      auto action = std::move(actions.begin()->second);
      actions.erase(actions.begin());
      action();
    }
  }

#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler displayLibrariesKeepTheirAllocations;
#endif
};

TEST_F(WindowLoopTest, AStillSceneStopsDrawingOnceItHasSettledWhileTheLoopStepsOn) {
  RunUntil(4.0);
  EXPECT_GE(Drawn(0.0, 1.0), 1);
  EXPECT_EQ(Drawn(1.0, 4.0), 0);
  EXPECT_NEAR(Stepped(1.0, 4.0), 3 * 60, 2) << "the game steps at the display rate";
  ExpectColorNear(ShownAt(270, 480 + 192), 255, 0, 0);
}

struct Wake {
  const char* name;
  std::function<void(WindowLoopTest&)> act;
};

class WindowLoopWakeTest : public WindowLoopTest, public ::testing::WithParamInterface<Wake> {};

// After the quiet spell, on a screen that has been still for seconds: the change is drawn within
// a frame of it. (Input that changes nothing needs no frame; input ending the ambient rate is below.)
TEST_P(WindowLoopWakeTest, BringsAFrameAtOnceToAStillScreen) {
  const double when = quiet() + 1.0;
  At(when, [this] { GetParam().act(*this); });
  RunUntil(when + 1.0);
  EXPECT_EQ(Drawn(1.0, when), 0);
  EXPECT_GE(Drawn(when, when + 2 * kFrame), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WindowLoopWakeTest,
    ::testing::Values(Wake{"TextChange", [](WindowLoopTest& t) { t.label->text = "Gold 2"; }},
                      Wake{"TweenStart",
                           [](WindowLoopTest& t) {
                             t.sprite->gameObject().AddComponent<engine::Animator>().SetTrigger("Attack");
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowLoopTest, AmbientRateStartsAfterTheQuietSpellAndEndsAtTheFirstInput) {
  // A glow that turns all the time; the player touches the game at 0.5 s and again at 8 s.
  EveryFrame(0.0, 10.0, [this](int frame) {
    sprite->transform().localRotation = glm::angleAxis(glm::radians(frame * 2.0f), glm::vec3(0, 0, 1));
  });
  At(0.5, [this] { PushInput(); });
  const double input = 8.0;
  At(input, [this] { PushInput(); });
  RunUntil(10.0);
  const double quietFrom = 0.5 + quiet();
  EXPECT_NEAR(Drawn(1.0, quietFrom - 0.5), (quietFrom - 1.5) * 60, 3) << "every frame while playing";
  EXPECT_NEAR(Drawn(quietFrom + 0.5, input), (input - quietFrom - 0.5) / ambient(), 2) << "the ambient rate";
  EXPECT_GE(Drawn(input, input + 2 * kFrame), 1) << "the frame after the input";
  EXPECT_NEAR(Drawn(input + 2 * kFrame, input + 1.0), 58, 3) << "and every frame again";
}

TEST_F(WindowLoopTest, AOnceASecondCounterShowsEveryValueWhileAmbientMotionRunsSlow) {
  EveryFrame(0.0, 12.0, [this](int frame) {
    sprite->transform().localRotation = glm::angleAxis(glm::radians(frame * 2.0f), glm::vec3(0, 0, 1));
  });
  for (int second = 1; second <= 11; ++second) At(second, [this, second] { label->text = "Gold " + std::to_string(second + 1); });
  std::set<std::string> shown;
  long seen = 0;
  onEachSleep = [&] {
    if (app->renderer()->framesDrawn() > seen) shown.insert(label->text);
    seen = app->renderer()->framesDrawn();
  };
  RunUntil(12.0);
  EXPECT_LE(Drawn(quiet() + 1.0, 12.0), (12.0 - quiet() - 1.0) / ambient() + 12) << "not every frame";
  for (int value = 2; value <= 12; ++value) EXPECT_TRUE(shown.count("Gold " + std::to_string(value))) << value;
}

TEST_F(WindowLoopTest, AHiddenWindowDrawsAndStepsNothingAndItsRestoreIsRightInItsFirstFrame) {
  sprite->gameObject().AddComponent<MoveOnResume>().toX = 2.0f;
  EveryFrame(0.0, 1.0, [this](int frame) { sprite->transform().localPosition.y = -2.0f + 0.001f * frame; });
  At(1.0, [this] { Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN); });
  At(5.0, [this] { Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN); });
  double firstDrawAfterRestore = -1.0;
  onEachSleep = [&] {
    if (firstDrawAfterRestore < 0.0 && now > 5.0 && Drawn(5.0, now) > 0) {
      firstDrawAfterRestore = now;
      // What that frame shows: the creature where the resume put it, nothing where it was.
      ExpectColorNear(ShownAt(270 + 192, 480 + 192), 255, 0, 0);
      ExpectColorNear(ShownAt(270, 480 + 192), 0, 0, 0);
    }
  };
  RunUntil(6.0);
  EXPECT_EQ(Drawn(1.1, 5.0), 0);
  EXPECT_EQ(Stepped(1.1, 5.0), 0) << "paused while hidden";
  ASSERT_GT(firstDrawAfterRestore, 0.0);
  EXPECT_LE(firstDrawAfterRestore - 5.0, 2 * kFrame + 1e-6) << "drawn in the first frame after the restore";
  EXPECT_EQ(Drawn(firstDrawAfterRestore, 6.0), 0) << "and then still again";
}

// An unmapped window's pixels are gone: its restore is drawn though the scene did not change.
TEST_F(WindowLoopTest, ARestoreDrawsAFrameThoughNothingChangedWhileHidden) {
  At(1.0, [this] { Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN); });
  At(3.0, [this] { Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN); });
  RunUntil(4.0);
  EXPECT_EQ(Drawn(0.5, 3.0), 0);
  EXPECT_EQ(Drawn(3.0, 3.0 + 2 * kFrame), 1);
  ExpectColorNear(ShownAt(270, 480 + 192), 255, 0, 0);
}

// What a window that keeps its pixels shows when each present hands it only the rectangles said
// to have changed: kept here as a copy updated from the drawn frame through those rectangles.
class ShownWindow {
 public:
  explicit ShownWindow(engine::SdlRenderer& renderer) : renderer_(renderer) {}
  ~ShownWindow() {
    if (screen_) SDL_FreeSurface(screen_);
  }
  // After a present: copies its rectangles in, and counts the pixels that now differ from the frame.
  void Presented() {
    SDL_Surface* drawn = renderer_.ReadPixels();
    ASSERT_NE(drawn, nullptr);
    if (!screen_) screen_ = SDL_CreateRGBSurfaceWithFormat(0, drawn->w, drawn->h, 32, SDL_PIXELFORMAT_ARGB8888);
    long long area = 0;
    for (SDL_Rect r : renderer_.lastPresentArea()) {
      SDL_BlitSurface(drawn, &r, screen_, &r);
      area += static_cast<long long>(r.w) * r.h;
    }
    lastWhole = area == static_cast<long long>(drawn->w) * drawn->h;
    partial += area > 0 && !lastWhole;
    for (int y = 0; y < drawn->h; ++y)
      stale += std::memcmp(static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch,
                           static_cast<Uint8*>(screen_->pixels) + y * screen_->pitch, static_cast<std::size_t>(drawn->w) * 4) != 0;
    SDL_FreeSurface(drawn);
  }
  long stale = 0;    // rows of the window left wrong, summed over the presents
  long partial = 0;  // presents that showed part of the window
  bool lastWhole = false;

 private:
  engine::SdlRenderer& renderer_;
  SDL_Surface* screen_ = nullptr;
};

// A drag, a counter, a popup that closes, then an expose: the window never shows a stale pixel,
// most presents show part of it, and the present after the expose shows all of it.
TEST_F(WindowLoopTest, PresentsOnlyWhatChangedAndNeverLeavesAStalePixel) {
  auto& popup = Sprite(Square("popup.svg"), {-2.0f, 2.0f});
  EveryFrame(0.0, 1.0, [this](int frame) { sprite->transform().localPosition.x = 0.02f * frame; });
  At(1.2, [this] { label->text = "Gold 2"; });
  At(1.5, [&popup] { popup.gameObject().SetActive(false); });
  At(2.0, [this] { Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); });
  ShownWindow window(*static_cast<engine::SdlRenderer*>(app->renderer()));
  long seen = 0;
  bool wholeAfterExpose = false;
  onEachSleep = [&] {
    if (app->renderer()->framesDrawn() == seen) return;
    seen = app->renderer()->framesDrawn();
    window.Presented();
    if (now > 2.0 && now < 2.0 + 2 * kFrame + 1e-6) wholeAfterExpose = window.lastWhole;
  };
  RunUntil(2.5);
  EXPECT_EQ(window.stale, 0);
  EXPECT_GT(window.partial, 30) << "the drag's frames show only where the square went";
  EXPECT_TRUE(wholeAfterExpose);
}

}  // namespace
