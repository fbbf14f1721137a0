#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input/synthetic_mouse.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "bench_shots.h"
#include "field/creature_behaviour.h"
#include "populated_field_scene.h"

namespace {

using namespace engine::ui;

// A field-sized screen: 20 creatures, 30 labels, two particle bursts and an open popup, drawn
// with the software renderer at 540 x 960.
class BusyScreen {
 public:
  BusyScreen() : engine_(7), renderer_(engine::SdlRenderer::Offscreen(540, 960)) {
    auto* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    const char* palettes[] = {"Grass", "Water", "Fire", "Wind"};
    for (int i = 0; i < 20; ++i) {
      auto* o = engine::CreateGameObject("creature");
      o->transform().localPosition = {-2.0f + (i % 4) * 1.3f, 3.0f - (i / 4) * 1.3f, 0.0f};
      auto& s = o->AddComponent<engine::SpriteRenderer>();
      s.sprite = "art/creatures/kind_" + std::to_string(i % 5) + ".svg";
      s.stylesheet = engine::Resources::ReadFile(engine::Resources::AssetsRoot() / "art/creatures" /
                                                 (std::string("palette_") + palettes[i % 4] + ".css"))
                         .value_or("");
      s.size = glm::vec2(1.1f);
    }
    for (int b = 0; b < 2; ++b) {
      auto* o = engine::CreateGameObject("burst", nullptr, false);  // it bursts once enabled
      o->transform().localPosition = {-1.0f + 2.0f * b, 0.0f, 0.0f};
      auto& burst = o->AddComponent<engine::ParticleSystem>();
      burst.bursts = {{0.0f, 40}};
      burst.startLifetime = glm::vec2(5.0f);
      burst.startSpeed = {0.2f, 0.8f};
      burst.startSize = glm::vec2(0.15f);
      burst.startColor = {1.0f, 0.8f, 0.3f, 0.8f};
      o->SetActive(true);
    }
    auto* canvasObject = engine::CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 30; ++i) {
      Text& label = Rect(canvasObject, {300, 60}, {-300.0f + (i % 3) * 300.0f, 900.0f - (i / 3) * 70.0f})
                        .AddComponent<Text>();
      label.text = i % 2 ? "<sprite=0> " + std::to_string(1000 + i * 37) : "Level " + std::to_string(i);
      label.fontSize = 40;
      labels_.push_back(&label);
    }
    auto& popup = Rect(canvasObject, {860, 700}, {0, -300});
    popup.AddComponent<CanvasGroup>().alpha = 0.95f;
    popup.AddComponent<Image>().color = {0.97f, 0.95f, 0.88f, 1.0f};
    auto& title = Rect(&popup, {800, 100}, {0, 280}).AddComponent<Text>();
    title.text = "Sell creature?";
    title.fontSize = 60;
    title.bold = true;
    auto& body = Rect(&popup, {760, 300}, {0, 40}).AddComponent<Text>();
    body.text = "Selling this <color=#F0643A>Fire</color> dragon gives you <sprite=0> 250 and frees its node.";
    body.fontSize = 46;
    auto& button = Rect(&popup, {320, 120}, {0, -250});
    button.AddComponent<Image>().sprite = "art/icons/gold.svg";
    button.AddComponent<Button>();
    for (int i = 0; i < 10; ++i) Step();  // layouts settle, the bursts spread
  }
  void Step() {
    engine_.Step(1.0 / 60.0);
    renderer_->RenderFrame();
  }
  void Render() { renderer_->RenderFrame(); }
  long rasterizations() const { return renderer_->rasterizations(); }
  Text& counter() { return *labels_[1]; }

 private:
  static engine::GameObject& Rect(engine::GameObject* parent, glm::vec2 size, glm::vec2 at) {
    auto* o = engine::CreateGameObject("ui", parent);
    auto& rt = o->AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return *o;
  }

  engine::Engine engine_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::vector<Text*> labels_;
};

// Frames of the unchanging screen, counting what they rasterise (the target is nothing).
void MeasureSteadyFrames(benchmark::State& state, void (BusyScreen::*frame)()) {
  BusyScreen screen;
  const long before = screen.rasterizations();
  for (auto _ : state) (screen.*frame)();
  state.counters["rasterizations"] = static_cast<double>(screen.rasterizations() - before);
}

void BM_RenderBusyFrame(benchmark::State& state) { MeasureSteadyFrames(state, &BusyScreen::Render); }
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame: updates, layout and drawing.
void BM_StepAndRenderBusyFrame(benchmark::State& state) { MeasureSteadyFrames(state, &BusyScreen::Step); }
BENCHMARK(BM_StepAndRenderBusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A gold counter that changes every frame: one label rasterised per frame.
void BM_RenderFrameWithTickingCounter(benchmark::State& state) {
  BusyScreen screen;
  long gold = 1000;
  const long before = screen.rasterizations();
  for (auto _ : state) {
    screen.counter().text = "<sprite=0> " + std::to_string(++gold);
    screen.Render();
  }
  state.counters["rasterizations/frame"] =
      benchmark::Counter(static_cast<double>(screen.rasterizations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderFrameWithTickingCounter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The window's own frame: the real field scene of a long-played game, busy (merges, hatching,
// particles, glows, counters running), stepped and drawn with the software renderer into a
// surface of the format an X11 window at 24 bits has, so that its figure is what the window
// pays per drawn frame (bench/window_idle.sh measures the window itself).
void BM_StepAndRenderFieldFrameInWindowFormat(benchmark::State& state) {
  PopulatedFieldScene scene("brimvale-render-bench", PopulatedFieldScene::Levels::Top);
  auto renderer = engine::SdlRenderer::Offscreen(540, 960, SDL_PIXELFORMAT_RGB888);
  auto& bonuses = *brimvale::BonusManager::Instance();
  for (int i = 0; i < 60; ++i) renderer->RenderFrame();  // art of the sizes in view is made
  const long before = renderer->rasterizations();
  for (auto _ : state) {
    scene.engine->Step(1.0 / 60.0);
    PopulatedFieldScene::KeepBoostsRunning(bonuses);
    renderer->RenderFrame();
  }
  state.counters["rasterizations/frame"] =
      benchmark::Counter(static_cast<double>(renderer->rasterizations() - before), benchmark::Counter::kAvgIterations);
  SaveBenchShots("RENDER_BENCH_SHOT", *renderer);
}
BENCHMARK(BM_StepAndRenderFieldFrameInWindowFormat)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same field with a drag in progress: the top-left dragon picked up through the input path
// and carried round the field's middle a little each frame, never let go, as bench/window_idle.sh's
// drag case does in the window. Paced, a frame starts every 1/60 s as the window's loop steps,
// sleeping in between (the CPU column is then what the window's CPU per drawn frame is: its
// caches and core have cooled in each sleep); otherwise frames run back to back.
void BM_StepAndRenderFieldDragInWindowFormat(benchmark::State& state, bool paced) {
  // The window's drag case holds a full field between boosts: no merges free nodes for eggs.
  // RENDER_BENCH_FIELD=DIR starts from that field itself (bench/window_idle.sh's FIELD=DIR).
  const char* savedField = std::getenv("RENDER_BENCH_FIELD");
  PopulatedFieldScene scene("brimvale-render-bench-drag", PopulatedFieldScene::Levels::Top,
                            PopulatedFieldScene::Boosts::None, savedField ? savedField : "");
  auto renderer = engine::SdlRenderer::Offscreen(540, 960, SDL_PIXELFORMAT_RGB888);
  auto& input = scene.modules->input;
  // A top-level dragon (node 0's), whose many twins light up while it is held, carried round
  // the window points of bench/window_idle.sh's drag.
  scene.PressOnTopLeft();
  const glm::vec2 route[] = {{215, 360}, {315, 470}, {415, 360}, {315, 255}, {220, 470}};
  long step = 0;
  // One frame: the held dragon moves a tenth of the way to the route's next point.
  const auto frame = [&] {
    const glm::vec2 from = route[(step / 10) % 5], to = route[(step / 10 + 1) % 5];
    input.Inject(engine::MakeMouseEvent(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(step % 10) / 10.0f)));
    ++step;
    scene.engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
  };
  for (int i = 0; i < 60; ++i) frame();  // art of the sizes in view is made
  if (!PopulatedFieldScene::SomethingHeld()) {
    state.SkipWithError("no dragon was picked up");
    return;
  }
  const long before = renderer->rasterizations();
  // The window's --frame-stats split, to set beside its lines.
  renderer->measureCosts = true;
  const engine::FrameCosts start = renderer->costs();
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    frame();
    if (paced) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  const engine::FrameCosts& spent = renderer->costs();
  state.counters["build ms"] = benchmark::Counter(1000.0 * (spent.build - start.build), benchmark::Counter::kAvgIterations);
  state.counters["draw ms"] = benchmark::Counter(1000.0 * (spent.draw - start.draw), benchmark::Counter::kAvgIterations);
  state.counters["commands"] =
      benchmark::Counter(static_cast<double>(spent.commands - start.commands), benchmark::Counter::kAvgIterations);
  state.counters["screens covered"] = benchmark::Counter(
      static_cast<double>(spent.coveredPixels - start.coveredPixels) / (540.0 * 960.0), benchmark::Counter::kAvgIterations);
  state.counters["rasterizations/frame"] =
      benchmark::Counter(static_cast<double>(renderer->rasterizations() - before), benchmark::Counter::kAvgIterations);
  state.counters["share drawn again"] = benchmark::Counter(
      static_cast<double>(spent.drawnPixels - start.drawnPixels) /
      static_cast<double>(std::max(1LL, spent.targetPixels - start.targetPixels)));
  SaveBenchShots("RENDER_BENCH_SHOT", *renderer);
}
BENCHMARK_CAPTURE(BM_StepAndRenderFieldDragInWindowFormat, back_to_back, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_StepAndRenderFieldDragInWindowFormat, paced, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(6.0)
    ->UseRealTime();

}  // namespace
