#pragma once

#include <string>
#include <typeindex>

#include "engine/object.h"
#include "ui/windows/ui_canvas.h"

namespace vorn::ui {

// Canvases that live across scenes (loading screen, account choice), each built on first
// request from the template registered under "Vorn/<TypeName>" and kept from then on.
class UiController {
 public:
  static bool IsInitialized();
  static void Initialize();

  // Throws when no template is registered for the type.
  static UiCanvas* GetUiCanvas(std::type_index uiCanvasType, const std::string& typeName);
  // T names its template with `static constexpr const char* TypeName`.
  template <class T>
  static T* GetUiCanvas() {
    return dynamic_cast<T*>(GetUiCanvas(typeid(T), T::TypeName));
  }
};

}  // namespace vorn::ui
