/*
 * Exercises windows, popups and the manager that routes the back key to them. One window at most
 * is current, held in static state of the window class, while open popups form a stack in the
 * manager. Showing and hiding update that state and the active flags together, and the back key
 * takes the stack from the top, then the window, then quits. The close counters tell a real close
 * from a mere deactivation.
 */
#include <gtest/gtest.h>

#include "support/input_driver.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_manager.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"
#include "uiparts_fixture.h"

namespace {

using brimvale::UIManager;
using brimvale::UIPopup;
using brimvale::UIWindow;
using brimvale::UiLook;

class WindowsTest : public uiparts_testing::UiPartsFixture {
 protected:
  WindowsTest() {
    world.input();  // the back key comes through the input module, which must exist first
    engine::GameObject* managerObject = engine::CreateGameObject("UIManager");
    manager = &managerObject->AddComponent<UIManager>();
    // Replaces the real quit with a counter, so the back key can be pressed with nothing open and
    // the test goes on.
    manager->quitApplication = [this] { ++quits; };
  }

  // Placed inactive, as windows are in a scene, and counting its close actions.
  UIWindow& MakeWindow(const std::string& name, int& closes) {
    engine::GameObject* object = UiLook::BuildWindow(canvas, name, name, false);
    auto& window = object->AddComponent<UIWindow>();
    // The counter is captured by reference, so the caller's variable must live as long as the
    // window can still be closed.
    subscriptions.push_back(window.extraCloseAction.Connect([&closes] { ++closes; }));
    return window;
  }
  UIPopup& MakePopup(const std::string& name, int& closes) {
    engine::GameObject* object = UiLook::BuildPopup(canvas, name, name, "", false);
    auto& popup = object->AddComponent<UIPopup>();
    subscriptions.push_back(popup.extraCloseAction.Connect([&closes] { ++closes; }));
    return popup;
  }

  UIManager* manager = nullptr;
  int quits = 0;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(WindowsTest, OpeningAWindowClosesTheOpenOneWithoutItsCloseAction) {
  int closesA = 0, closesB = 0;
  UIWindow& a = MakeWindow("A", closesA);
  UIWindow& b = MakeWindow("B", closesB);

  a.Show();
  EXPECT_TRUE(a.gameObject().activeSelf());
  EXPECT_EQ(UIWindow::currentWindow(), &a);

  b.Show();
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_EQ(UIWindow::currentWindow(), &b);
  EXPECT_EQ(closesA, 0) << "a window closed by another one does not run its close action";

  b.Hide();
  EXPECT_EQ(closesB, 1);
  EXPECT_FALSE(UIWindow::IsWindowActive());
}

TEST_F(WindowsTest, HidingAWindowThatIsNotCurrentOnlyDeactivatesIt) {
  int closesA = 0, closesB = 0;
  UIWindow& a = MakeWindow("A", closesA);
  UIWindow& b = MakeWindow("B", closesB);
  b.Show();
  // Activated directly and not through Show, so the window is visible without being current.
  // Hiding it must leave b as the current window.
  a.gameObject().SetActive(true);
  a.Hide();
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_EQ(closesA, 0);
  EXPECT_EQ(UIWindow::currentWindow(), &b);
}

TEST_F(WindowsTest, ADestroyedCurrentWindowNoLongerCountsAsActive) {
  int closes = 0;
  UIWindow& a = MakeWindow("A", closes);
  a.Show();
  // The scene change destroys the canvas and the window on it, so the reference a must not be used
  // after this line. The static current window has to notice that its object is gone.
  world.LoadScene(1);
  EXPECT_FALSE(UIWindow::IsWindowActive());
}

TEST_F(WindowsTest, BackClosesPopupsTopFirstThenTheWindowThenQuits) {
  int windowCloses = 0, firstCloses = 0, secondCloses = 0;
  UIWindow& window = MakeWindow("Store", windowCloses);
  UIPopup& first = MakePopup("Confirm", firstCloses);
  UIPopup& second = MakePopup("Sell", secondCloses);
  window.Show();
  first.Show();
  second.Show();
  ASSERT_TRUE(manager->IsPopupShowing());

  // The stack holds Confirm with Sell above it, so four presses are needed: Sell, Confirm, the
  // Store window and then the quit. Each press must close one thing and leave the rest untouched.
  world.input().PressBack();
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_EQ(secondCloses, 1);
  EXPECT_EQ(firstCloses, 0);

  world.input().PressBack();
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_FALSE(manager->IsPopupShowing());
  EXPECT_TRUE(window.gameObject().activeSelf());

  world.input().PressBack();
  EXPECT_FALSE(window.gameObject().activeSelf());
  EXPECT_EQ(windowCloses, 1);
  EXPECT_EQ(quits, 0);

  world.input().PressBack();
  EXPECT_EQ(quits, 1) << "with nothing open the back key quits";
}

// The popup shown last draws over the others of its canvas, whatever order they were made in,
// so no title of an older popup shows over a newer one.
TEST_F(WindowsTest, TheNewestPopupDrawsOverTheOlderOnes) {
  int closes = 0;
  UIPopup& made = MakePopup("MadeFirst", closes);
  UIPopup& later = MakePopup("MadeSecond", closes);
  // Shown in the reverse of the order they were made in, so the creation order alone would leave
  // the wrong popup on top.
  later.Show();
  made.Show();
  const auto& order = canvas->children();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back().get(), &made.gameObject());
  made.Hide();
  // This popup was not hidden in between, so Show has to bring one that is already open to the
  // front as well.
  later.Show();
  EXPECT_EQ(canvas->children().back().get(), &later.gameObject());
}

TEST_F(WindowsTest, APopupShownTwiceIsOnTheStackOnce) {
  int closes = 0;
  UIPopup& popup = MakePopup("Confirm", closes);
  popup.Show();
  // A second entry for the same popup would leave the manager reporting an open popup after the
  // single Hide below.
  popup.Show();
  EXPECT_EQ(manager->popups.size(), 1u);
  popup.Hide();
  EXPECT_FALSE(manager->IsPopupShowing());
  EXPECT_EQ(closes, 1);
}

TEST_F(WindowsTest, ASecondManagerRemovesItself) {
  engine::GameObject* other = engine::CreateGameObject("UIManager 2");
  other->AddComponent<UIManager>();
  // The extra manager removes itself by the end of this frame. Only the component goes: its object
  // is still there to be asked for it, and the first manager stays the instance.
  world.StepFrame();
  EXPECT_EQ(UIManager::instance(), manager);
  EXPECT_EQ(other->GetComponent<UIManager>(), nullptr);
}

}  // namespace
