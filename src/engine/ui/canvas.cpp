/*
 * Maps between the fixed reference space of a canvas (y up) and screen pixels (y down), and
 * decides which canvases draw as roots and in what order. The mapping rests on one uniform scale
 * and the centred area it leaves, both worked out again from the current screen size on each call.
 * Enabling and disabling canvases keeps a shared count that decides when the UI raycaster is
 * registered.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <tuple>

#include "engine/engine.h"
#include "engine/pointer_events.h"
#include "engine/render/sorting_layers.h"
#include "engine/screen.h"
#include "engine/ui/canvas_raycaster.h"

namespace engine::ui {

namespace {
// Shared by all canvases, nested ones included. OnEnable and OnDisable must come in pairs, or the
// raycaster is added or removed at the wrong moment.
int& EnabledCanvases() {
  static int count = 0;
  return count;
}
}  // namespace

glm::vec2 Canvas::Screen() {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

float Canvas::ScaleFor(glm::vec2 screenSize) {
  // The smaller ratio makes both axes fit: a 1080 x 2400 screen gives min(1, 1.25) = 1, and
  // ScreenAreaFor then leaves strips of 240 pixels above and below.
  return std::min(screenSize.x / kReferenceResolution.x, screenSize.y / kReferenceResolution.y);
}

Rect Canvas::ScreenAreaFor(glm::vec2 screenSize) {
  const float k = ScaleFor(screenSize);
  const glm::vec2 size = kReferenceResolution * k;
  const glm::vec2 origin = (screenSize - size) * 0.5f;
  return {origin.x, origin.y, size.x, size.y};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
  const Rect area = screenRect();
  const float k = scaleFactor();
  // Flips y: canvas height 1920 maps to the top edge of the area and 0 to its bottom edge.
  return {area.x + p.x * k, area.y + (kReferenceResolution.y - p.y) * k};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
  const Rect area = screenRect();
  const float k = scaleFactor();
  return {(p.x - area.x) / k, kReferenceResolution.y - (p.y - area.y) / k};
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
  // A canvas rectangle starts at its bottom left and a screen one at its top left, so the corner
  // at y + height becomes the origin.
  const glm::vec2 topLeft = CanvasToScreen(glm::vec2(r.x, r.y + r.height));
  const float k = scaleFactor();
  return {topLeft.x, topLeft.y, r.width * k, r.height * k};
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  // The search starts at the parent, so this canvas cannot find itself.
  return !parent || !parent->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> found;
  if (!Engine::Exists()) return found;
  Engine::Current().ForEachComponent(
      [&](Component& c) {
        if (c.drawRole() == DrawRole::Canvas)
          if (auto* canvas = static_cast<Canvas*>(&c); canvas->drawsAsRoot()) found.push_back(canvas);
      },
      false);
  SortForDrawing(found);
  return found;
}

void Canvas::SortForDrawing(std::vector<Canvas*>& canvases) {
  std::vector<std::tuple<int, int, int, Canvas*>> keyed;
  keyed.reserve(canvases.size());
  // The position in the input is the third key. It keeps hierarchy order among equal layers and
  // sort orders, and being unique it stops the comparison before the pointers.
  for (Canvas* canvas : canvases)
    keyed.emplace_back(SortingLayers::Rank(canvas->sortingLayerName), canvas->sortOrder,
                       static_cast<int>(keyed.size()), canvas);
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) canvases[i] = std::get<3>(keyed[i]);
}

// The UI raycaster is known to the input module for as long as any canvas is enabled.
void Canvas::OnEnable() {
  if (EnabledCanvases()++ == 0) PointerRaycasters::Add(&CanvasRaycaster::Instance());
}

void Canvas::OnDisable() {
  if (--EnabledCanvases() == 0) PointerRaycasters::Remove(&CanvasRaycaster::Instance());
}

}  // namespace engine::ui
