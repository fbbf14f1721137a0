/*
 * Lays children out in equal cells and reports the size this takes. Measuring and arranging both
 * get their columns and rows from Grid, so the reported size matches the cells placed. With the
 * flexible constraint the count follows the group's current width, so a change of width can also
 * change the preferred height.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

glm::ivec2 GridLayoutGroup::Grid(int count) const {
  const int fixed = std::max(1, constraintCount);
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = fixed; break;
    // Rounds up: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3 columns.
    case Constraint::FixedRowCount: columns = std::max(1, (count + fixed - 1) / fixed); break;
    case Constraint::Flexible: {
      const float step = cellSize.x + spacing.x;
      // A row has one gap fewer than cells, so one gap is added to the width first: 320 wide with
      // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps a rounding error
      // just below a whole number from costing a column.
      columns = step > 0.0f ? static_cast<int>(std::floor((InnerSize().x + spacing.x) / step + 1e-4f)) : 1;
      columns = std::max(1, columns);
      break;
    }
  }
  const int rows = count > 0 ? (count + columns - 1) / columns : 0;
  // Columns are capped at the child count so that a single short row is aligned by its real width,
  // and stay at least 1 because ArrangeChildren divides by them.
  return {std::min(columns, std::max(count, 1)), rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  const glm::ivec2 grid = Grid(static_cast<int>(LayoutChildren().size()));
  auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
  return {extent(grid.x, cellSize.x, spacing.x) + padding.left + padding.right,
          extent(grid.y, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::ArrangeChildren() {
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const glm::ivec2 grid = Grid(static_cast<int>(children.size()));
  const glm::vec2 block = PreferredSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  // Aligns the block as a whole, so an incomplete last row still starts at the block's left edge.
  const glm::vec2 start = (InnerSize() - block) * AnchorFraction(childAlignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int column = static_cast<int>(i) % grid.x, row = static_cast<int>(i) / grid.x;
    PlaceChild(*children[i], start + glm::vec2(column, row) * (cellSize + spacing), cellSize);
  }
}

}  // namespace engine::ui
