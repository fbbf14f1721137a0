/*
 * Builds small trees of RectTransforms under a 400 x 600 panel, adds layout groups and checks
 * where the children end up. Child adds the rects, Rebuild lays the tree out at once, and
 * GetCanvasRect gives each result as left, bottom, width and height with y growing upwards. Groups
 * therefore fill downwards from the panel's top edge at 1260. The last test calls no Rebuild and
 * lets stepped frames do the work.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine::ui;
using ui_testing::ExpectRectNear;

class LayoutTest : public ui_testing::UiFixture {
 protected:
  // A 400 x 600 panel centred on the canvas: its corners are (340, 660) and (740, 1260).
  RectTransform& Panel() { return MakeRect(MakeCanvas(), "panel", {400, 600}); }
  // Names count up from the children already there: child0, child1 and so on.
  RectTransform& Child(RectTransform& parent, glm::vec2 size) {
    return MakeRect(&parent.gameObject(), "child" + std::to_string(parent.gameObject().childCount()), size);
  }
  static void Rebuild(RectTransform& rt) { LayoutRebuilder::ForceRebuildLayoutImmediate(rt); }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing) {
  auto& panel = Panel();
  auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  // With expansion left on, the spare height would be shared out among the children and the
  // offsets below would not hold.
  group.childForceExpandHeight = false;
  auto& a = Child(panel, {100, 50});
  auto& b = Child(panel, {200, 80});
  Rebuild(panel);
  // Left is 340 + 10 = 350. The first child's bottom is 1260 - 20 - 50 = 1190, and the second's is
  // 1190 - 5 - 80 = 1105.
  ExpectRectNear(a.GetCanvasRect(), {350, 1190, 100, 50});
  ExpectRectNear(b.GetCanvasRect(), {350, 1105, 200, 80});
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpareRoomAndFillTheWidth) {
  auto& panel = Panel();
  auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
  group.childControlWidth = group.childControlHeight = true;
  auto& a = Child(panel, {10, 100});
  auto& b = Child(panel, {10, 100});
  // The element's 200 takes the place of the child's own height of 100 as the height it asks for.
  b.gameObject().AddComponent<LayoutElement>().preferredHeight = 200;
  Rebuild(panel);
  // 600 tall, 300 asked for: each gets 150 more.
  ExpectRectNear(a.GetCanvasRect(), {340, 1010, 400, 250});
  // 200 + 150 = 350, starting at the panel's bottom edge; the first child sits on top of it from
  // 660 + 350 = 1010.
  ExpectRectNear(b.GetCanvasRect(), {340, 660, 400, 350});
}

TEST_F(LayoutTest, HorizontalGroupCentresItsBlock) {
  auto& panel = Panel();
  auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  group.childAlignment = TextAnchor::MiddleCenter;
  group.spacing = 20;
  auto& a = Child(panel, {100, 40});
  auto& b = Child(panel, {100, 60});
  Rebuild(panel);
  // Block 220 wide inside 400: starts 90 in.
  ExpectRectNear(a.GetCanvasRect(), {430, 940, 100, 40});
  // 430 + 100 + 20 = 550 across. Each child is centred by itself on the panel's middle at 960, so
  // heights of 40 and 60 start at 940 and 930.
  ExpectRectNear(b.GetCanvasRect(), {550, 930, 100, 60});
}

TEST_F(LayoutTest, SkipsInactiveChildrenAndThoseThatIgnoreLayout) {
  auto& panel = Panel();
  auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  auto& hidden = Child(panel, {100, 100});
  hidden.gameObject().SetActive(false);
  auto& ignored = Child(panel, {100, 100});
  ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  auto& placed = Child(panel, {100, 100});
  Rebuild(panel);
  EXPECT_EQ(group.LayoutChildren().size(), 1u);
  // The placed child sits right at the top, 1260 - 100 = 1160, so the two skipped ones take up no
  // room.
  ExpectRectNear(placed.GetCanvasRect(), {340, 1160, 100, 100});
  // The ignored child stays centred where it was made: 340 + 150 = 490 and 660 + 250 = 910.
  ExpectRectNear(ignored.GetCanvasRect(), {490, 910, 100, 100});
}

// Each case needs at least five children, because the test reads the fifth cell.
struct GridCase {
  GridLayoutGroup::Constraint constraint;
  int count;
  int children;
  glm::vec2 preferred;
  Rect fifth;  // where the fifth child goes
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, FillsRowsFromTheTopLeft) {
  const auto& c = GetParam();
  auto& panel = Panel();
  auto& grid = panel.gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 20};
  grid.constraint = c.constraint;
  grid.constraintCount = c.count;
  std::vector<RectTransform*> cells;
  // The children start at 1 x 1, so a 100 x 100 result can only come from the grid's cell size.
  for (int i = 0; i < c.children; ++i) cells.push_back(&Child(panel, {1, 1}));
  Rebuild(panel);
  EXPECT_EQ(grid.PreferredSize(), c.preferred);
  ExpectRectNear(cells[4]->GetCanvasRect(), c.fifth);
}

// Seven children in three columns make three rows: 3 * 100 + 2 * 10 = 320 wide and 3 * 100 + 2 *
// 20 = 340 tall. The fifth is then second in the second row, at 340 + 110 = 450 and 1260 - 120 -
// 100 = 1040. With two columns it opens the third row, at 1260 - 240 - 100 = 920. Two fixed rows
// for six children give three columns again.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridLayoutTest,
    ::testing::Values(
        // 400 wide fits three 100-wide cells with 10 between.
        GridCase{GridLayoutGroup::Constraint::Flexible, 0, 7, {320, 340}, {450, 1040, 100, 100}},
        GridCase{GridLayoutGroup::Constraint::FixedColumnCount, 2, 5, {210, 340}, {340, 920, 100, 100}},
        GridCase{GridLayoutGroup::Constraint::FixedRowCount, 2, 6, {320, 220}, {450, 1040, 100, 100}}));

TEST_F(LayoutTest, FitterSizesContentToItsChildrenIncludingNestedGroups) {
  auto& content = Panel();
  content.anchorMin = content.anchorMax = content.pivot = {0.5f, 1.0f};
  auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  group.spacing = 10;
  group.padding = {0, 0, 5, 5};
  content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Child(content, {100, 100});
  auto& row = Child(content, {400, 1});
  row.gameObject().AddComponent<HorizontalLayoutGroup>();
  Child(row, {50, 70});
  Child(row, {50, 40});
  // Only a preferred width is set here, so the row's height still comes from its own group, the
  // taller child's 70.
  auto& rowSize = row.gameObject().AddComponent<LayoutElement>();
  rowSize.preferredWidth = 400;
  // Without control over heights, the group would leave the row at the height of 1 it was made
  // with.
  group.childControlHeight = true;
  group.childForceExpandHeight = false;
  Rebuild(content);
  // 5 + 100 + 10 + 70 (the row needs its tallest child) + 5.
  EXPECT_FLOAT_EQ(content.rect().height, 190.0f);
  EXPECT_FLOAT_EQ(row.rect().height, 70.0f);
}

TEST_F(LayoutTest, GroupsArrangeThemselvesEveryFrame) {
  auto& panel = Panel();
  panel.gameObject().AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
  auto& a = Child(panel, {100, 50});
  world.StepFrames(2);
  ExpectRectNear(a.GetCanvasRect(), {340, 1210, 100, 50});
  // The new child goes in front, so the older one moves down by 50, from 1210 to 1160, within a
  // single frame.
  Child(panel, {100, 50}).gameObject().SetAsFirstSibling();
  world.StepFrames(1);
  ExpectRectNear(a.GetCanvasRect(), {340, 1160, 100, 50});
}

}  // namespace
