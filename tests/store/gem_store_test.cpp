/*
 * Plays the gem store inside a booted game world with its shipped items. Tests set the gem
 * balance, buy either directly through the store or by clicking its buttons, and then check the
 * balance, the effect in the system that owns it and the texts on screen. Expected values are
 * mostly taken from the items themselves, so a change of price or amount in the data doesn't break
 * them. The last test needs no world and checks the settings parser alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "battle/battle_energy_manager.h"
#include "core/data/data_importer.h"
#include "core/object_finder.h"
#include "core/play_events.h"
#include "economy/screens/loot_box_display.h"
#include "economy/screens/resource_dependent_button.h"
#include "economy/resource_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/field_hud_widgets.h"
#include "store/gem_store_settings.h"
#include "store/screens/iap_store_manager.h"
#include "store/screens/premium_purchase.h"
#include "support/test_world.h"
#include "ui/windows/ui_popup.h"

namespace {

using brimvale::IAPStoreData;
using brimvale::IAPStoreManager;
using brimvale::PremiumPurchase;
using brimvale::PremiumPurchaseData;
using brimvale::PremiumPurchaseType;
using brimvale::Resource;
using brimvale::ResourceManager;

// The field scene as the game builds it, with the shipped store items and data.
class GemStoreTest : public ::testing::Test {
 protected:
  // The lookups come last because the objects exist only once the game has booted. The pointers
  // kept here aren't owned by the fixture.
  GemStoreTest() {
    world.BootGame();
    // Past the splash; a new player's introduction covers the screen, the store is reached past it.
    world.Step(6.0);
    if (auto* widgets = brimvale::FieldHudWidgets::Find()) widgets->introduction->SetActive(false);
    store = brimvale::ObjectFinder::FindObjectOfType<IAPStoreManager>();
    resources = ResourceManager::Instance();
  }

  PremiumPurchase& Item(const std::string& id) {
    PremiumPurchase* item = store->Find(id);
    EXPECT_NE(item, nullptr) << id;
    return *item;
  }
  double Gems() const { return resources->GetAmount(Resource::Gems); }
  // The first shipped item of a kind.
  PremiumPurchase& OfType(PremiumPurchaseType type) {
    for (const auto& item : store->premiumItems)
      if (item && item->type == type) return *item;
    // Records the failure without leaving the function, so a reference must still be returned; the
    // first item stands in.
    ADD_FAILURE() << "no item of type " << brimvale::EnumToString(type);
    return *store->premiumItems.front();
  }

  testing_support::TestWorld world{5};
  IAPStoreManager* store = nullptr;
  ResourceManager* resources = nullptr;
};

TEST_F(GemStoreTest, ANewPlayersTimeAwayCapIsTheStoresSixHours) {
  EXPECT_EQ(store->BoughtIdleTime(), IAPStoreManager::DefaultBoughtIdleTime);
  // The store's default has to reach the handler that applies the cap: 21600 seconds are the 6
  // hours shown in the text.
  EXPECT_EQ(brimvale::ObjectFinder::FindObjectOfType<brimvale::ReturnToGameHandler>()->idleTimeCap, 21600.0);
  EXPECT_EQ(store->totalOfflineTimeText->text, "Offline Generation Time : 6");
  EXPECT_EQ(store->totalEarningsMultiplierText->text, "Current Income Bonus : 0%");
}

TEST_F(GemStoreTest, EveryItemTakesItsPriceAndGivesItsEffect) {
  auto* energy = brimvale::BattleEnergyManager::Instance();
  ASSERT_NE(energy, nullptr);
  // A fixed income makes the gold predictable: an item with an amount of 60 would give 50 * 60 =
  // 3000.
  resources->CurrentIncomePerSecond = 50.0;
  struct Case {
    // One purchase to try: measure is read before and after it, and expectedChange is the
    // difference it should make. Working with differences keeps the test free of starting amounts.
    PremiumPurchaseType type;
    std::function<double()> measure;
    double expectedChange;
  };
  // The time-away cap is measured here and not in the store, so the case also shows that a
  // purchase is passed on.
  auto* returnHandler = brimvale::ObjectFinder::FindObjectOfType<brimvale::ReturnToGameHandler>();
  const Case cases[] = {
      {PremiumPurchaseType::InstantIncome, [&] { return resources->GetAmount(Resource::Gold); },
       50.0 * OfType(PremiumPurchaseType::InstantIncome).amount},
      {PremiumPurchaseType::EarningsMultiplier, [&] { return static_cast<double>(store->BoughtEarningsMultiplier()); },
       OfType(PremiumPurchaseType::EarningsMultiplier).amount},
      {PremiumPurchaseType::TimeAway, [&] { return returnHandler->idleTimeCap; },
       OfType(PremiumPurchaseType::TimeAway).amount},
      {PremiumPurchaseType::TokenRefill, [&] { return static_cast<double>(energy->GetCurrentEnergyTotal()); }, 3.0},
  };
  // With the energy full a refill would change nothing, and the expected gain of 3 could not be
  // seen.
  energy->IncrementTimeToMaxEnergy(energy->MaxRegenTime());  // no tokens left
  for (const Case& c : cases) {
    SCOPED_TRACE(brimvale::EnumToString(c.type));
    PremiumPurchase& item = OfType(c.type);
    // Seven gems beyond the price: finding exactly 7 afterwards shows that the cost was taken once
    // and in full.
    resources->SetResource(Resource::Gems, item.cost + 7);
    const double before = c.measure();
    EXPECT_TRUE(store->BuyItem(item.id));
    // A tolerance is needed because the multiplier is a float widened to double.
    EXPECT_NEAR(c.measure() - before, c.expectedChange, 1e-3);
    EXPECT_EQ(Gems(), 7);
  }
}

TEST_F(GemStoreTest, AChestOpensInTheChestWindow) {
  PremiumPurchase& chest = OfType(PremiumPurchaseType::Chest);
  resources->SetResource(Resource::Gems, chest.cost);
  ASSERT_TRUE(store->BuyItem(chest.id));
  auto* window = brimvale::ObjectFinder::FindObjectOfType<brimvale::LootBoxDisplay>();
  ASSERT_NE(window, nullptr);
  // Finding the window isn't enough; it must also be the one currently open.
  EXPECT_EQ(brimvale::UIWindow::currentWindow(), window);
  EXPECT_EQ(Gems(), 0);
}

TEST_F(GemStoreTest, TooFewGemsBuyNothingAndDisableBothButtons) {
  PremiumPurchase& item = OfType(PremiumPurchaseType::EarningsMultiplier);
  // One gem short, the closest balance that must still be refused.
  resources->SetResource(Resource::Gems, item.cost - 1);
  store->Show();
  // The buttons take up the new balance as the world runs, so a step is needed before looking at
  // them.
  world.Step(0.1);
  EXPECT_FALSE(item.button->button()->interactable);
  EXPECT_FALSE(store->BuyItem(item.id));
  EXPECT_EQ(store->BoughtEarningsMultiplier(), 0.0f);
  EXPECT_EQ(Gems(), item.cost - 1);

  // The confirmation still opens for an item the player can't afford; only its purchase button is
  // disabled.
  store->ShowUpgrade(item.id);
  EXPECT_TRUE(store->confirmBox->gameObject().activeSelf());
  EXPECT_FALSE(store->purchaseButton->interactable);
  // A balance equal to the price is enough.
  resources->SetResource(Resource::Gems, item.cost);
  world.Step(0.1);
  EXPECT_TRUE(item.button->button()->interactable);
}

TEST_F(GemStoreTest, TheConfirmationShowsTheItemAndBuysOnItsButton) {
  PremiumPurchase& gold = OfType(PremiumPurchaseType::InstantIncome);
  resources->CurrentIncomePerSecond = 10.0;
  resources->SetResource(Resource::Gems, gold.cost);
  store->Show();
  world.Step(0.1);
  // Goes through the card's button and not BuyItem, so the path from click to confirmation is
  // tested as well.
  world.Click(*gold.button->button());
  world.Step(0.1);
  ASSERT_TRUE(store->confirmBox->gameObject().activeSelf());
  EXPECT_EQ(store->descriptionLabel->text, gold.FormattedDescription());
  EXPECT_EQ(store->costText->text, "<sprite index=1> " + std::to_string(static_cast<int>(gold.cost)));
  EXPECT_TRUE(store->amountLabel->gameObject().activeSelf());
  // The preview shows the gold this purchase would give at the present income, not the item's bare
  // amount.
  EXPECT_EQ(store->amountLabel->text, "<sprite=0>" + ResourceManager::CurrencyToString(10.0 * gold.amount));
  EXPECT_EQ(store->confirmPopupIcon->sprite, gold.spriteToDisplay->sprite);

  world.Click(*store->purchaseButton);
  world.Step(0.1);
  EXPECT_FALSE(store->confirmBox->gameObject().activeSelf());
  EXPECT_EQ(Gems(), 0);
  // 300 is the gold held before the purchase. At 10 per second a step of 0.1 would add a whole
  // gold piece, far more than the tolerance, so the purchase must be the only source.
  EXPECT_NEAR(resources->GetAmount(Resource::Gold), 300.0 + 10.0 * gold.amount, 1e-6);
}

TEST_F(GemStoreTest, AnItemWithoutPreviewIsBoughtOnThePressAndRaisesAPlayEvent) {
  PremiumPurchase& tokens = OfType(PremiumPurchaseType::TokenRefill);
  // The test depends on this item skipping the confirmation, so it stops here if the data says
  // otherwise.
  ASSERT_FALSE(tokens.ShowPreview);
  std::vector<std::string> events;
  // The handler refers to the events vector, which is declared first and so outlives this
  // connection.
  auto listening = brimvale::PlayEvents::Raised().Connect(
      [&](const brimvale::PlayEvent& e) { events.push_back(e.name + ":" + e.body.at("item").get<std::string>()); });
  resources->SetResource(Resource::Gems, tokens.cost);
  store->Show();
  world.Step(0.1);
  world.Click(*tokens.button->button());
  world.Step(0.1);
  EXPECT_FALSE(store->confirmBox->gameObject().activeSelf());
  EXPECT_EQ(Gems(), 0);
  // Comparing the whole list also catches an event raised twice.
  EXPECT_EQ(events, (std::vector<std::string>{"gem_purchase:" + tokens.id}));
}

TEST_F(GemStoreTest, BoughtTotalsReadAsTheStoreWritesThem) {
  // Starts from a known zero, so that two additions of 0.1 must read as 20%.
  store->SetBoughtEarningsMultiplier(0.0f);
  store->AddEarningsMultiplier(0.1f);
  store->AddEarningsMultiplier(0.1f);
  EXPECT_EQ(store->totalEarningsMultiplierText->text, "Current Income Bonus : 20%");
  resources->CurrentIncomePerSecond = 100.0;
  // An income of 100 with a 20% bonus gives 120 for one second.
  EXPECT_NEAR(resources->GetOutputForSeconds(1.0), 120.0, 1e-3);

  store->SetBoughtIdleTime(IAPStoreManager::DefaultBoughtIdleTime);
  // Adds two hours to the default: 21600 + 7200 = 28800 seconds, or 8 hours. Adding writes the
  // text with the word "Hours", while setting, as below, writes the bare number.
  store->AddOfflineGeneration(7200.0);
  EXPECT_EQ(store->totalOfflineTimeText->text, "Offline Generation Time : 8 Hours");
  EXPECT_EQ(brimvale::ObjectFinder::FindObjectOfType<brimvale::ReturnToGameHandler>()->idleTimeCap, 28800.0);
  // 23400 / 3600 = 6.5, so half hours must not be rounded away.
  store->SetBoughtIdleTime(23400.0);
  EXPECT_EQ(store->totalOfflineTimeText->text, "Offline Generation Time : 6.5");
  // 0.15f has no exact binary form, so the percentage must be rounded to read as a plain 15.
  EXPECT_EQ(IAPStoreManager::EarningsText(0.15f), "Current Income Bonus : 15%");
}

TEST_F(GemStoreTest, DataWithoutAStoreItemAndItemsWithoutDataKeepTheirOwnValues) {
  PremiumPurchase& kept = *store->premiumItems.front();
  // A price set by hand that the data doesn't contain, so it would show if Initialise overwrote an
  // item it has no data for.
  kept.cost = 999;
  const std::string keptLabel = kept.label->text;
  IAPStoreData data;
  PremiumPurchaseData unknown;
  // An entry with no matching card. It must be passed over, without creating a card or stopping
  // the entry after it.
  unknown.ID = "NotInTheStore";
  unknown.GemCost = 1;
  PremiumPurchaseData known;
  known.ID = store->premiumItems.back()->id;
  known.Label = "{0} Test Tokens";
  known.Description = "Get {0}.";
  known.GemCost = 4;
  // This number fills the {0} in both texts, giving "9 Test Tokens"; the Amount of 2 doesn't
  // appear in them.
  known.IntextAmount = 9;
  known.Amount = 2.0f;
  data.GemStoreItems = {unknown, known};
  store->Initialise(data);

  EXPECT_EQ(store->Find("NotInTheStore"), nullptr);
  EXPECT_FALSE(store->BuyItem("NotInTheStore"));
  // Asking for an unknown item must leave the confirmation closed.
  store->ShowUpgrade("NotInTheStore");
  EXPECT_FALSE(store->confirmBox->gameObject().activeSelf());
  EXPECT_EQ(kept.cost, 999);
  EXPECT_EQ(kept.label->text, keptLabel);
  // Only cost was changed above, so Initialise also brings the button's price up to date on items
  // without data.
  EXPECT_EQ(kept.button->price, 999);
  PremiumPurchase& filled = *store->premiumItems.back();
  EXPECT_EQ(filled.label->text, "9 Test Tokens");
  EXPECT_EQ(filled.FormattedDescription(), "Get 9.");
  EXPECT_EQ(filled.button->price, 4);
}

TEST_F(GemStoreTest, EveryShippedDataItemHasACardAndEveryCardItsData) {
  std::set<std::string> cards;
  for (const auto& item : store->premiumItems) cards.insert(item->id);
  std::set<std::string> data;
  for (const auto& entry : brimvale::DataImporter::Data().storedIAPStoreData.GemStoreItems) data.insert(entry.ID);
  // Equal sets catch a card without data and data without a card alike. Duplicate ids would not
  // show, as a set keeps one of each.
  EXPECT_EQ(cards, data);
  for (const auto& item : store->premiumItems) EXPECT_EQ(item->button->price, static_cast<int>(item->cost)) << item->id;
}

TEST(GemStoreSettingsTest, ABrokenItemNamesItsPlaceAndField) {
  // A valid item first, so the failure below can only come from the changed type.
  EXPECT_EQ(brimvale::GemStoreSettings::Parse(R"({"items":[{"id":"A","type":"TokenRefill","image":"a.svg","price":3}]})")
                .front()
                .type,
            PremiumPurchaseType::TokenRefill);
  try {
    brimvale::GemStoreSettings::Parse(R"({"items":[{"id":"A","type":"Pony","image":"a.svg","price":3}]})");
    FAIL() << "an unknown type was taken";
  } catch (const std::runtime_error& e) {
    // The message gives the index, the field and the offending value, enough to find the mistake
    // in a long list.
    EXPECT_STREQ(e.what(), "items[0]: type: unknown purchase type \"Pony\"");
  }
}

}  // namespace
