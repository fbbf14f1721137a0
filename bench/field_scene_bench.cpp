// The real field scene, headless, as the program loads it: a full field of 20 creatures
// earning gold, the automerge and income boosts running, the spawner refilling what the merges
// free, every bar, window and manager of the screen in place. Reports simulated frames per
// wall-clock second. Target: at least 20,000.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/object_finder.h"
#include "core/stat_tracking.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input/synthetic_mouse.h"
#include "engine/sdl_renderer.h"
#include "field/bonus_manager.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"
#include "populated_field_scene.h"

namespace {

using namespace brimvale;

struct FieldScene : PopulatedFieldScene {
  FieldScene() : PopulatedFieldScene("brimvale-field-scene-bench") {}
};

void BM_FieldSceneFrame(benchmark::State& state) {
  FieldScene scene;
  BonusManager& bonuses = *BonusManager::Instance();
  for (auto _ : state) {
    scene.engine->Step(1.0 / 60.0);
    PopulatedFieldScene::KeepBoostsRunning(bonuses);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["creatures"] = static_cast<double>(NodeManager::Instance()->Creatures().size());
  state.counters["merges"] = StatTracking::Instance()->GetStat("MergesDone");
  state.counters["boosts_running"] = BonusManager::Instance()->activeBoostCount;
}
BENCHMARK(BM_FieldSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// What a drawn frame of the top-level field costs besides its pixels, while a dragon is carried
// round the field: the engine's step and the listing of what to draw (art and labels found,
// sorted and placed). Every frame is drawn as in the window, in the window's pixel format, but
// only the CPU time up to the drawing counts. Target: well under 1 ms.
void BM_FieldDragFrameBesideDrawing(benchmark::State& state) {
  PopulatedFieldScene scene("brimvale-field-drag-bench", PopulatedFieldScene::Levels::Top);
  auto renderer = engine::SdlRenderer::Offscreen(540, 960, SDL_PIXELFORMAT_RGB888);
  BonusManager& bonuses = *BonusManager::Instance();
  auto& input = scene.modules->input;
  const glm::vec2 held =
      engine::Camera::main()->WorldToScreenPoint(NodeManager::Instance()->GetNode(0)->transform().position());
  input.Inject(engine::MakeMouseEvent(SDL_MOUSEBUTTONDOWN, held));
  long step = 0;
  // The held dragon goes round a square of the field, a tenth of a side a frame.
  const auto beforeDrawing = [&] {
    const float along = static_cast<float>(step % 40) / 10.0f;
    const glm::vec2 corner[] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    const int side = static_cast<int>(along);
    const glm::vec2 at = held + corner[side] + (corner[(side + 1) % 4] - corner[side]) * (along - side);
    ++step;
    input.Inject(engine::MakeMouseEvent(SDL_MOUSEMOTION, at));
    scene.engine->Step(1.0 / 60.0);
    PopulatedFieldScene::KeepBoostsRunning(bonuses);
    renderer->BuildFrame();
  };
  for (int i = 0; i < 60; ++i) beforeDrawing(), renderer->DrawBuiltFrame();
  const auto creatures = ObjectFinder::FindAllObjectsOfType<CreatureBehaviour>();
  if (std::none_of(creatures.begin(), creatures.end(), [](const auto* c) { return c->Dragged(); })) {
    state.SkipWithError("no dragon was picked up");
    return;
  }
  // The thread's own CPU time: what the frame costs, not what other processes on the machine take.
  const auto cpuSeconds = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  for (auto _ : state) {
    const double start = cpuSeconds();
    beforeDrawing();
    state.SetIterationTime(cpuSeconds() - start);
    renderer->DrawBuiltFrame();
  }
}
BENCHMARK(BM_FieldDragFrameBesideDrawing)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(3.0);

}  // namespace
