#pragma once

#include <vector>

#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;
class Graphic;

// One graphic of a canvas as it is drawn this frame.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  LayoutFrame frame;
  Rect screenRect;        // pixels
  float alpha = 1.0f;     // canvas groups above, multiplied
  bool clipped = false;   // a RectMask above clips it to clipRect
  Rect clipRect;          // pixels
  bool blocksRaycasts = true;
};

// Walks a canvas depth first, in drawing order, and lists its enabled graphics with their
// resolved rectangles, opacity and clipping. Drawing and raycasting share this one walk.
void CollectCanvasItems(const Canvas& canvas, std::vector<UiDrawItem>& out);

}  // namespace engine::ui
