/*
 * Checks the motion on the result screen: how banners enter and how won rewards fly to their
 * counters. The pose curve is tested as a plain function; the rest runs on a world whose time the
 * tests step by hand. The fixture's screen starts inactive, so a test can add components and set
 * their fields first, and SetActive(true) then starts everything together.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/screens/banner_entrance.h"
#include "battle/screens/reward_counters.h"
#include "core/object_finder.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/test_world.h"
#include "ui/windows/ui_look.h"

namespace {

using brimvale::BannerEntrance;
using brimvale::BattleRewardType;
using brimvale::RewardCounters;
using brimvale::UiLook;

TEST(BannerEntrancePose, EveryStyleStartsAwayAndEndsExactlyAtRest) {
  for (auto style : {BannerEntrance::Style::Burst, BannerEntrance::Style::Drop, BannerEntrance::Style::Swing}) {
    SCOPED_TRACE(static_cast<int>(style));
    const auto start = BannerEntrance::PoseAt(style, 0.0f);
    // One offset or a changed scale is enough, since the styles need not move in the same way.
    EXPECT_TRUE(start.dx != 0.0f || start.dy != 0.0f || start.scale != 1.0f) << "no entrance at all";
    const auto rest = BannerEntrance::PoseAt(style, 1.0f);
    EXPECT_FLOAT_EQ(rest.dx, 0.0f);
    EXPECT_FLOAT_EQ(rest.dy, 0.0f);
    EXPECT_FLOAT_EQ(rest.scale, 1.0f);
    // Halfway through, the banner must not have shrunk to nothing or be mirrored by a negative
    // scale.
    EXPECT_GT(BannerEntrance::PoseAt(style, 0.5f).scale, 0.0f);
  }
}

class ResultFeel : public ::testing::Test {
 protected:
  ResultFeel() {
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    screen = UiLook::MakeChild(canvas, "Screen", false);
    UiLook::AddStretched(screen);
  }
  testing_support::TestWorld world;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* screen = nullptr;
};

TEST_F(ResultFeel, ABannerComesInAfterTheRevealAndSettlesOnItsPlace) {
  engine::GameObject* banner = UiLook::MakeChild(screen, "Banner");
  UiLook::AddRect(banner, {800.0f, 200.0f}, {0.0f, 540.0f});
  auto& entrance = banner->AddComponent<BannerEntrance>();
  entrance.style = BannerEntrance::Style::Drop;
  entrance.delay = 1.0;
  screen->SetActive(true);
  // Half a second is still inside the one-second delay, so the banner must already hold its start
  // pose, above its place at y 540, and not show at rest first.
  world.Step(0.5);
  EXPECT_GT(banner->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, 540.0f) << "waits above";
  world.Step(2.0);
  // Compared exactly, not nearly: by 2.5 seconds the entrance must have put back the very position
  // and scale the banner was given, with no rounding left over.
  EXPECT_EQ(banner->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), glm::vec2(0.0f, 540.0f));
  EXPECT_EQ(banner->transform().localScale, glm::vec3(1.0f));
}

TEST_F(ResultFeel, RewardsLandOnTheirCountersWhichShowTheOldTotalsUntilThen) {
  engine::GameObject* bar = UiLook::MakeChild(screen, "Counters");
  UiLook::AddRect(bar, {1000.0f, 100.0f}, {0.0f, 820.0f});
  auto& counters = bar->AddComponent<RewardCounters>();
  for (int i = 0; i < 3; ++i) {
    // The slot index is the number of the BattleRewardType, which is how label() below finds a
    // counter. The icons stand at x -300, 0 and 300.
    counters.counters[static_cast<std::size_t>(i)].icon =
        &UiLook::AddImage(bar, "Icon" + std::to_string(i), "art/icons/gold.svg", {80.0f, 80.0f}, {-300.0f + 300.0f * i, 0.0f});
    counters.counters[static_cast<std::size_t>(i)].label = &UiLook::AddLabel(bar, "Label" + std::to_string(i), "", 40.0f, {200.0f, 60.0f});
  }
  engine::GameObject* layer = UiLook::MakeChild(screen, "Flights");
  UiLook::AddStretched(layer);
  // Icons in flight become children of this layer, which lets the end of the test count them.
  counters.flightLayer = layer;
  auto& line = UiLook::AddImage(screen, "LineIcon", "art/icons/gold.svg", {80.0f, 80.0f}, {-200.0f, -330.0f});
  auto label = [&](BattleRewardType type) { return counters.counters[static_cast<std::size_t>(type)].label->text; };

  // Show sets the total from before the battle; Fly then adds to it when the reward lands. Gold
  // goes from 300 by 4800 to 5100, potions from 0 by 1 to 1, and gems stay at 7.
  counters.Show(BattleRewardType::Gold, 300.0);
  counters.Show(BattleRewardType::Gem, 7.0);
  counters.Show(BattleRewardType::Potion, 0.0);
  counters.Fly(line, BattleRewardType::Gold, 4800.0, 0.5f);
  counters.Fly(line, BattleRewardType::Potion, 1.0f, 0.9f);
  screen->SetActive(true);
  // Gold was given the time 0.5, so at 0.6 its flight has begun but must not have ended, and the
  // label still reads the old total.
  world.Step(0.6);
  EXPECT_EQ(label(BattleRewardType::Gold), "300") << "nothing has landed yet";
  EXPECT_TRUE(counters.Flying());
  // The limit of 600 frames keeps a flight that never ends from hanging the test; the check on
  // Flying() below then fails instead.
  for (int frame = 0; frame < 600 && counters.Flying(); ++frame) world.StepFrame();
  world.Step(1.0);
  EXPECT_FALSE(counters.Flying());
  EXPECT_EQ(label(BattleRewardType::Gold), RewardCounters::Format(BattleRewardType::Gold, 5100.0));
  EXPECT_EQ(label(BattleRewardType::Potion), "1");
  EXPECT_EQ(label(BattleRewardType::Gem), "7") << "no gems were won";
  EXPECT_EQ(layer->childCount(), 0u) << "every flying icon is gone once it landed";
}

TEST_F(ResultFeel, WithNowhereToFlyTheCounterTakesTheRewardAtItsTime) {
  engine::GameObject* bar = UiLook::MakeChild(screen, "Counters");
  auto& counters = bar->AddComponent<RewardCounters>();
  // Only the label of Gold's slot is set. There is no icon to aim at and no flight layer, yet the
  // reward must not be lost: 10 and 90 still make 100.
  counters.counters[1].label = &UiLook::AddLabel(bar, "Gold", "", 40.0f, {200.0f, 60.0f});
  auto& line = UiLook::AddImage(screen, "LineIcon", "art/icons/gold.svg", {80.0f, 80.0f});
  counters.Show(BattleRewardType::Gold, 10.0);
  counters.Fly(line, BattleRewardType::Gold, 90.0, 0.2f);
  screen->SetActive(true);
  world.Step(2.0);
  EXPECT_EQ(counters.counters[1].label->text, RewardCounters::Format(BattleRewardType::Gold, 100.0));
}

}  // namespace
