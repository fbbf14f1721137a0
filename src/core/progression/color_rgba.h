#pragma once

#include <glm/vec4.hpp>

namespace brimvale {

// A colour as the designer data stores it: four floats from 0 to 1.
struct ColorRgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const ColorRgba&) const = default;

  template <class V>
  void Fields(V& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }
};

}  // namespace brimvale
