/*
 * Drives an Animator through its parameter calls and watches what happens to the transform of its
 * object. Triggers start short motions and bools hold longer ones, both played as the world steps,
 * so a test sets a parameter, steps some time and compares the pose with the rest pose. The call
 * log and the stored parameters are checked without stepping.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace {

using engine::Animator;
using testing_support::TestWorld;
using Kind = Animator::Call::Kind;

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    model = engine::CreateGameObject("Model");
    model->transform().localPosition = rest;
    anim = &model->AddComponent<Animator>();
    // The component has to be started before a test sets parameters and expects motion.
    world.StepFrame();  // started
  }
  // Compares exactly, with no tolerance: a motion must put the rest pose back bit for bit, or
  // small errors would add up over many motions.
  bool AtRest() const {
    const auto& t = model->transform();
    return t.localPosition == rest && t.localRotation == glm::quat(1, 0, 0, 0) && t.localScale == glm::vec3(1.0f);
  }
  TestWorld world;
  // The position AtRest expects. A test that moves the model itself must change this too.
  glm::vec3 rest{1.0f, 2.0f, 0.0f};
  engine::GameObject* model = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, RecordsEveryCallAndKeepsParameters) {
  anim->SetTrigger("Attack");
  anim->SetBool("Dead", true);
  anim->SetInteger("IdleIndex", 2);
  anim->ResetTrigger("Attack");
  const std::deque<Animator::Call> expected{
      {Kind::SetTrigger, "Attack", 1},
      {Kind::SetBool, "Dead", 1},
      {Kind::SetInteger, "IdleIndex", 2},
      {Kind::ResetTrigger, "Attack", 0},
  };
  EXPECT_EQ(anim->calls(), expected);
  EXPECT_TRUE(anim->GetBool("Dead"));
  EXPECT_FALSE(anim->GetBool("Unknown"));
  EXPECT_EQ(anim->GetInteger("IdleIndex"), 2);
  EXPECT_EQ(anim->GetInteger("Unknown"), 0);
  EXPECT_FALSE(anim->IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, HistoryForgetsTheOldestBeyondItsLimit) {
  anim->callHistoryLimit = 3;
  // Values 0 to 4 go in and the limit keeps 2, 3 and 4, so the front is 2.
  for (int i = 0; i < 5; ++i) anim->SetInteger("Step", i);
  ASSERT_EQ(anim->calls().size(), 3u);
  EXPECT_EQ(anim->calls().front().value, 2);
}

TEST_F(AnimatorTest, TriggeredMotionsMoveAwayAndReturnExactlyToRest) {
  for (const char* trigger : {"Attack", "PlayRandom", "Move", "SpecialAttack"}) {
    anim->SetTrigger(trigger);
    // Short enough to catch each motion under way; the full second below is enough for it to end.
    world.Step(0.1);
    EXPECT_FALSE(AtRest()) << trigger;
    EXPECT_FALSE(anim->IsTriggerSet(trigger)) << trigger << " is consumed";
    world.Step(1.0);
    EXPECT_TRUE(AtRest()) << trigger;
    EXPECT_FALSE(anim->animating());
  }
}

TEST_F(AnimatorTest, UnknownTriggerStaysSetAndMovesNothing) {
  anim->SetTrigger("Reveal");
  world.Step(0.2);
  EXPECT_TRUE(AtRest());
  // A trigger with no motion of its own is not consumed, so game code can still see it set.
  EXPECT_TRUE(anim->IsTriggerSet("Reveal"));
}

TEST_F(AnimatorTest, SlumpHoldsWhileDeadAndRecoversWhenCleared) {
  anim->SetBool("Dead", true);
  world.Step(2.0);
  const glm::quat slumped = model->transform().localRotation;
  EXPECT_GT(glm::degrees(glm::angle(slumped)), 70.0f);
  world.Step(1.0);
  // Exact equality shows that the pose stands still; a motion that started over would give another
  // angle.
  EXPECT_EQ(model->transform().localRotation, slumped) << "held, not replayed";
  anim->SetBool("Dead", false);
  world.Step(1.0);
  EXPECT_TRUE(AtRest());
}

TEST_F(AnimatorTest, IdleBobFinishesItsCycleAfterTheBoolClears) {
  anim->SetBool("Idle", true);
  world.Step(0.75);
  EXPECT_GT(model->transform().localPosition.y, rest.y + 0.05f);
  world.Step(2.0);
  EXPECT_TRUE(anim->animating());
  anim->SetBool("Idle", false);
  // Clearing the bool does not cut the bob short: the cycle under way plays to its end, which has
  // to fit in these 1.6 s.
  world.Step(1.6);
  EXPECT_TRUE(AtRest());
}

TEST_F(AnimatorTest, SpeedAndTimeScaleStretchTheMotion) {
  anim->speed = 0.5f;  // the attack's 0.35 s become 0.7 s
  anim->SetTrigger("Attack");
  // At half speed 0.5 s advances the motion by 0.25 s of its 0.35 s; the next 0.3 s bring it to
  // 0.4 s, past the end.
  world.Step(0.5);
  EXPECT_TRUE(anim->animating());
  world.Step(0.3);
  EXPECT_TRUE(AtRest());

  // With game time stopped the trigger may be set, but the pose must not change however long the
  // world steps.
  world.engine().clock().timeScale = 0.0f;
  anim->SetTrigger("Attack");
  world.Step(0.05);
  const glm::vec3 frozen = model->transform().localPosition;
  world.Step(1.0);
  EXPECT_EQ(model->transform().localPosition, frozen);
  world.engine().clock().timeScale = 1.0f;
}

TEST_F(AnimatorTest, LeavesTheTransformAloneBetweenMotionsAndTakesTheNewRest) {
  anim->SetTrigger("Move");
  world.Step(1.0);
  rest = {5.0f, 5.0f, 0.0f};
  model->transform().localPosition = rest;  // moved by game code
  world.Step(0.5);
  EXPECT_TRUE(AtRest());
  // The attack must come back to the moved position, so the rest pose is taken anew when a motion
  // begins rather than once at start.
  anim->SetTrigger("Attack");
  world.Step(1.0);
  EXPECT_TRUE(AtRest());
}

TEST_F(AnimatorTest, DisablingMidMotionRestoresRest) {
  anim->SetTrigger("Attack");
  world.Step(0.1);
  // No step follows, so the pose must be restored within this call.
  model->SetActive(false);
  EXPECT_TRUE(AtRest());
}

}  // namespace
