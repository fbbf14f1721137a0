/*
 * Each update rewrites the object's position as a stored root plus a lift read from a looping
 * curve. The root is captured in OnCreate and can be retaken later, so offsets never add up from
 * frame to frame.
 */
#include "ui/effects/bounce_effect.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"

namespace brimvale {

void BounceEffect::OnCreate() {
  // A random phase of up to one second keeps objects created together from bobbing in step.
  if (shouldOffset) offset = engine::Random::Value();
  start_ = Position();
}

void BounceEffect::UpdateRootPosition() { start_ = transform().localPosition; }

void BounceEffect::OnEnable() { Place(); }
void BounceEffect::OnUpdate() { Place(); }

glm::vec3 BounceEffect::Position() const {
  if (onUI)
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
      return glm::vec3(rect->anchoredPosition(), transform().localPosition.z);
  return transform().localPosition;
}

void BounceEffect::Place() {
  // Our curves hold their ends, so the bob loops the curve explicitly.
  const float period = animation.duration();
  const float t = static_cast<float>(engine::Time::realtimeSinceStartup()) + offset;
  // With the default curve and displacement, t = 3.5 wraps to 0.5, where the curve is 1, so the
  // lift is 10.
  const float lift = displacement * animation.Evaluate(period > 0.0f ? std::fmod(t, period) : t);
  const glm::vec3 position = start_ + glm::vec3(0.0f, lift, 0.0f);
  if (onUI)
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) {
      rect->SetAnchoredPosition(glm::vec2(position));
      return;
    }
  transform().localPosition = position;
}

}  // namespace brimvale
