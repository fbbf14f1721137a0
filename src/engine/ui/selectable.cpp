#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

glm::vec4 Selectable::currentTint() const {
  if (!IsInteractable()) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

// Interactability also follows canvas groups above, which say nothing when they change.
void Selectable::OnLateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  if (Graphic* g = targetGraphic.get()) g->tint = isActiveAndEnabled() ? currentTint() : normalTint;
}

PointerEventData Selectable::ClickAtCentre() {
  PointerEventData data;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) data.position = data.pressPosition = rt->ScreenCenter();
  data.pressTarget = &gameObject();
  OnPointerDown(data);
  OnPointerUp(data);
  return data;
}

}  // namespace engine::ui
