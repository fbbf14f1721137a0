#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace engine::ui {

// A picture (an SVG under the assets folder, or a plain coloured rectangle when none is set),
// optionally only partly drawn: the fill of timers and progress bars.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
  enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  std::string sprite;      // e.g. "art/icons/gold.svg"; empty draws the colour only
  std::string stylesheet;  // CSS applied to the SVG (tinting by class)
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = RadialTop;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Fraction of the picture drawn: the fill amount when filled, else all of it.
  float visibleFraction() const { return type == Type::Filled ? fillAmount_ : 1.0f; }

  // For horizontal and vertical fills: the part of `full` (canvas space, y up) that shows.
  Rect FilledPart(const Rect& full) const;

  DrawRole drawRole() const override { return DrawRole::Image; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
