/*
 * Runs the life of an egg from its building through the appear animation to the vanishing that
 * destroys it. SetNode starts Appear, and DisableBonus stops it and starts Vanish; both write the
 * scale, so they must not run together. Once despawning is set, taps and further DisableBonus
 * calls do nothing.
 */
#include "field/bonus_object.h"

#include "engine/engine.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "field/node.h"

namespace brimvale {

void BonusObject::OnCreate() { startScale = transform().localScale; }

void BonusObject::OnEnable() {
  // An egg that was switched off while vanishing is removed as soon as it comes back.
  if (despawning) {
    engine::Destroy(&gameObject());
    return;
  }
  if (spawning) transform().localScale = startScale;
}

void BonusObject::SetNode(Node& n) {
  CurrentNode = &n;
  gameObject().SetParent(&n.gameObject());
  transform().localPosition = glm::vec3(0.0f);
  if (isActiveAndEnabled()) sequence = StartRoutine(Appear());
}

void BonusObject::UpdateLabel(const std::string& t) {
  labelText = t;
  if (label) label->text = t;
}

void BonusObject::OnPointerClick(engine::PointerEventData&) {
  if (!despawning) OnClick.Invoke();
}

void BonusObject::DisableBonus() {
  if (despawning) return;
  // Set before RemoveBonus, so a call back into this method returns at once.
  despawning = true;
  if (collider) collider->SetEnabled(false);
  // The node may hold a different bonus by now, and that one must stay.
  if (CurrentNode && CurrentNode->GetCurrentBonus() == this) CurrentNode->RemoveBonus();
  if (sequence) StopRoutine(sequence);
  // The animation needs an active object, so an inactive egg is destroyed directly.
  if (isActiveAndEnabled())
    sequence = StartRoutine(Vanish());
  else
    engine::Destroy(&gameObject());
}

engine::Routine BonusObject::Appear() {
  spawning = true;
  for (float t = 0.0f; t < kSequenceSeconds; t += engine::Time::deltaTime()) {
    transform().localScale = startScale * spawnCurve.Evaluate(t / kSequenceSeconds);
    co_await engine::NextFrame();
  }
  transform().localScale = startScale;
  spawning = false;
}

engine::Routine BonusObject::Vanish() {
  spawning = false;
  // Starting from the current size lets an egg caught halfway through Appear shrink without a
  // jump. The curve is read backwards: 0.1 seconds in, at 1 - 0.1 / 0.5 = 0.8.
  const glm::vec3 from = transform().localScale;
  for (float t = 0.0f; t < kSequenceSeconds; t += engine::Time::deltaTime()) {
    transform().localScale = from * spawnCurve.Evaluate(1.0f - t / kSequenceSeconds);
    co_await engine::NextFrame();
  }
  transform().localScale = glm::vec3(0.0f);
  engine::Destroy(&gameObject());
}

engine::GameObject* BonusObject::Build(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject("BonusEgg", parent, false);
  auto& sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite.sprite = "art/field/bonus_egg.svg";
  sprite.size = glm::vec2(0.8f);
  sprite.sortingOrder = 20;
  auto& tapArea = object->AddComponent<engine::CircleCollider>();
  tapArea.radius = 0.35f;
  // Solid, so a tap finds the egg before the node's trigger area it sits in.
  tapArea.isTrigger = false;
  auto& bonus = object->AddComponent<BonusObject>();
  bonus.collider = &tapArea;
  return object;
}

}  // namespace brimvale
