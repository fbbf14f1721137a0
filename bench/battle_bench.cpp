// The battle scenes as the program loads them, headless. Targets: a battle frame (both
// creatures, a special attack's particles, ten damage numbers in flight) through the software
// renderer at 540 x 960 within 4 ms median; a whole battle simulated at top speed within
// 20 ms; the change from the field to the battle scene within 150 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "battle/damage_popoff.h"
#include "battle/tamer_lookup.h"
#include "core/object_pool.h"
#include "core/scene_loader.h"
#include "engine/game_object.h"
#include "engine/sdl_renderer.h"
#include "engine/transform.h"
#include "bench_shots.h"
#include "headless_field_scene.h"

namespace {

using namespace brimvale;

void PrepareBattle(int playerLevel, const char* tamer) {
  BattleInfo& info = BattleInfo::Shared();
  info.playerCreature = {playerLevel, ElementType::Fire};
  info.opponentInfo = *TamerLookup::Instance().FindTamerForID(tamer);
  info.currentGoldPerSec = 100.0;
}

// Loads a scene the way a scene change does and runs the frame that builds it.
void LoadBattle(HeadlessFieldScene& game) {
  vorn::SceneLoader::LoadScene(1);
  game.engine->Step(1.0 / 60.0);
}

void StepUntil(HeadlessFieldScene& game, double dt, const std::function<bool()>& done, int limit = 100000) {
  for (int i = 0; i < limit && !done(); ++i) game.engine->Step(dt);
}

void BM_BattleFrameRender(benchmark::State& state) {
  HeadlessFieldScene game("brimvale-battle-frame-bench");
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  game.Step(8.0);
  PrepareBattle(12, "Star9");
  LoadBattle(game);
  BattleManager* manager = BattleManager::Instance();
  StepUntil(game, 1.0 / 60.0, [&] { return manager->BattleActive(); });
  auto* player = dynamic_cast<PlayerBattlerBehaviour*>(manager->player.get());
  player->Creature()->specialAttackTimer = 0.0f;
  BattleCreatureBehaviour::SpecialAttackPlaying = false;
  player->FireSpecialAttack();
  game.Step(1.35);  // the effect is under way
  // Ten numbers in flight that do not land during the measurement.
  auto* pool = vorn::general::ObjectPool::Instance();
  engine::GameObject* canvas = player->Creature()->damageTextCanvas.get();
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* number = pool->GetFromPool(BattleCreatureBehaviour::kDamageTextPool);
    number->SetParent(canvas);
    number->SetActive(true);
    number->transform().localPosition = {-300.0f + 60.0f * i, -200.0f + 40.0f * i, 0.0f};
    auto* popoff = number->GetComponent<DamagePopoff>();
    popoff->gravity = 0.0f;
    popoff->speed = 1.0f;
    popoff->UpdateDisplay(123.0f * (i + 1), 1.0e6f, glm::vec4(1.0f), i % 2 ? "SUPER!" : "Good", {0.0f, 1.0f, 0.0f},
                          nullptr, i % 3 == 0 ? 4.0f : 1.0f);
  }
  engine::Time::SetTimeScale(0.05f);  // the special's particles stay in the air
  for (int i = 0; i < 5; ++i) {
    game.engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
  }
  const long before = renderer->rasterizations();
  for (auto _ : state) {
    game.engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
  }
  state.counters["rasterizations"] = static_cast<double>(renderer->rasterizations() - before);
  SaveBenchShots("BATTLE_BENCH_SHOT", *renderer);
  engine::Time::SetTimeScale(1.0f);
}
BENCHMARK(BM_BattleFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From the scene's first frame to the result, stepping a tenth of a second per frame (the
// speed the headless soak plays at).
void BM_WholeBattleHeadless(benchmark::State& state) {
  HeadlessFieldScene game("brimvale-battle-whole-bench");
  game.Step(8.0);
  long frames = 0;
  for (auto _ : state) {
    PrepareBattle(6, "Copper9");
    LoadBattle(game);
    BattleManager* manager = BattleManager::Instance();
    auto* player = dynamic_cast<PlayerBattlerBehaviour*>(manager->player.get());
    StepUntil(game, 0.1, [&] {
      ++frames;
      if (manager->continueScreen && manager->continueScreen->activeSelf()) manager->ContinueMatch();
      if (player->Creature()->SpecialAttackReady()) player->FireSpecialAttack();
      return manager->Outcome().has_value();
    });
    state.PauseTiming();
    vorn::SceneLoader::LoadScene(0);
    game.engine->Step(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeBattleHeadless)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

// The field's scene change to the first drawn frame of the battle scene.
void BM_EnterBattleFromField(benchmark::State& state) {
  HeadlessFieldScene game("brimvale-battle-enter-bench");
  auto renderer = engine::SdlRenderer::Offscreen(540, 960);
  game.Step(8.0);
  for (auto _ : state) {
    PrepareBattle(6, "Copper9");
    LoadBattle(game);
    game.engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
    state.PauseTiming();
    vorn::SceneLoader::LoadScene(0);
    game.engine->Step(1.0 / 60.0);
    game.engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterBattleFromField)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
