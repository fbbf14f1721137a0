/*
 * Checks the state and visible results of widgets: image fill, buttons under canvas groups, toggle
 * groups and scroll views. Many tests call a widget's methods or pointer handlers directly, then
 * read its fields, its graphic or the counts kept by subscribed handlers. The wheel test and the
 * final click test go through the world's input instead, so they also need an image for the
 * pointer to hit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/input_driver.h"
#include "support/test_world.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine::ui;
using ui_testing::ExpectRectNear;

// ---- Image fill ----

struct FillAmountCase {
  float set, read;
};
class ImageFillAmountTest : public ::testing::TestWithParam<FillAmountCase> {};

TEST_P(ImageFillAmountTest, IsKeptBetweenZeroAndOne) {
  Image image;
  image.SetFillAmount(GetParam().set);
  EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().read);
}
// NaN needs its own case: ordered comparisons with it are false, so a clamp built on them can hand
// it back unchanged.
INSTANTIATE_TEST_SUITE_P(Values, ImageFillAmountTest,
                         ::testing::Values(FillAmountCase{0.25f, 0.25f}, FillAmountCase{-1.0f, 0.0f},
                                           FillAmountCase{1.5f, 1.0f}, FillAmountCase{NAN, 0.0f}));

struct FilledPartCase {
  Image::FillMethod method;
  int origin;
  Rect part;
};
class ImageFilledPartTest : public ::testing::TestWithParam<FilledPartCase> {};

TEST_P(ImageFilledPartTest, ShowsTheFilledShareFromTheOrigin) {
  Image image;
  image.type = Image::Type::Filled;
  image.fillMethod = GetParam().method;
  image.fillOrigin = GetParam().origin;
  image.SetFillAmount(0.25f);
  ExpectRectNear(image.FilledPart({100, 200, 400, 80}), GetParam().part);
}
// A quarter of the 400 width is 100, and of the 80 height 20. Filling from the Right starts at 100
// + 400 - 100 = 400; filling from the Top, with y running up, at 200 + 80 - 20 = 260.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFilledPartTest,
    ::testing::Values(FilledPartCase{Image::FillMethod::Horizontal, Image::Left, {100, 200, 100, 80}},
                      FilledPartCase{Image::FillMethod::Horizontal, Image::Right, {400, 200, 100, 80}},
                      FilledPartCase{Image::FillMethod::Vertical, Image::Bottom, {100, 200, 400, 20}},
                      FilledPartCase{Image::FillMethod::Vertical, Image::Top, {100, 260, 400, 20}}));

TEST(ImageFill, SimpleImagesShowEverything) {
  Image image;
  // The type is left at its default, so this amount must have no effect on what is shown.
  image.SetFillAmount(0.1f);
  EXPECT_EQ(image.FilledPart({0, 0, 10, 10}), (Rect{0, 0, 10, 10}));
  EXPECT_FLOAT_EQ(image.visibleFraction(), 1.0f);
}

// ---- Buttons and canvas groups ----

class ButtonTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    auto& rt = MakeRect(canvas, "button", {200, 100});
    // The tests read the button's tints from this Image, although nothing here assigns it to the
    // button.
    graphic = &rt.gameObject().AddComponent<Image>();
    button = &rt.gameObject().AddComponent<Button>();
    subscription = button->onClick.Connect([this] { ++clicks; });
  }
  engine::GameObject* canvas = nullptr;
  Image* graphic = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  engine::Subscription subscription;
};

TEST_F(ButtonTest, ClickRaisesOnClickOnlyWhileInteractable) {
  button->Click();
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ShowsPressedAndDisabledLooksOnItsGraphic) {
  engine::PointerEventData data;
  button->OnPointerDown(data);
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(graphic->tint, button->pressedTint);
  button->OnPointerUp(data);
  EXPECT_EQ(graphic->tint, button->normalTint);
  button->interactable = false;
  // interactable is a plain field, so the disabled look is read only after frames have run.
  world.StepFrames(2);
  EXPECT_EQ(graphic->tint, button->disabledTint);
  EXPECT_EQ(graphic->color, glm::vec4(1.0f));  // the configured colour is left alone
}

// A held button squeezes and springs back to its own scale; each press of an interactable
// button that announces presses is announced once, for the tap sound.
TEST_F(ButtonTest, APressSqueezesTheButtonAndIsAnnouncedOnce) {
  int announced = 0;
  // onAnyPress belongs to the class, not to this button. The handle is declared after the counter,
  // so it is destroyed before the counter that the handler refers to.
  auto listening = Selectable::onAnyPress.Connect([&](Selectable&) { ++announced; });
  // A scale other than 1 shows that the squeeze multiplies the button's own scale and that release
  // restores it.
  button->transform().localScale = glm::vec3(2.0f);
  engine::PointerEventData data;
  button->OnPointerDown(data);
  world.StepFrames(12);
  EXPECT_NEAR(button->transform().localScale.x, 2.0f * button->pressedScale, 1e-5f);
  button->OnPointerUp(data);
  world.StepFrames(12);
  EXPECT_NEAR(button->transform().localScale.x, 2.0f, 1e-5f);
  EXPECT_EQ(announced, 1);

  // Neither of these clicks may be announced: the first has announcing off, the second an unusable
  // button. The count stays at 1.
  button->announcesPress = false;
  button->Click();
  button->announcesPress = true;
  button->interactable = false;
  button->Click();
  EXPECT_EQ(announced, 1);
}

TEST_F(ButtonTest, CanvasGroupsAboveDecideInteraction) {
  auto& outer = canvas->AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  auto& inner = button->gameObject().AddComponent<CanvasGroup>();
  inner.alpha = 0.5f;
  // Alphas multiply down the hierarchy: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button->gameObject()), 0.25f);

  outer.interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  button->Click();
  EXPECT_EQ(clicks, 0);

  // Cuts the button off from the outer group, so that group's disabled state and alpha both stop
  // counting and 0.5 remains.
  inner.ignoreParentGroups = true;
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button->gameObject()), 0.5f);
  button->Click();
  EXPECT_EQ(clicks, 1);

  inner.blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::BlocksRaycasts(button->gameObject()));
  // A group acts on its own object and those below it, so the canvas above is unaffected.
  EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*canvas));
}

// ---- Toggles ----

class ToggleGroupTest : public ui_testing::UiFixture {
 protected:
  Toggle& AddToggle(ToggleGroup& group) {
    auto* object = engine::CreateGameObject("toggle" + std::to_string(toggles.size()), &group.gameObject());
    auto& toggle = object->AddComponent<Toggle>();
    toggle.graphic = &engine::CreateGameObject("check", object)->AddComponent<Image>();
    // Joining comes before the handler is connected, so a change made by joining would not be
    // counted.
    toggle.SetGroup(&group);
    toggles.push_back(&toggle);
    changes.push_back(0);
    // An index still finds the counter after later push_backs move the vector's storage; a
    // reference would not.
    const std::size_t i = changes.size() - 1;
    subscriptions.push_back(toggle.onValueChanged.Connect([this, i](bool) { ++changes[i]; }));
    return toggle;
  }
  ToggleGroup& MakeGroup(bool allowSwitchOff) {
    auto& group = engine::CreateGameObject("group")->AddComponent<ToggleGroup>();
    group.allowSwitchOff = allowSwitchOff;
    return group;
  }
  std::vector<Toggle*> toggles;
  std::vector<int> changes;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  auto& group = MakeGroup(false);
  auto& a = AddToggle(group);
  auto& b = AddToggle(group);
  auto& c = AddToggle(group);
  a.SetIsOn(true);
  b.Click();
  EXPECT_FALSE(a.isOn());
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(c.isOn());
  EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&b});
  // a went on and then off, b went on once, and c, already off, must not report a change.
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(b.graphic->enabled());
  EXPECT_FALSE(a.graphic->enabled());
}

TEST_F(ToggleGroupTest, LastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
  for (bool allow : {false, true}) {
    auto& group = MakeGroup(allow);
    auto& a = AddToggle(group);
    a.SetIsOn(true);
    a.Click();
    EXPECT_EQ(a.isOn(), !allow) << "allowSwitchOff " << allow;
    EXPECT_EQ(group.AnyTogglesOn(), !allow);
  }
}

TEST_F(ToggleGroupTest, StartingAGroupWithNoneOnTurnsTheFirstOn) {
  auto& group = MakeGroup(false);
  auto& a = AddToggle(group);
  AddToggle(group);
  // The group's own choice is checked after a frame, and it has to be the toggle added first.
  world.StepFrames(1);
  EXPECT_TRUE(a.isOn());
  EXPECT_EQ(group.ActiveToggles().size(), 1u);
}

TEST_F(ToggleGroupTest, WithoutNotifyChangesStateSilently) {
  auto& group = MakeGroup(true);
  auto& a = AddToggle(group);
  auto& b = AddToggle(group);
  a.SetIsOnWithoutNotify(true);
  b.SetIsOnWithoutNotify(true);
  // The group still keeps to one toggle at a time; only the notifications are skipped, for a as
  // well as for b.
  EXPECT_FALSE(a.isOn());
  EXPECT_EQ(changes, (std::vector<int>{0, 0}));
}

TEST_F(ToggleGroupTest, DestroyedToggleLeavesTheGroup) {
  auto& group = MakeGroup(true);
  auto& a = AddToggle(group);
  AddToggle(group);
  engine::Destroy(&a.gameObject());
  world.StepFrames(1);
  EXPECT_EQ(group.toggles().size(), 1u);
}

// ---- Scrolling ----

class ScrollRectTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    auto& view = MakeRect(MakeCanvas(), "view", {400, 500});
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    content = &MakeRect(&view.gameObject(), "content", {400, 1500});
    // Hung from the view's top edge with its pivot at the top, the content has an
    // anchoredPosition.y equal to the distance scrolled: 0 at the top, 1500 - 500 = 1000 at the
    // bottom. The anchors span the view's width, so the 0 in sizeDelta means equally wide.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1500};
    scroll->content = content;
    subscription = scroll->onValueChanged.Connect([this](float v) { positions.push_back(v); });
  }
  void Drag(float screenDy) {
    engine::PointerEventData data;
    // The delta is in screen pixels with y down, so a negative value drags up.
    data.delta = {0, screenDy};
    scroll->OnBeginDrag(data);
    scroll->OnDrag(data);
    scroll->OnEndDrag(data);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<float> positions;
  engine::Subscription subscription;
};

TEST_F(ScrollRectTest, DraggingUpMovesTheContentUpWithinItsRange) {
  EXPECT_FLOAT_EQ(scroll->scrollRange(), 1000.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  Drag(-100.0f);  // 100 screen pixels are 200 canvas units at half scale
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
  // The normalised position counts down from 1 at the top: 200 of 1000 units scrolled gives 1 -
  // 0.2 = 0.8.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.8f);
  Drag(-2000.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000.0f);
  Drag(5000.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_THAT(positions, ::testing::Pointwise(::testing::FloatNear(1e-5f), std::vector<float>{0.8f, 0.0f, 1.0f}));
}

TEST_F(ScrollRectTest, NormalisedPositionMovesTheContent) {
  scroll->SetVerticalNormalizedPosition(0.25f);
  // (1 - 0.25) * 1000 = 750. The view's top is at 960 + 250 = 1210, so the content's top is at
  // 1960 and its bottom at 460.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 750.0f);
  ExpectRectNear(content->GetCanvasRect(), {340, 460, 400, 1500});
}

TEST_F(ScrollRectTest, ContentThatFitsDoesNotMove) {
  content->sizeDelta = {0, 300};
  Drag(-100.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  // With no range to divide by, the position reads as the top.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_TRUE(positions.empty());
}

// The wheel goes through the input module to the scroll view under the pointer; dragging still works.
TEST_F(ScrollRectTest, TheMouseWheelScrollsTheViewUnderThePointer) {
  auto* viewRect = scroll->gameObject().GetComponent<RectTransform>();
  scroll->gameObject().AddComponent<Image>();  // what the pointer hits
  world.StepFrame();
  const glm::vec2 over = viewRect->ScreenCenter();
  world.input().Wheel(over, -2);  // towards the player: further down the list
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2 * scroll->wheelStep);
  world.input().Wheel(over, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, scroll->wheelStep);
  world.input().Wheel(over, 40);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  // The content is at its top here, so a wheel turn downwards is the one that would show.
  world.input().Wheel({1.0f, 1.0f}, -3);  // outside the view nothing scrolls
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  Drag(-100.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
}

}  // namespace

namespace {

// The test world's click goes through the real input routing to the widget under the pointer.
TEST(TestWorldClickTest, ClickingAButtonThroughTheWorldRunsItsHandlerOnce) {
  // Built without the fixture, so the scene, canvas and button are all set up here.
  testing_support::TestWorld world;
  world.RegisterScene(0, "Test", [](engine::Scene&) {});
  world.LoadScene(0);
  auto* canvasObject = engine::CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::ui::RectTransform>();
  canvasObject->AddComponent<engine::ui::Canvas>();
  auto* buttonObject = engine::CreateGameObject("Button", canvasObject);
  auto& rect = buttonObject->AddComponent<engine::ui::RectTransform>();
  rect.sizeDelta = {300.0f, 120.0f};
  buttonObject->AddComponent<engine::ui::Image>();
  auto& button = buttonObject->AddComponent<engine::ui::Button>();
  int clicks = 0;
  auto sub = button.onClick.Connect([&] { ++clicks; });
  world.StepFrame();
  world.Click(button);
  EXPECT_EQ(clicks, 1);
  // The click is sent as before, but a disabled button must not raise onClick.
  button.interactable = false;
  world.Click(button);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
