#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace brimvale {

class CreatureBehaviour;

// While the Automerge boost runs, about once a second finds two equal creatures on the
// field, flies one onto the other and merges them as a player's merge would.
class Automerger : public engine::Component {
 public:
  bool running = false;
  float delay = 1.0f;
  float timer = 0.0f;
  // 0 .. 1 over the flight; its last key's time is the flight's length.
  engine::AnimationCurve moveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);

  void StartAutoMerge() { running = true; }
  // A flight under way still ends in its merge.
  void StopAutomerge() { running = false; }
  int flightsUnderWay() const { return flights_; }

  void OnUpdate() override;

 private:
  engine::Routine Flight(engine::Ref<CreatureBehaviour> first, engine::Ref<CreatureBehaviour> second);
  int flights_ = 0;
};

}  // namespace brimvale
