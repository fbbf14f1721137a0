/*
 * Finds the Canvas on the same object and caches it, looking again whenever the cached reference
 * is empty.
 */
#include "ui/windows/ui_canvas.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace vorn::ui {

engine::ui::Canvas* UiCanvas::Canvas() {
  if (!cachedCanvas_) cachedCanvas_ = gameObject().GetComponent<engine::ui::Canvas>();
  return cachedCanvas_.get();
}

}  // namespace vorn::ui
