#pragma once

#include <glm/glm.hpp>

#include "economy/loot_box_output.h"
#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

// One piece flying from the chest to its landing spot.
class LootboxOutputDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> trinketIcon;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Text> countLabel;
  engine::Ref<engine::ui::Text> nameLabel;  // the trinket's effect; may be absent
  engine::AnimationCurve movementCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
  // The piece leaves the chest this small and reaches full size as it lands; 1 keeps its size.
  float launchScale = 1.0f;

  void Initialise(const LootBoxOutput& output, engine::GameObject* landingSpot);

  void OnUpdate() override;

 private:
  engine::Ref<engine::GameObject> endTransform;
  glm::vec3 startPosition{0.0f};
  float time = 0.0f;
};

}  // namespace brimvale
