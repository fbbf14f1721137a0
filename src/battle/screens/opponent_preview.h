#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "core/progression/basic_creature_info.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

// A small card of one creature: its picture in its element's colours, its element and its
// level counted from 1.
class OpponentPreview : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> model;
  engine::Ref<engine::ui::Image> typeImage;
  engine::Ref<engine::ui::Text> levelLabel;
  // Shown for creatures of power level 1 and above.
  engine::Ref<engine::ui::Image> powerMark;

  void Setup(const BasicCreatureInfo& c);

  // A card of `size` at `position` under a canvas object.
  static OpponentPreview& Build(engine::GameObject* parent, const char* name, glm::vec2 size, glm::vec2 position);
};

// One row of a league table: the place, the tamer's name and its line-up's elements.
class TamerDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> rankLabel;
  engine::Ref<engine::ui::Text> nameLabel;
  std::vector<engine::Ref<engine::ui::Image>> elementIcons;

  void UpdateUI(int rank, const struct Tamer& tamer);

  static TamerDisplay& Build(engine::GameObject* parent, const char* name, glm::vec2 position, float width = 820.0f);
};

}  // namespace brimvale
