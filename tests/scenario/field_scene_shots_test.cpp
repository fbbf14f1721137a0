/*
 * Walks one new game through the introduction, the first merge, a drag in progress, a golden egg,
 * a return after time away and the two shops, saving a numbered picture at each stop. The checks
 * before most pictures make sure that the screen in question is really open. The stops form one
 * chain: each starts from the state the one before left, so popups are closed and drags finished
 * before going on. Time passes only through the world, and a picture is rendered on demand from
 * whatever state has been reached.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/object_finder.h"
#include "field/screens/bonus_display.h"
#include "field/bonus_manager.h"
#include "field/bonus_object.h"
#include "economy/idle_time_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "engine/sdl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "field/creature_behaviour.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/screens/element_unlock_screen.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "platform/tamper_resistant_clock.h"
#include "scenes/field_hud_widgets.h"
#include "support/input_driver.h"
#include "support/shot_path.h"
#include "support/test_world.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace {

using brimvale::CreatureBehaviour;
using brimvale::NodeManager;

// The field screen at the moments a new player meets, drawn offscreen for a person to look
// at. Set BRIMVALE_FIELDSCENE_SHOTS to a folder to keep the pictures.
class FieldSceneShots : public ::testing::Test {
 protected:
  FieldSceneShots() : renderer(engine::SdlRenderer::Offscreen(540, 960)) {
    world.BootGame();
    widgets = brimvale::FieldHudWidgets::Find();
  }

  void Shoot(const std::string& name) {
    renderer->RenderFrame();
    // A failed save is recorded without ending the test, so the later pictures are still taken.
    EXPECT_TRUE(renderer->SaveScreenshot(testing_support::ShotPath("BRIMVALE_FIELDSCENE_SHOTS", world.dataDir(), name).string())) << name;
  }
  static glm::vec2 ScreenOf(const engine::GameObject& object) {
    return testing_support::InputDriver::ScreenPointOf(object.transform().position());
  }
  // The list comes back by value and does not follow later spawns or merges, so ask again after
  // stepping the world.
  static std::vector<CreatureBehaviour*> Creatures() { return NodeManager::Instance()->Creatures(); }
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    for (double waited = 0.0; waited < seconds && !condition(); waited += 0.25) world.Step(0.25);
    return condition();
  }

  // Declared before the renderer, so it is built first and destroyed last, whatever the order in
  // the constructor.
  testing_support::TestWorld world{3};
  std::unique_ptr<engine::SdlRenderer> renderer;
  brimvale::FieldHudWidgets* widgets = nullptr;
};

TEST_F(FieldSceneShots, ANewPlayersFirstMinutes) {
  // A constructor cannot hold a fatal assertion, so the renderer is checked here, before the first
  // Shoot dereferences it.
  ASSERT_NE(renderer, nullptr);
  world.Step(6.0);
  Shoot("01_field_start_introduction");
  for (int page = 0; page < 3; ++page) {
    world.Click(*widgets->introOptionOne);
    world.Step(0.3);
  }
  auto* screen = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  ASSERT_TRUE(screen->IsShown());
  world.Click(*screen->toggles[static_cast<std::size_t>(brimvale::ElementType::Fire)]);
  world.Step(0.5);
  Shoot("02_element_unlock_screen");
  world.Click(*screen->confirmButton);
  // The merge needs a pair, and the second dragon arrives some time after the first.
  ASSERT_TRUE(WaitFor([] { return Creatures().size() == 2; }, 15.0));
  world.Step(1.0);
  Shoot("03_merging_demo");

  // The drop aims at the node under the second dragon, not at the dragon itself.
  world.Drag(ScreenOf(Creatures()[0]->gameObject()), ScreenOf(Creatures()[1]->GetNode()->gameObject()), 12);
  world.Step(1.5);
  auto* unlock = brimvale::ObjectFinder::FindObjectOfType<brimvale::CreatureUnlockUI>();
  ASSERT_TRUE(unlock->display->gameObject().activeInHierarchy());
  Shoot("04_creature_unlock_popup");
  world.Click(*unlock->continueButton);

  // Mid-drag: the dragged dragon's twins light up.
  std::map<int, std::vector<CreatureBehaviour*>> byId;
  // Waits for three grown dragons of one id: one to drag and two to light up. The id alone is
  // enough as a key because only Fire has been chosen in this game.
  ASSERT_TRUE(WaitFor(
      [&] {
        // WaitFor asks the condition again after it has held, so without clearing, every dragon
        // would be listed twice and a mere pair would look like a group of four.
        byId.clear();
        for (CreatureBehaviour* c : Creatures())
          if (!c->spawning) byId[c->CreatureID].push_back(c);
        for (const auto& [id, group] : byId)
          if (group.size() >= 3) return true;
        return false;
      },
      60.0));
  std::vector<CreatureBehaviour*> twins;
  // The map runs in rising id order and later groups overwrite earlier ones, so if ids 0 and 1
  // both have three dragons, those of id 1 are taken.
  for (const auto& [id, group] : byId)
    if (group.size() >= 3) twins = group;
  auto& input = world.input();
  const glm::vec2 from = ScreenOf(twins[0]->gameObject());
  // Pressed and moved by hand instead of through Drag, because the highlights have to be looked at
  // while the dragon is still held.
  input.Press(from);
  // Six equal moves of (5, 10) each, ending (30, 60) away from the start.
  for (int i = 1; i <= 6; ++i) input.MoveTo(from + glm::vec2(30.0f, 60.0f) * static_cast<float>(i) / 6.0f);
  for (std::size_t i = 1; i < twins.size(); ++i) EXPECT_TRUE(twins[i]->GetNode()->ShouldHighlight()) << i;
  // The node the dragged dragon came from stays dark; only its partners are marked.
  EXPECT_FALSE(twins[0]->GetNode()->ShouldHighlight());
  world.Step(0.3);
  Shoot("05_mid_drag_partners_lit");
  // Ends the drag on a twin, so that the taps that follow start with nothing held.
  input.Release(ScreenOf(twins[1]->GetNode()->gameObject()));
  world.Step(1.0);

  // A golden egg; a tap opens its claim window.
  auto* bonuses = brimvale::BonusManager::Instance();
  ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(bonuses->currentBonusObject); }, 120.0));
  world.Step(1.0);
  Shoot("06_egg_on_the_field");
  world.input().Click(ScreenOf(bonuses->currentBonusObject->gameObject()));
  world.Step(0.5);
  auto* claim = brimvale::ObjectFinder::FindObjectOfType<brimvale::BonusDisplay>();
  ASSERT_TRUE(claim->gameObject().activeInHierarchy());
  Shoot("07_bonus_claim_window");
  world.Click(*claim->adButton);
  world.Step(1.0);
  Shoot("08_boost_running");

  // Two hours away: the return popup.
  brimvale::IdleTimeManager::OnRecoverFromIdle(platform::TamperResistantClock::ToLocal(
      platform::TamperResistantClock::Shared().NowSeconds() - 7200.0));
  // The stamp just handed over lies 7200 seconds before the clock's present, so two hours away
  // cost the test no game time; this second is for the popup to appear.
  world.Step(1.0);
  auto* away = brimvale::ObjectFinder::FindObjectOfType<brimvale::ReturnToGameHandler>();
  ASSERT_TRUE(away->returnToGameScreen->gameObject().activeInHierarchy());
  Shoot("09_return_to_game_popup");
  world.Click(*away->claimButton);
  world.Step(0.5);
  if (brimvale::UIWindow::IsWindowActive()) world.input().PressBack();  // a chest claimed from the egg
  world.Step(0.5);

  world.Click(*widgets->shopButton);
  world.Step(0.5);
  ASSERT_TRUE(widgets->upgradeShop->gameObject().activeInHierarchy());
  Shoot("10_upgrade_shop");
  // The upgrade shop is closed before the gem store is opened, so that the last picture is of the
  // store.
  world.Click(*widgets->upgradeShopClose);
  world.Click(*widgets->gemStoreButton);
  world.Step(0.5);
  ASSERT_TRUE(widgets->gemStoreWindow->gameObject().activeInHierarchy());
  Shoot("11_gem_store_placeholder");
}

}  // namespace
