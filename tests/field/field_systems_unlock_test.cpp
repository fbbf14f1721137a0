/*
 * Covers the field screens that react to unlocks, merges and taps: the element choice, the spawner
 * buttons with their marker, the new-creature popup and the sell panel. The fixtures build a
 * screen on a shared canvas and act through clicks, drags or statistics, then read labels,
 * visibility and gold. Where a test also needs the tutorial, the shipped chain is connected to the
 * screens through named actions, and closing or confirming a screen completes the matching step.
 * Many checks need a frame first, since screens start and refresh there.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/element_interactable.h"
#include "field/screens/element_toggle_indicator.h"
#include "field/screens/element_unlock_screen.h"
#include "field/screens/sell_display.h"
#include "field/tutorial_manager.h"
#include "field_fixture.h"
#include "ui/windows/ui_popup.h"

namespace {

using brimvale::CreatureUnlockUI;
using brimvale::ElementUnlockScreen;
using brimvale::SellDisplay;
using brimvale::TutorialManager;
using brimvale::ElementType;
using brimvale::CreatureBehaviour;
using field_testing::FieldFixture;

class UnlockScreensTest : public FieldFixture {
 protected:
  UnlockScreensTest() {
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
  }
  // The shipped chain, with the scene's actions the tests watch.
  TutorialManager& AddTutorial(ElementUnlockScreen* screen = nullptr, SellDisplay* sell = nullptr) {
    // A screen or panel left out still gets its action, which then does nothing, so the chain
    // finds its names bound in every test. The pointers are captured, so those objects must live
    // as long as the tutorial can run actions.
    brimvale::TutorialBindings bindings;
    bindings.actions["ShowElementUnlockScreen"] = [screen] {
      if (screen) screen->Show();
    };
    bindings.actions["StartSpawner"] = [] {};
    bindings.actions["EnableSelling"] = [sell] {
      if (sell) sell->SetAvailable(true);
    };
    engine::GameObject* object = engine::CreateGameObject("Tutorial", nullptr, false);
    auto& tutorial = object->AddComponent<TutorialManager>();
    tutorial.LoadSteps(TutorialManager::ReadConfig(), bindings);
    // Activation comes after LoadSteps, and the first step starts only in the next frame. Callers
    // therefore step the world before they rely on a current step.
    object->SetActive(true);
    return tutorial;
  }
  engine::ui::Toggle& Card(ElementUnlockScreen& screen, brimvale::ElementType element) {
    // The toggles are stored in the order of the enum values, so the element itself is the index.
    return *screen.toggles[static_cast<std::size_t>(element)];
  }

  engine::GameObject* canvas = nullptr;
};

TEST_F(UnlockScreensTest, TheFirstTutorialStepOpensTheScreenAndTheChoiceUnlocksTheElement) {
  auto& screen = ElementUnlockScreen::Build(canvas);
  auto& tutorial = AddTutorial(&screen);
  world.StepFrame();
  ASSERT_TRUE(screen.IsShown());
  // The first frame starts the tutorial step that shows the screen; this one lets the screen bring
  // its confirm button up to date.
  world.StepFrame();
  EXPECT_FALSE(screen.confirmButton->interactable);  // nothing chosen yet
  // The button is not interactable, so the click must leave the screen open and no element
  // unlocked.
  world.Click(*screen.confirmButton);
  EXPECT_TRUE(screen.IsShown());

  world.Click(Card(screen, ElementType::Water));
  world.StepFrame();
  EXPECT_EQ(screen.selected, ElementType::Water);
  EXPECT_TRUE(screen.confirmButton->interactable);
  // One click has three results: the screen closes, the chosen element is unlocked and the current
  // tutorial step is completed, which moves the chain to MergingDemo.
  world.Click(*screen.confirmButton);
  EXPECT_FALSE(screen.IsShown());
  EXPECT_EQ(upgrades->GetUnlockedElements(), (std::vector<ElementType>{ElementType::Water}));
  EXPECT_TRUE(tutorial.IsStepComplete("ElementSelection"));
  EXPECT_EQ(tutorial.CurrentStep, "MergingDemo");
}

TEST_F(UnlockScreensTest, ElementsAlreadyOwnedCannotBeChosenAgain) {
  upgrades->UnlockElement(ElementType::Grass, true);
  auto& screen = ElementUnlockScreen::Build(canvas);
  screen.Show();
  world.StepFrame();
  EXPECT_FALSE(Card(screen, ElementType::Grass).interactable);
  EXPECT_TRUE(Card(screen, ElementType::Fire).interactable);
  // No frame runs between this unlock and the check, so the card has to change in response to the
  // unlock itself.
  upgrades->UnlockElement(ElementType::Fire, false);  // the screen follows later unlocks too
  EXPECT_FALSE(Card(screen, ElementType::Fire).interactable);
}

TEST_F(UnlockScreensTest, SpawnerButtonsFollowTheUnlockAndTheMarkerGoesToTheNewest) {
  engine::GameObject* row = engine::CreateGameObject("Row", canvas);
  row->AddComponent<engine::ui::RectTransform>().sizeDelta = {800, 160};
  auto& layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout.childForceExpandWidth = false;
  layout.spacing = 20;
  std::vector<engine::Ref<brimvale::ElementInteractable>> buttons;
  // All entries start as true, so a false at the end proves that the button reported its locked
  // state and was not merely silent.
  std::vector<bool> lastState(4, true);
  std::vector<engine::Subscription> watches;
  for (ElementType element : brimvale::EnumValues<ElementType>()) {
    // The button stays inactive until its element, its button and the watcher are in place.
    // Otherwise its first state report could be made for the wrong element or go unheard.
    engine::GameObject* b = engine::CreateGameObject("Button", row, false);
    b->AddComponent<engine::ui::RectTransform>().sizeDelta = {150, 150};
    auto& button = b->AddComponent<engine::ui::Button>();
    auto& interactable = b->AddComponent<brimvale::ElementInteractable>();
    interactable.element = element;
    interactable.ui = &button;
    watches.push_back(interactable.onStateChange.Connect(
        [&lastState, element](bool unlocked) { lastState[static_cast<std::size_t>(element)] = unlocked; }));
    b->SetActive(true);
    buttons.emplace_back(&interactable);
  }
  upgrades->UnlockElement(ElementType::Grass, true);
  upgrades->UnlockElement(ElementType::Wind, true);
  auto* markerObject = engine::CreateGameObject("Marker", row, false);
  markerObject->AddComponent<engine::ui::RectTransform>().sizeDelta = {40, 40};
  // The marker is a child of the row so that it shares the buttons' coordinates, but it must not
  // take a place in the row and push them aside.
  markerObject->AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  auto& marker = markerObject->AddComponent<brimvale::ElementToggleIndicator>();
  marker.toggles = buttons;
  marker.layout = &layout;
  markerObject->SetActive(true);
  world.StepFrame();

  // Grass is entry 0 and Wind entry 3, the two elements unlocked above.
  EXPECT_EQ(lastState, (std::vector<bool>{true, false, false, true}));
  EXPECT_TRUE(buttons[0]->ui->interactable);
  EXPECT_FALSE(buttons[2]->ui->interactable);
  EXPECT_EQ(markerObject->transform().localPosition, buttons[3]->transform().localPosition);
  // If the layout had not run, all buttons could share one position and the check above would pass
  // for any of them.
  EXPECT_NE(buttons[3]->transform().localPosition, buttons[0]->transform().localPosition);
}

class CreatureUnlockTest : public UnlockScreensTest {
 protected:
  // The canvas exists by now because the base constructor has run. The frame lets the popup start,
  // hide itself and listen to statistics before a test changes one.
  CreatureUnlockTest() : popup(CreatureUnlockUI::Build(canvas)) { world.StepFrame(); }
  bool Shown() const { return popup.display->gameObject().activeSelf(); }
  CreatureUnlockUI& popup;
};

TEST_F(CreatureUnlockTest, AMergeToANewHighestLevelOpensThePopupOnce) {
  upgrades->UnlockElement(ElementType::Fire, true);
  auto& a = Place(16, 0, ElementType::Fire);
  auto& b = Place(17, 0, ElementType::Fire);
  // Two creatures of level 0 merge into one of level 1, which raises the statistic from which the
  // popup opens.
  DragTo(a, NodeAt(17));
  ASSERT_EQ(stats->GetStat("MaxFireCreatureLevel"), 1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(popup.nameLabel->text, Progression().GetShownName(Id(1, ElementType::Fire), ElementType::Fire));
  EXPECT_EQ(popup.goldLabel->text, "20");
  EXPECT_EQ(popup.typeIcon->sprite, "art/icons/element_Fire_medal.svg");
  EXPECT_EQ(popup.dragonSound, "MergeDino");  // level 1 is odd
  EXPECT_FALSE(popup.creaturePortrait->sprite.empty());
  ASSERT_TRUE(popup.creature);
  EXPECT_TRUE(popup.creature->IsChildOf(*popup.creatureParentObject));
  static_cast<void>(b);

  // The popup has to be closed before the second merge, or its staying open could not be told from
  // opening again.
  world.Click(*popup.continueButton);
  EXPECT_FALSE(Shown());
  // Equal to the highest: the statistic does not change, nothing opens.
  Place(18, 0, ElementType::Fire);
  Place(19, 0, ElementType::Fire);
  DragTo(*NodeAt(18).GetCurrentCreature(), NodeAt(19));
  EXPECT_EQ(stats->GetStat("MaxFireCreatureLevel"), 1);
  EXPECT_FALSE(Shown());
}

TEST_F(CreatureUnlockTest, ASecondElementsNewLevelReplacesTheShownModels) {
  stats->SetStat("MaxFireCreatureLevel", 3);
  // These handles are copied before the popup replaces its own, and they turn empty once the
  // objects they refer to are destroyed.
  const engine::Ref<engine::GameObject> firstCreature = popup.creature;
  const engine::Ref<engine::GameObject> firstEgg = popup.egg;
  stats->SetStat("MaxWaterCreatureLevel", 2);
  world.StepFrame();
  EXPECT_FALSE(firstCreature);
  EXPECT_FALSE(firstEgg);
  EXPECT_EQ(popup.typeIcon->sprite, "art/icons/element_Water_medal.svg");
  EXPECT_EQ(popup.dragonSound, "MergeDragon");
  // The value is lower than the 3 shown before: it follows the element that changed last and is
  // not a maximum over all elements.
  EXPECT_EQ(popup.currentMax, 2);
}

TEST_F(CreatureUnlockTest, StatisticsChangedWhileResumingOpenNothing) {
  world.engine().BroadcastApplicationPause(true);
  EXPECT_FALSE(popup.IsSubscribedToStatEvents());
  world.engine().BroadcastApplicationPause(false);
  stats->SetStat("MaxGrassCreatureLevel", 4);  // a synchronised save lands
  // Listening resumes only after a short delay. At 0.05 s the change to 4 has gone unnoticed, and
  // by 0.15 s the popup is subscribed again, so the change to 5 opens it.
  world.Step(0.05);
  EXPECT_FALSE(Shown());
  world.Step(0.1);
  EXPECT_TRUE(popup.IsSubscribedToStatEvents());
  stats->SetStat("MaxGrassCreatureLevel", 5);
  EXPECT_TRUE(Shown());
}

TEST_F(CreatureUnlockTest, ClosingThePopupCompletesTheUnlockStep) {
  auto& tutorial = AddTutorial();
  world.StepFrame();
  tutorial.SetTutorialStepCompleted(0);
  // With the flag cleared the next request takes effect at once instead of waiting behind the
  // active step. MergingDemo is passed over and stays uncompleted.
  tutorial.IsTutorialActive = false;
  tutorial.SetCurrentTutorialStep("Unlock");
  stats->SetStat("MaxWindCreatureLevel", 2);
  ASSERT_TRUE(Shown());
  // Showing the popup is not enough; the step is completed by the click that closes it.
  EXPECT_EQ(tutorial.CurrentStep, "Unlock");
  world.Click(*popup.continueButton);
  EXPECT_TRUE(tutorial.IsStepComplete("Unlock"));
  EXPECT_EQ(tutorial.CurrentStep, "ShopOpen");
}

// A player who quit on the step restarts on it: the popup hiding itself at start is not the
// player closing it.
TEST_F(UnlockScreensTest, ThePopupStartingHiddenLeavesTheUnlockStepToThePlayer) {
  auto& tutorial = AddTutorial();
  world.StepFrame();
  tutorial.SetTutorialStepCompleted(0);
  tutorial.IsTutorialActive = false;
  tutorial.SetCurrentTutorialStep("Unlock");
  // The popup is built only after Unlock has become current, so that its first hiding happens
  // during that step. The popup fixture builds it too early for this.
  auto& popup = CreatureUnlockUI::Build(canvas);
  world.StepFrames(2);
  EXPECT_FALSE(popup.display->gameObject().activeSelf());
  EXPECT_FALSE(tutorial.IsStepComplete("Unlock"));
  EXPECT_EQ(tutorial.CurrentStep, "Unlock");
}

TEST_F(CreatureUnlockTest, WithoutAStartValueTheFirstChangeIsOnlyRecorded) {
  // A value of -1 means that no level is known yet. The first change to 2 then becomes the level
  // to compare with and is not announced.
  popup.currentMax = -1;
  stats->SetStat("MaxFireCreatureLevel", 2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(popup.currentMax, 2);
}

class SellTest : public UnlockScreensTest {
 protected:
  // Taps on creatures reach the panel through the nodes, so without ListenTo it would never open.
  SellTest() : sell(SellDisplay::Build(canvas)) { sell.ListenTo(*nodes); }
  bool Shown() const { return sell.gameObject().activeSelf(); }
  // The tap goes through the input at the creature's place on the screen, and the frame after it
  // gives the game the chance to handle it.
  void Tap(const CreatureBehaviour& creature) {
    world.input().Click(ScreenOf(creature.gameObject()));
    world.StepFrame();
  }
  SellDisplay& sell;
};

TEST_F(SellTest, TapsShowNothingUntilTheMergingDemoIsDone) {
  upgrades->UnlockElement(ElementType::Grass, true);
  auto& tutorial = AddTutorial(nullptr, &sell);
  world.StepFrame();
  auto& creature = Place(16, 2, ElementType::Grass);
  Tap(creature);
  EXPECT_FALSE(Shown());

  // Index 1 is MergingDemo, whose completion runs EnableSelling.
  tutorial.SetTutorialStepCompleted(1);  // restored progress runs the step's OnCompleted
  ASSERT_TRUE(sell.Available());
  Tap(creature);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(sell.goldAmount->text, "<sprite=0>400");
  // Levels count from 0 inside the game and from 1 on screen, so the creature placed with level 2
  // reads Level 3.
  EXPECT_EQ(sell.levelLabel->text, "Level 3");
  EXPECT_EQ(sell.goldLabel->text, "40");
  const double before = resources->GetAmount(brimvale::Resource::Gold);
  world.Click(*sell.sellButton);
  world.StepFrame();
  EXPECT_FALSE(Shown());
  EXPECT_DOUBLE_EQ(resources->GetAmount(brimvale::Resource::Gold) - before, 400);
  EXPECT_EQ(NodeAt(16).GetCurrentCreature(), nullptr);
}

TEST_F(SellTest, SellingACreatureMergedAwayMeanwhileSellsNothing) {
  upgrades->UnlockElement(ElementType::Grass, true);
  sell.SetAvailable(true);
  auto& a = Place(16, 0, ElementType::Grass);
  auto& b = Place(17, 0, ElementType::Grass);
  Tap(a);
  ASSERT_TRUE(Shown());
  // The panel still refers to this creature when it merges into the one on node 17. The later
  // click must close the panel without paying and leave the merged creature in its place.
  a.MergeCreature(b);
  world.StepFrame();
  const double before = resources->GetAmount(brimvale::Resource::Gold);
  world.Click(*sell.sellButton);
  EXPECT_FALSE(Shown());
  EXPECT_LT(resources->GetAmount(brimvale::Resource::Gold) - before, 100);  // at most the income of a frame
  EXPECT_NE(NodeAt(17).GetCurrentCreature(), nullptr);
}

}  // namespace
