/*
 * Checks how a chest's total is split among trinket kinds and how the chest window reveals the
 * result. Six trinkets are loaded before the chest list, and opening a chest both returns the
 * split and credits the pieces to the trinkets, so the two can be compared. The window tests drive
 * the same manager through button clicks and stepped time, because the reveal takes seconds while
 * the pieces are granted at once. The last test covers consumable counts and a button that depends
 * on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/screens/consumable_dependent_selectable.h"
#include "economy/consumable_manager.h"
#include "economy/screens/loot_box_display.h"
#include "economy/loot_box_manager.h"
#include "economy/screens/lootbox_output_display.h"
#include "economy/trinket_manager.h"
#include "economy_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using brimvale::Consumable;
using brimvale::ConsumableManager;
using brimvale::LootBoxDisplay;
using brimvale::LootBoxManager;
using brimvale::TrinketManager;
using economy_tests::Spawn;

brimvale::ChestData Chests(std::vector<brimvale::Lootbox> boxes) {
  brimvale::ChestData data;
  data.Chests = std::move(boxes);
  return data;
}
// Only the piece total and the range of kinds vary between chests: Box(10, 1, 3) spreads ten
// pieces over one to three trinket kinds.
brimvale::Lootbox Box(int total, int minTypes, int maxTypes) { return {"Chest", total, minTypes, maxTypes, "", "Small"}; }

class LootBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brimvale::TrinketManagerData data;
    // Six trinkets set the ceiling on kinds in one chest, which the clamping test below relies on.
    for (int i = 0; i < 6; ++i) data.Trinkets.push_back({"effect", i, 0.05f, "icon"});
    trinkets.Initialise(data);
  }
  // Adds up the unspent pieces. This equals the pieces granted only as long as a test levels
  // nothing up, since a level-up spends pieces; unlocking a trinket leaves them in place.
  int PiecesHeld() const {
    int sum = 0;
    for (const auto& t : trinkets.Trinkets()) sum += t->XP;
    return sum;
  }

  // Members are initialised in declaration order, so the world must stay above the managers that
  // are spawned into it.
  testing_support::TestWorld world{11};
  TrinketManager& trinkets = Spawn<TrinketManager>("Trinkets");
  LootBoxManager& chests = Spawn<LootBoxManager>("Chests");
};

TEST_F(LootBoxTest, PiecesAlwaysSumToTheTotalOverManyOpens) {
  // The third chest may ask for six kinds with only four pieces, and the fourth needs all six
  // trinkets, so both limits on the number of kinds come into play.
  chests.Initialise(Chests({Box(10, 1, 3), Box(25, 2, 5), Box(4, 1, 6), Box(60, 6, 6)}));
  int given = 0;
  for (int open = 0; open < 2000; ++open) {
    const int id = open % 4;
    const auto& box = chests.lootboxes[id].record;
    const auto outputs = chests.OpenBox(id);
    // Each kind takes at least one piece, so a chest can never give more kinds than it has pieces,
    // and the lower bound is capped to match.
    ASSERT_GE(static_cast<int>(outputs.size()), std::min(box.MinTypes, box.TotalCount));
    ASSERT_LE(static_cast<int>(outputs.size()), box.MaxTypes);
    std::set<int> distinct;
    int sum = 0, remaining = box.TotalCount;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      ASSERT_GE(outputs[i].amount, 1);
      // Each kind but the last gets less than half of what remains. With fewer than 4 left the
      // integer half is 1, which no amount of at least 1 can stay under, so the bound is not
      // checked there.
      if (i + 1 < outputs.size() && remaining >= 4) {
        ASSERT_LT(outputs[i].amount, remaining / 2);
      }
      remaining -= outputs[i].amount;
      sum += outputs[i].amount;
      distinct.insert(outputs[i].trinketType->ID);
    }
    ASSERT_EQ(sum, box.TotalCount);
    // A trinket is drawn at most once per chest; a repeated ID would make the set smaller than the
    // list.
    ASSERT_EQ(distinct.size(), outputs.size());
    given += sum;
  }
  // The outputs only report the split; this shows that the same number of pieces really reached
  // the trinkets.
  EXPECT_EQ(PiecesHeld(), given);
}

TEST_F(LootBoxTest, OneTypeGetsEverything) {
  chests.Initialise(Chests({Box(10, 1, 1)}));
  const auto outputs = chests.OpenBox(0);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].amount, 10);
  EXPECT_EQ(outputs[0].trinketType->Level, 1);  // unlocked by its first pieces
}

TEST_F(LootBoxTest, ThreeTypesOfTenGiveTheFirstOneToFour) {
  chests.Initialise(Chests({Box(10, 3, 3)}));
  std::set<int> firstAmounts;
  for (int i = 0; i < 300; ++i) firstAmounts.insert(chests.OpenBox(0).front().amount);
  // Half of 10 is 5 and the bound is exclusive, so the first share runs from 1 to 4, and 300 opens
  // leave room for each value to turn up.
  EXPECT_EQ(firstAmounts, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(LootBoxTest, DataAskingForTooManyKindsIsClampedAndLogged) {
  chests.Initialise(Chests({Box(12, 8, 9), Box(2, 3, 3)}));
  EXPECT_EQ(chests.OpenBox(0).size(), 6u);  // only six trinkets exist
  const auto few = chests.OpenBox(1);         // more kinds than pieces
  ASSERT_EQ(few.size(), 2u);
  EXPECT_EQ(few[0].amount + few[1].amount, 2);
  EXPECT_TRUE(world.LogContains("trinket kinds asked"));
  // An index past the two chests gives an empty result and grants nothing, so the total below
  // stays at 12 + 2.
  EXPECT_TRUE(chests.OpenBox(5).empty());
  EXPECT_EQ(PiecesHeld(), 14);
}

// The chest window with buttons and piece spots, as the scene builds it.
class ChestWindowTest : public LootBoxTest {
 protected:
  void SetUp() override {
    LootBoxTest::SetUp();
    // Created inactive, so the references are filled in before the window first becomes active,
    // which happens when a chest is opened.
    auto* window = engine::CreateGameObject("ChestWindow", nullptr, false);
    display = &window->AddComponent<LootBoxDisplay>();
    display->openButton = &engine::CreateGameObject("Open", window)->AddComponent<engine::ui::Button>();
    display->collectButton = &engine::CreateGameObject("Collect", window)->AddComponent<engine::ui::Button>();
    display->contentParent = engine::CreateGameObject("Content", window);
    display->orbTransform = engine::CreateGameObject("Orb", window);
    // One spot for each trinket kind a chest can hold at most.
    for (int i = 0; i < 6; ++i) {
      auto* spot = engine::CreateGameObject("Spot", window);
      spot->transform().localPosition = glm::vec3(100.0f * i, 300.0f, 0.0f);
      display->contentPositions.emplace_back(spot);
    }
    display->pieceTemplate = [](engine::GameObject* parent) {
      auto* piece = engine::CreateGameObject("Piece", parent);
      auto& output = piece->AddComponent<brimvale::LootboxOutputDisplay>();
      output.countLabel = &engine::CreateGameObject("Count", piece)->AddComponent<engine::ui::Text>();
      return &output;
    };
    // Once connected, opening a chest through the manager also shows it in this window or queues
    // it there.
    display->ShowChestsOpenedBy(chests);
    chests.Initialise(Chests({Box(10, 2, 2), Box(20, 3, 3)}));
  }
  // Waits long enough for a chest of three kinds: 1.75 s until it opens, 0.66 s for each piece and
  // 0.1 s to spare, 3.83 s in all.
  void PlayOpening() {
    display->openButton->Click();
    world.Step(1.25 + 0.5 + 0.66 * 3 + 0.1);
  }

  LootBoxDisplay* display = nullptr;
};

TEST_F(ChestWindowTest, OpeningShowsEveryPieceThenAllowsCollecting) {
  chests.OpenBox(0);
  EXPECT_TRUE(display->gameObject().activeSelf());
  EXPECT_TRUE(display->openButton->gameObject().activeSelf());
  EXPECT_FALSE(display->collectButton->gameObject().activeSelf());

  display->openButton->Click();
  EXPECT_FALSE(display->openButton->gameObject().activeSelf());
  EXPECT_TRUE(display->collectButton->gameObject().activeSelf());
  // The collect button is visible during the reveal but can't be pressed until the last piece has
  // had its time.
  EXPECT_FALSE(display->collectButton->interactable);
  world.Step(1.7);
  EXPECT_TRUE(display->CurrentOutputDisplays().empty());  // the chest opens after 1.75 s
  world.Step(0.1);
  EXPECT_EQ(display->CurrentOutputDisplays().size(), 1u);
  // At 2.5 s the second piece is out, since it follows the first by 0.66 s, at about 2.41 s. The
  // next step reaches 3.2 s, past the end at about 3.07 s.
  world.Step(0.7);
  ASSERT_EQ(display->CurrentOutputDisplays().size(), 2u);
  world.Step(0.7);
  EXPECT_TRUE(display->collectButton->interactable);
  EXPECT_FALSE(display->IsOpening());

  int shownPieces = 0;
  // The label has one character in front of the number, which substr(1) drops before the
  // conversion.
  for (const auto& piece : display->CurrentOutputDisplays()) shownPieces += std::stoi(piece->countLabel->text.substr(1));
  EXPECT_EQ(shownPieces, 10);

  display->collectButton->Click();
  EXPECT_FALSE(display->gameObject().activeSelf());
}

TEST_F(ChestWindowTest, SecondChestWaitsWhileTheFirstIsOpening) {
  chests.OpenBox(0);
  display->openButton->Click();
  world.Step(2.0);  // pieces are flying
  chests.OpenBox(1);
  EXPECT_EQ(display->QueuedChests(), 1u);
  EXPECT_EQ(PiecesHeld(), 30);  // both chests' pieces are granted at once

  // This makes 4 s since the click, beyond the 3.07 s that two pieces need, so collecting is
  // allowed.
  world.Step(2.0);
  display->collectButton->Click();
  // The window stays open and shows the second chest, closed.
  EXPECT_TRUE(display->gameObject().activeSelf());
  EXPECT_EQ(display->QueuedChests(), 0u);
  EXPECT_TRUE(display->openButton->gameObject().activeSelf());
  world.StepFrame();
  EXPECT_TRUE(display->CurrentOutputDisplays().empty());

  PlayOpening();
  EXPECT_EQ(display->CurrentOutputDisplays().size(), 3u);
  display->collectButton->Click();
  EXPECT_FALSE(display->gameObject().activeSelf());
}

TEST_F(ChestWindowTest, HidingDropsTheQueueButKeepsThePieces) {
  chests.OpenBox(0);
  chests.OpenBox(1);  // queued behind the closed first chest
  EXPECT_EQ(display->QueuedChests(), 1u);
  // The pieces were credited when the chests were opened, so dropping the queue loses only the
  // show.
  display->Hide();
  EXPECT_EQ(display->QueuedChests(), 0u);
  EXPECT_FALSE(display->IsOpening());
  EXPECT_EQ(PiecesHeld(), 30);
}

TEST(ConsumableManager, CountsAndControls) {
  testing_support::TestWorld world;
  auto& consumables = Spawn<ConsumableManager>("Consumables");
  auto* control = engine::CreateGameObject("PotionButton", nullptr, false);
  auto& button = control->AddComponent<engine::ui::Button>();
  auto& dependent = control->AddComponent<brimvale::ConsumableDependentSelectable>();
  dependent.selectable = &button;
  dependent.amountLabel = &engine::CreateGameObject("Amount", control)->AddComponent<engine::ui::Text>();
  // Activated only after wiring. The control then reads the current count itself, as nothing has
  // been added yet that could have told it.
  control->SetActive(true);
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(dependent.amountLabel->text, "0");

  consumables.Add(Consumable::Potion, 2);
  EXPECT_TRUE(button.interactable);
  EXPECT_EQ(dependent.amountLabel->text, "2");
  EXPECT_TRUE(consumables.Consume(Consumable::Potion));
  EXPECT_EQ(consumables.GetTotal(Consumable::Potion), 1);
  EXPECT_TRUE(consumables.Consume(Consumable::Potion));
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(dependent.amountLabel->text, "0");
  // Consuming at zero is refused and must not push the count below zero.
  EXPECT_FALSE(consumables.Consume(Consumable::Potion));
  EXPECT_EQ(consumables.GetTotal(Consumable::Potion), 0);

  // A default state of false keeps the button off even with potions in stock, while the label goes
  // on showing the count.
  dependent.SetDefaultState(false);
  consumables.Set(Consumable::Potion, 3);
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(dependent.amountLabel->text, "3");
}

}  // namespace
