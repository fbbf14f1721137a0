/*
 * Checks which pictures lie under a screen point and in what order the raycaster reports them.
 * Tests build canvases and pictures through the fixture, ask HitsAt for the names hit and mostly
 * compare the whole list, so a wrong order fails just as a missing hit does. Sizes are in canvas
 * units and points in screen pixels, at half scale: a 400-unit picture covers 200 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/pointer_events.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine::ui;

class UiRaycastTest : public ui_testing::UiFixture {
 protected:
  // A picture of this size centred on the canvas.
  Image& Picture(engine::GameObject* parent, const std::string& name, glm::vec2 size = {400, 400}) {
    // MakeRect's default position and anchor put it at its parent's centre, so nested pictures
    // cover the point `centre` too.
    return MakeRect(parent, name, size).gameObject().AddComponent<Image>();
  }
  std::vector<std::string> HitsAt(glm::vec2 screen) {
    std::vector<engine::RaycastHit2D> hits;
    CanvasRaycaster::Instance().Raycast(screen, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.object->name());
    return names;
  }
  const glm::vec2 centre{270, 480};
};

TEST_F(UiRaycastTest, LaterSiblingsAndChildrenAreHitFirst) {
  auto* canvas = MakeCanvas();
  auto& back = Picture(canvas, "back");
  Picture(&back.gameObject(), "child", {100, 100});
  Picture(canvas, "front", {200, 200});
  EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"front", "child", "back"}));
  // In pixels from x = 270, front reaches 50, child 25 and back 100, so a point 80 to the left
  // misses the first two.
  EXPECT_EQ(HitsAt({270 - 80, 480}), (std::vector<std::string>{"back"}));  // only back reaches that far
  EXPECT_TRUE(HitsAt({5, 5}).empty());
}

TEST_F(UiRaycastTest, CanvasesAreOrderedByLayerThenSortOrder) {
  Picture(MakeCanvas("low", 0), "low");
  Picture(MakeCanvas("high", 5), "high");
  // Sort order -10 would put this one last if the layer did not count first.
  Picture(MakeCanvas("overlay", -10, "Overlay"), "overlay");
  EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"overlay", "high", "low"}));
}

TEST_F(UiRaycastTest, PassesOverNonTargetsGroupsThatLetThroughAndClippedParts) {
  auto* canvas = MakeCanvas();
  Picture(canvas, "below");
  auto& label = MakeRect(canvas, "label", {400, 400}).gameObject().AddComponent<Text>();
  label.raycastTarget = false;
  auto& popup = Picture(canvas, "popup");
  auto& group = popup.gameObject().AddComponent<CanvasGroup>();
  auto& button = Picture(&popup.gameObject(), "button", {100, 100});
  EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"button", "popup", "below"}));

  // The group governs the whole popup, so the button inside it lets the pointer through as well.
  group.blocksRaycasts = false;
  EXPECT_EQ(HitsAt(centre), (std::vector<std::string>{"below"}));
  group.blocksRaycasts = true;
  group.interactable = false;  // still blocks: the player cannot click through a greyed-out popup
  EXPECT_EQ(HitsAt(centre).front(), "button");

  // The popup covers screen x 170..370; moved right, the button sticks out to 395.
  button.rectTransform()->SetAnchoredPosition({200, 0});
  // With its centre at 370 and a half width of 25, the button spans 345..395; popup and below both
  // end at 370.
  EXPECT_EQ(HitsAt({385, 480}), std::vector<std::string>{"button"});
  popup.gameObject().AddComponent<RectMask>();
  EXPECT_TRUE(HitsAt({385, 480}).empty());
  EXPECT_EQ(HitsAt({355, 480}).front(), "button");
}

TEST_F(UiRaycastTest, InactiveObjectsAndDisabledGraphicsAreNotHit) {
  auto* canvas = MakeCanvas();
  auto& hidden = Picture(canvas, "hidden");
  hidden.gameObject().SetActive(false);
  auto& off = Picture(canvas, "off");
  off.SetEnabled(false);
  EXPECT_TRUE(HitsAt(centre).empty());
}

TEST_F(UiRaycastTest, IsRegisteredWhileAnyCanvasIsEnabled) {
  auto registered = [] {
    // Kept in a local so that begin and end belong to the same container.
    auto all = engine::PointerRaycasters::All();
    return std::find(all.begin(), all.end(), &CanvasRaycaster::Instance()) != all.end();
  };
  EXPECT_FALSE(registered());
  auto* a = MakeCanvas("a");
  auto* b = MakeCanvas("b");
  EXPECT_TRUE(registered());
  a->SetActive(false);
  EXPECT_TRUE(registered());
  engine::Destroy(b);
  // The destroyed canvas is given a frame to go before the check.
  world.StepFrames(1);
  EXPECT_FALSE(registered());
}

}  // namespace
