#pragma once

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// Shows one currency amount on up to two labels.
class ResourceDisplay : public engine::Component {
 public:
  Resource toDisplay = Resource::Gold;
  engine::Ref<engine::ui::Text> plainLabel;
  engine::Ref<engine::ui::Text> richLabel;

  void Refresh();

  void OnStart() override;

 private:
  engine::Subscription resources;
};

}  // namespace brimvale
