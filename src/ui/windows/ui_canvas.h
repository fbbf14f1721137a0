#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Canvas;
}

namespace vorn::ui {

// A canvas that lives across scene changes, made once by UiController.
class UiCanvas : public engine::Component {
 public:
  engine::ui::Canvas* Canvas();

 private:
  engine::Ref<engine::ui::Canvas> cachedCanvas_;
};

}  // namespace vorn::ui
