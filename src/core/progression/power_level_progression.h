#pragma once

#include <string>
#include <vector>

#include "core/shared_types.h"

namespace brimvale {

// The two effects shown on creatures of one element and power level: template paths,
// either of which may be empty.
struct PowerLevelObjectHolder {
  std::string foregroundEffect;
  std::string backgroundEffect;

  template <class V>
  void Fields(V& v) {
    v("foregroundEffect", foregroundEffect);
    v("backgroundEffect", backgroundEffect);
  }
};

// One element's power levels; the length of Progression is the element's number of power levels.
struct PowerLevelProgression {
  ElementType Type = ElementType::Grass;
  std::vector<PowerLevelObjectHolder> Progression;

  template <class V>
  void Fields(V& v) {
    v("Type", Type);
    v("Progression", Progression);
  }
};

}  // namespace brimvale
