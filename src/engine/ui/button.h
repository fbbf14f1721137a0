#pragma once

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  // Presses and releases the button through its pointer handlers, as a tap would.
  void Click();
};

}  // namespace engine::ui
