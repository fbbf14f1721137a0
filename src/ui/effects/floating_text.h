#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace brimvale {

// A text that pops up, drifts and fades on real time (gold over a node, battle countdown).
class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::AnimationCurve displayAnim = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.25f, 1.0f);
  engine::AnimationCurve alphaOutCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
  float finalScale = 1.0f;
  glm::vec3 velocity{0.0f};
  bool isPlaying = false;
  // A pooled text goes back to the object pool when it has faded.
  bool returnToPool = false;

  // Shows the text at once.
  void UpdateText(const std::string& newText);
  // Plays once the object is active; does not activate it.
  void UpdateText(const std::string& newText, float newScale, glm::vec3 newVelocity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Prepare(const std::string& newText, float newScale, glm::vec3 newVelocity);
  void Play();
  engine::Routine Display();
  void SetScale(float scale);
  void SetAlpha(float alpha);

  bool playWhenEnabled_ = false;
};

}  // namespace brimvale
