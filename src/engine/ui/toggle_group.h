#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one once any is on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // One on when switching off is not allowed: the first that is on, else the first toggle.
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void OnStart() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle, bool sendCallback);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
