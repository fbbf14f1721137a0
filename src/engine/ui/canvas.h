#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

// Root of a UI tree. Its space is always the reference resolution (1080 x 1920, portrait),
// scaled uniformly to fit the screen and centred: the leftover strips are the letterbox.
// A canvas inside another canvas draws as part of its parent's tree.
class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  int sortOrder = 0;
  std::string sortingLayerName = "Default";
  // Painted over the strips outside the canvas area when not fully transparent.
  glm::vec4 letterboxColor{0.0f};

  // Screen pixels per canvas unit.
  float scaleFactor() const { return ScaleFor(Screen()); }
  // The canvas area on screen (pixels, origin top left).
  Rect screenRect() const { return ScreenAreaFor(Screen()); }
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
  Rect CanvasToScreen(const Rect& canvasRect) const;
  LayoutFrame rootFrame() const { return ReferenceFrame(); }
  bool isRootCanvas() const;

  static LayoutFrame ReferenceFrame() { return {Rect{0.0f, 0.0f, kReferenceResolution.x, kReferenceResolution.y}}; }
  static float ScaleFor(glm::vec2 screenSize);
  static Rect ScreenAreaFor(glm::vec2 screenSize);

  // Enabled root canvases, in the order they draw: sorting layer, sort order, hierarchy.
  static std::vector<Canvas*> InDrawOrder();
  // Whether it draws a tree of its own, as one of those.
  bool drawsAsRoot() const { return isActiveAndEnabled() && isRootCanvas(); }
  // Such canvases, found in hierarchy order, put in the order they draw.
  static void SortForDrawing(std::vector<Canvas*>& canvases);

  DrawRole drawRole() const override { return DrawRole::Canvas; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  static glm::vec2 Screen();
};

}  // namespace engine::ui
