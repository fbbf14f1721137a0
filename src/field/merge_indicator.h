#pragma once

#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace brimvale {

class CreatureBehaviour;

// An icon on the field that slides from one dragon to a matching one: "drag this onto that".
class MergeIndicator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> icon;
  // 0 at the first end, 1 at the second, over the engine's running time.
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.2f, 1.0f);
  // The curve repeats (its wrap mode); otherwise it holds its last value.
  bool loopCurve = true;

  void OnEnable() override;
  void OnUpdate() override;

  float CurveValue() const;

 protected:
  // Finds what to point at again.
  virtual void Search();
  // Both ends while the targets exist.
  virtual bool Ends(glm::vec3& from, glm::vec3& to) const;

 private:
  engine::Ref<CreatureBehaviour> first;
  engine::Ref<CreatureBehaviour> second;
};

}  // namespace brimvale
