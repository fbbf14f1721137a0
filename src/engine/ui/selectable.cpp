/*
 * Tracks whether a widget is held and shows it through a tint and a change of scale. The pointer
 * handlers set pressed_ and tint at once, while the scale moves towards its target in
 * OnLateUpdate. ClickAtCentre runs the same handlers from code.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// The squeeze takes this long each way.
constexpr float kPressSeconds = 0.06f;
}  // namespace

Event<Selectable&> Selectable::onAnyPress;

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
  if (IsInteractable()) {
    pressed_ = true;
    if (announcesPress) onAnyPress.Invoke(*this);
  }
  ApplyTint();
}

// Clears the press without asking IsInteractable, so a widget switched off while held does not
// stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
  SetShownScale(1.0f);
}

// Interactability also follows canvas groups above, which say nothing when they change.
void Selectable::OnLateUpdate() {
  ApplyTint();
  AnimatePress();
}

void Selectable::AnimatePress() {
  const float target = pressed_ ? pressedScale : 1.0f;
  if (shownScale_ == target) return;
  // The full squeeze takes kPressSeconds whatever its depth: at 0.93 a frame of 0.02 s moves 0.07
  // * 0.02 / 0.06, about 0.023, so about three frames. The min and max below stop it from
  // overshooting.
  const float step = std::abs(1.0f - pressedScale) * static_cast<float>(Time::unscaledDeltaTime()) / kPressSeconds;
  SetShownScale(shownScale_ < target ? std::min(target, shownScale_ + step) : std::max(target, shownScale_ - step));
}

// Relative to what the widget's own scale is, so that other animations of it keep working.
void Selectable::SetShownScale(float scale) {
  if (scale == shownScale_ || shownScale_ <= 0.0f) return;
  // Only the ratio is applied: going to 0.93 multiplies by 0.93, and coming back divides by it.
  transform().localScale *= scale / shownScale_;
  shownScale_ = scale;
}

void Selectable::ApplyTint() {
  // A component that is not active gives the graphic its normal tint back; disabledTint is for one
  // that is active but not interactable.
  if (Graphic* g = targetGraphic.get()) g->tint = isActiveAndEnabled() ? currentTint() : normalTint;
}

// Delivers only down and up; the caller passes the returned data to its own click handler, as
// Toggle::Click does.
PointerEventData Selectable::ClickAtCentre() {
  PointerEventData data;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) data.position = data.pressPosition = rt->ScreenCenter();
  data.pressTarget = &gameObject();
  OnPointerDown(data);
  OnPointerUp(data);
  return data;
}

}  // namespace engine::ui
