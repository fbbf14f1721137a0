#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
}

namespace brimvale {

// The HP bar a player watches. The battle writes the true share of HP into `source` (never
// drawn); the drawn fill runs after it over a moment instead of jumping, and a pale trail
// lingers where the HP was so a big hit reads as big. Green, then amber, then red as it empties.
class HpBarDrain : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> source;
  engine::Ref<engine::ui::Image> shown;
  engine::Ref<engine::ui::Image> trail;
  // Share of the whole bar covered per second at the least, and how fast a gap closes.
  float minimumSpeed = 0.35f;
  float catchUpRate = 7.0f;
  // The trail waits this long after a hit, then drains at its own pace.
  float trailHold = 0.35f;
  float trailSpeed = 0.8f;
  glm::vec4 fullColour{0.45f, 0.9f, 0.4f, 1.0f};
  glm::vec4 lowColour{1.0f, 0.75f, 0.2f, 1.0f};
  glm::vec4 criticalColour{0.95f, 0.3f, 0.25f, 1.0f};

  void OnStart() override;
  void OnUpdate() override;

  // A fill of `from` one step of `dt` nearer `to`, landing on it and never passing it.
  static float Approach(float from, float to, float dt, float minimumSpeed, float catchUpRate);

 private:
  void Colour(float fill);
  float trailWait_ = 0.0f;
  float lastTarget_ = -1.0f;
};

}  // namespace brimvale
