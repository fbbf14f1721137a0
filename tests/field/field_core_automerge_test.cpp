/*
 * Tests how a pair of equal creatures is chosen and how the automerger flies one onto the other to
 * merge them. The pair tests query FindCreaturePair on a field at rest or in mid-drag, without an
 * automerger. The others spawn an Automerger, place creatures, start it and step the world,
 * because searches and flights need time to pass. A merge destroys both partners, so what follows
 * one is checked through Refs or by asking the nodes again.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "field_fixture.h"

namespace field_testing {
namespace {

using brimvale::Automerger;

class FieldCoreAutomergeTest : public FieldFixture {
 protected:
  Automerger& AddAutomerger() { return Spawn<Automerger>("Automerger"); }
  // Steps until a flight has begun.
  void AwaitFlight(const Automerger& automerger) {
    // The 120-frame cap turns a search that never starts a flight into a failed assertion instead
    // of an endless loop. That assertion leaves only this helper, not the calling test.
    for (int i = 0; i < 120 && automerger.flightsUnderWay() == 0; ++i) world.StepFrame();
    ASSERT_EQ(automerger.flightsUnderWay(), 1);
  }
  // True only when the collider is enabled and BlockManualMerge is clear, so either one alone is
  // enough to make a creature count as out of the player's reach.
  static bool Grabbable(const CreatureBehaviour& c) {
    return c.gameObject().GetComponent<engine::Collider>()->enabled() && !c.BlockManualMerge;
  }
};

struct Placed {
  int node;
  int level;
  ElementType element;
};
struct PairCase {
  std::vector<Placed> field;
  int firstNode;  // -1: no pair
  int secondNode;
};
class CreaturePair : public FieldCoreAutomergeTest, public ::testing::WithParamInterface<PairCase> {};

// In the third case the Grass pair on nodes 1 and 3 is complete before the Fire pair on 0 and 4,
// yet Fire wins because its first creature comes earlier in the list.
TEST_P(CreaturePair, IsTheFirstEqualPairByElementAndIdentifierInFirstMetOrder) {
  for (const Placed& p : GetParam().field) nodes->SpawnCreature(Id(p.level, p.element), p.node, p.element);
  const auto pair = nodes->FindCreaturePair(false);
  // A negative node means that no pair is expected; returning early keeps -1 from reaching NodeAt.
  if (GetParam().firstNode < 0) {
    EXPECT_EQ(pair[0], nullptr);
    EXPECT_EQ(pair[1], nullptr);
    return;
  }
  EXPECT_EQ(pair[0], NodeAt(GetParam().firstNode).GetCurrentCreature());
  EXPECT_EQ(pair[1], NodeAt(GetParam().secondNode).GetCurrentCreature());
}

constexpr auto G = ElementType::Grass;
constexpr auto F = ElementType::Fire;
constexpr auto W = ElementType::Water;
INSTANTIATE_TEST_SUITE_P(
    Fields, CreaturePair,
    ::testing::Values(PairCase{{}, -1, -1},
                      PairCase{{{0, 0, G}, {1, 0, W}, {2, 1, G}}, -1, -1},
                      // Fire is met first (node 0); its identifier 0 was met before 1.
                      PairCase{{{0, 0, F}, {1, 1, G}, {2, 1, F}, {3, 1, G}, {4, 0, F}, {5, 1, F}}, 0, 4},
                      // Grass met first, but its only pair is at the highest level.
                      PairCase{{{0, 12, G}, {1, 3, W}, {2, 12, G}, {7, 3, W}}, 1, 7},
                      PairCase{{{0, 12, G}, {19, 12, G}}, -1, -1}));

TEST_F(FieldCoreAutomergeTest, ADraggedCreatureIsLeftOutUnlessAskedFor) {
  auto& dragged = Place(16, 2, ElementType::Wind);
  Place(19, 2, ElementType::Wind);
  auto& input = world.input();
  input.Press(ScreenOf(dragged.gameObject()));
  input.MoveTo(ScreenOf(dragged.gameObject()) + glm::vec2(-40.0f, 0.0f));
  input.MoveTo(ScreenOf(dragged.gameObject()) + glm::vec2(-10.0f, 0.0f));
  ASSERT_TRUE(dragged.Dragged());
  // With the dragged creature left out, a single Wind creature of level 2 remains and no pair can
  // form; passing true counts the dragged one again.
  EXPECT_EQ(nodes->FindCreaturePair(false)[0], nullptr);
  EXPECT_EQ(nodes->FindCreaturePair(true)[0], &dragged);
  input.Release(ScreenOf(dragged.gameObject()));
}

TEST_F(FieldCoreAutomergeTest, WhileRunningItFliesOneCreatureOntoTheOtherAndMerges) {
  auto& automerger = AddAutomerger();
  auto& first = Place(0, 1, ElementType::Grass);
  auto& second = Place(19, 1, ElementType::Grass);
  // The plain references dangle once the merge destroys the creatures; the Refs turn false instead
  // and can still be tested.
  engine::Ref<CreatureBehaviour> firstRef(&first), secondRef(&second);
  world.Step(3.0);
  EXPECT_TRUE(firstRef && secondRef) << "no merging while the boost is off";

  automerger.StartAutoMerge();
  world.StepFrame();  // the timer ran on meanwhile, so the first search comes at once
  ASSERT_EQ(automerger.flightsUnderWay(), 1);
  EXPECT_FALSE(Grabbable(first));
  EXPECT_FALSE(Grabbable(second));
  // The distance is taken to node 19, where second stands, so a falling value shows that first is
  // the one that flies.
  const float before = glm::length(first.transform().position() - NodeAt(19).transform().position());
  world.Step(0.25);
  EXPECT_LT(glm::length(first.transform().position() - NodeAt(19).transform().position()), before);
  automerger.StopAutomerge();  // the flight under way still ends in its merge
  world.Step(0.5);
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
  // Two creatures of level 1 leave one of level 2 on the node flown to, and it earns 10 x 2^2 = 40
  // a second.
  ASSERT_NE(NodeAt(19).GetCurrentCreature(), nullptr);
  EXPECT_EQ(NodeAt(19).GetCurrentCreature()->CreatureLevel(), 2);
  EXPECT_EQ(NodeAt(0).GetCurrentCreature(), nullptr);
  EXPECT_EQ(stats->GetStat("MergesDone"), 1.0);
  EXPECT_DOUBLE_EQ(resources->CurrentIncomePerSecond, 40.0);
}

TEST_F(FieldCoreAutomergeTest, SearchesAboutOnceASecondAndMergesEveryPairInTurn) {
  auto& automerger = AddAutomerger();
  for (int node : {0, 1, 2, 3}) Place(node, 0, ElementType::Water);
  world.Step(1.0);
  automerger.StartAutoMerge();
  // A search at once, then one about every second; each flight takes half a second.
  world.Step(0.4);
  // After 0.4 s the first flight is still under way and both partners count; at 0.6 s it has
  // landed and four have become three.
  EXPECT_EQ(nodes->Creatures().size(), 4u);
  world.Step(0.2);
  EXPECT_EQ(nodes->Creatures().size(), 3u);
  world.Step(1.0);
  EXPECT_EQ(nodes->Creatures().size(), 2u);
  // This brings the time since the start to 2.7 s. The first two merges made two creatures of
  // level 1, and the third joins those into one of level 2.
  world.Step(1.1);
  ASSERT_EQ(nodes->Creatures().size(), 1u);
  EXPECT_EQ(nodes->Creatures()[0]->CreatureLevel(), 2);
  world.Step(3.0);
  EXPECT_EQ(nodes->Creatures().size(), 1u);
  EXPECT_EQ(automerger.flightsUnderWay(), 0);
}

TEST_F(FieldCoreAutomergeTest, ACreatureInFlightCannotBeDragged) {
  auto& automerger = AddAutomerger();
  auto& first = Place(8, 0, ElementType::Fire);
  auto& second = Place(11, 0, ElementType::Fire);
  automerger.StartAutoMerge();
  // A press before takeoff could begin an ordinary drag, so the flight has to be under way first.
  AwaitFlight(automerger);
  auto& input = world.input();
  const glm::vec2 at = ScreenOf(second.gameObject());
  input.Press(at);
  input.MoveTo(at + glm::vec2(0.0f, 40.0f));
  input.MoveTo(at + glm::vec2(0.0f, 80.0f));
  EXPECT_FALSE(second.Dragged());
  EXPECT_FALSE(first.Dragged());
  input.Release(at + glm::vec2(0.0f, 80.0f));
}

TEST_F(FieldCoreAutomergeTest, AnAbandonedFlightGivesTheSurvivorBack) {
  auto& automerger = AddAutomerger();
  auto& first = Place(8, 0, ElementType::Fire);
  auto& second = Place(11, 0, ElementType::Fire);
  automerger.StartAutoMerge();
  AwaitFlight(automerger);
  // Stopping first keeps new searches out of the picture. The node then lets go of the creature
  // before it is destroyed, which leaves first in flight without a partner.
  automerger.StopAutomerge();
  NodeAt(11).RemoveCreature();
  engine::Destroy(&second.gameObject());
  world.Step(1.5);
  EXPECT_EQ(NodeAt(8).GetCurrentCreature(), &first);
  EXPECT_TRUE(Grabbable(first));
  ExpectAt(first.gameObject(), NodeAt(8));
  EXPECT_EQ(stats->GetStat("MergesDone"), 0.0);
}

}  // namespace
}  // namespace field_testing
