#include "field/node_highlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/time.h"

namespace brimvale {

void NodeHighlight::Show() {
  showing_ = true;
  if (!gameObject().activeSelf()) {
    grow_ = 0.0f;
    age_ = 0.0f;
    transform().localScale = glm::vec3(0.0f);
    gameObject().SetActive(true);
  }
}

void NodeHighlight::Hide() { showing_ = false; }

float NodeHighlight::Scale() const {
  const float eased = 1.0f - (1.0f - grow_) * (1.0f - grow_);
  const float pulse = 1.0f + pulseAmount * std::sin(age_ * 2.0f * std::numbers::pi_v<float> / pulsePeriod);
  return eased * pulse;
}

void NodeHighlight::OnUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  age_ += dt;
  const float step = growSeconds > 0.0f ? dt / growSeconds : 1.0f;
  grow_ = std::clamp(grow_ + (showing_ ? step : -step), 0.0f, 1.0f);
  transform().localScale = glm::vec3(Scale());
  if (!showing_ && grow_ <= 0.0f) gameObject().SetActive(false);
}

}  // namespace brimvale
