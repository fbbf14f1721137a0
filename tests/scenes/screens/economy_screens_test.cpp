/*
 * These tests build the economy windows in a bare scene, without booting the whole game, and drive
 * them by taps. A test sets up state through the managers, shows a window, taps its widgets and
 * then checks both the labels and the managers behind them, so a display that falls out of step
 * with its data is caught. The fixture's EconomyScreens holds the handles to managers and widgets
 * and is filled when the scene is built. The chest tests also depend on elapsed time, because an
 * opening plays out over several seconds of stepped game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/data/data_importer.h"
#include "economy/screens/achievement_display.h"
#include "economy/achievement_manager.h"
#include "economy/screens/achievement_screen.h"
#include "economy/screens/chest_model.h"
#include "economy/screens/loot_box_display.h"
#include "economy/loot_box_manager.h"
#include "economy/screens/lootbox_output_display.h"
#include "economy/screens/resource_display.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/screens/trinket_display.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "economy/screens/upgrade_button.h"
#include "economy/upgrade_manager.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scenes/screens/economy_screens.h"
#include "support/test_world.h"
#include "ui/windows/ui_window.h"

namespace {

using namespace brimvale;
using scenes::EconomyScreens;
namespace ui = engine::ui;

// The economy's windows as the field scene builds them, over the shipped game data, driven
// through taps on their widgets.
class EconomyScreensTest : public ::testing::Test {
 protected:
  // The order matters: the screen size and the game data are set before the scene is loaded,
  // because the windows are built over both. The builder captures this and fills screens, so the
  // handles are unset until scene 0 has loaded. The extra frame lets the new objects run once
  // before a test touches them.
  EconomyScreensTest() {
    engine::Screen::SetSize(540, 960);
    DataImporter::Initialise();
    world.RegisterScene(0, "Field", [this](engine::Scene&) {
      engine::GameObject* canvas = engine::CreateGameObject("Windows");
      canvas->AddComponent<ui::Canvas>();
      screens = scenes::BuildEconomyScreens(canvas);
    });
    world.LoadScene(0);
    world.StepFrame();
  }

  // Gives the first trinket in the manager's order that has this modifier, or null if the data
  // holds none.
  std::shared_ptr<Trinket> TrinketWith(TrinketModifier stat) const {
    for (const auto& t : screens.trinkets->Trinkets())
      if (t->StatType == stat) return t;
    return nullptr;
  }
  // Matches by pointer, so the card must show this very trinket and not an equal one. The result
  // is owned by the screen, and null means that no collection card shows it.
  TrinketDisplay* CollectionCardOf(const std::shared_ptr<Trinket>& t) const {
    for (const auto& card : screens.trinketEquipScreen->Displays())
      if (card->DisplayedTrinket() == t) return card.get();
    return nullptr;
  }
  // One piece is one point of XP, so the sum equals the pieces received as long as the test has
  // not given XP by other means or let it be spent.
  int PiecesHeld() const {
    int sum = 0;
    for (const auto& t : screens.trinkets->Trinkets()) sum += t->XP;
    return sum;
  }
  // Only taps and lets time pass; the caller picks the seconds according to how far into the
  // opening it wants to look.
  void OpenAndWait(double seconds) {
    world.Click(*screens.chestWindow->openButton);
    world.Step(seconds);
  }

  // Declared before screens, so the handles are destroyed first and the world they point into goes
  // last.
  testing_support::TestWorld world{5};
  EconomyScreens screens;
};

TEST_F(EconomyScreensTest, BuyingThroughTheShopMovesTheRowAndTheGold) {
  screens.upgrades->UnlockElement(ElementType::Fire, true);
  screens.resources->SetResource(Resource::Gold, 1000);
  screens.upgradeShop->Show();
  world.StepFrame();

  const auto fire = static_cast<std::size_t>(ElementType::Fire);
  const auto grass = static_cast<std::size_t>(ElementType::Grass);
  // Buttons are indexed by element and then by upgrade type, using the enum values as positions.
  ui::Button& buy = *screens.upgradeButtons[fire][static_cast<std::size_t>(UpgradeType::SpawnRate)];
  ASSERT_TRUE(buy.gameObject().activeInHierarchy()) << "the first unlocked element's page opens";
  EXPECT_FALSE(screens.upgradeButtons[grass][0]->gameObject().activeInHierarchy());
  // The button sits inside its row; the labels belong to the UpgradeButton component further up.
  auto* row = buy.gameObject().GetComponentInParent<UpgradeButton>();
  auto* gold = screens.upgradeShop->gameObject().GetComponentInChildren<ResourceDisplay>();
  ASSERT_NE(row, nullptr);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(row->levelLabel->text, "Level 0/30");
  EXPECT_EQ(row->costLabel->text, "<sprite=0>100");
  // Amounts are shortened from a thousand on: 1000 reads 1k, while the 900 left after paying 100
  // is written out.
  EXPECT_EQ(gold->plainLabel->text, "1k");

  world.Click(buy);
  EXPECT_EQ(screens.resources->GetAmount(Resource::Gold), 900);
  EXPECT_EQ(row->levelLabel->text, "Level 1/30");
  EXPECT_EQ(row->costLabel->text, "<sprite=0>260");  // 100 x 2.6
  EXPECT_EQ(gold->plainLabel->text, "900");
  EXPECT_EQ(screens.stats->GetStat("UpgradesPurchased"), 1);
  // The same upgrade of another element must stay at 0, since levels are kept per element.
  EXPECT_EQ(screens.upgrades->GetUpgrade(ElementType::Grass, UpgradeType::SpawnRate).Level(), 0);
}

TEST_F(EconomyScreensTest, ShopTabsFollowTheUnlockedElements) {
  screens.upgrades->UnlockElement(ElementType::Fire, true);
  screens.upgradeShop->Show();
  world.StepFrame();
  // Finds a tab by object name, for example TabFire under Frame and Tabs, so the names in the
  // window and the enum's text have to agree.
  auto tab = [&](ElementType e) {
    return screens.upgradeShop->gameObject().FindChild("Frame")->FindChild("Tabs")->FindChild(
        "Tab" + std::string(EnumToString(e)))->GetComponent<ui::Toggle>();
  };
  // The first button of an element's page stands for the whole page, because activeInHierarchy is
  // false as soon as a parent is switched off.
  auto pageShown = [&](ElementType e) {
    return screens.upgradeButtons[static_cast<std::size_t>(e)][0]->gameObject().activeInHierarchy();
  };
  EXPECT_TRUE(tab(ElementType::Fire)->isOn());
  EXPECT_FALSE(tab(ElementType::Water)->interactable);
  world.Click(*tab(ElementType::Water));
  EXPECT_TRUE(pageShown(ElementType::Fire)) << "a locked tab cannot be chosen";

  // Unlocked while the shop is open, so the tab has to react at once and not only when the window
  // is next shown.
  screens.upgrades->UnlockElement(ElementType::Water, false);
  EXPECT_TRUE(tab(ElementType::Water)->interactable);
  world.Click(*tab(ElementType::Water));
  EXPECT_TRUE(pageShown(ElementType::Water));
  EXPECT_FALSE(pageShown(ElementType::Fire));
}

TEST_F(EconomyScreensTest, ClaimingPaysGemsAndOffersTheNextStep) {
  // The badge is handed over before the forced update, so that the update has an object to switch
  // on.
  engine::GameObject* badge = engine::CreateGameObject("GoalsBadge");
  screens.achievements->claimReadyIndicator = badge;
  // 60 merges pass the first two steps, 10 and 50, but not the third at 250. Two claims are
  // therefore possible, and each pays only its own step: 5 gems, then 10 more for a total of 15.
  screens.stats->ModifyStat("MergesDone", 60);
  screens.achievements->ForceAchievementUpdate();
  screens.achievementScreen->Show();
  world.StepFrame();

  const auto& list = screens.achievements->Achievements();
  const auto merges = std::find_if(list.begin(), list.end(), [](const Achievement& a) { return a.StatToUse == "MergesDone"; });
  ASSERT_NE(merges, list.end());
  // The row object stays the same across claims and only its texts move on, which is why one
  // reference serves the whole test.
  AchievementDisplay& row = *merges->Display;
  EXPECT_EQ(row.nameLabel->text, "Merge 10 dragons");
  EXPECT_EQ(row.progressLabel->text, "60 / 10");
  EXPECT_TRUE(row.claimIndicator->activeSelf());
  EXPECT_TRUE(badge->activeSelf());

  world.Click(*row.claimButton);
  EXPECT_EQ(screens.resources->GetAmount(Resource::Gems), 5);
  EXPECT_EQ(row.nameLabel->text, "Merge 50 dragons");
  EXPECT_EQ(row.progressLabel->text, "60 / 50");
  EXPECT_TRUE(row.claimButton->interactable);

  world.Click(*row.claimButton);
  EXPECT_EQ(screens.resources->GetAmount(Resource::Gems), 15);
  EXPECT_EQ(row.nameLabel->text, "Merge 250 dragons");
  EXPECT_EQ(row.rewardLabel->text, "20");
  EXPECT_FALSE(row.claimButton->interactable);
  EXPECT_FALSE(row.claimIndicator->activeSelf());
  EXPECT_FALSE(badge->activeSelf());
  // A tap on the disabled button must pay nothing: the gems stay at 15 and the 20 on offer are not
  // given.
  world.Click(*row.claimButton);
  EXPECT_EQ(screens.resources->GetAmount(Resource::Gems), 15) << "nothing to claim yet";
}

TEST_F(EconomyScreensTest, TheLastClaimLeavesARowComplete) {
  const auto& list = screens.achievements->Achievements();
  const auto wins = std::find_if(list.begin(), list.end(), [](const Achievement& a) { return a.StatToUse == "BattlesWon"; });
  ASSERT_NE(wins, list.end());
  int reward = 0;
  // Totals the rewards from the game data, so the gem check below follows the data if the steps
  // change.
  for (const auto& step : wins->Thresholds) reward += step.RewardAmount;
  // Reaching the last requirement in one go makes every step claimable, so the loop below needs
  // one tap per step.
  screens.stats->ModifyStat("BattlesWon", wins->Thresholds.back().RequiredValue);
  screens.achievementScreen->Show();
  world.StepFrame();

  AchievementDisplay& row = *wins->Display;
  auto* view = screens.achievementScreen->gameObject().GetComponentInChildren<AchievementScreen>()->scroll.get();
  // The row is below the fold: scroll the list up with a finger.
  const ui::Rect area = view->viewport->GetScreenRect();
  // Starts 20 pixels above the bottom edge of the viewport and ends 20 below the top, keeping the
  // finger inside the list. The position falls as the list scrolls down, so a value under 0.5
  // means the lower half is in view and the row can be tapped.
  world.Drag({area.center().x, area.y + area.height - 20.0f}, {area.center().x, area.y + 20.0f});
  ASSERT_LT(view->verticalNormalizedPosition(), 0.5f);

  for (std::size_t i = 0; i < wins->Thresholds.size(); ++i) world.Click(*row.claimButton);
  EXPECT_EQ(screens.resources->GetAmount(Resource::Gems), reward);
  EXPECT_EQ(row.progressLabel->text, AchievementDisplay::kCompleteText);
  // With no next step to offer, the row keeps the name of the last one and only its progress text
  // changes to the complete text.
  EXPECT_EQ(row.nameLabel->text, "Win 500 battles");
  EXPECT_FALSE(row.claimButton->interactable);
  EXPECT_FALSE(row.rewardImage->activeSelf());
  EXPECT_EQ(row.progressBar->fillAmount(), 1.0f);
  EXPECT_EQ(row.progressBar->color, glm::vec4(1.0f, 0.75f, 0.0f, 1.0f));
}

TEST_F(EconomyScreensTest, EquipModeFillsTheSlotAndTheStat) {
  const auto earnings = TrinketWith(TrinketModifier::Earnings);
  ASSERT_NE(earnings, nullptr);
  // Level 3 gives the numbers checked after equipping: the stat is 3 times the boost per level and
  // the slot label reads 3.
  earnings->SetProgress(3, 1);
  TrinketEquipScreen& screen = *screens.trinketEquipScreen;
  screens.trinketScreen->Show();
  world.StepFrame();
  TrinketDisplay* card = CollectionCardOf(earnings);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->gameObject().activeInHierarchy());
  EXPECT_TRUE(screen.missingParent->activeSelf());

  // Equipping takes three taps: the card opens its menu, assign switches the screen to equip mode,
  // and the slot then receives the trinket. In that mode the prompts replace the panel of missing
  // trinkets.
  world.Click(*card->selectButton);
  ASSERT_TRUE(card->menu->activeSelf());
  world.Click(*card->assignButton);
  EXPECT_TRUE(screen.Equipping());
  EXPECT_FALSE(screen.missingParent->activeSelf());
  for (const auto& prompt : screen.equipPrompts) EXPECT_TRUE(prompt->activeSelf());

  TrinketDisplay& slot = *screen.slotDisplays[1];
  // While equipping, a tap on a slot places the trinket; outside that mode the same button opens
  // the slot's menu, as the last part of this test uses it.
  world.Click(*slot.selectButton);
  EXPECT_FALSE(screen.Equipping());
  EXPECT_EQ(slot.DisplayedTrinket(), earnings);
  EXPECT_EQ(screens.trinkets->Equipped()[1], earnings);
  EXPECT_FLOAT_EQ(screens.trinkets->CheckStat(TrinketModifier::Earnings), 3 * earnings->BoostAmountPerLevel());
  EXPECT_EQ(slot.levelLabel->text, "3");
  EXPECT_EQ(slot.percentageLabel->text, TrinketDisplay::PercentageText(*earnings));
  EXPECT_FALSE(slot.emptyMarker->activeSelf());
  EXPECT_FALSE(card->gameObject().activeSelf()) << "an equipped trinket leaves the collection";
  for (const auto& prompt : screen.equipPrompts) EXPECT_FALSE(prompt->activeSelf());

  // Taken off again from the slot's own menu.
  world.Click(*slot.selectButton);
  world.Click(*slot.assignButton);
  // Taking the trinket off has to undo everything equipping did: the boost returns to 0, the slot
  // shows its empty marker and the card is back in the collection.
  EXPECT_EQ(screens.trinkets->CheckStat(TrinketModifier::Earnings), 0.0f);
  EXPECT_TRUE(slot.emptyMarker->activeSelf());
  EXPECT_TRUE(card->gameObject().activeSelf());
}

TEST_F(EconomyScreensTest, ClosingTheTrinketScreenDropsAHalfDoneEquip) {
  const auto earnings = TrinketWith(TrinketModifier::Earnings);
  // Two points of XP make the trinket one the player holds, so its card can be used.
  earnings->AddXP(2);
  screens.trinketScreen->Show();
  world.StepFrame();
  TrinketDisplay* card = CollectionCardOf(earnings);
  world.Click(*card->selectButton);
  world.Click(*card->assignButton);
  ASSERT_TRUE(screens.trinketEquipScreen->Equipping());
  // Closed in the middle of equipping, before a slot is chosen. If the mode survived the close,
  // the next slot tap after reopening would still place this trinket.
  world.Click(*screens.trinketScreen->gameObject().FindChild("Frame")->FindChild("Close")->GetComponent<ui::Button>());
  EXPECT_FALSE(screens.trinketScreen->gameObject().activeSelf());
  EXPECT_FALSE(screens.trinketEquipScreen->Equipping());
  EXPECT_EQ(screens.trinkets->CheckStat(TrinketModifier::Earnings), 0.0f);
}

TEST_F(EconomyScreensTest, OpeningAChestRunsToTheEndAndThePiecesLandOnTheirSpots) {
  LootBoxDisplay& window = *screens.chestWindow;
  // The pieces are granted by OpenBox itself and the window only plays them back, so closing the
  // game during the animation cannot lose them from the running totals.
  screens.chests->OpenBox(0);
  EXPECT_EQ(PiecesHeld(), screens.chests->lootboxes[0].record.TotalCount) << "granted before anything is shown";
  EXPECT_EQ(UIWindow::currentWindow(), &window);
  ASSERT_NE(window.ChestObject(), nullptr);
  auto* chest = window.ChestObject()->GetComponent<ChestModel>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->body->sprite, "art/chests/ChestSmall.svg");
  EXPECT_TRUE(window.openButton->gameObject().activeSelf());

  // The checks sample one opening at three moments: at 1.0 s the chest is shaking and shut, at 1.9
  // s it is open, and at 3.9 s the pieces have landed and can be collected.
  OpenAndWait(1.0);
  EXPECT_TRUE(window.chestHolderAnimator->animating()) << "the chest shakes before it opens";
  EXPECT_FALSE(chest->IsOpen());
  world.Step(0.9);
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_EQ(chest->body->sprite, "art/chests/ChestSmall_open.svg");
  EXPECT_TRUE(chest->glow->gameObject().activeSelf());

  world.Step(2.0);
  EXPECT_FALSE(window.IsOpening());
  EXPECT_TRUE(window.collectButton->interactable);
  std::set<std::string> shownIcons, gainedIcons;
  int shownPieces = 0;
  for (const auto& piece : window.CurrentOutputDisplays()) {
    shownIcons.insert(piece->trinketIcon->sprite);
    // Skips the label's first character, which comes before the number; a label made of one sign
    // and 3 gives 3.
    shownPieces += std::stoi(piece->countLabel->text.substr(1));
    const glm::vec3 at = piece->transform().localPosition;
    // Compared exactly, with no tolerance, so a piece must end on its spot and not merely near it.
    const bool onASpot = std::any_of(window.contentPositions.begin(), window.contentPositions.end(),
                                     [&](const auto& spot) { return spot->transform().localPosition == at; });
    EXPECT_TRUE(onASpot);
    EXPECT_EQ(piece->transform().localScale, glm::vec3(1.0f));
  }
  for (const auto& t : screens.trinkets->Trinkets())
    if (t->XP > 0) gainedIcons.insert(t->Icon);
  EXPECT_EQ(shownPieces, screens.chests->lootboxes[0].record.TotalCount);
  // Sets ignore how often an icon appears, so this checks which trinkets were shown, while the sum
  // above checks how many pieces.
  EXPECT_EQ(shownIcons, gainedIcons);

  world.Click(*window.collectButton);
  EXPECT_FALSE(window.gameObject().activeSelf());
  EXPECT_EQ(UIWindow::currentWindow(), nullptr);
}

TEST_F(EconomyScreensTest, AChestOpenedMeanwhileWaitsForTheFirst) {
  LootBoxDisplay& window = *screens.chestWindow;
  screens.chests->OpenBox(0);
  // At 2.0 s the chest is open but its first piece is still on the way (1.75 + 0.66 = 2.41 s), so
  // the second chest arrives in the middle of an opening.
  OpenAndWait(2.0);
  ASSERT_TRUE(window.IsOpening());
  const auto second = screens.chests->OpenBox(1);
  EXPECT_EQ(window.QueuedChests(), 1u);
  // A queued chest has already paid out; only its showing waits.
  EXPECT_EQ(PiecesHeld(), screens.chests->lootboxes[0].record.TotalCount + screens.chests->lootboxes[1].record.TotalCount);
  EXPECT_EQ(window.ChestObject()->name(), "ChestSmall") << "the first chest keeps opening";

  world.Step(2.0);
  // Collect closes the window only when no chest is waiting. Here it moves on to the second one,
  // which starts shut with its open button back. The checks on its contents come one frame later.
  world.Click(*window.collectButton);
  EXPECT_TRUE(window.gameObject().activeSelf());
  world.StepFrame();
  EXPECT_TRUE(window.CurrentOutputDisplays().empty());
  ASSERT_NE(window.ChestObject(), nullptr);
  EXPECT_EQ(window.ChestObject()->name(), "ChestMedium");
  EXPECT_FALSE(window.ChestObject()->GetComponent<ChestModel>()->IsOpen());
  EXPECT_TRUE(window.openButton->gameObject().activeSelf());

  // An opening takes 1.75 s before the pieces plus 0.66 s for each, with 0.1 s to spare: four
  // pieces would need 1.75 + 2.64 + 0.1 = 4.49 s. Changing the animation's pace means changing
  // these numbers too.
  OpenAndWait(1.75 + 0.66 * static_cast<double>(second.size()) + 0.1);
  EXPECT_EQ(window.CurrentOutputDisplays().size(), second.size());
  world.Click(*window.collectButton);
  EXPECT_FALSE(window.gameObject().activeSelf());
}

}  // namespace
