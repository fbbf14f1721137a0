// Headless merge field under load: a full grid of 20 creatures earning gold, the automatic
// merger running, the spawner boosted to refill what the merges free. Reports simulated
// frames per wall-clock second. Target: at least 20,000.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <memory>

#include "core/data/progression_manager_data.h"
#include "core/object_pool.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/standard_modules.h"
#include "field/automerger.h"
#include "field/creature_model_templates.h"
#include "field/creature_spawner.h"
#include "field/field_effects.h"
#include "field/node_battle_zone.h"
#include "field/node_grid_settings.h"
#include "field/node_manager.h"

namespace {

using namespace brimvale;

// Creates the object inactive, adds the component, lets configure fill it in, and only then
// switches the object on, so that whatever runs on activation already sees the configured values.
// The returned reference belongs to the object, not to the caller.
template <class T, class Configure>
T& Make(const char* name, Configure configure) {
  engine::GameObject* object = engine::CreateGameObject(name, nullptr, false);
  T& component = object->AddComponent<T>();
  configure(component);
  object->SetActive(true);
  return component;
}

// Builds the managers a merge field needs by hand, without loading a scene. The member order
// matters: modules takes a reference to engine, so engine must be constructed first and is
// destroyed last.
struct BusyField {
  engine::Engine engine{7};
  engine::StandardModules modules{engine, true};
  std::shared_ptr<UpgradeManagerData> upgradeData = std::make_shared<UpgradeManagerData>();
  Automerger* automerger = nullptr;
  CreatureSpawner* spawner = nullptr;

  BusyField() {
    spdlog::set_level(spdlog::level::warn);
    engine::Screen::SetSize(540, 960);
    // The progression must be filled with the dragon data before the spawning below, which asks it
    // for the creature ID that belongs to a level.
    auto& progression = ProgressionData::LoadAsset(*engine::Resources::LoadTextAsset("CreatureProgression"));
    progression.InitialiseDragons(vorn::serialization::Serializer::Deserialize<ProgressionManagerData>(
        *engine::Resources::LoadTextAsset("DragonData"), "DragonData"));
    CreatureModelTemplates::RegisterAll();
    // One set of settings feeds the node grid, the battle zone and the spawner's base delay, so
    // the three agree with each other.
    const NodeGridSettings settings = NodeGridSettings::Load();

    engine::GameObject* camera = engine::CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0.0f, 0.0f, 10.0f};
    camera->AddComponent<engine::Camera>();
    Make<vorn::general::ObjectPool>("ObjectPool", [](auto& p) { p.objectsToPool = FieldEffects::PoolEntries(); });
    Make<ResourceManager>("Resources", [](auto&) {});
    Make<StatTracking>("Stats", [](auto& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
    Make<TrinketManager>("Trinkets", [](auto&) {});
    upgradeData->Upgrades.resize(3);
    // Handing over the data inside the configure step means the manager has its three upgrades
    // before its object becomes active.
    Make<UpgradeManager>("Upgrades", [this](auto& u) { u.Initialise(upgradeData); });
    auto& nodes = Make<NodeManager>("NodeManager", [&](NodeManager& n) { n.ApplySettings(settings); });
    NodeBattleZone::Build(nullptr, settings.battleZone);
    spawner = &Make<CreatureSpawner>("Spawner", [&](CreatureSpawner& s) { s.baseSpawnDelay = settings.baseSpawnDelay; });
    automerger = &Make<Automerger>("Automerger", [](auto&) {});
    // Gives the new objects one frame before the code below starts calling them.
    engine.Step(1.0 / 60.0);

    UpgradeManager::Instance()->UnlockElement(ElementType::Fire, false);
    // id is both the node to fill and the source of the level. The 20 creatures get levels 0 to 5:
    // levels 0 and 1 four times each, levels 2 to 5 three times each, so every level has at least
    // one pair to merge from the start.
    for (int id = 0; id < 20; ++id)
      nodes.SpawnCreature(progression.GetIDFromLevel(id % 6, ElementType::Fire), id, ElementType::Fire);
    spawner->SetRateMultiplier(20.0f);  // the spawn-rate boost
    automerger->StartAutoMerge();
    // Two simulated seconds of warm-up, so that timing begins with merging and refilling already
    // under way.
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
  }
};

void BM_BusyFieldFrame(benchmark::State& state) {
  BusyField field;
  for (auto _ : state) field.engine.Step(1.0 / 60.0);
  // An iteration is one frame, and kIsRate divides the count by the measured time: 60,000
  // iterations in 3 s read as 20,000.
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["creatures"] = static_cast<double>(NodeManager::Instance()->Creatures().size());
  // A total for the field's whole life, which takes in the warm-up frames too, so it is not a
  // figure per iteration.
  state.counters["merges"] = StatTracking::Instance()->GetStat("MergesDone");
}
BENCHMARK(BM_BusyFieldFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
