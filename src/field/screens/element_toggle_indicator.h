#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class LayoutGroup;
}

namespace brimvale {

class ElementInteractable;

// The marker that points at the button of the newest unlocked element.
class ElementToggleIndicator : public engine::Component {
 public:
  std::vector<engine::Ref<ElementInteractable>> toggles;
  engine::Ref<engine::ui::LayoutGroup> layout;

  void OnStart() override;
};

}  // namespace brimvale
