/*
 * Checks the economy widgets against real managers: amount labels, price buttons, upgrade cards
 * and the trinket screen. Each fixture spawns the managers, wires widgets by hand through setup
 * callbacks, and then changes a manager or clicks a button and reads back labels, colours and
 * active states. Some changes show at once through events, while others need a frame, which is why
 * some checks step the world first and others don't.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/screens/resource_dependent_button.h"
#include "economy/screens/resource_display.h"
#include "economy/resource_manager.h"
#include "economy/screens/trinket_display.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "core/tutorial_link.h"
#include "economy/screens/upgrade_button.h"
#include "economy/upgrade_manager.h"
#include "economy/economy_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using brimvale::ElementType;
using brimvale::Resource;
using brimvale::ResourceManager;
using brimvale::UpgradeType;
using economy_tests::Spawn;
namespace ui = engine::ui;

// Every label gets a child object of its own, so one widget can carry several texts.
ui::Text& Label(engine::GameObject* parent) { return engine::CreateGameObject("Label", parent)->AddComponent<ui::Text>(); }

class ScreensTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  ResourceManager& resources = Spawn<ResourceManager>("Resources");
};

TEST_F(ScreensTest, ResourceDisplayFollowsTheAmount) {
  auto& display = Spawn<brimvale::ResourceDisplay>("Gold", [](brimvale::ResourceDisplay& d) {
    d.plainLabel = &Label(&d.gameObject());
  });
  resources.SetResource(Resource::Gold, 1234);
  world.StepFrame();
  EXPECT_EQ(display.plainLabel->text, "1.23k");
  // No frame is stepped after this, so the label must follow the change event itself. 1,001,234 is
  // shown as 1.00m.
  resources.AddResource(Resource::Gold, 1e6);
  EXPECT_EQ(display.plainLabel->text, "1.00m");
}

// A reward counts up to the new amount; the trickle of income and a purchase show at once.
TEST_F(ScreensTest, ResourceDisplayCountsUpToABigGain) {
  auto& display = Spawn<brimvale::ResourceDisplay>("Gold", [](brimvale::ResourceDisplay& d) {
    d.plainLabel = &Label(&d.gameObject());
    d.countUpSeconds = 0.5f;
  });
  // Uses the game's own formatter for the expected text, so this test is about when the label
  // changes and not about the number format.
  auto Shown = [](double amount) { return brimvale::ResourceManager::CurrencyToString(amount); };
  resources.SetResource(Resource::Gold, 1000);
  world.StepFrame();
  EXPECT_EQ(display.plainLabel->text, Shown(1000));
  resources.AddResource(Resource::Gold, 50);  // under a tenth: at once
  EXPECT_EQ(display.plainLabel->text, Shown(1050));
  resources.AddResource(Resource::Gold, 9000);
  // 9000 on top of 1050 is far more than a tenth, so the label still holds the old amount until
  // time passes.
  EXPECT_EQ(display.plainLabel->text, Shown(1050));
  // At 0.2 s of a 0.5 s count the shown amount must lie strictly between the two ends. The next
  // step brings it to 0.7 s, past the end.
  world.Step(0.2);
  EXPECT_GT(display.shownAmount(), 1050.0);
  EXPECT_LT(display.shownAmount(), 10050.0);
  world.Step(0.5);
  EXPECT_EQ(display.plainLabel->text, Shown(10050));
  // A loss is never counted down: 10050 - 5000 appears without a step.
  resources.RemoveResource(Resource::Gold, 5000);
  EXPECT_EQ(display.plainLabel->text, Shown(5050));
}

TEST_F(ScreensTest, PriceButtonShowsItsPriceAndIsPressableWhenAffordable) {
  auto& buy = Spawn<brimvale::ResourceDependentButton>("Buy", [](brimvale::ResourceDependentButton& b) {
    b.gameObject().AddComponent<ui::Button>();
    b.priceText = &Label(&b.gameObject());
    b.price = 40;
    b.resourceType = Resource::Gems;
  });
  EXPECT_EQ(buy.priceText->text, "<sprite index=1> 40");
  EXPECT_FALSE(buy.button()->interactable);
  // Holding exactly the price is enough here, unlike the upgrade button further down, which wants
  // more than the cost.
  resources.SetResource(Resource::Gems, 40);
  EXPECT_TRUE(buy.button()->interactable);

  int first = 0, second = 0;
  // Each Setup replaces both the price and the click handler, so a button can be reused for
  // another item.
  buy.Setup(0, [&] { ++first; });
  buy.Setup(75, [&] { ++second; });
  EXPECT_EQ(buy.priceText->text, "<sprite index=1> 75");
  EXPECT_FALSE(buy.button()->interactable);
  buy.Setup(0, [&] { ++second; });  // a free item is always pressable
  resources.SetResource(Resource::Gems, 0);
  EXPECT_TRUE(buy.button()->interactable);
  buy.button()->Click();
  EXPECT_EQ(first, 0);  // the earlier handlers are gone
  // Two of the handlers raise this counter, so 1 also proves that the one set with the price of 75
  // was replaced.
  EXPECT_EQ(second, 1);
}

class UpgradeButtonTest : public ScreensTest {
 protected:
  void SetUp() override {
    auto data = std::make_shared<brimvale::UpgradeManagerData>();
    brimvale::UpgradeData d;
    d.MaxLevel = 2;
    d.CostBase = 2.0f;
    d.CostBase2 = 1.0f;
    // With these values an upgrade costs 100 x 2^level, so 100 and then 200 gold before the
    // highest level, 2, is reached.
    d.CostScaling = 100.0f;
    data->Upgrades = {d, d, d};
    manager.Initialise(data);
    // Must follow Initialise, which clears the unlocked elements.
    manager.UnlockElement(ElementType::Fire, true);
  }
  brimvale::UpgradeButton& Make(UpgradeType type) {
    return Spawn<brimvale::UpgradeButton>("Upgrade", [type](brimvale::UpgradeButton& b) {
      b.element = ElementType::Fire;
      b.upgrade = type;
      b.butt = &b.gameObject().AddComponent<ui::Button>();
      b.costLabel = &Label(&b.gameObject());
      b.totalLabel = &Label(&b.gameObject());
    });
  }
  brimvale::UpgradeManager& manager = Spawn<brimvale::UpgradeManager>("Upgrades");
};

TEST_F(UpgradeButtonTest, NeedsMoreGoldThanTheCostAndShowsMaxAtTheTop) {
  auto& button = Make(UpgradeType::SpawnRate);
  world.StepFrame();
  resources.SetResource(Resource::Gold, 100);  // exactly the cost: not enough for the button
  world.StepFrame();
  EXPECT_FALSE(button.butt->interactable);
  EXPECT_EQ(button.costLabel->text, "<sprite=0>100");
  // The cost is red while the gold does not exceed it and white once it does.
  EXPECT_EQ(button.costLabel->color, glm::vec4(1, 0, 0, 1));

  resources.SetResource(Resource::Gold, 1000);
  world.StepFrame();
  EXPECT_TRUE(button.butt->interactable);
  EXPECT_EQ(button.costLabel->color, glm::vec4(1, 1, 1, 1));
  button.butt->Click();
  EXPECT_EQ(resources.GetAmount(Resource::Gold), 900);
  EXPECT_EQ(button.costLabel->text, "<sprite=0>200");
  EXPECT_EQ(button.totalLabel->text, "Fire dragons are spawned every 10 seconds.");
  // This costs 200 of the remaining 900 gold and reaches level 2. Gold is still plentiful, so the
  // button goes off because of the level and not the price.
  button.butt->Click();
  EXPECT_EQ(button.costLabel->text, "MAX");
  EXPECT_FALSE(button.butt->interactable);
}

// The purchase lesson teaches the spawn level alone; during the merging lesson nothing is sold,
// since a spawn level bought then would remove the lesson's two dragons before any hatching
// could replace them, and the lesson could never end.
TEST_F(UpgradeButtonTest, TutorialStepsDecideWhatCanBePressed) {
  struct Case {
    const char* step;
    bool level, rate;
  };
  std::string step;
  // The hook reads the local string by reference, so assigning a new step name moves the tutorial
  // on without installing the hook again.
  brimvale::TutorialLink::isCurrentStep = [&step](const std::string& asked) { return asked == step; };
  auto& level = Make(UpgradeType::SpawnLevel);
  auto& rate = Make(UpgradeType::SpawnRate);
  // Enough gold for any price here, so only the tutorial step decides what can be pressed.
  resources.SetResource(Resource::Gold, 1e6);
  for (const Case& c : {Case{"UpgradePurchase", true, false}, Case{"MergingDemo", false, false},
                        Case{"Unlock", true, true}}) {
    step = c.step;
    // The buttons get a frame to notice the new step before they are read.
    world.StepFrame();
    EXPECT_EQ(level.butt->interactable, c.level) << c.step;
    EXPECT_EQ(rate.butt->interactable, c.rate) << c.step;
  }
}

class TrinketScreenTest : public ScreensTest {
 protected:
  // Builds one wired card. It serves both as the screen's template for the collection and for the
  // three slot cards. The object stays inactive until its references are set, so the card never
  // wakes up half wired.
  static brimvale::TrinketDisplay* Card(engine::GameObject* parent) {
    auto* object = engine::CreateGameObject("Card", parent, false);
    auto& card = object->AddComponent<brimvale::TrinketDisplay>();
    card.selectButton = &object->AddComponent<ui::Button>();
    card.levelUpButton = &engine::CreateGameObject("LevelUp", object)->AddComponent<ui::Button>();
    card.levelUpButtonLabel = &Label(&card.levelUpButton->gameObject());
    card.assignButton = &engine::CreateGameObject("Assign", object)->AddComponent<ui::Button>();
    card.levelLabel = &Label(object);
    card.xpLabel = &Label(object);
    card.percentageLabel = &Label(object);
    card.menu = engine::CreateGameObject("Menu", object, false);
    object->SetActive(true);
    return &card;
  }
  void SetUp() override {
    brimvale::TrinketManagerData data;
    // The boosts are per level: 2 %, 5 % and 10 %.
    data.Trinkets = {{"More HP", 4, 0.02f, "MaxHP"}, {"Faster", 5, 0.05f, "AttackSpeed"}, {"Gold", 7, 0.1f, "Earnings"}};
    trinkets.Initialise(data);
    screen = &Spawn<brimvale::TrinketEquipScreen>("Screen", [](brimvale::TrinketEquipScreen& s) {
      s.trinketCollectionParent = engine::CreateGameObject("Collection", &s.gameObject());
      s.missingParent = engine::CreateGameObject("Missing", &s.gameObject());
      s.cardTemplate = Card;
      s.lockedIconTemplate = [](engine::GameObject* parent) {
        return &engine::CreateGameObject("Locked", parent)->AddComponent<ui::Image>();
      };
      for (int i = 0; i < 3; ++i) s.slotDisplays[i] = Card(&s.gameObject());
    });
    // The three trinkets cover three states: level 5 with too few pieces for the next level, level
    // 1 with enough of them, and, as the last one is left alone, locked.
    trinkets.Trinkets()[0]->SetProgress(5, 2);
    trinkets.Trinkets()[1]->AddXP(4);
    world.StepFrame();  // the screen sets itself up and hides
    screen->gameObject().SetActive(true);
  }
  // Collection cards are in trinket order, so one index serves for both the card and its trinket.
  brimvale::TrinketDisplay& CollectionCard(int i) { return *screen->Displays()[i]; }

  brimvale::TrinketManager& trinkets = Spawn<brimvale::TrinketManager>("Trinkets");
  brimvale::TrinketEquipScreen* screen = nullptr;
};

TEST_F(TrinketScreenTest, CardsShowLevelPiecesAndBoost) {
  auto& card = CollectionCard(0);
  EXPECT_EQ(card.levelLabel->text, "5");
  // The next level needs three pieces per current level, so 15 at level 5, and the boost is 5 x 2
  // % = 10 %.
  EXPECT_EQ(card.xpLabel->text, "2/15");
  EXPECT_EQ(card.percentageLabel->text, "+10%");
  EXPECT_EQ(card.levelUpButtonLabel->text, "Level Up");
  EXPECT_FALSE(card.levelUpButton->interactable);
  EXPECT_TRUE(CollectionCard(0).gameObject().activeSelf());
  EXPECT_TRUE(CollectionCard(1).gameObject().activeSelf());
  EXPECT_FALSE(CollectionCard(2).gameObject().activeSelf());  // locked
  EXPECT_TRUE(CollectionCard(1).levelUpButton->interactable);  // 4 pieces, 3 needed
  CollectionCard(1).levelUpButton->Click();
  EXPECT_EQ(CollectionCard(1).levelLabel->text, "2");
  // The level-up spends 3 of the 4 pieces, leaving 1 towards the 6 that level 2 asks for.
  EXPECT_EQ(CollectionCard(1).xpLabel->text, "1/6");
}

TEST_F(TrinketScreenTest, EquippingIntoAnOccupiedSlotShowsThePreviousCardAgain) {
  // Equipping takes two clicks: the card's assign button enters equip mode, which hides the list
  // of missing trinkets, and selecting a slot card finishes it.
  auto equip = [&](int card, int slot) {
    CollectionCard(card).assignButton->Click();  // equip mode with this trinket
    EXPECT_TRUE(screen->Equipping());
    EXPECT_FALSE(screen->missingParent->activeSelf());
    screen->slotDisplays[slot]->Select();  // completes into that slot
    EXPECT_FALSE(screen->Equipping());
  };
  equip(0, 1);
  EXPECT_FALSE(CollectionCard(0).gameObject().activeSelf());
  EXPECT_EQ(screen->slotDisplays[1]->DisplayedTrinket(), trinkets.Trinkets()[0]);
  EXPECT_FLOAT_EQ(trinkets.CheckStat(brimvale::TrinketModifier::MaxHP), 0.1f);

  // Trinket 1 takes the slot over. Trinket 0 returns to the collection and its health boost is
  // gone, as the newcomer raises attack speed instead.
  equip(1, 1);
  EXPECT_TRUE(CollectionCard(0).gameObject().activeSelf());
  EXPECT_FALSE(CollectionCard(1).gameObject().activeSelf());
  EXPECT_EQ(trinkets.CheckStat(brimvale::TrinketModifier::MaxHP), 0.0f);
  EXPECT_TRUE(screen->missingParent->activeSelf());

  // The same assign button unequips when it sits on a slot card.
  screen->slotDisplays[1]->assignButton->Click();  // unequip from the slot card
  EXPECT_EQ(trinkets.Equipped()[1], nullptr);
  EXPECT_TRUE(CollectionCard(1).gameObject().activeSelf());
}

TEST_F(TrinketScreenTest, LockedIconsFollowTheirTrinkets) {
  // Passing true includes inactive objects; without it the hidden icons of unlocked trinkets would
  // be left out and the indices would no longer match the trinkets.
  const auto icons = screen->missingParent->GetComponentsInChildren<ui::Image>(true);
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_FALSE(icons[0]->gameObject().activeSelf());
  EXPECT_TRUE(icons[2]->gameObject().activeSelf());
  // A single piece unlocks the trinket, and its icon gives way to its card without a frame in
  // between.
  trinkets.Trinkets()[2]->AddXP(1);
  EXPECT_FALSE(icons[2]->gameObject().activeSelf());
  EXPECT_TRUE(CollectionCard(2).gameObject().activeSelf());
}

}  // namespace
