#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Toggle;
}

namespace brimvale {

// The upgrade shop window with one tab per element.
class UpgradeShop : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Toggle>> toggles;

  void OnStart() override;
  void OnEnable() override;
};

}  // namespace brimvale
