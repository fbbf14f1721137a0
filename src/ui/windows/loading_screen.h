/*
 * A persistent canvas that toggles only its screen child, not the canvas object itself.
 */
#pragma once

#include "engine/object.h"
#include "ui/windows/ui_canvas.h"

namespace engine {
class GameObject;
}

namespace vorn::ui {

class LoadingScreen : public UiCanvas {
 public:
  static constexpr const char* TypeName = "LoadingScreen";

  engine::Ref<engine::GameObject> screenObject;

  // Forwards to OnDisplay, so a subclass can override either step.
  virtual void Display(bool display) { OnDisplay(display); }
  virtual void OnDisplay(bool display);
};

}  // namespace vorn::ui
