/*
 * Animates the glow from two values: grow_ runs between 0 and 1 and sets the scale, age_ drives
 * the pulse. Show and Hide choose the direction, and OnUpdate does the moving and deactivates the
 * object once it has shrunk away.
 */
#include "field/node_highlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"

namespace brimvale {

void NodeHighlight::Show() {
  showing_ = true;
  // A glow still shrinking grows on from its current size, without a jump.
  if (!gameObject().activeSelf()) {
    grow_ = 0.0f;
    age_ = 0.0f;
    transform().localScale = glm::vec3(0.0f);
    gameObject().SetActive(true);
  }
}

void NodeHighlight::Hide() { showing_ = false; }

// Fast at first, then slowing: grow_ = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
float NodeHighlight::Scale() const { return 1.0f - (1.0f - grow_) * (1.0f - grow_); }

float NodeHighlight::Brightness() const {
  const float wave = 0.5f + 0.5f * std::sin(age_ * 2.0f * std::numbers::pi_v<float> / pulsePeriod);
  return 1.0f - pulseAmount * wave;
}

void NodeHighlight::OnUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  age_ += dt;
  const float step = growSeconds > 0.0f ? dt / growSeconds : 1.0f;
  grow_ = std::clamp(grow_ + (showing_ ? step : -step), 0.0f, 1.0f);
  transform().localScale = glm::vec3(Scale());
  if (auto* outline = gameObject().GetComponent<engine::SpriteRenderer>()) outline->color.a = Brightness();
  if (!showing_ && grow_ <= 0.0f) gameObject().SetActive(false);
}

}  // namespace brimvale
