/*
 * Holds a switch's state and keeps it in step with its group. Clicks and both setters pass through
 * Set, which lets the group turn other toggles off before this one raises its event.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (auto* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  const bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  // isOn_ is already false when the group is asked, so switching off the last one finds none on
  // and is undone; no event follows, as was equals isOn_.
  if (g && g->isActiveAndEnabled() && (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
    isOn_ = true;
    g->NotifyToggleOn(*this, notify);
  }
  ShowGraphic();
  if (notify && was != isOn_) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Click() {
  PointerEventData data = ClickAtCentre();
  OnPointerClick(data);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnDestroy() {
  if (auto* g = group_.get()) g->Unregister(*this);
}

}  // namespace engine::ui
