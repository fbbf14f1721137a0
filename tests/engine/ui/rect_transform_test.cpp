/*
 * Checks where canvases and rectangles end up, in canvas units and in screen pixels. The screen
 * size fixes the canvas's scale and letterboxed area; anchors, pivot, anchored position and size
 * then place a rectangle within its parent, and the parent's scale carries down to its children.
 * Canvas y runs up and screen y runs down, so converting between them flips the vertical axis.
 */
#include <gtest/gtest.h>

#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_fixture.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Rect;
using ui_testing::ExpectRectNear;

struct LetterboxCase {
  int width, height;
  float scale;
  Rect area;
};

class CanvasLetterboxTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(CanvasLetterboxTest, FitsTheReferenceResolutionCentred) {
  const auto& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  auto& canvas = *MakeCanvas()->GetComponent<Canvas>();
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
  ExpectRectNear(canvas.screenRect(), c.area);
  // Canvas corners land on the letterboxed area: y up in the canvas, y down on screen.
  const glm::vec2 topLeft = canvas.CanvasToScreen(glm::vec2(0.0f, 1920.0f));
  EXPECT_NEAR(topLeft.x, c.area.x, 1e-3f);
  EXPECT_NEAR(topLeft.y, c.area.y, 1e-3f);
  const glm::vec2 back = canvas.ScreenToCanvas(canvas.CanvasToScreen(glm::vec2(123.0f, 456.0f)));
  EXPECT_NEAR(back.x, 123.0f, 1e-3f);
  EXPECT_NEAR(back.y, 456.0f, 1e-3f);
}

// The scale is the smaller of width / 1080 and height / 1920, and the spare space is split evenly.
// For 1000 x 960 that is min(0.926, 0.5) = 0.5, an area of 540 x 960 and a left margin of (1000 -
// 540) / 2 = 230.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, CanvasLetterboxTest,
                         ::testing::Values(LetterboxCase{1080, 1920, 1.0f, {0, 0, 1080, 1920}},
                                           LetterboxCase{540, 960, 0.5f, {0, 0, 540, 960}},
                                           LetterboxCase{1000, 960, 0.5f, {230, 0, 540, 960}},
                                           LetterboxCase{540, 1200, 0.5f, {0, 120, 540, 960}},
                                           LetterboxCase{1920, 1080, 0.5625f, {656.25f, 0, 607.5f, 1080}}));

struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // canvas units, inside a 1080 x 1920 canvas
};

class RectTransformPlacementTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformPlacementTest, ComputesItsCanvasRect) {
  const auto& c = GetParam();
  // The position goes in before the anchors and pivot change; the expected values need the
  // anchored position to keep its numbers through that.
  auto& rt = MakeRect(MakeCanvas(), c.name, c.sizeDelta, c.position);
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  ExpectRectNear(rt.GetCanvasRect(), c.expected);
}

// Size is the anchor span plus sizeDelta, and the pivot point sits at the anchor plus the
// position. In topLeftCorner the pivot lands at (20, 1920 - 30) = (20, 1890), so the lower edge is
// 120 below it, at 1770. In stretchedWithMargins the width is 1080 - 40 = 1040.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectTransformPlacementTest,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        RectCase{"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
        RectCase{"topLeftCorner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 120}, {20, 1770, 300, 120}},
        RectCase{"stretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        RectCase{"bottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 180}, {0, 0, 1080, 180}}));

// TEST_F supplies no parameter, so GetParam must not be called here.
TEST_F(RectTransformPlacementTest, ChildFollowsParentScaleAboutThePivot) {
  auto& parent = MakeRect(MakeCanvas(), "parent", {400, 400});
  parent.transform().localScale = glm::vec3(0.5f);
  auto& child = MakeRect(&parent.gameObject(), "child", {100, 100}, {100, 0});
  // Parent shrinks about the canvas centre (540, 960); the child's offset halves with it.
  ExpectRectNear(parent.GetCanvasRect(), {440, 860, 200, 200});
  ExpectRectNear(child.GetCanvasRect(), {565, 935, 50, 50});
  // The child's top edge is at 985 in the canvas, so its screen y is (1920 - 985) * 0.5 = 467.5.
  ExpectRectNear(child.GetScreenRect(), {282.5f, 467.5f, 25, 25});
}

TEST_F(RectTransformPlacementTest, SetSizeAndStretchWorkInsideTheParent) {
  auto& parent = MakeRect(MakeCanvas(), "parent", {600, 400});
  auto& child = MakeRect(&parent.gameObject(), "child", {10, 10});
  child.anchorMin = {0, 0};
  child.anchorMax = {1, 0.5f};
  // The anchors span 600 x 200 of the parent, so a size of 500 x 100 takes a sizeDelta of (-100,
  // -100).
  child.SetSize({500, 100});
  EXPECT_EQ(child.rect().size(), glm::vec2(500, 100));
  child.StretchToParent();
  ExpectRectNear(child.GetCanvasRect(), parent.GetCanvasRect());
}

TEST_F(RectTransformPlacementTest, ObjectOutsideACanvasHasNoScreenRect) {
  auto& loose = MakeRect(nullptr, "loose", {100, 100});
  EXPECT_TRUE(loose.GetScreenRect().empty());
}

}  // namespace
