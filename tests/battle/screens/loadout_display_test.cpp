/*
 * Checks the strip that shows the trinkets the player wears and the marker for newly found ones.
 * The fixture starts a TrinketManager with four trinkets, then builds a strip on a canvas. Tests
 * change the manager and read the strip, which never gets told directly, so they prove that it
 * follows the manager by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/screens/loadout_display.h"
#include "economy/trinket_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using brimvale::LoadoutDisplay;
using brimvale::TrinketManager;

// The strip on a canvas, over a trinket manager holding four trinkets.
class LoadoutStripTest : public ::testing::Test {
 protected:
  LoadoutStripTest() {
    // Trinkets are addressed by their index in this list: 0 MaxHP, 1 FirePower, 2 SpawnSpeed, 3
    // Earnings.
    trinkets = &engine::SpawnConfigured<TrinketManager>("Trinkets", [](TrinketManager& manager) {
      brimvale::TrinketManagerData data;
      for (const char* icon : {"MaxHP", "FirePower", "SpawnSpeed", "Earnings"}) data.Trinkets.push_back({icon, 0, 0.05f, icon});
      manager.Initialise(data);
    });
    canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    strip = &LoadoutDisplay::Build(canvas, {}, "You");
    world.StepFrames(2);
  }

  // The icon each slot shows, "" where the slot's picture is off.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    // A picture that is off counts as "" even if it still has a sprite set from before.
    for (const auto& preview : strip->equippedTrinketPreviews) shown.push_back(preview->enabled() ? preview->sprite : "");
    return shown;
  }
  bool IndicatorShown() const { return strip->newTrinketIndicator->activeSelf(); }

  testing_support::TestWorld world{2};
  TrinketManager* trinkets = nullptr;
  engine::GameObject* canvas = nullptr;
  LoadoutDisplay* strip = nullptr;
};

TEST_F(LoadoutStripTest, ASlotShowsItsTrinketExactlyWhileItHoldsOne) {
  ASSERT_EQ(strip->equippedTrinketPreviews.size(), static_cast<std::size_t>(TrinketManager::kSlotCount));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", ""})) << "nothing worn at the start";
  EXPECT_EQ(strip->playerNameDisplay->text, "You");

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> shown;
  };
  const std::string hp = "art/trinkets/MaxHP.svg", fire = "art/trinkets/FirePower.svg",
                    earnings = "art/trinkets/Earnings.svg";
  // Each change builds on the one before, so their order matters. EquipTrinket takes the trinket
  // and then the slot: (3, 2) puts Earnings in the last slot. The swap leaves MaxHP in two slots
  // at once, and UnequipTrinket(0) then clears the first slot but not the middle one.
  const Change changes[] = {
      {"one in the middle slot", [&] { trinkets->EquipTrinket(1, 1); }, {"", fire, ""}},
      {"the first and last slots too", [&] { trinkets->EquipTrinket(0, 0), trinkets->EquipTrinket(3, 2); },
       {hp, fire, earnings}},
      {"the middle one swapped", [&] { trinkets->EquipTrinket(0, 1); }, {hp, hp, earnings}},
      {"the first taken off", [&] { trinkets->UnequipTrinket(0); }, {"", hp, earnings}},
      {"all taken off", [&] { trinkets->UnequipAll(); }, {"", "", ""}},
  };
  for (const auto& change : changes) {
    change.apply();
    // No frame is stepped here, so the strip has to be up to date as soon as the manager's call
    // returns.
    EXPECT_EQ(Shown(), change.shown) << change.what;
  }
}

TEST_F(LoadoutStripTest, AStripMadeAfterTheManagerStartedShowsWhatIsWorn) {
  // Worn before the second strip exists, so that strip cannot have heard of the change and has to
  // read the manager's present state.
  trinkets->EquipTrinket(2, 0);
  LoadoutDisplay& late = LoadoutDisplay::Build(canvas, {0.0f, 200.0f}, "You");
  world.StepFrames(2);
  // Slot 0 holds trinket 2 while slot 1 was never filled, so the second strip must show one
  // picture and hide the other.
  ASSERT_TRUE(late.equippedTrinketPreviews[0]->enabled());
  EXPECT_EQ(late.equippedTrinketPreviews[0]->sprite, "art/trinkets/SpawnSpeed.svg");
  EXPECT_FALSE(late.equippedTrinketPreviews[1]->enabled());
}

TEST_F(LoadoutStripTest, AFirstFoundTrinketRaisesTheMarkerUntilThePlayerLooks) {
  EXPECT_FALSE(IndicatorShown());
  // The first pieces this trinket gets count as finding it, and the marker must be up without
  // waiting for a frame.
  trinkets->Trinkets()[2]->AddXP(2);
  EXPECT_TRUE(IndicatorShown());
  // Opening through the button is what counts as looking; the marker then has to stay down when
  // the same trinket gains more below.
  world.Click(*strip->openButton);
  world.StepFrame();
  EXPECT_FALSE(IndicatorShown());
  trinkets->Trinkets()[2]->AddXP(3);
  EXPECT_FALSE(IndicatorShown()) << "more pieces of a trinket already found are nothing new";
}

}  // namespace
