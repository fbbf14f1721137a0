/*
 * Plays one full round of target practice from the field and back, using only clicks and drags on
 * the screen. The score is read once the game has stopped, and later checks are measured against
 * it: the number of rewards, the TargetsSmashed statistic on both sides of the return, and the
 * claimable achievement. The round leaves the field scene and comes back to it, so the field's
 * widgets are looked up afresh after the return.
 */
#include <gtest/gtest.h>

#include <functional>

#include "economy/achievement_manager.h"
#include "economy/resource_manager.h"
#include "economy/screens/achievement_display.h"
#include "core/stat_tracking.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "field/screens/element_unlock_screen.h"
#include "minigame/minigame_planner.h"
#include "platform/preferences_store.h"
#include "scenes/field_hud_widgets.h"
#include "support/kept_data_dir.h"
#include "target_practice_fixture.h"

namespace {

using minigame_tests::TargetPracticeManager;
using minigame_tests::TargetPracticeWorld;

// Counts each frame as a sixtieth of a second and stops at the time limit. The condition is tested
// before each frame, so one that already holds costs no frame, and it is asked again at the end,
// so a change made by the last frame still counts. It must therefore be cheap and free of side
// effects.
bool StepUntil(testing_support::TestWorld& world, const std::function<bool()>& done, double seconds) {
  for (double t = 0.0; t < seconds && !done(); t += 1.0 / 60.0) world.StepFrame();
  return done();
}

// A returning player whose cooldown has run out opens target practice from the field, plays
// the round with nothing but drags on the screen, collects and comes back to the field.
TEST(TargetPracticeScenario, ARoundFromTheFieldPlayedByDragsOnly) {
  testing_support::KeptDataDir dir("minigame-scenario");
  testing_support::TestWorld world(11, dir.path());
  ASSERT_TRUE(minigame_tests::StartOnTheField(world, 100000.0f, brimvale::ElementType::Fire));

  auto* widgets = brimvale::FieldHudWidgets::Find();
  ASSERT_TRUE(widgets && widgets->minigameButton);
  ASSERT_TRUE(widgets->minigameButton->IsInteractable());
  // Taken before the round, because the final check is on the gain and not on the total.
  const double gems = brimvale::ResourceManager::Instance()->GetAmount(brimvale::Resource::Gems);
  world.Click(*widgets->minigameButton);
  ASSERT_TRUE(StepUntil(world, [] { return TargetPracticeManager::Instance() != nullptr; }, 5.0));
  world.Step(TargetPracticeWorld::kControlsWait);

  auto& manager = TargetPracticeWorld::Manager();
  int throws = 0;
  // The cap counts real throws. A pass that finds no standing board within reach throws nothing,
  // but the step at the end still moves time on.
  while (manager.GameActive() && throws < 200) {
    for (std::size_t i = 0; i < manager.targets.size(); ++i) {
      const auto& target = *manager.targets[i];
      if (!target.Standing()) continue;
      // Without a release point this board can't be hit from here, so the next one is tried.
      const auto release = TargetPracticeWorld::ReleasePointFor(TargetPracticeWorld::BullseyeOf(target));
      if (!release) continue;
      const glm::vec2 press = testing_support::InputDriver::ScreenPointOf(manager.shooter->SpawnPoint());
      world.Drag(press, *release, 8);
      ++throws;
      break;
    }
    world.Step(0.4);
  }
  ASSERT_FALSE(manager.GameActive());
  const int points = manager.TotalPoints();
  EXPECT_GE(points, 10) << throws << " throws";
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("TargetsSmashed"), points);

  auto& screen = TargetPracticeWorld::EndScreen();
  ASSERT_TRUE(StepUntil(world, [&] { return screen.continueButton->IsInteractable(); }, 10.0));
  // Integer division gives one reward for each full five points, up to five: 10 points pay 2, 14
  // still pay 2, and 25 or more pay 5.
  EXPECT_EQ(screen.RewardsPaid(), std::min<int>(5, points / 5));
  world.Click(*screen.continueButton);
  ASSERT_TRUE(StepUntil(world, [] { return brimvale::FieldHudWidgets::Find() != nullptr; }, 5.0));
  world.Step(1.0);

  // The second reward is a gem, paid twice over; the round's statistic came home too.
  EXPECT_DOUBLE_EQ(brimvale::ResourceManager::Instance()->GetAmount(brimvale::Resource::Gems), gems + 2.0);
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("TargetsSmashed"), points);
  // Ten boards make the first step of "Smash {0} targets" claimable on the field.
  bool claimable = false;
  for (auto& achievement : brimvale::AchievementManager::Instance()->achievements)
    if (achievement.StatToUse == "TargetsSmashed")
      claimable = achievement.Display && achievement.Display->claimButton->interactable;
  EXPECT_TRUE(claimable);
  // The pointer from before the round belonged to the earlier field scene, so it must not be used
  // again.
  widgets = brimvale::FieldHudWidgets::Find();
  EXPECT_FALSE(widgets->minigameButton->IsInteractable());
  auto* planner = brimvale::ObjectFinder::FindObjectOfType<brimvale::MinigamePlanner>();
  ASSERT_NE(planner, nullptr);
  // Wait time is time already waited, not time left. The test began with 100000, so a value under
  // 5 shows that the cooldown started over.
  EXPECT_LT(planner->GetWaitTime(), 5.0f);
}

}  // namespace
