#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace engine::ui {

// Axis-aligned rectangle. In canvas units y grows upwards; in screen pixels y grows downwards.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool empty() const { return width <= 0.0f || height <= 0.0f; }
  Rect Intersect(const Rect& other) const {
    const float x0 = std::max(x, other.x), y0 = std::max(y, other.y);
    const float x1 = std::min(x + width, other.x + other.width), y1 = std::min(y + height, other.y + other.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  bool operator==(const Rect&) const = default;
};

// Where a UI object sits: its rectangle in its own layout space, and how that space maps onto
// the canvas (canvas = offset + scale * local), which is how transform scales reach children.
struct LayoutFrame {
  Rect rect;
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};

  glm::vec2 ToCanvas(glm::vec2 local) const { return offset + scale * local; }
  Rect CanvasRect() const {
    const glm::vec2 a = ToCanvas(rect.min()), b = ToCanvas(rect.max());
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

// Nine alignment positions, shared by text and layout groups.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// 0 = left/top, 0.5 = centre, 1 = right/bottom of the anchor's column and row.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine::ui
