// The real field scene, headless, as the program loads it: a full field of 20 creatures
// earning gold, the automerge and income boosts running, the spawner refilling what the merges
// free, every bar, window and manager of the screen in place. Reports simulated frames per
// wall-clock second. Target: at least 20,000.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/object_finder.h"
#include "core/progression/progression_data.h"
#include "core/timer.h"
#include "field/bonus_manager.h"
#include "core/stat_tracking.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/run_on_load.h"
#include "engine/standard_modules.h"
#include "field/creature_behaviour.h"
#include "field/creature_spawner.h"
#include "field/screens/introduction_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "field/tutorial_manager.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"
#include "scenes/scene_registry.h"
#include "headless_field_scene.h"

namespace {

using namespace brimvale;

struct FieldScene : HeadlessFieldScene {
  FieldScene() : HeadlessFieldScene("brimvale-field-scene-bench") {
    Step(10.0);  // past the splash

    // A player past the introduction and the tutorial, with a full field.
    if (auto* intro = ObjectFinder::FindObjectOfType<IntroductionBehaviour>()) intro->SetComplete(true);
    UpgradeManager::Instance()->UnlockElement(ElementType::Fire, false);
    if (auto* tutorial = TutorialManager::instance())
      for (int step = 0; step < static_cast<int>(tutorial->tutorialSteps.size()); ++step)
        tutorial->SetTutorialStepCompleted(step);
    if (auto* tutorial = TutorialManager::instance()) tutorial->SetCurrentTutorialStep("");
    auto* nodes = NodeManager::Instance();
    const auto* progression = ProgressionData::Instance();
    for (int id = 0; id < 20; ++id)
      if (!nodes->GetNode(id)->GetCurrentCreature())
        nodes->SpawnCreature(progression->GetIDFromLevel(id % 6, ElementType::Fire), id, ElementType::Fire);
    if (auto* spawner = ObjectFinder::FindObjectOfType<CreatureSpawner>()) {
      spawner->SetRateMultiplier(20.0f);
      spawner->StartTimer();
    }
    auto* bonuses = BonusManager::Instance();
    bonuses->ActivateExtraBoost(OptionalBonusType::Automerge);
    bonuses->ActivateExtraBoost(OptionalBonusType::GenerationMultiplier);
    for (int i = 0; i < 120; ++i) engine->Step(1.0 / 60.0);
  }
};

// A boost that ran out is switched on again, as a player would.
void KeepBoostsRunning(BonusManager& bonuses) {
  if (bonuses.activeBoostCount >= 2) return;
  for (OptionalBonusType type : EnumValues<OptionalBonusType>()) {
    auto timer = bonuses.BoostTimerLookup.find(type);
    if (timer != bonuses.BoostTimerLookup.end() && timer->second && !timer->second->running)
      bonuses.ActivateExtraBoost(type);
  }
}

void BM_FieldSceneFrame(benchmark::State& state) {
  FieldScene scene;
  BonusManager& bonuses = *BonusManager::Instance();
  for (auto _ : state) {
    scene.engine->Step(1.0 / 60.0);
    KeepBoostsRunning(bonuses);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["creatures"] = static_cast<double>(NodeManager::Instance()->Creatures().size());
  state.counters["merges"] = StatTracking::Instance()->GetStat("MergesDone");
  state.counters["boosts_running"] = BonusManager::Instance()->activeBoostCount;
}
BENCHMARK(BM_FieldSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
