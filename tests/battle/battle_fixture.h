/*
 * Builds a battle that a test can drive in simulated time. The constructor loads the game data,
 * Start fills the shared battle info and spawns both sides and the manager, and the test then
 * steps world and reads the results. InTutorialStep swaps a global hook, so it can be called
 * before or after Start. The raw pointers are null until Start has run, and Mine, Theirs and
 * ContinueShown need them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "core/data/progression_manager_data.h"
#include "core/data/special_attack_data.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"
#include "economy/economy_scene.h"
#include "core/tutorial_link.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace battle_testing {

using brimvale::BasicCreatureInfo;
using brimvale::BattleCreatureBehaviour;
using brimvale::BattleManager;
using brimvale::BattleOutcome;
using brimvale::ElementType;
using economy_tests::Spawn;

// Each asset pointer is dereferenced at once, so the three text assets must be found. The
// progression data comes first because the dragons are added to it.
inline void LoadGameData() {
  auto& progression = brimvale::ProgressionData::LoadAsset(*engine::Resources::LoadTextAsset("CreatureProgression"));
  progression.InitialiseDragons(vorn::serialization::Serializer::Deserialize<brimvale::ProgressionManagerData>(
      *engine::Resources::LoadTextAsset("DragonData"), "DragonData"));
  brimvale::DragonHelper::InitialiseSpecialAttackInfo(
      vorn::serialization::Serializer::Deserialize<brimvale::SpecialAttackData>(
          *engine::Resources::LoadTextAsset("SpecialAttackData"), "SpecialAttackData"));
}

// A battle of the test's own: a manager, the player's side and the computer's side with one
// creature each, set up from the shared battle info when the manager starts.
class BattleFixture : public ::testing::Test {
 protected:
  // The opening sequence: 3 s, 1.5 s, then four countdown seconds.
  static constexpr double kOpening = 8.5;

  BattleFixture() { LoadGameData(); }
  // The hook is global and would otherwise carry this test's step into the next one.
  ~BattleFixture() override { brimvale::TutorialLink::isCurrentStep = nullptr; }

  template <class Battler>
  Battler& MakeSide(const std::string& name, bool usesTrinkets) {
    auto& creature = Spawn<BattleCreatureBehaviour>(name + "Creature", [&](BattleCreatureBehaviour& c) {
      c.usesTrinkets = usesTrinkets;
    });
    return Spawn<Battler>(name, [&](Battler& b) {
      b.creature = &creature;
      b.hpLabel = &Spawn<engine::ui::Text>(name + "Hp");
      b.nameLabel = &Spawn<engine::ui::Text>(name + "Name");
    });
  }

  // Starts a battle between the player's creature and the tamer's line-up.
  void Start(BasicCreatureInfo playerCreature, std::vector<BasicCreatureInfo> lineUp, float clock = 120.0f) {
    brimvale::BattleInfo::Shared().playerCreature = playerCreature;
    brimvale::BattleInfo::Shared().opponentInfo = {"Test Tamer", std::move(lineUp), {}};
    // Both sides must exist before they can point at each other, and the manager takes pointers to
    // both, so it comes last.
    player = &MakeSide<brimvale::PlayerBattlerBehaviour>("Player", true);
    ai = &MakeSide<brimvale::AIBattlerBehaviour>("Computer", false);
    player->opponent = ai;
    ai->opponent = player;
    manager = &Spawn<BattleManager>("BattleManager", [&](BattleManager& m) {
      m.timer = clock;
      m.player = player;
      m.ai = ai;
      m.continueScreen = engine::CreateGameObject("ContinueScreen");
    });
    // endings keeps counting across repeated calls of Start, while lastOutcome holds just the
    // latest result.
    ended = manager->OnBattleEnded.Connect([this](BattleOutcome outcome) { ++endings, lastOutcome = outcome; });
    world.StepFrame();
  }
  void InTutorialStep(std::string step) {
    // The step is captured by value because the hook outlives this call.
    brimvale::TutorialLink::isCurrentStep = [step](const std::string& id) { return id == step; };
  }

  BattleCreatureBehaviour& Mine() { return *player->creature; }
  BattleCreatureBehaviour& Theirs() { return *ai->creature; }
  bool ContinueShown() const { return manager->continueScreen->activeSelf(); }

  // Declared first, so it is destroyed after the subscription below.
  testing_support::TestWorld world{5};
  brimvale::PlayerBattlerBehaviour* player = nullptr;
  brimvale::AIBattlerBehaviour* ai = nullptr;
  BattleManager* manager = nullptr;
  engine::Subscription ended;
  int endings = 0;
  // Empty until a battle ends, so comparing it with an outcome also fails when none has.
  std::optional<BattleOutcome> lastOutcome;
};

}  // namespace battle_testing
