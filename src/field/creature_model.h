#pragma once

#include <string>

#include "core/shared_types.h"
#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// The look of one creature kind of one element: the kind's picture in the element's palette,
// an animator that bobs while idle, and the Dragon component with its power-level holder.
// Effects built under a model read its element from here.
class CreatureModel : public engine::Component {
 public:
  static constexpr float kSize = 1.0f;  // world units
  static constexpr int kSortingOrder = 10;
  static constexpr int kArtKinds = 5;  // kind_0 .. kind_4
  static constexpr int kIdleStates = 3;

  ElementType element = ElementType::Grass;
  int kind = 0;

  // "art/creatures/kind_<kind>.svg"; kinds beyond the drawn ones reuse the last design.
  static std::string SpritePath(int kind);
  // The element's stylesheet text (read once).
  static const std::string& Palette(ElementType element);
  // Returned inactive.
  static engine::GameObject* Build(engine::GameObject* parent, ElementType element, int kind);
  // "Dragons/<DragonID>" for every record of DragonData, numbered per element in file order.
  static void RegisterDragonTemplates();
};

}  // namespace brimvale
