#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Base of the pressable widgets: the interactable switch and the pressed / disabled look,
// shown as a tint on the target graphic (by default the graphic on the same object), and a
// short squeeze of the widget while a finger holds it.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Raised at every press of an interactable widget that announces its presses, so that the
  // game can answer each tap with a sound without every screen wiring one.
  static Event<Selectable&> onAnyPress;

  bool interactable = true;
  bool announcesPress = true;  // off for a widget that plays its own sound
  float pressedScale = 0.93f;  // 1: no squeeze
  Ref<Graphic> targetGraphic;
  glm::vec4 normalTint{1.0f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  glm::vec4 currentTint() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 protected:
  // A click as the input module delivers one: down, up, click, at the widget's centre.
  PointerEventData ClickAtCentre();

 private:
  void ApplyTint();
  void AnimatePress();
  void SetShownScale(float scale);
  bool pressed_ = false;
  float shownScale_ = 1.0f;
};

}  // namespace engine::ui
