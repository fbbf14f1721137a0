/*
 * Tests the grid of nodes and what a node holds and shows, then the models that creatures wear and
 * the pooled particle bursts. Node numbers rise from the bottom left, but free nodes are searched
 * from 16, the left end of the top row, so spawning without a node number fills the field in
 * another order than the numbers suggest. Tests that need fixed positions therefore name the node,
 * and those about the search order leave the choice to the grid.
 */
#include <gtest/gtest.h>

#include "core/progression/dragon.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "field/creature_model.h"
#include "field/node_bonus.h"
#include "field/node_label_anchor.h"
#include "field_fixture.h"

namespace field_testing {
namespace {

class FieldCoreNodeTest : public FieldFixture {};

class TestBonus : public engine::Component, public brimvale::NodeBonus {
 public:
  // Runs when a node takes the bonus; a null placedOn therefore means that it was not placed.
  void SetNode(Node& node) override { placedOn = &node; }
  Node* placedOn = nullptr;
};

TEST_F(FieldCoreNodeTest, TheGridIsLaidOutRowByRowFromTheBottom) {
  ASSERT_EQ(nodes->Nodes.size(), 20u);
  const auto& area = settings.spawnArea;
  for (int r = 0; r < 5; ++r)
    for (int i = 1; i <= 4; ++i) {
      // Four columns stand at fifths of the width, which leaves a fifth free at either side, and
      // five rows span the height from edge to edge. With r = 4 and i = 1 this is node 16, at x +
      // width / 5 and y + height.
      const Node& node = NodeAt(r * 4 + (i - 1));
      EXPECT_FLOAT_EQ(node.transform().position().x, area.x + area.width * i / 5.0f);
      EXPECT_FLOAT_EQ(node.transform().position().y, area.y + r * area.height / 4.0f);
      EXPECT_EQ(nodes->GetNodeID(node), r * 4 + (i - 1));
      EXPECT_EQ(node.gameObject().tag, "Node");
      EXPECT_EQ(node.levelText->text, "?");
      EXPECT_FALSE(node.typeImage->enabled());
    }
}

TEST_F(FieldCoreNodeTest, SpawnsFillTheFieldFromTheTopRowLeftToRight) {
  std::vector<int> order;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(nodes->SpawnCreature(0, ElementType::Grass));
    // Each spawn should fill one new node. The scan finds it by skipping the numbers already
    // noted, so order lists the nodes in the sequence in which they were filled.
    for (int id = 0; id < 20; ++id)
      if (NodeAt(id).GetCurrentCreature() && std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  }
  EXPECT_EQ(order, (std::vector<int>{16, 17, 18, 19, 12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3}));
  EXPECT_FALSE(nodes->NodeAvailable());
  // All 20 nodes are taken, so one more spawn must report failure.
  EXPECT_FALSE(nodes->SpawnCreature(0, ElementType::Grass));
}

TEST_F(FieldCoreNodeTest, ALabelShowsTheLevelFromOneAndTheElementIcon) {
  Place(5, 6, ElementType::Wind);
  EXPECT_EQ(NodeAt(5).levelText->text, "7");
  EXPECT_TRUE(NodeAt(5).typeImage->enabled());
  EXPECT_EQ(NodeAt(5).typeImage->sprite, "art/icons/element_Wind.svg");
  NodeAt(5).RemoveCreature();
  EXPECT_EQ(NodeAt(5).levelText->text, "?");
  EXPECT_FALSE(NodeAt(5).typeImage->enabled());
}

TEST_F(FieldCoreNodeTest, LabelsSitOverTheirNodeOnScreen) {
  // A frame is stepped first so that the anchors can follow their nodes. Nodes 0, 7 and 19 sample
  // the bottom left corner, the right column and the top right corner, each within half a pixel.
  world.StepFrame();
  for (int id : {0, 7, 19}) {
    auto* anchor = NodeAt(id).levelText->gameObject().GetComponentInParent<brimvale::NodeLabelAnchor>();
    ASSERT_NE(anchor, nullptr);
    auto* rect = anchor->gameObject().GetComponent<engine::ui::RectTransform>();
    const glm::vec2 onScreen = rect->ScreenCenter();
    const glm::vec2 node = ScreenOf(NodeAt(id).gameObject());
    EXPECT_NEAR(onScreen.x, node.x, 0.5f) << id;
    EXPECT_NEAR(onScreen.y, node.y, 0.5f) << id;
  }
}

TEST_F(FieldCoreNodeTest, BonusesTakeEmptyNodesAndBlockSpawningThere) {
  // Leaves 4 and 9 as the only empty nodes. Which of them the bonus takes is left open, so the
  // rest of the test works with placedOn and free instead of fixed numbers.
  for (int id = 0; id < 20; ++id)
    if (id != 4 && id != 9) nodes->SpawnCreature(0, id, ElementType::Grass);
  auto& first = Spawn<TestBonus>("Bonus");
  nodes->AddBonusToNode(first);
  ASSERT_NE(first.placedOn, nullptr);
  EXPECT_TRUE(first.placedOn == &NodeAt(4) || first.placedOn == &NodeAt(9));
  EXPECT_EQ(first.placedOn->levelText->text, "!!");
  Node& free = first.placedOn == &NodeAt(4) ? NodeAt(9) : NodeAt(4);
  // A node that holds only a bonus is no place for a creature.
  ASSERT_TRUE(nodes->SpawnCreature(0, ElementType::Fire));
  EXPECT_NE(free.GetCurrentCreature(), nullptr);
  EXPECT_EQ(first.placedOn->GetCurrentCreature(), nullptr);
  // Only the bonus node is without a creature now, and it does not accept one.
  EXPECT_FALSE(nodes->SpawnCreature(0, ElementType::Fire));
  // ... but a second bonus may join it there.
  auto& second = Spawn<TestBonus>("Bonus");
  nodes->AddBonusToNode(second);
  EXPECT_EQ(second.placedOn, first.placedOn);
  first.placedOn->RemoveBonus();
  EXPECT_EQ(first.placedOn->levelText->text, "?");
  EXPECT_EQ(first.placedOn->GetCurrentBonus(), nullptr);

  // With the bonus removed the node takes creatures again, and this one fills the last gap.
  nodes->SpawnCreature(0, ElementType::Fire);
  // Held through a Ref because the bonus should be destroyed, which a plain reference could not
  // show.
  engine::Ref<TestBonus> third(&Spawn<TestBonus>("Bonus"));
  nodes->AddBonusToNode(*third);
  EXPECT_FALSE(third);  // no node left: the bonus is destroyed
}

TEST_F(FieldCoreNodeTest, TheHighestCreatureIsTheFirstGreatestIdentifierInSearchOrder) {
  EXPECT_EQ(nodes->GetHighestLevelCreature(), nullptr);
  Place(0, 6, ElementType::Grass);         // 1002
  auto& top = Place(12, 6, ElementType::Fire);  // 1002, higher row: found first
  Place(13, 4, ElementType::Water);        // 4
  EXPECT_EQ(nodes->GetHighestLevelCreature(), &top);
}

TEST_F(FieldCoreNodeTest, HighlightByIdentifierIgnoresTheElement) {
  Place(0, 2, ElementType::Grass);
  Place(1, 2, ElementType::Water);
  Place(2, 3, ElementType::Water);
  // The identifier is built for Grass, yet Water of the same level lights up too, since the call
  // is given no element to compare.
  nodes->UpdateHighlightedNodes(Id(2, ElementType::Grass));
  EXPECT_TRUE(NodeAt(0).ShouldHighlight());
  EXPECT_TRUE(NodeAt(1).ShouldHighlight());
  EXPECT_FALSE(NodeAt(2).ShouldHighlight());
  EXPECT_FALSE(NodeAt(3).ShouldHighlight());  // empty nodes never light up
  // None of the creatures has the identifier -1, so this puts out all the highlights.
  nodes->UpdateHighlightedNodes(-1);
  for (int id : {0, 1, 2}) EXPECT_FALSE(NodeAt(id).ShouldHighlight());
}

TEST_F(FieldCoreNodeTest, ResetEmptiesTheField) {
  Place(0, 2, ElementType::Grass);
  Place(7, 1, ElementType::Water);
  nodes->Reset();
  world.StepFrame();
  EXPECT_TRUE(nodes->Creatures().empty());
  // 16 comes first in the search order, so an empty field offers it before the others.
  EXPECT_EQ(nodes->FindEmptyNode(), 16);
  EXPECT_EQ(resources->CurrentIncomePerSecond, 0.0);
}

struct ModelCase {
  int level;
  ElementType element;
  bool aura;
  bool crown;
};
class CreatureModels : public FieldCoreNodeTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(CreatureModels, WearThePowerLevelsEffects) {
  auto& creature = Place(3, GetParam().level, GetParam().element);
  auto* model = creature.modelHolder->GetComponentInChildren<brimvale::CreatureModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->element, GetParam().element);
  // The kind is the identifier without its thousands: 1002 gives kind 2, and the sprite path is
  // built from the same remainder.
  EXPECT_EQ(model->kind, creature.CreatureID % 1000);
  auto* sprite = model->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->sprite, "art/creatures/kind_" + std::to_string(creature.CreatureID % 1000) + ".svg");
  EXPECT_NE(sprite->stylesheet.find("!important"), std::string::npos);
  ASSERT_TRUE(creature.anim);
  EXPECT_TRUE(creature.anim->GetBool("Idle"));
  auto* dragon = model->gameObject().GetComponent<brimvale::Dragon>();
  ASSERT_NE(dragon, nullptr);
  // The aura hangs as a single child under the particle holder, while the crown is a separate
  // sprite on or below the model, hence the search through the children further down.
  EXPECT_EQ(dragon->ParticleHolder().childCount(), GetParam().aura ? 1u : 0u);
  bool crown = false;
  for (auto* s : model->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
    crown = crown || s->sprite == "art/effects/crown.svg";
  EXPECT_EQ(crown, GetParam().crown);
}

// Levels 4 and 5 lie on either side of the point where the aura appears; level 12, the highest,
// wears the crown as well.
INSTANTIATE_TEST_SUITE_P(Powers, CreatureModels,
                         ::testing::Values(ModelCase{0, ElementType::Grass, false, false},
                                           ModelCase{4, ElementType::Water, false, false},
                                           ModelCase{5, ElementType::Fire, true, false},
                                           ModelCase{12, ElementType::Wind, true, true}));

// Looks the templates up by name without spawning anything, so a missing one fails here with its
// element and kind, not when that creature is first needed in play.
TEST_F(FieldCoreNodeTest, EveryCreatureKindHasItsModelTemplate) {
  for (ElementType element : brimvale::EnumValues<ElementType>())
    for (int kind = 0; kind < Progression().GetNumberOfKinds(element); ++kind)
      EXPECT_TRUE(engine::Resources::HasTemplate(Progression().GetModelFromID(kind, element)))
          << brimvale::EnumToString(element) << kind;
  for (const char* effect : {"Effects/PowerSparkles1", "Effects/PowerSparkles2", "Effects/PowerAura1", "Effects/PowerAura2"})
    EXPECT_TRUE(engine::Resources::HasTemplate(effect)) << effect;
}

TEST_F(FieldCoreNodeTest, MergeAndSaleBurstsGoBackToThePoolWhenDone) {
  // Later counts are relative to this one. At least one burst must be waiting in the pool, because
  // the unsigned pooled - 1 would wrap around at 0.
  const std::size_t pooled = pool->PooledCount("MergeParticles");
  auto* burst = brimvale::FieldEffects::PlayAt("MergeParticles", {1.0f, 1.0f, 0.0f}, ElementType::Fire);
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  // Narrowing to vec3 compares the colour alone and leaves alpha out.
  EXPECT_EQ(glm::vec3(burst->startColor), glm::vec3(brimvale::FieldEffects::ElementColour(ElementType::Fire)));
  EXPECT_EQ(pool->PooledCount("MergeParticles"), pooled - 1);
  world.Step(2.0);
  EXPECT_EQ(pool->PooledCount("MergeParticles"), pooled);
  // The burst is switched off on its way back to the pool and not destroyed, so the pointer can
  // still be read here.
  EXPECT_FALSE(burst->gameObject().activeSelf());
}

}  // namespace
}  // namespace field_testing
