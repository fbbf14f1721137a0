/*
 * Tests what happens when the player drops or taps a creature. Most tests place creatures, let
 * DragTo carry one to a node, a screen point or the battle zone, and then read the nodes, labels,
 * stats and income. A drop can merge, swap, move, send the creature home or ask for a battle,
 * depending on element, identifier, level, bonus and tutorial step. Hooks for tutorial, battle and
 * sale are replaced or listened to, so their calls can be recorded without the real screens.
 */
#include <gtest/gtest.h>

#include "core/tutorial_link.h"
#include "field/creature_behaviour_battle_link.h"
#include "field/node_bonus.h"
#include "field_fixture.h"

namespace field_testing {
namespace {

using brimvale::CreatureBehaviourBattleLink;

class FieldCoreMergeTest : public FieldFixture {};

TEST_F(FieldCoreMergeTest, DraggingOntoAnEqualCreatureMergesOneLevelUp) {
  auto& dragged = Place(16, 0, ElementType::Grass);
  auto& target = Place(17, 0, ElementType::Grass);
  // Both originals are destroyed and a new creature takes the target node, so the Refs must turn
  // false and the plain references are not read after the drop.
  engine::Ref<CreatureBehaviour> draggedRef(&dragged), targetRef(&target);
  std::vector<std::string> completed;
  // Poses as the tutorial at its merging step; the merge is then expected to report exactly that
  // step, and only once.
  brimvale::TutorialLink::isCurrentStep = [](const std::string& s) { return s == "MergingDemo"; };
  auto tutorial = brimvale::TutorialLink::OnCompleteStepRequested.Connect(
      [&](const std::string& s) { completed.push_back(s); });

  DragTo(dragged, NodeAt(17));

  EXPECT_FALSE(draggedRef);
  EXPECT_FALSE(targetRef);
  EXPECT_EQ(NodeAt(16).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(16).levelText->text, "?");
  CreatureBehaviour* merged = NodeAt(17).GetCurrentCreature();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->CreatureLevel(), 1);
  EXPECT_EQ(merged->CreatureElement, ElementType::Grass);
  // Labels count from 1 while levels count from 0, so level 1 reads 2; the stat further down holds
  // the plain level.
  EXPECT_EQ(NodeAt(17).levelText->text, "2");
  EXPECT_EQ(merged->GetNode(), &NodeAt(17));
  EXPECT_EQ(stats->GetStat("MergesDone"), 1.0);
  EXPECT_EQ(stats->GetStat("MaxGrassCreatureLevel"), 1.0);
  EXPECT_EQ(completed, std::vector<std::string>{"MergingDemo"});
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 20.0);
}

struct SkipCase {
  int level;
  float skipChance;
  // The level left on the target node after two creatures of the given level merge.
  int expected;
};
class MergeSkip : public FieldCoreMergeTest, public ::testing::WithParamInterface<SkipCase> {};

// A chance of 0 or 1 takes luck out of the result. Level 10 may still skip, as 10 + 2 = 12 is the
// last level, while 11 + 2 = 13 does not exist and that merge ends at 12. The stat must record the
// level reached.
TEST_P(MergeSkip, SkipsALevelOnlyBelowTheLastTwo) {
  if (GetParam().skipChance > 0.0f) SetTrinkets({{TrinketModifier::MergeSkipChance, GetParam().skipChance}});
  auto& dragged = Place(4, GetParam().level, ElementType::Fire);
  Place(5, GetParam().level, ElementType::Fire);
  DragTo(dragged, NodeAt(5));
  ASSERT_NE(NodeAt(5).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(5).GetCurrentCreature()->CreatureLevel(), GetParam().expected);
  EXPECT_EQ(stats->GetStat("MaxFireCreatureLevel"), GetParam().expected);
}

// 13 levels (0 .. 12): from level 11 (levels - 2) there is no skip even with chance 1.
INSTANTIATE_TEST_SUITE_P(Levels, MergeSkip,
                         ::testing::Values(SkipCase{3, 0.0f, 4}, SkipCase{3, 1.0f, 5}, SkipCase{10, 1.0f, 12},
                                           SkipCase{11, 1.0f, 12}));

TEST_F(FieldCoreMergeTest, MaxLevelStatOnlyRises) {
  // Set before the listener is attached, so raised counts only what the merge does. Merging at
  // level 4 gives 5, below the stored 7, so the value stays and no event is sent.
  stats->SetStat("MaxFireCreatureLevel", 7);
  int raised = 0;
  auto listening = stats->SubscribeToStatChangeEvent("MaxFireCreatureLevel", [&](double) { ++raised; });
  auto& dragged = Place(0, 4, ElementType::Fire);
  Place(1, 4, ElementType::Fire);
  DragTo(dragged, NodeAt(1));
  EXPECT_EQ(stats->GetStat("MaxFireCreatureLevel"), 7.0);
  EXPECT_EQ(raised, 0);
}

TEST_F(FieldCoreMergeTest, TwoCreaturesAtTheHighestLevelAreRefusedWithTheToast) {
  // Nothing lies above this level, so the drop must neither merge nor swap: both creatures keep
  // their nodes, and a toast tells the player why.
  const int top = HighestLevel(ElementType::Water);
  auto& dragged = Place(8, top, ElementType::Water);
  auto& other = Place(9, top, ElementType::Water);
  DragTo(dragged, NodeAt(9));
  EXPECT_EQ(ShownToasts(), std::vector<std::string>{"This dragon is max level and cannot currently be merged."});
  EXPECT_EQ(NodeAt(8).GetCurrentCreature(), &dragged);
  EXPECT_EQ(NodeAt(9).GetCurrentCreature(), &other);
  ExpectAt(dragged.gameObject(), NodeAt(8));
  EXPECT_FALSE(dragged.Dragged());
  EXPECT_EQ(stats->GetStat("MergesDone"), 0.0);
}

// A bonus egg of the test's own.
class TestBonus : public engine::Component, public brimvale::NodeBonus {
 public:
  // Keeps the node it was handed, which lets the test see that AddBonus passed on the right one.
  void SetNode(Node& node) override { placedOn = &node; }
  Node* placedOn = nullptr;
};

// SameIdOtherElement and HigherLevel each break one half of the merge condition: the first differs
// from the dragged creature only in element, the second only in level and so in identifier.
enum class Occupant { SameIdOtherElement, Nothing, Bonus, HigherLevel };
struct DropCase {
  Occupant target;
  bool moves;  // the dragged creature ends on the target node
};
class DropOnNode : public FieldCoreMergeTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOnNode, SwapsMovesOrStays) {
  auto& dragged = Place(16, 0, ElementType::Grass);
  // Stays null for an empty node and for a bonus. In the moving cases the home node is compared
  // with it directly, so null there means that home must end up empty.
  CreatureBehaviour* occupant = nullptr;
  switch (GetParam().target) {
    case Occupant::SameIdOtherElement: occupant = &Place(17, 0, ElementType::Water); break;
    case Occupant::HigherLevel: occupant = &Place(17, 2, ElementType::Grass); break;
    case Occupant::Bonus: {
      auto& bonus = Spawn<TestBonus>("Bonus");
      NodeAt(17).AddBonus(bonus);
      EXPECT_EQ(bonus.placedOn, &NodeAt(17));
      EXPECT_EQ(NodeAt(17).levelText->text, "!!");
      break;
    }
    case Occupant::Nothing: break;
  }
  DragTo(dragged, NodeAt(17));
  Node& home = NodeAt(16);
  Node& target = NodeAt(17);
  if (GetParam().moves) {
    EXPECT_EQ(target.GetCurrentCreature(), &dragged);
    EXPECT_EQ(home.GetCurrentCreature(), occupant);
    ExpectAt(dragged.gameObject(), target);
    if (occupant) ExpectAt(occupant->gameObject(), home);
    // After a swap, home shows the newcomer's level plus one: 1 for the Water creature of level 0,
    // 3 for the Grass creature of level 2.
    EXPECT_EQ(home.levelText->text, occupant ? std::to_string(occupant->CreatureLevel() + 1) : "?");
  } else {
    // Only the bonus case arrives here: a bonus keeps the node closed to creatures, so the dragged
    // one goes home and the target still holds none.
    EXPECT_EQ(home.GetCurrentCreature(), &dragged);
    EXPECT_EQ(target.GetCurrentCreature(), nullptr);
    ExpectAt(dragged.gameObject(), home);
  }
  EXPECT_EQ(stats->GetStat("MergesDone"), 0.0);
  EXPECT_FALSE(dragged.Dragged());
}

INSTANTIATE_TEST_SUITE_P(Targets, DropOnNode,
                         ::testing::Values(DropCase{Occupant::SameIdOtherElement, true}, DropCase{Occupant::Nothing, true},
                                           DropCase{Occupant::HigherLevel, true}, DropCase{Occupant::Bonus, false}));

TEST_F(FieldCoreMergeTest, DuringTheMergingDemoANonMatchingDropReturnsInsteadOfSwapping) {
  brimvale::TutorialLink::isCurrentStep = [](const std::string& s) { return s == "MergingDemo"; };
  // Same element but different levels, a drop that swaps the two outside this tutorial step.
  auto& dragged = Place(16, 0, ElementType::Grass);
  auto& other = Place(17, 1, ElementType::Grass);
  DragTo(dragged, NodeAt(17));
  EXPECT_EQ(NodeAt(16).GetCurrentCreature(), &dragged);
  EXPECT_EQ(NodeAt(17).GetCurrentCreature(), &other);
}

TEST_F(FieldCoreMergeTest, OverlappingNodesMergeWithTheFirstMatchInTouchOrder) {
  auto& dragged = Place(16, 0, ElementType::Grass);
  auto& passed = Place(17, 0, ElementType::Water);  // touched first, same identifier, other element
  auto& match = Place(18, 0, ElementType::Grass);
  engine::Ref<CreatureBehaviour> matchRef(&match);
  // Halfway between nodes 17 and 18 the creature touches both.
  const glm::vec3 between = (NodeAt(17).transform().position() + NodeAt(18).transform().position()) * 0.5f;
  // The drop goes to a screen point and not to a node, so the overlap decides. Node 17 must be
  // passed over without a swap, because a matching partner is touched as well.
  DragTo(dragged, testing_support::InputDriver::ScreenPointOf(between));
  EXPECT_FALSE(matchRef);
  ASSERT_NE(NodeAt(18).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(18).GetCurrentCreature()->CreatureLevel(), 1);
  EXPECT_EQ(NodeAt(17).GetCurrentCreature(), &passed);
  EXPECT_FALSE(NodeAt(17).Select());
}

TEST_F(FieldCoreMergeTest, PartnersLightUpDuringADragAndGoDarkOnRelease) {
  auto& dragged = Place(16, 0, ElementType::Grass);
  Place(18, 0, ElementType::Grass);
  Place(19, 0, ElementType::Water);
  Place(12, 1, ElementType::Grass);
  Place(13, 0, ElementType::Grass);
  auto& input = world.input();
  const glm::vec2 from = ScreenOf(dragged.gameObject());
  input.Press(from);
  input.MoveTo(from + glm::vec2(-30.0f, 0.0f));
  input.MoveTo(from + glm::vec2(-60.0f, 0.0f));  // off the grid
  ASSERT_TRUE(dragged.Dragged());
  // A partner needs both the element and the identifier of the dragged creature, which leaves 18
  // and 13. Node 19 fails on the element, 12 on the level, and 16 is the dragged creature's own
  // home.
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
    EXPECT_EQ(NodeAt(id).ShouldHighlight(), id == 18 || id == 13) << "node " << id;
  // ShouldHighlight is read without waiting, but the highlight object is given time to follow: 0.3
  // s to appear and 1.5 s to go dark after the release.
  world.Step(0.3);
  EXPECT_TRUE(NodeAt(18).highlightObject->gameObject().activeSelf());
  input.Release(from + glm::vec2(-60.0f, 0.0f));
  for (int id : {13, 18}) EXPECT_FALSE(NodeAt(id).ShouldHighlight());
  world.Step(1.5);
  EXPECT_FALSE(NodeAt(18).highlightObject->gameObject().activeSelf());
  EXPECT_EQ(NodeAt(16).GetCurrentCreature(), &dragged);
}

TEST_F(FieldCoreMergeTest, BattleZoneDropReturnsTheCreatureAndAsksForEnergy) {
  auto& dragged = Place(17, 2, ElementType::Fire);
  int insufficient = 0;
  auto window = CreatureBehaviourBattleLink::OnInsufficientEnergy.Connect([&] { ++insufficient; });
  std::vector<int> battles;
  // Records the identifiers it is called with, so the test can tell a refused battle from a
  // started one.
  CreatureBehaviourBattleLink::startBattle = [&](int id, ElementType) -> engine::GameObject* {
    battles.push_back(id);
    return nullptr;  // no battle scene yet
  };

  CreatureBehaviourBattleLink::hasEnergyForBattle = [] { return false; };
  DragTo(dragged, *battleZone);
  EXPECT_EQ(insufficient, 1);
  EXPECT_TRUE(battles.empty());
  EXPECT_EQ(NodeAt(17).GetCurrentCreature(), &dragged);
  ExpectAt(dragged.gameObject(), NodeAt(17));
  // A refused drop must leave no battle request behind on the creature.
  EXPECT_FALSE(dragged.shouldBattle);

  // With energy the battle starts once with the creature's identifier, and no new shortage is
  // reported, so insufficient stays at 1. The creature still ends up on its node.
  CreatureBehaviourBattleLink::hasEnergyForBattle = [] { return true; };
  DragTo(dragged, *battleZone);
  EXPECT_EQ(insufficient, 1);
  EXPECT_EQ(battles, std::vector<int>{dragged.CreatureID});
  ExpectAt(dragged.gameObject(), NodeAt(17));
}

TEST_F(FieldCoreMergeTest, ATapOffersTheCreatureForSaleButNotWhileItMoves) {
  auto& creature = Place(11, 3, ElementType::Wind);
  engine::Ref<CreatureBehaviour> ref(&creature);
  std::vector<CreatureBehaviour*> offered;
  auto popup = nodes->SellScreen.Connect([&](CreatureBehaviour& c) { offered.push_back(&c); });

  // Dropped right of the grid, away from any node, it flies back; a tap on the way is ignored.
  world.Drag(ScreenOf(creature.gameObject()), ScreenOf(creature.gameObject()) + glm::vec2(86.0f, 0.0f), 8);
  world.StepFrames(3);
  // Dragged() stays true on the way home, after the pointer has let go, and the tap below has to
  // meet the creature in that state.
  ASSERT_TRUE(creature.Dragged());
  world.Click(ScreenOf(creature.gameObject()));
  EXPECT_TRUE(offered.empty());

  world.Step(1.5);
  world.Click(ScreenOf(creature.gameObject()));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], &creature);

  // The creature has been earning 80 gold a second while the test waited, so only the difference
  // across the sale is compared.
  const double before = resources->GetAmount(Resource::Gold);
  creature.SellCreature();
  world.StepFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(resources->GetAmount(Resource::Gold) - before, 800.0);  // 100 x 2^3
  EXPECT_EQ(NodeAt(11).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(11).levelText->text, "?");
  EXPECT_EQ(resources->CurrentIncomePerSecond, 0.0);
}

TEST_F(FieldCoreMergeTest, SellValueIsTenTimesTheIncome) {
  // Income is 10 x 2^level: level 0 earns 10 and sells for 100, level 5 earns 320 and sells for
  // 3200.
  EXPECT_EQ(Place(0, 0, ElementType::Grass).GetSellValue(), 100.0);
  EXPECT_EQ(Place(1, 5, ElementType::Grass).GetSellValue(), 3200.0);
}

}  // namespace
}  // namespace field_testing
