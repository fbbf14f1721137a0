/*
 * Raises onClick for a pointer click, or for a scripted one sent through the same handler, only
 * while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Click() {
  PointerEventData data = ClickAtCentre();
  OnPointerClick(data);
}

}  // namespace engine::ui
