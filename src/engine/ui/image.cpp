/*
 * Keeps the fill amount within 0 to 1 and works out which part of a rectangle a straight fill
 * leaves visible.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
  // NaN is tested first because clamp would let it through into the rectangle sizes.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledPart(const Rect& full) const {
  if (type != Type::Filled) return full;
  Rect part = full;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = full.width * fillAmount_;
    // Holds the right edge in place: x 10 and width 200 filled to 0.25 give width 50 at x 160.
    if (fillOrigin == Right) part.x = full.x + full.width - part.width;
  } else if (fillMethod == FillMethod::Vertical) {
    part.height = full.height * fillAmount_;
    if (fillOrigin == Top) part.y = full.y + full.height - part.height;
  }
  // A radial fill comes out with the full rectangle, as it has no rectangular part.
  return part;
}

}  // namespace engine::ui
