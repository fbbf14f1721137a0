/*
 * Follows time away from a saved stamp to the gold it earns. A clock moved by hand replaces the
 * shared one, IdleTimeManager turns a stamp into seconds, holds them in its static TimeSinceAway
 * and delivers them to the listeners of the loaded scene. Tests on the field fixture skip that
 * path and hand seconds straight to ReturnToGameHandler or the spawner, then check stored time,
 * popup, payment and creature counts. The clock is shared state, so both fixtures install theirs
 * before a test body runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/idle_time_listener.h"
#include "economy/idle_time_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "field/creature_spawner.h"
#include "field_fixture.h"
#include "platform/tamper_resistant_clock.h"
#include "ui/windows/ui_popup.h"

namespace {

using brimvale::IdleTimeManager;
using brimvale::ReturnToGameHandler;
using field_testing::FieldFixture;

// Keeps each delivery as its own entry, so the size of heard shows how often time arrived as well
// as how much.
class CountingListener : public engine::Component, public brimvale::IIdleTimeListener {
 public:
  std::vector<double> heard;
  void OnRecoverFromIdle(double seconds) override { heard.push_back(seconds); }
};

// A clock whose time the test moves.
struct ManualClock {
  double now = 1'700'000'000.0;
  // Both time sources read the same field, so wall time and the second source advance together: at
  // the start they give 1,700,000,000 and 100,000,000. The lambdas hold this object's address, so
  // it must stay in place while the shared clock is read.
  void Install() {
    platform::TamperResistantClock::SetShared(std::make_unique<platform::TamperResistantClock>(
        platform::TamperResistantClock::Sources{[this] { return now; }, [this] { return now - 1'600'000'000.0; },
                                                [] { return std::string("boot"); }},
        nullptr));
  }
};

class IdleTest : public FieldFixture {
 protected:
  IdleTest() {
    clock.Install();
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    handler = &ReturnToGameHandler::Build(canvas);
    handler->idleTimeCap = 7200;
  }
  bool PopupShown() const { return handler->returnToGameScreen->gameObject().activeSelf(); }
  // Time away counts only once an element is owned, so tests that expect stored time call this
  // first.
  void Unlock() { upgrades->UnlockElement(brimvale::ElementType::Fire, true); }

  ManualClock clock;
  engine::GameObject* canvas = nullptr;
  ReturnToGameHandler* handler = nullptr;
};

TEST_F(IdleTest, ShortAbsencesOnlyAddUpAndALongOnePaysForAllOfThem) {
  Unlock();
  resources->CurrentIncomePerSecond = 100;
  for (int i = 0; i < 3; ++i) handler->ProcessTimeAway(100);
  EXPECT_DOUBLE_EQ(handler->StoredTime(), 300);
  EXPECT_FALSE(PopupShown());  // each absence is measured on its own
  // The popup depends on the length of this one absence: 100 s did not open it although 300 s were
  // stored, 200 s does. The stored sum then includes the earlier absences, 300 + 200 = 500.
  handler->ProcessTimeAway(200);
  EXPECT_DOUBLE_EQ(handler->StoredTime(), 500);
  EXPECT_TRUE(PopupShown());
  EXPECT_DOUBLE_EQ(handler->claimAmount, 100.0 * 500 / 20);
}

TEST_F(IdleTest, TheCapLimitsOneLongAbsence) {
  Unlock();
  struct Case {
    const char* name;
    double stored;
    double away;
    double expected;
  };
  // With the cap at 7200, 36000 s away are cut to 7200, while 3600 s pass whole and add to the
  // stored 100 to give 3700.
  const Case cases[] = {
      {"ten hours", 0, 36000, 7200},
      {"an hour after 100 stored seconds", 100, 3600, 3700},
      {"exactly the cap", 0, 7200, 7200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handler->SetStoredTime(c.stored);
    handler->ProcessTimeAway(c.away);
    EXPECT_DOUBLE_EQ(handler->StoredTime(), c.expected);
  }
}

TEST_F(IdleTest, ThePopupOffersATenthOfTheOutputAndPaysItOnClaim) {
  Unlock();
  resources->CurrentIncomePerSecond = 100;
  handler->ProcessTimeAway(1000);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(handler->claimButtonLabel->text, "Claim <sprite=0>10k");
  EXPECT_EQ(handler->awayLabel->text, "Your dragons kept busy for 16m 40s.");
  // The gold is compared as a difference, so the test does not depend on the starting balance.
  // 1000 s at 100 a second make 100000, of which 10000 are paid.
  const double before = resources->GetAmount(brimvale::Resource::Gold);
  world.Click(*handler->claimButton);
  EXPECT_DOUBLE_EQ(resources->GetAmount(brimvale::Resource::Gold) - before, 10000);
  EXPECT_DOUBLE_EQ(handler->StoredTime(), 0);
  EXPECT_FALSE(PopupShown());
}

TEST_F(IdleTest, ANewGameWithoutAnElementStoresNothingAndShowsNothing) {
  // Income and a long absence are both present, which leaves the missing element as the reason
  // that nothing is stored.
  resources->CurrentIncomePerSecond = 100;
  handler->ProcessTimeAway(5000);
  EXPECT_DOUBLE_EQ(handler->StoredTime(), 0);
  EXPECT_FALSE(PopupShown());
}

// Scenes of the test's own: no field needed.
class IdleDispatchTest : public ::testing::Test {
 protected:
  IdleDispatchTest() { clock.Install(); }
  testing_support::TestWorld world;
  ManualClock clock;
};

TEST_F(IdleDispatchTest, TimeAwayReachesTheSceneListenersATenthOfASecondLater) {
  IdleTimeManager::Initialize();
  engine::Ref<CountingListener> listener;
  world.RegisterScene(1, "Field", [&](engine::Scene&) {
    listener = &engine::CreateGameObject("Listener")->AddComponent<CountingListener>();
  });
  world.LoadScene(1);
  ASSERT_EQ(IdleTimeManager::IdleTimeListeners.size(), 1u);

  // The stamp is taken before the clock moves, so the difference measured on return is exactly
  // 4000 s.
  const auto stamp = platform::TamperResistantClock::ToLocal(clock.now);
  clock.now += 4000;  // the game was closed for 4000 s
  IdleTimeManager::OnRecoverFromIdle(stamp);
  EXPECT_DOUBLE_EQ(IdleTimeManager::TimeSinceAway, 4000);
  // After 0.05 s the delivery is still pending; the next 0.1 s carries it past the tenth of a
  // second. TimeSinceAway then drops to zero, so the same absence is not delivered twice.
  world.StepFrame(0.05);
  EXPECT_TRUE(listener->heard.empty());
  world.Step(0.1);
  EXPECT_EQ(listener->heard, (std::vector<double>{4000}));
  EXPECT_DOUBLE_EQ(IdleTimeManager::TimeSinceAway, 0);
  EXPECT_TRUE(world.LogContains("Processing idle time"));

  IdleTimeManager::OnRecoverFromIdle(platform::TamperResistantClock::ToLocal(clock.now + 600));  // a stamp ahead
  world.Step(0.2);
  EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(IdleDispatchTest, TimeAwayWaitsForASceneWithListeners) {
  IdleTimeManager::Initialize();
  world.RegisterScene(1, "Empty", [](engine::Scene&) {});
  engine::Ref<CountingListener> listener;
  world.RegisterScene(2, "Field", [&](engine::Scene&) {
    listener = &engine::CreateGameObject("Listener")->AddComponent<CountingListener>();
  });
  world.LoadScene(1);
  // Setting the field directly leaves the clock out of this test. With no listener in scene 1 the
  // 500 s are kept, and loading scene 2 delivers them without another call to TryProcessIdleTime.
  IdleTimeManager::TimeSinceAway = 500;
  IdleTimeManager::TryProcessIdleTime();
  world.Step(0.3);
  EXPECT_DOUBLE_EQ(IdleTimeManager::TimeSinceAway, 500);
  world.LoadScene(2);
  world.Step(0.3);
  EXPECT_EQ(listener->heard, (std::vector<double>{500}));
  EXPECT_DOUBLE_EQ(IdleTimeManager::TimeSinceAway, 0);
}

TEST_F(IdleTest, TheSpawnerMakesUpForTimeAwayOnceTheMergingDemoIsDone) {
  Unlock();
  auto& spawner = AddSpawner();
  world.StepFrame();
  ASSERT_TRUE(spawner.running);
  struct Case {
    double away;
    int expected;
  };
  // The counts fit one creature for each full ten seconds: 9 s give none and 59 s give 5. An hour
  // would give 360 by that measure but stops at 20.
  const Case cases[] = {{9, 0}, {59, 5}, {3600, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    // Clearing the field keeps the creatures of one case out of the count of the next.
    nodes->Reset();
    world.StepFrame();
    spawner.OnRecoverFromIdle(c.away);
    world.StepFrame();
    EXPECT_EQ(static_cast<int>(nodes->Creatures().size()), c.expected);
  }
}

TEST(IdleLegacyDates, RoundTripAndFallBackOnBrokenText) {
  const platform::LocalDateTime moment{2024, 3, 1, 9, 5, 0};
  const platform::LocalDateTime fallback{2000, 1, 1, 0, 0, 0};
  EXPECT_EQ(IdleTimeManager::GetLegacyDateString(moment), "2024:3:1:9:5:0");
  EXPECT_EQ(IdleTimeManager::ConvertFromLegacyDateString("2024:3:1:9:5:0", fallback), moment);
  // The parser wants exactly six numeric fields: five, seven, a letter or a blank field between
  // colons each return the fallback unchanged, not a partly read date.
  for (const char* broken : {"", "2024:3:1:9:5", "2024:3:1:9:5:0:7", "2024:3:x:9:5:0", "2024::1:9:5:0"})
    EXPECT_EQ(IdleTimeManager::ConvertFromLegacyDateString(broken, fallback), fallback) << broken;
}

}  // namespace
