/*
 * Holds a set of toggles and turns the rest off when one goes on. Toggle::Set calls NotifyToggleOn
 * for this, and EnsureValidState settles the starting state.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Drops empty references along with the toggle itself.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
  for (auto& ref : toggles_) {
    Toggle* t = ref.get();
    if (!t || t == &on || !t->isOn()) continue;
    t->isOn_ = false;
    t->ShowGraphic();
    // These events come before the one of the toggle that went on, which Set raises after this
    // returns.
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& ref : toggles_)
    if (ref && ref->isOn()) out.push_back(ref.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const auto& ref : toggles_)
    if (ref && ref->isOn()) return ref.get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool oldAllow = allowSwitchOff;
  // Without this, Set would turn the last toggle straight back on; the old value is restored after
  // the loop.
  allowSwitchOff = true;
  for (auto& ref : toggles_)
    if (Toggle* t = ref.get()) t->Set(false, sendCallback);
  allowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState() {
  // Empty references must go first, because front() is dereferenced below.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (allowSwitchOff) {
    // All off is allowed here, but several on are still cut down to the first.
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first, true);
    return;
  }
  Toggle* first = GetFirstActiveToggle();
  if (!first && !toggles_.empty()) {
    toggles_.front()->SetIsOn(true);
    return;
  }
  if (first) NotifyToggleOn(*first, true);
}

}  // namespace engine::ui
