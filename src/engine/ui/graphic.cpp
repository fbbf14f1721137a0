/*
 * Looks the rectangle up on the graphic's own object at each call instead of storing it.
 */
#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine::ui
