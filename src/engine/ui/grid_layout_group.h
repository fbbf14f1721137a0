#pragma once

#include "engine/ui/layout_group.h"

namespace engine::ui {

// Places its children in equal cells, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  glm::vec2 PreferredSize() const override;
  void ArrangeChildren() override;

 private:
  // Columns and rows for this many children.
  glm::ivec2 Grid(int count) const;
};

}  // namespace engine::ui
