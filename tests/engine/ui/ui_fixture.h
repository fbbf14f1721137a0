/*
 * Gives UI tests a world, a fixed screen size, builders for canvases and rectangles, and a
 * rectangle comparison with a tolerance. Tests derive from the fixture, build a canvas with
 * MakeCanvas and pass it to MakeRect as the parent; a null parent gives a rectangle outside any
 * canvas.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace ui_testing {

// A headless world on a 540 x 960 screen (half the reference resolution) with helpers that
// build canvases and rectangles.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { engine::Screen::SetSize(540, 960); }
  // The size is static state that outlives the test, so a test that changed it must not pass it on
  // to the next.
  ~UiFixture() override { engine::Screen::SetSize(540, 960); }

  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0,
                                 const std::string& layer = "Default") {
    engine::GameObject* object = engine::CreateGameObject(name);
    auto& canvas = object->AddComponent<engine::ui::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.sortingLayerName = layer;
    return object;
  }

  // A rectangle with both anchors at `anchor`, placed by its centre.
  engine::ui::RectTransform& MakeRect(engine::GameObject* parent, const std::string& name, glm::vec2 size,
                                      glm::vec2 position = glm::vec2(0.0f), glm::vec2 anchor = glm::vec2(0.5f)) {
    engine::GameObject* object = engine::CreateGameObject(name, parent);
    auto& rt = object->AddComponent<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    // With both anchors at one point, sizeDelta is the size itself.
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
  }

  // A base-class member, so it outlives the members of derived fixtures, such as their
  // subscriptions.
  testing_support::TestWorld world;
};

inline void ExpectRectNear(const engine::ui::Rect& actual, const engine::ui::Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ui_testing
