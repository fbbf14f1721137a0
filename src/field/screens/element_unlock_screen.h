#pragma once

#include <optional>
#include <vector>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace brimvale {

// The screen on which the player picks a new element. The component sits on an object that
// stays active, so it hears the upgrade manager ask for it while the screen is hidden.
class ElementUnlockScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::ToggleGroup> elementToggles;
  std::vector<engine::Ref<engine::ui::Toggle>> toggles;
  std::optional<ElementType> selected;
  engine::Ref<engine::ui::Button> confirmButton;
  // What is shown and hidden.
  engine::Ref<engine::GameObject> screenObject;
  // Raised after a confirmed choice has been unlocked.
  engine::Event<ElementType> onConfirmed;

  void Select(ElementType type) { selected = type; }
  void ConfirmSelection();
  void Show();
  void Hide();
  bool IsShown() const;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // The screen, hidden, with one card per element, under a canvas object.
  static ElementUnlockScreen& Build(engine::GameObject* canvas);

 private:
  void SwitchTogglesOff();
  engine::Subscription unlockRequested;
  engine::Subscription confirmClick;
  std::vector<engine::Subscription> toggleChanges;
};

}  // namespace brimvale
