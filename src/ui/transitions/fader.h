#pragma once

namespace vorn::ui {

// A value moving towards a target at a bounded rate, that reports its arrival once per
// request, also when the request finds it already there.
class Fader {
 public:
  float value = 0.0f;
  float target = 0.0f;

  static bool Approximately(float a, float b);

  bool moving() const { return !Approximately(value, target); }
  // A new target; the next Step reports the arrival.
  void Request(float newTarget);
  // Jumps to the target; no arrival is reported for it.
  void Jump(float newTarget);
  // True in the step that reaches a requested target.
  bool Step(float maxDelta);

 private:
  bool arrivalPending_ = false;
};

}  // namespace vorn::ui
