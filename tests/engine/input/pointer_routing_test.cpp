/*
 * Feeds presses, moves, keys and fingers through the input module and checks which object hears of
 * them, in what order. Raycasters report the objects under a point, and the router passes events
 * to the nearest enabled handler on the hit object or its ancestors. Travel past a threshold turns
 * a press into a drag, which stays with its object and takes the place of the click. HandlerLog
 * writes down what arrives, so most tests compare one list of strings. The later tests cover the
 * back key and the polled mouse, key and touch state, which follow the frame step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_module.h"
#include "engine/pointer_events.h"
#include "engine/screen.h"
#include "support/input_driver.h"
#include "support/test_world.h"

namespace {

using testing_support::InputDriver;
using testing_support::TestWorld;

// Writes every pointer event it gets as "<object>.<event>".
class HandlerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  // Keeps a reference, so the log must outlive the object that holds this component.
  explicit HandlerLog(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
  void OnDrag(engine::PointerEventData& data) override {
    Note("drag");
    lastDragPosition = data.position;
  }
  void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
  // Where the pointer was at the latest drag event, since the log itself holds no positions.
  glm::vec2 lastDragPosition{0.0f};

 private:
  void Note(const char* what) { log_.push_back(gameObject().name() + "." + what); }
  std::vector<std::string>& log_;
};

// Hits the objects whose screen rectangle holds the point, in the order they were added.
class FakeRaycaster : public engine::PointerRaycaster {
 public:
  // Registers itself in a shared list for its whole life and leaves it in the destructor, so one
  // test's raycaster never answers in the next.
  explicit FakeRaycaster(int priority) : priority_(priority) { engine::PointerRaycasters::Add(this); }
  ~FakeRaycaster() override { engine::PointerRaycasters::Remove(this); }
  void Cover(engine::GameObject* object, glm::vec2 min, glm::vec2 max) { areas_.push_back({object, min, max}); }
  int priority() const override { return priority_; }
  // Edges count as inside, and hits are appended, so with overlapping areas the one covered first
  // is listed first.
  void Raycast(glm::vec2 p, std::vector<engine::RaycastHit2D>& hits) override {
    for (const Area& a : areas_)
      if (p.x >= a.min.x && p.y >= a.min.y && p.x <= a.max.x && p.y <= a.max.y) hits.push_back({a.object, 0.0f});
  }

 private:
  struct Area {
    engine::GameObject* object;
    glm::vec2 min, max;
  };
  int priority_;
  std::vector<Area> areas_;
};

class PointerRoutingTest : public ::testing::Test {
 protected:
  // Creates an object that logs its events and makes the rectangle, in screen pixels, hit it.
  engine::GameObject* Target(const std::string& name, glm::vec2 min, glm::vec2 max) {
    auto* o = engine::CreateGameObject(name);
    o->AddComponent<HandlerLog>(log);
    raycaster.Cover(o, min, max);
    return o;
  }
  // Members are destroyed in reverse order: the raycaster unregisters first, then the world goes,
  // and the log its handlers refer to goes last.
  std::vector<std::string> log;
  TestWorld world;
  InputDriver input{world};
  FakeRaycaster raycaster{0};
};

TEST_F(PointerRoutingTest, ThresholdSeparatesClickFromDrag) {
  // At the 540-wide test screen the threshold is 5 px.
  ASSERT_FLOAT_EQ(engine::PointerRouter::DragThreshold(), 5.0f);
  struct Case {
    float travel;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0.0f, {"A.down", "A.up", "A.click"}},
      {4.0f, {"A.down", "A.up", "A.click"}},
      // Steps of 3 px: the first stays under the threshold, the second begins the drag.
      {12.0f, {"A.down", "A.begin", "A.drag", "A.drag", "A.drag", "A.up", "A.end"}},
  };
  Target("A", {0, 0}, {100, 100});
  for (const Case& c : cases) {
    log.clear();
    // The 12 px travel passes 5 px at its second step, at 6 px. That step gives both begin and
    // drag, the two after it one drag each, and no click follows the release.
    input.Drag({50, 50}, {50 + c.travel, 50}, 4);
    EXPECT_EQ(log, c.expected) << "travel " << c.travel;
  }
}

TEST_F(PointerRoutingTest, ThresholdScalesWithScreenWidth) {
  // Twice the 540 px width doubles the threshold from 5 to 10 px.
  engine::Screen::SetSize(1080, 1920);
  EXPECT_FLOAT_EQ(engine::PointerRouter::DragThreshold(), 10.0f);
  // The screen size is shared state, so it is put back for the tests that follow.
  engine::Screen::SetSize(540, 960);
}

TEST_F(PointerRoutingTest, DragStaysWithTheObjectThatBeganIt) {
  auto* a = Target("A", {0, 0}, {100, 100});
  Target("B", {200, 0}, {300, 100});
  // Five steps of 40 px: the first already passes the threshold, so there are five drags. The last
  // steps and the release lie over B, which still hears nothing.
  input.Drag({50, 50}, {250, 50}, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.begin", "A.drag", "A.drag", "A.drag", "A.drag", "A.drag",
                                           "A.up", "A.end"}));
  // Drag events carry the pointer's own position, even when it is far outside the object's
  // rectangle.
  EXPECT_EQ(a->GetComponent<HandlerLog>()->lastDragPosition, glm::vec2(250, 50));
}

TEST_F(PointerRoutingTest, ReleaseAwayFromAPressWithoutMovingPastThresholdStillClicks) {
  Target("A", {0, 0}, {100, 100});
  input.Press({50, 50});
  // Released 3 px from the press, under the 5 px threshold, so it remains a click.
  input.Release({53, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
}

TEST_F(PointerRoutingTest, HandlerIsFoundOnTheNearestAncestor) {
  auto* root = engine::CreateGameObject("Root");
  root->AddComponent<HandlerLog>(log);
  auto* middle = engine::CreateGameObject("Middle", root);
  auto* leaf = engine::CreateGameObject("Leaf", middle);
  // Only the leaf can be hit, and it has no handler, so the search has to climb past Middle to
  // Root.
  raycaster.Cover(leaf, {0, 0}, {100, 100});

  input.Click({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"Root.down", "Root.up", "Root.click"}));

  log.clear();
  middle->AddComponent<HandlerLog>(log);
  input.Click({10, 10});
  // Middle is now nearer and takes the events alone; they do not travel on to Root.
  EXPECT_EQ(log, (std::vector<std::string>{"Middle.down", "Middle.up", "Middle.click"}));
}

TEST_F(PointerRoutingTest, DisabledHandlersAreSkipped) {
  auto* parent = engine::CreateGameObject("Parent");
  parent->AddComponent<HandlerLog>(log);
  auto* child = engine::CreateGameObject("Child", parent);
  // A disabled handler on the hit object must not swallow the events; the search goes on to the
  // parent.
  child->AddComponent<HandlerLog>(log).SetEnabled(false);
  raycaster.Cover(child, {0, 0}, {100, 100});
  input.Click({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"Parent.down", "Parent.up", "Parent.click"}));
}

TEST_F(PointerRoutingTest, DragTargetDestroyedMidDragGetsNoMoreEvents) {
  auto* a = Target("A", {0, 0}, {100, 100});
  input.Press({50, 50});
  input.MoveTo({70, 50});
  // The 20 px move has begun the drag. After this neither drag, up nor end may reach the object,
  // although the pointer moves and is released over its old area.
  engine::Destroy(a);
  input.MoveTo({90, 50});
  input.Release({90, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.begin", "A.drag"}));
}

// The UI raycaster (lower priority number) is asked first; the world only gets what it misses.
TEST(PointerRaycasterOrder, UiWinsOverTheWorldWhereBothAreHit) {
  std::vector<std::string> log;
  TestWorld world;
  InputDriver input(world);
  // World objects with colliders are hit through physics and the camera, so both must exist next
  // to the fake UI raycaster.
  engine::PhysicsModule physics(world.engine());
  engine::CreateGameObject("Camera")->AddComponent<engine::Camera>();

  auto* creature = engine::CreateGameObject("World");
  creature->AddComponent<engine::CircleCollider>().radius = 1.0f;
  creature->AddComponent<HandlerLog>(log);
  auto* button = engine::CreateGameObject("Ui");
  button->AddComponent<HandlerLog>(log);
  FakeRaycaster ui(0);
  // The screen point of the world origin, where the circle lies, so button and circle overlap
  // here.
  const glm::vec2 centre = InputDriver::ScreenPointOf({0, 0, 0});
  // The button reaches 20 px from the centre and the circle 96 px, which leaves a ring where the
  // world alone is hit.
  ui.Cover(button, centre - glm::vec2(20), centre + glm::vec2(20));

  struct Case {
    glm::vec2 point;
    std::string clicked;
  };
  // The test points lie 0, 48 and 192 px to the right of the centre.
  const float quarterUnit = 0.25f * 96.0f;  // 96 px per world unit on the test screen
  const Case cases[] = {
      {centre, "Ui.click"},
      {centre + glm::vec2(2 * quarterUnit, 0), "World.click"},  // outside the button, inside the circle
      {centre + glm::vec2(8 * quarterUnit, 0), ""},             // outside both
  };
  for (const Case& c : cases) {
    log.clear();
    input.Click(c.point);
    // A full click logs down, up and click, so the third entry names the object that won; an empty
    // log means nothing was hit. If both objects got events there would be six entries, and the
    // check would fail.
    const std::string clicked = log.size() == 3 ? log[2] : "";
    EXPECT_EQ(clicked, c.clicked) << c.point.x;
  }
}

class BackKeyTest : public ::testing::Test {
 protected:
  TestWorld world;
  InputDriver input{world};
  int presses = 0;
  // Declared last, so it disconnects before the input module and the counter are gone.
  engine::Subscription sub = input.module().backPressed.Connect([this] { ++presses; });
};

TEST_F(BackKeyTest, RaisedOncePerPressAndQueryableThatFrameOnly) {
  input.Key(SDLK_ESCAPE, true);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(engine::Input::backPressed());
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));
  // Key repeats of a held key are no new press: the event stays at one and backPressed turns
  // false, while GetKey goes on reporting the key as held.
  input.Key(SDLK_ESCAPE, true, /*repeat=*/true);
  input.Key(SDLK_ESCAPE, true, /*repeat=*/true);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(engine::Input::backPressed());
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::Escape));
  input.Key(SDLK_ESCAPE, false);
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::Escape));
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::Escape));
  input.PressBack();
  EXPECT_EQ(presses, 2);
}

TEST_F(BackKeyTest, AndroidBackKeyCountsAsEscape) {
  // The Android back key arrives with its own key code and must raise the same event as Escape.
  input.Key(SDLK_AC_BACK, true);
  EXPECT_EQ(presses, 1);
}

TEST_F(BackKeyTest, EventsWaitForTheInputStep) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  // Inject only queues the event. Unlike the Key calls above, nothing is raised until the frame is
  // stepped.
  input.module().Inject(e);
  EXPECT_EQ(presses, 0);
  world.StepFrame();
  EXPECT_EQ(presses, 1);
}

TEST(PointerState, MouseAndTouchQueries) {
  TestWorld world;
  InputDriver input(world);
  input.Press({120, 340});
  EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(120, 340));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  // A held mouse button also counts as one touch, so code that reads touches works with a mouse.
  EXPECT_EQ(engine::Input::touchCount(), 1);
  input.MoveTo({130, 340});
  // Down is true only in the frame of the press; by the frame of the move it has passed.
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  input.Release({130, 340});
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_EQ(engine::Input::touchCount(), 0);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  input.module().Inject(finger);
  world.StepFrame();
  EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(270, 240));  // of 540 x 960
  EXPECT_EQ(engine::Input::touchCount(), 1);
}

}  // namespace
