/*
 * Checks keyframe curves by value: a table samples differently shaped curves at chosen times, and
 * a second test covers key order and duration. Between neighbouring keys a curve is a cubic
 * Hermite segment, outside them it holds the end values, and with no keys it gives 0.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_curve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsClampedAtBothEnds) {
  const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  // Flat tangents at both ends give 3s^2 - 2s^3, so the quarter point is 0.1875 - 0.03125 =
  // 0.15625.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // Leaves the first key rising at slope 1, arrives flat: h10(s) = s^3 - 2s^2 + s.
  const AnimationCurve launch{{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  // The stepped out tangent holds the first value for the whole segment: 0.99 still reads 2, while
  // 1.0 is the next key and reads 5.
  const AnimationCurve step{{0.0f, 2.0f, 0.0f, AnimationCurve::kStep}, {1.0f, 5.0f, 0.0f, 0.0f}};
  const AnimationCurve spawn{{0.0f, 0.0f}, {0.2f, 1.2f}, {0.3f, 1.0f}};
  struct Case {
    const char* name;
    // Held by reference, so the curves must outlive the table.
    const AnimationCurve& curve;
    float time;
    float expected;
  };
  const AnimationCurve empty;
  const AnimationCurve single{{0.5f, 7.0f}};
  const Case cases[] = {
      {"empty", empty, 1.0f, 0.0f},
      {"single key before", single, -3.0f, 7.0f},
      {"single key after", single, 3.0f, 7.0f},
      {"linear midpoint", linear, 1.0f, 2.0f},
      {"linear quarter", linear, 0.5f, 1.0f},
      {"clamped before", linear, -1.0f, 0.0f},
      {"clamped after", linear, 5.0f, 4.0f},
      {"ease midpoint", ease, 0.5f, 0.5f},
      {"ease quarter", ease, 0.25f, 0.15625f},
      {"out tangent", launch, 0.5f, 0.125f},
      {"step holds", step, 0.99f, 2.0f},
      {"step lands", step, 1.0f, 5.0f},
      {"through a middle key", spawn, 0.2f, 1.2f},
      {"last key", spawn, 0.3f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, KeysStayOrderedAndDurationIsTheLastKey) {
  AnimationCurve curve{{1.0f, 10.0f}, {0.0f, 0.0f}};
  EXPECT_EQ(curve.keys().front().time, 0.0f);
  // The result is the index after sorting: 0.5 lands between the keys at 0 and 1.
  EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
  curve.AddKey(2.0f, 1.0f);
  EXPECT_FLOAT_EQ(curve.duration(), 2.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().duration(), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
}

}  // namespace
