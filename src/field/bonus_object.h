/*
 * Declares the egg that a node carries, which takes its place through NodeBonus and receives taps
 * as a pointer handler. A caller builds it, activates it, sets the label and hands it to a node.
 * SetNode then plays the appearance, and DisableBonus ends the egg for good.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/routine.h"
#include "field/node_bonus.h"

namespace engine {
class Collider;
class GameObject;
struct RoutineState;
namespace ui {
class Text;
}
}  // namespace engine

namespace brimvale {

class Node;

// The golden egg on a node: a tap raises OnClick.
class BonusObject : public engine::Component, public NodeBonus, public engine::IPointerClickHandler {
 public:
  static constexpr float kSequenceSeconds = 0.5f;

  engine::Ref<Node> CurrentNode;
  bool spawning = false;
  bool despawning = false;
  // Turns progress from 0 to 1 into a scale factor; Vanish reads it from 1 back to 0.
  engine::AnimationCurve spawnCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::ui::Text> label;
  std::string labelText;
  glm::vec3 startScale{1.0f};
  engine::Event<> OnClick;
  engine::Ref<engine::Collider> collider;

  void SetNode(Node& n) override;
  void DisableBonus();
  void UpdateLabel(const std::string& t);

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnCreate() override;
  void OnEnable() override;

  // The egg: picture and tap area. Returned inactive.
  static engine::GameObject* Build(engine::GameObject* parent = nullptr);

 private:
  engine::Routine Appear();
  engine::Routine Vanish();
  std::shared_ptr<engine::RoutineState> sequence;
};

}  // namespace brimvale
