/*
 * Plays a new game through the introduction and the choice of Fire, then drags the first dragon to
 * the battle pad while the tutorial still stands at its merging step. The fixture boots the game,
 * and the test moves it on only through clicks, drags and steps of game time. Once the arena is
 * up, it watches that the tutorial step stays the same and that no instruction label becomes
 * visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_manager.h"
#include "core/object_finder.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"
#include "field/screens/element_unlock_screen.h"
#include "field/screens/introduction_behaviour.h"
#include "field/tutorial_manager.h"
#include "scenes/field_hud_widgets.h"
#include "support/input_driver.h"
#include "support/test_world.h"

namespace {

using brimvale::ElementType;
using brimvale::FieldHudWidgets;

// A new player who drops a dragon on the battle pad before the tutorial has come to battles.
class EarlyBattleScenario : public ::testing::Test {
 protected:
  EarlyBattleScenario() { world.BootGame(); }

  std::string Step() const {
    auto* tutorial = brimvale::TutorialManager::instance();
    return tutorial && tutorial->CurrentStep ? *tutorial->CurrentStep : "<none>";
  }
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    for (double waited = 0.0; waited < seconds && !condition(); waited += 0.25) world.Step(0.25);
    return condition();
  }
  // Every tutorial banner of the scene now shown, with its text.
  static std::string ShownBanners() {
    std::string shown;
    // The quotes go around each text, so even a visible banner with empty text makes the result
    // non-empty.
    for (auto* label : brimvale::ObjectFinder::FindAllObjectsOfType<engine::ui::Text>())
      if (label->gameObject().name() == "Instruction" && label->gameObject().activeInHierarchy())
        shown += "\"" + label->text + "\" ";
    return shown;
  }

  testing_support::TestWorld world{11};
};

TEST_F(EarlyBattleScenario, TheFieldsTutorialStepShowsNoBannerInTheArena) {
  FieldHudWidgets* widgets = FieldHudWidgets::Find();
  ASSERT_NE(widgets, nullptr);
  world.Step(6.0);
  // Pages 0 and 2 are answered with the first option and page 1 with the second, so both buttons
  // must move the introduction on.
  for (std::size_t page = 0; page < brimvale::IntroductionBehaviour::ReadConfig().steps.size(); ++page) {
    world.Click(page % 2 == 0 ? *widgets->introOptionOne : *widgets->introOptionTwo);
    world.Step(0.3);
  }
  auto* screen = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  ASSERT_NE(screen, nullptr);
  world.Click(*screen->toggles[static_cast<std::size_t>(ElementType::Fire)]);
  // The confirm button becomes usable only after the choice has had a frame to register.
  world.StepFrame();
  world.Click(*screen->confirmButton);
  world.Step(0.5);
  ASSERT_EQ(Step(), "MergingDemo");
  ASSERT_FALSE(brimvale::NodeManager::Instance()->Creatures().empty());

  const brimvale::CreatureBehaviour* dragon = brimvale::NodeManager::Instance()->Creatures().front();
  world.Drag(testing_support::InputDriver::ScreenPointOf(dragon->transform().position()),
             testing_support::InputDriver::ScreenPointOf(widgets->battleZone->transform().position()), 12);
  ASSERT_TRUE(WaitFor([] { return brimvale::BattleManager::Instance() != nullptr; }, 5.0))
      << "the pad takes a battle at any step";
  EXPECT_EQ(Step(), "MergingDemo") << "the arena carries the field's step";
  // Through the countdown and into the fight: the merge instruction never shows here.
  for (int i = 0; i < 12 * 4; ++i) {
    // Looking after each quarter second, 48 times in all, catches a banner that shows only
    // briefly.
    world.Step(0.25);
    ASSERT_EQ(ShownBanners(), "") << "at " << i * 0.25 << " s";
  }
  // Proves that the watch above lasted past the countdown and covered real fighting.
  EXPECT_TRUE(brimvale::BattleManager::Instance()->BattleActive());
}

}  // namespace
