// The real field scene, headless, as the program loads it: a full field of 20 creatures
// earning gold, the automerge and income boosts running, the spawner refilling what the merges
// free, every bar, window and manager of the screen in place. Reports simulated frames per
// wall-clock second. Target: at least 20,000.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "field/bonus_manager.h"
#include "core/stat_tracking.h"
#include "engine/engine.h"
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

}  // namespace
