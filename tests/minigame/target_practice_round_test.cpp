/*
 * Plays the target-practice scene through drags and stepped game time, from the first hit to the
 * payout on the end screen. The accessors of TargetPracticeWorld reach the manager of the running
 * scene, so a range has to exist before they are used and as long as their results are. The payout
 * tests skip the throwing and add points directly, and the last test opens the scene on a broken
 * settings file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/timer.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "minigame/minigame_info.h"
#include "target_practice_fixture.h"

namespace {

using brimvale::BattleReward;
using brimvale::BattleRewardType;
using brimvale::Resource;
using brimvale::ResourceManager;
using minigame_tests::LaunchTrajectory;
using minigame_tests::MinigameTarget;
using minigame_tests::ProjectileShooter;
using minigame_tests::TargetPracticeManager;
using minigame_tests::TargetPracticeWorld;

// Fireballs out of the pool right now.
int FireballsInFlight() {
  int n = 0;
  // Fireballs are told by their pool name among the root objects; the inactive ones are waiting in
  // the pool.
  for (const auto& object : engine::SceneManager::GetActiveScene()->rootObjects())
    if (object->name() == ProjectileShooter::kProjectilePoolId && object->activeInHierarchy()) ++n;
  return n;
}


class TargetPracticeRound : public ::testing::Test {
 protected:
  // Without this wait the first drag would come before the controls are up.
  TargetPracticeRound() { range.WaitForControls(); }

  static TargetPracticeManager& Manager() { return TargetPracticeWorld::Manager(); }
  static MinigameTarget& First() { return TargetPracticeWorld::Target(0); }
  std::string Clock() const { return Manager().timer->remainingTimeText->text; }

  TargetPracticeWorld range;
};

TEST_F(TargetPracticeRound, MissingTheFirstTargetNeverStartsTheGame) {
  ASSERT_TRUE(First().Standing());
  // Each throw also lets 1.6 seconds of flight pass, so the clock at 0:30 below shows that time
  // alone does not start the round.
  for (int i = 0; i < 3; ++i) range.ThrowShort();

  EXPECT_EQ(Manager().TotalPoints(), 0);
  EXPECT_FALSE(Manager().GameStarted());
  EXPECT_TRUE(Manager().GameActive());
  EXPECT_EQ(Clock(), "0:30");
  // Only the starting target stands while the game waits.
  for (std::size_t i = 1; i < Manager().targets.size(); ++i)
    EXPECT_FALSE(TargetPracticeWorld::Target(i).Standing()) << i;
}

TEST_F(TargetPracticeRound, HittingTheFirstTargetStartsTheClockAndBringsUpTheOthers) {
  range.ThrowAt(First());

  EXPECT_EQ(Manager().TotalPoints(), 1);
  EXPECT_TRUE(Manager().GameStarted());
  EXPECT_EQ(Manager().targetsDestroyedLabel->text, "1");
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("TargetsSmashed"), 1.0);
  // The other targets need a moment to rise, and the clock has to move off its starting text.
  range.world().Step(2.5);
  for (std::size_t i = 1; i < Manager().targets.size(); ++i)
    EXPECT_TRUE(TargetPracticeWorld::Target(i).Standing()) << i;
  EXPECT_NE(Clock(), "0:30");
}

TEST_F(TargetPracticeRound, AFireballThroughAHitTargetScoresOnlyOnceUntilItStandsAgain) {
  // Only the starting target on the range, and it stays down once hit.
  for (std::size_t i = 1; i < Manager().targets.size(); ++i)
    TargetPracticeWorld::Target(i).gameObject().SetActive(false);
  // Far longer than the two flights of 1.6 seconds, so the target cannot stand up again before the
  // second throw.
  First().respawnDelay = 30.0f;
  // ThrowAt quietly does nothing when no throw reaches the target. Asking for the release point
  // here turns that into a failure, and lets both throws be exactly the same.
  const auto release = TargetPracticeWorld::ReleasePointFor(TargetPracticeWorld::BullseyeOf(First()));
  ASSERT_TRUE(release);
  range.ThrowTo(*release);
  ASSERT_EQ(Manager().TotalPoints(), 1);
  EXPECT_FALSE(First().Standing());

  range.ThrowTo(*release);  // the same throw through where it stood
  EXPECT_EQ(Manager().TotalPoints(), 1);
  EXPECT_EQ(brimvale::StatTracking::Instance()->GetStat("TargetsSmashed"), 1.0);
}

TEST_F(TargetPracticeRound, ADragEndingTooSoonAfterAThrowOnlyHidesThePreview) {
  ProjectileShooter& shooter = TargetPracticeWorld::Shooter();
  int shots = 0;
  auto counting = shooter.onShot.Connect([&](glm::vec3) { ++shots; });
  const glm::vec2 spawn = testing_support::InputDriver::ScreenPointOf(shooter.SpawnPoint());
  const glm::vec2 up = spawn + glm::vec2(0.0f, -300.0f);

  range.world().Drag(spawn, up, 8);
  ASSERT_EQ(shots, 1);
  const double firstShot = shooter.lastShotTime;
  ASSERT_FALSE(shooter.ShotReady());

  // Drag would press and release in one call. Driving the input by hand leaves room to look at the
  // preview while the finger is still down.
  auto& input = range.world().input();
  input.Press(spawn);
  for (int i = 1; i <= 4; ++i) input.MoveTo(spawn + (up - spawn) * (i / 4.0f));
  EXPECT_TRUE(shooter.PreviewShown());
  input.Release(up);
  // Guards the test's own premise: if the release came after the delay had passed, a second shot
  // would be right.
  EXPECT_LT(engine::Time::time() - firstShot, shooter.shotDelay);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(shooter.lastShotTime, firstShot);  // the wait is not restarted either
  EXPECT_EQ(FireballsInFlight(), 1);
  EXPECT_FALSE(shooter.PreviewShown());

  // The wait still counts from the first shot, so one more full delay is enough for the next drag
  // to fire.
  range.world().Step(shooter.shotDelay);
  range.world().Drag(spawn, up, 8);
  EXPECT_EQ(shots, 2);
}

TEST_F(TargetPracticeRound, ThePreviewIsThePathTheFireballFlies) {
  ProjectileShooter& shooter = TargetPracticeWorld::Shooter();
  const glm::vec2 spawn = testing_support::InputDriver::ScreenPointOf(shooter.SpawnPoint());
  const glm::vec2 aim = spawn + glm::vec2(120.0f, -260.0f);
  auto& input = range.world().input();
  input.Press(spawn);
  for (int i = 1; i <= 4; ++i) input.MoveTo(spawn + (aim - spawn) * (i / 4.0f));
  // Copied while the drag is still held, so the comparison uses the curve the player saw before
  // letting go.
  const std::vector<glm::vec3> preview = shooter.PreviewPoints();
  ASSERT_EQ(preview.size(), static_cast<std::size_t>(shooter.linePointCount));
  input.Release(aim);

  // The fireball, a few frames later, lies on the preview's curve.
  engine::GameObject* fireball = nullptr;
  for (const auto& object : engine::SceneManager::GetActiveScene()->rootObjects())
    if (object->name() == ProjectileShooter::kProjectilePoolId && object->activeInHierarchy()) fireball = object.get();
  ASSERT_NE(fireball, nullptr);
  range.world().StepFrames(18);
  // 18 stepped frames and the frame of the release make 19.
  const double flown = 19.0 / 60.0;  // it has flown in the frame of the release too
  const glm::vec2 at(fireball->transform().position());
  // With points 0.1 seconds apart, 19/60 s is about 3.17 steps: i is 3 and f about 0.17, so the
  // expected place lies a little past the fourth point.
  const std::size_t i = static_cast<std::size_t>(flown / LaunchTrajectory::kPreviewStep);
  // The interpolation below reads point i + 1 as well.
  ASSERT_LT(i + 1, preview.size());
  const float f = static_cast<float>(flown / LaunchTrajectory::kPreviewStep - static_cast<double>(i));
  const glm::vec2 expected = glm::vec2(preview[i]) + (glm::vec2(preview[i + 1]) - glm::vec2(preview[i])) * f;
  EXPECT_NEAR(at.x, expected.x, 0.02f);
  // Height gets the wider margin because gravity acts on it: the straight line between two preview
  // points runs slightly below the curve, and the physics moves in whole frames.
  EXPECT_NEAR(at.y, expected.y, 0.05f);
}

TEST_F(TargetPracticeRound, WhenTheClockRunsOutTheTargetsGoAndTheEndScreenComes) {
  range.ThrowAt(First());
  ASSERT_TRUE(Manager().GameStarted());
  // gameTime is counted from after the throw's flight, during which the clock was already running,
  // so it has surely run out.
  range.world().Step(Manager().gameTime + 0.5);

  EXPECT_FALSE(Manager().GameActive());
  EXPECT_EQ(Clock(), "0:00");
  for (std::size_t i = 0; i < Manager().targets.size(); ++i)
    EXPECT_FALSE(TargetPracticeWorld::Target(i).Standing()) << i;
  EXPECT_TRUE(TargetPracticeWorld::EndScreen().gameObject().activeInHierarchy());
  EXPECT_FALSE(Manager().safeArea->activeSelf());
}

// A round that scored `points`, with the given rewards on its end screen, counted out.
struct Payout {
  // range is a member, so the scene is loaded before this body runs and the end screen can be
  // found. The rewards, the interval and the income are all put in place before EndGame.
  Payout(int points, std::vector<BattleReward> rewards, float interval, double goldPerSec) {
    auto& screen = TargetPracticeWorld::EndScreen();
    screen.potentialRewards = std::move(rewards);
    screen.rewardInterval = interval;
    brimvale::MinigameInfo::Shared().currentGoldPerSec = goldPerSec;
    for (int i = 0; i < points; ++i) TargetPracticeWorld::Manager().AddPoint();
    const auto* resources = ResourceManager::Instance();
    // Amounts are noted just before the round ends, so the differences below hold the payout and
    // not what the player already owned.
    const double gold = resources->GetAmount(Resource::Gold);
    const double gems = resources->GetAmount(Resource::Gems);
    TargetPracticeWorld::Manager().EndGame();
    // Leaves time for the reveal, for the score to count up and for a margin. Reading the totals
    // sooner could miss the last reward.
    range.world().Step(1.5 + screen.tallyFillTime + 0.6);
    goldGained = resources->GetAmount(Resource::Gold) - gold;
    gemsGained = resources->GetAmount(Resource::Gems) - gems;
  }

  TargetPracticeWorld range;
  double goldGained = 0.0;
  double gemsGained = 0.0;
};

TEST(EndScreenPayout, EachFullStepOfPointsPaysTheNextReward) {
  struct Case {
    int points;
    int paid;
  };
  // A reward needs a full step of 5 points: 14 points pay two and 15 pay three. 40 points hold
  // eight steps but still pay three, as no more rewards are offered.
  const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {12, 2}, {14, 2}, {15, 3}, {40, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // Gems of 1, 10 and 100 tell which of them were paid; every amount is doubled.
    Payout round(c.points, {{BattleRewardType::Gem, 1}, {BattleRewardType::Gem, 10}, {BattleRewardType::Gem, 100}},
                 5.0f, 0.0);
    // round keeps its range alive, so the end screen can still be examined here.
    auto& screen = TargetPracticeWorld::EndScreen();
    EXPECT_EQ(screen.RewardsPaid(), c.paid);
    // Indexed by the number paid, each sum doubled: 2, then 2 + 20, then 2 + 20 + 200. Paying the
    // wrong reward, or one twice, gives a different total.
    const double expected[] = {0.0, 2.0, 22.0, 222.0};
    EXPECT_DOUBLE_EQ(round.gemsGained, expected[c.paid]);
    EXPECT_EQ(screen.rewardParent->childCount(), static_cast<std::size_t>(c.paid));
    EXPECT_EQ(screen.totalTally->text, std::to_string(c.points));
    EXPECT_TRUE(screen.continueButton->interactable);
  }
}

TEST(EndScreenPayout, GoldIsPaidInSecondsOfTheIncomeTakenWhenTheRoundStarted) {
  // 60 seconds of 10 gold a second, doubled.
  Payout round(5, {{BattleRewardType::Gold, 60}}, 5.0f, 10.0);
  // Rewards() holds the amounts already scaled, so the gold gained has to match it without another
  // doubling.
  EXPECT_DOUBLE_EQ(TargetPracticeWorld::EndScreen().Rewards().at(0).amount, 1200.0);
  EXPECT_DOUBLE_EQ(round.goldGained, 1200.0);
}

TEST(EndScreenPayout, NothingIsPaidBeforeTheScreenHasBeenRevealed) {
  TargetPracticeWorld range;
  for (int i = 0; i < 20; ++i) TargetPracticeWorld::Manager().AddPoint();
  TargetPracticeWorld::Manager().EndGame();
  // Still within the reveal. The continue button must stay off too, or the player could leave
  // before being paid.
  range.world().Step(0.9);
  EXPECT_EQ(TargetPracticeWorld::EndScreen().RewardsPaid(), 0);
  EXPECT_FALSE(TargetPracticeWorld::EndScreen().continueButton->interactable);
}

// The shipped data and configuration copied aside, so a test can break one file.
class CopiedAssets {
 public:
  // The shipped root is read before SetAssetsRoot points the engine at the copy.
  CopiedAssets() : shipped_(engine::Resources::AssetsRoot()) {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() / ("brimvale-minigame-assets-" + std::to_string(::getpid()));
    // A recursive copy without an overwrite option fails on files that already exist, so remains
    // are cleared first.
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const char* folder : {"data", "config"})
      fs::copy(shipped_ / folder, root_ / folder, fs::copy_options::recursive);
    engine::Resources::SetAssetsRoot(root_);
  }
  ~CopiedAssets() {
    engine::Resources::SetAssetsRoot({});
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void WriteConfig(const std::string& name, const std::string& text) const {
    // Replaces the copied file. The temporary stream closes at the end of the statement, so the
    // text is written out before a world loads it.
    std::ofstream(root_ / "config" / (name + ".json")) << text;
  }

 private:
  std::filesystem::path shipped_;
  std::filesystem::path root_;
};

TEST(TargetPracticeSettings, ABrokenSettingsFileIsLoggedAndTheRangeStillOpensWithOneBoard) {
  // Declared before world, so it is destroyed after it and the copied files last as long as the
  // game that reads them.
  CopiedAssets assets;
  // Broken twice over: the object is never closed, and gameTime is text.
  assets.WriteConfig("minigame", R"({"gameTime": "long")");
  testing_support::TestWorld world;
  world.BootGame();
  world.Step(TargetPracticeWorld::kFieldTime);
  world.LoadScene(TargetPracticeWorld::kScene);
  world.Step(TargetPracticeWorld::kControlsWait);

  // The log has to tell both what the game falls back to and which file caused it.
  EXPECT_TRUE(world.LogContains("target practice uses one board and its built-in values"));
  EXPECT_TRUE(world.LogContains("minigame.json"));
  auto* manager = TargetPracticeManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->targets.size(), 1u);
  EXPECT_TRUE(manager->targets[0]->Standing());
}

}  // namespace
