#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class SpriteRenderer;
}

namespace brimvale {

// The field's backdrop, picked by the league's background id.
class BackgroundSwapper : public engine::Component {
 public:
  // Picture paths, e.g. "art/backgrounds/background_0.svg".
  std::vector<std::string> backgroundImages;
  engine::Ref<engine::SpriteRenderer> backgroudRenderer;
  int current = 0;

  // The league pictures shipped in assets/art/backgrounds, by id.
  static std::vector<std::string> LeagueBackgrounds(int count = 5);

  // An id outside the pictures shows the remembered one.
  void SetBackground(int id);
  void NextBackground();

 private:
  void Show(int id);
};

}  // namespace brimvale
