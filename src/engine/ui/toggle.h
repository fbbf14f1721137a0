#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch. Its `graphic` (the checkmark) is enabled exactly while it is on. In a group
// that does not allow switching off, the last toggle that is on stays on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void Click();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
