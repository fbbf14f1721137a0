/*
 * Checks that a health bar's drawn fill follows its source smoothly, with a trail that lags behind
 * on a loss. The fixture wires three images to a HpBarDrain; FollowTo changes the source fill and
 * steps frames until the drawn fill equals it. HpBarApproach tests the step function alone, over
 * short and long time steps.
 */
#include <gtest/gtest.h>

#include "battle/screens/hp_bar_drain.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace {

using brimvale::HpBarDrain;
using engine::ui::Image;

class HpBarDrainTest : public ::testing::Test {
 protected:
  HpBarDrainTest() {
    // Created inactive so that the three images are set before the drain becomes active.
    engine::GameObject* object = engine::CreateGameObject("Bar", nullptr, false);
    source = &object->AddComponent<Image>();
    shown = &engine::CreateGameObject("Shown", object)->AddComponent<Image>();
    trail = &engine::CreateGameObject("Trail", object)->AddComponent<Image>();
    drain = &object->AddComponent<HpBarDrain>();
    drain->source = source;
    drain->shown = shown;
    drain->trail = trail;
    object->SetActive(true);
    world.StepFrame();
  }

  // Steps until the drawn fill stops moving (or two seconds pass), checking every frame that
  // it moves only towards the target and never past it, with the trail never below it.
  void FollowTo(float target) {
    source->SetFillAmount(target);
    const float start = shown->fillAmount();
    // Multiplying by the direction lets one comparison serve both ways: on the way from 1 to 0.4,
    // a move from 1 to 0.9 gives -0.1 times -1, which is positive.
    const float direction = target < start ? -1.0f : 1.0f;
    float last = start;
    world.StepFrame();
    // Needs a target that one frame cannot reach; calling FollowTo with the current fill would
    // fail here.
    EXPECT_NE(shown->fillAmount(), target) << "the bar moved in one jump";
    for (int frame = 0; frame < 120 && shown->fillAmount() != target; ++frame) {
      const float now = shown->fillAmount();
      EXPECT_GE((now - last) * direction, 0.0f) << "turned back at frame " << frame;
      EXPECT_GE((target - now) * direction, 0.0f) << "passed the target at frame " << frame;
      EXPECT_GE(trail->fillAmount(), now) << "the trail fell below the bar at frame " << frame;
      last = now;
      world.StepFrame();
    }
    EXPECT_EQ(shown->fillAmount(), target) << "the bar did not land on its target";
  }

  testing_support::TestWorld world;
  Image* source = nullptr;
  Image* shown = nullptr;
  Image* trail = nullptr;
  HpBarDrain* drain = nullptr;
};

TEST_F(HpBarDrainTest, DrainsToAHitThenFillsToAHealWithoutOvershooting) {
  ASSERT_EQ(shown->fillAmount(), 1.0f);
  FollowTo(0.4f);
  EXPECT_GT(trail->fillAmount(), 0.4f) << "the trail lingers where the HP was";
  world.Step(2.0);
  EXPECT_EQ(trail->fillAmount(), 0.4f) << "and then catches up";
  FollowTo(0.0f);
  EXPECT_EQ(shown->color, drain->criticalColour);
  FollowTo(1.0f);
  EXPECT_EQ(trail->fillAmount(), 1.0f) << "healing fills the trail with the bar";
  EXPECT_EQ(shown->color, drain->fullColour);
}

TEST(HpBarApproach, LandsOnTheTargetFromEitherSideAndNeverPassesIt) {
  struct Case {
    float from, to, dt;
  };
  // The last case starts on its target, so the loop never runs. The 3 s step is far longer than a
  // frame and would show an overshoot.
  const Case cases[] = {{1.0f, 0.4f, 1.0f / 60.0f}, {0.4f, 1.0f, 1.0f / 60.0f}, {0.5f, 0.49f, 0.5f},
                        {0.0f, 1.0f, 3.0f}, {0.3f, 0.3f, 1.0f / 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " in steps of " << c.dt);
    float at = c.from;
    int steps = 0;
    for (; at != c.to && steps < 1000; ++steps) {
      const float next = HpBarDrain::Approach(at, c.to, c.dt, 0.35f, 7.0f);
      EXPECT_LE(std::abs(c.to - next), std::abs(c.to - at));
      // The product turns negative past the target: going from 1 to 0.4, a step to 0.3 gives 0.1
      // times -0.6.
      EXPECT_GE((c.to - next) * (c.to - c.from), 0.0f) << "passed the target";
      at = next;
    }
    EXPECT_EQ(at, c.to);
  }
}

}  // namespace
