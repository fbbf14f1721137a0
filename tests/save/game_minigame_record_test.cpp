/*
 * Checks how the minigame cooldown is stored, merged and carried over a restart. The first tests
 * drive the save handler through a probe in a test world with a fixed clock, so the stored text
 * can be compared whole. The later ones run the game: the planner counts waited seconds up towards
 * its cooldown, a save writes them, and the next run on the same directory must go on from there.
 * What the player sees of it is whether the play button can be pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/object_finder.h"
#include "core/serialization/serializer.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game_economy_records_support.h"
#include "game_record_probe.h"
#include "game_record_text.h"
#include "minigame/minigame_planner.h"
#include "save/game/save_handler_minigame.h"
#include "save/save_clock.h"
#include "save/save_manager.h"
#include "scenes/field_hud_widgets.h"
#include "support/test_world.h"

namespace {

using brimvale::MinigamePlanner;
using brimvale::save::SaveDataMinigame;
using save_tests::BuiltAt;
using save_tests::GameRun;
using vorn::serialization::Serializer;
using MinigameProbe = save_tests::HandlerProbe<brimvale::save::SaveHandlerMinigame>;

SaveDataMinigame Waited(float seconds) {
  SaveDataMinigame data;
  data._time = seconds;
  return data;
}

class MinigameRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vorn::save::SaveClock::SetSource([] { return save_tests::kRecordBuiltAt; });
  }
  // Declared before the probe, so the world is built first and torn down last.
  testing_support::TestWorld world;
  MinigameProbe probe;
};

TEST_F(MinigameRecordTest, TheRecordIsOneFloatUnderItsKeyAndANewPlayerHasNone) {
  EXPECT_EQ(probe.DataKey(), "MinigameSaveData");
  // The envelope text is an object left open, so the test adds a comma, the one member and the
  // closing brace.
  EXPECT_EQ(Serializer::Serialize(Waited(42.5f)), save_tests::kFreshEnvelope + ",\"_time\":42.5}");
  EXPECT_EQ(save_tests::TextOfEmptyObjectRead<SaveDataMinigame>(), Serializer::Serialize(SaveDataMinigame{}));
  EXPECT_FALSE(probe.DefaultData().has_value());
}

TEST_F(MinigameRecordTest, ItCanBeReadOnlyWhereTheFieldHasItsPlanner) {
  world.RegisterScene(0, "Empty", [](engine::Scene&) { engine::CreateGameObject("Nothing"); });
  world.LoadScene(0);
  probe.AttachToActiveScene();
  EXPECT_FALSE(probe.CanCurrentlyReadGameState());
}

TEST_F(MinigameRecordTest, TheMostRecentlyBuiltCopyWinsAndTheEarliestOnATie) {
  const platform::LocalDateTime early{2024, 5, 1, 10, 0, 0};
  const platform::LocalDateTime late{2024, 5, 1, 10, 0, 1};
  struct Case {
    const char* name;
    platform::LocalDateTime local, remote, base;
    float merged;
  };
  // The values 10, 20 and 30 only tell which copy came back. One second decides: with local and
  // remote both at 10:00:01 and the base at 10:00:00, the tie goes to local, the first argument,
  // and gives 10.
  const Case cases[] = {
      {"local built last", late, early, early, 10.0f},
      {"remote built last", early, late, early, 20.0f},
      {"base built last", early, early, late, 30.0f},
      {"local and remote at the same second", late, late, early, 10.0f},
  };
  for (const auto& c : cases) {
    const auto merged =
        probe.Merge(BuiltAt(Waited(10.0f), c.local), BuiltAt(Waited(20.0f), c.remote), BuiltAt(Waited(30.0f), c.base));
    EXPECT_EQ(merged._time, c.merged) << c.name;
  }
}

// ---- the planner on the field, across restarts ----

MinigamePlanner& Planner() { return *brimvale::ObjectFinder::FindObjectOfType<MinigamePlanner>(); }
// A missing HUD or a missing button also counts as not pressable.
bool PlayPressable() {
  const auto* widgets = brimvale::FieldHudWidgets::Find();
  return widgets && widgets->minigameButton && widgets->minigameButton->IsInteractable();
}

TEST(MinigameCooldownAcrossARestart, TheNextStartGoesOnFromWhereTheCooldownWas) {
  save_tests::KeptDataDir dir("minigame-cooldown");
  save_tests::DeviceClock clock;
  float cooldown = 0.0f;
  float waited = 0.0f;
  {
    GameRun first(clock, dir.path());
    const auto& handlers = vorn::save::SaveManager::SaveHandlerTypeNames();
    EXPECT_NE(std::find(handlers.begin(), handlers.end(), "SaveHandlerMinigame"), handlers.end());
    cooldown = Planner().cooldown;
    // The cooldown must outlast the 100 seconds stepped below, or the second run would have
    // nothing left to wait for.
    ASSERT_GT(cooldown, 120.0f);
    EXPECT_FALSE(PlayPressable());  // a new game starts cooling down
    first.world().Step(100.0);
    waited = Planner().GetWaitTime();
    ASSERT_GT(waited, 90.0f);  // game time: the start's splash holds the clock a moment
    vorn::save::SaveManager::ProcessSave(false);
  }
  {
    GameRun second(clock, dir.path());
    second.world().StepFrame();
    EXPECT_NEAR(Planner().GetWaitTime(), waited, 0.1f);
    EXPECT_FALSE(PlayPressable());
    // Steps over the remainder with 10 seconds to spare: a cooldown of 300 with 98 waited would
    // step 212.
    second.world().Step(cooldown - waited + 10.0f);
    EXPECT_TRUE(PlayPressable());
    vorn::save::SaveManager::ProcessSave(false);
  }
  GameRun third(clock, dir.path());
  third.world().StepFrame();
  EXPECT_TRUE(PlayPressable());  // a finished cooldown stays finished
}

TEST(MinigameCooldownAcrossARestart, AStoredTimeThatCannotBeATimeIsBroughtIntoTheCooldown) {
  struct Case {
    const char* name;
    float stored;
    float applied;  // < 0: the whole cooldown
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{"negative", -50.0f, 0.0f}, {"not a number", nan, 0.0f},
                        {"beyond the cooldown", 1e9f, -1.0f}, {"infinite", inf, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    save_tests::DeviceClock clock;
    GameRun run(clock);
    Planner().SetWaitTime(c.stored);
    // The cooldown's length is known only once the game runs, so the table marks it with -1 and it
    // is looked up here.
    const float expected = c.applied < 0.0f ? Planner().cooldown : c.applied;
    EXPECT_EQ(Planner().GetWaitTime(), expected);
    run.world().StepFrame();
    // A time cut down to the whole cooldown leaves nothing to wait for. One brought to 0 has the
    // full wait ahead, so the button stays locked.
    EXPECT_EQ(PlayPressable(), c.applied < 0.0f);
  }
}

}  // namespace
