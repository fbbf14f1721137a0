/*
 * Moves an object between two ends by computing its position from the game clock each frame, so no
 * progress is stored and the ends may move meanwhile.
 */
#include "minigame/position_lerp.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace brimvale {

glm::vec3 PositionLerp::PositionAt(double time, float lerpTime, glm::vec3 start, glm::vec3 end) {
  // Without a positive leg time the object rests at the start, which also avoids dividing by zero.
  if (lerpTime <= 0.0f) return start;
  // Even legs run forwards, odd ones back: with 3-second legs, time 4 is in leg 1 with f = 1/3, a
  // third of the way back from the end.
  const auto legs = static_cast<long long>(std::floor(time / lerpTime));
  const float f = std::clamp(static_cast<float>(std::fmod(time, lerpTime) / lerpTime), 0.0f, 1.0f);
  return legs % 2 == 0 ? start + (end - start) * f : end + (start - end) * f;
}

void PositionLerp::OnStart() {
  if (!pathVisualisation || !startTransform || !endTransform) return;
  // The path is a thin bar stretched between the two ends.
  const glm::vec3 a = startTransform->transform().position();
  const glm::vec3 b = endTransform->transform().position();
  engine::Transform& path = pathVisualisation->transform();
  path.SetPosition((a + b) * 0.5f);
  const glm::vec2 along(b - a);
  path.localRotation = glm::angleAxis(std::atan2(along.y, along.x), glm::vec3(0.0f, 0.0f, 1.0f));
  path.localScale = {glm::length(along), 1.0f, 1.0f};
}

void PositionLerp::OnUpdate() {
  if (!startTransform || !endTransform) return;
  transform().SetPosition(PositionAt(engine::Time::time(), lerpTime, startTransform->transform().position(),
                                     endTransform->transform().position()));
}

}  // namespace brimvale
