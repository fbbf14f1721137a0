#include "engine/render/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Point on the square [-1,1]^2 seen from its centre at this angle (0 = up, growing clockwise
// on screen).
glm::vec2 OnSquare(float angle) {
  const glm::vec2 d{std::sin(angle), -std::cos(angle)};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}
}  // namespace

std::vector<FillVertex> RadialFillFan(const ui::Rect& rect, float amount, int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.empty()) return {};
  auto vertex = [&](glm::vec2 square) {
    const glm::vec2 uv = (square + 1.0f) * 0.5f;
    return FillVertex{{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}, uv};
  };
  std::vector<FillVertex> fan{vertex({0.0f, 0.0f})};
  static constexpr float kStart[] = {kPi, kPi * 0.5f, 0.0f, kPi * 1.5f};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2.0f * kPi * (clockwise ? 1.0f : -1.0f);
  fan.push_back(vertex(OnSquare(start)));
  // Corners lie at odd multiples of 45 degrees; every one the sweep passes becomes a vertex.
  const float step = kPi * 0.5f;
  const float dir = clockwise ? 1.0f : -1.0f;
  float corner = (std::floor((start * dir - step * 0.5f) / step) + 1.0f) * step + step * 0.5f;
  for (int i = 0; i < 4; ++i, corner += step) {
    if (corner - start * dir >= std::abs(sweep) - 1e-5f) break;
    fan.push_back(vertex(OnSquare(corner * dir)));
  }
  fan.push_back(vertex(OnSquare(start + sweep)));
  return fan;
}

float FanArea(const std::vector<FillVertex>& fan) {
  float area = 0.0f;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const glm::vec2 a = fan[i].position - fan[0].position, b = fan[i + 1].position - fan[0].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

}  // namespace engine
