#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// A number that flies off a creature when it is hit, grows and shrinks along its curve, falls
// under its gravity, and at the end hands itself back (to the pool) or is destroyed.
class DamagePopoff : public engine::Component {
 public:
  enum class EndType { Callback = 0, Destroy = 1 };

  float lifetime = 0.0f;
  float t = 0.0f;
  engine::Ref<engine::ui::Text> damageLabel;
  engine::Ref<engine::ui::Text> effectivenessLabel;
  // Optional: a dark copy of the number just behind it, so a white number reads over a cloud.
  engine::Ref<engine::ui::Text> damageShadow;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float gravity = 1.5f;
  float speed = 220.0f;  // canvas units per second
  engine::AnimationCurve scaleCurve{{0.0f, 0.6f}, {0.15f, 1.2f}, {0.4f, 1.0f}, {1.0f, 0.8f}};
  float scaleMultiplier = 1.0f;
  std::function<void()> callback;
  EndType endActionType = EndType::Callback;

  // The text as given.
  void UpdateDisplay(const std::string& text, float time, glm::vec4 textColour, glm::vec3 startDirection,
                     std::function<void()> endAction, float scale);
  // The damage as a whole number.
  void UpdateDisplay(float damage, float time, glm::vec4 textColour, glm::vec3 startDirection,
                     std::function<void()> endAction, float scale);
  // The damage with the effectiveness word under it.
  void UpdateDisplay(float damage, float time, glm::vec4 textColour, const std::string& effectiveness,
                     glm::vec3 startDirection, std::function<void()> endAction, float scale);

  bool flying() const { return lifetime > 0.0f && t >= 0.0f; }

  void OnUpdate() override;

 private:
  void Begin(float time, glm::vec4 textColour, glm::vec3 startDirection, std::function<void()> endAction, float scale);
};

}  // namespace brimvale
