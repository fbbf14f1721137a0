#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/routine.h"

namespace brimvale {

// The field camera's controller: owns the full-screen image that fades out after a scene start.
// The image itself is a UI widget; the scene wires these two hooks to it.
class GameCamera : public engine::Component {
 public:
  std::function<void(float alpha)> setTransitionImageAlpha;
  std::function<void(bool active)> setTransitionImageActive;

  void TransitionLerp(float time, bool start, std::function<void()> cb);
  float lastAlpha() const { return lastAlpha_; }

 private:
  engine::Routine Lerp(float time, bool start, std::function<void()> cb);
  void SetAlpha(float alpha);
  float lastAlpha_ = 0.0f;
};

}  // namespace brimvale
