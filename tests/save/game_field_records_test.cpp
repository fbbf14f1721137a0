/*
 * Checks the save records for the creatures on the field, the spawner, the tutorial and the
 * introduction: stored text, defaults, building from and applying to a booted game, merging, the
 * import of older tagged text and a restart through the save manager. Tests on records alone use a
 * world that is not booted; the others boot the real field first. Small helpers turn the live
 * field or a record into a plain list of node, creature and element, and turn such a list back
 * into creatures or a record, so most field checks come down to comparing two lists. The manager
 * accessors dereference what they find and are valid only while a booted game has its managers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/object_finder.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"
#include "economy/resource_manager.h"
#include "field/creature_behaviour.h"
#include "field/creature_spawner.h"
#include "field/screens/element_unlock_screen.h"
#include "field/screens/introduction_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "field/tutorial_manager.h"
#include "game_record_probe.h"
#include "game_record_text.h"
#include "platform/legacy_save_file.h"
#include "platform/preferences_store.h"
#include "save/game/save_handler_creature_node.h"
#include "save/game/save_handler_creature_spawner.h"
#include "save/game/save_handler_introduction.h"
#include "save/game/save_handler_tutorial.h"
#include "save/legacy_text.h"
#include "save/save_clock.h"
#include "support/kept_data_dir.h"
#include "save/save_manager.h"
#include "support/test_world.h"

namespace {

using brimvale::CreatureBehaviour;
using brimvale::CreatureSpawner;
using brimvale::ElementType;
using brimvale::IntroductionBehaviour;
using brimvale::NodeManager;
using brimvale::TutorialManager;
using brimvale::save::SaveDataCreatureNode;
using brimvale::save::SaveDataCreatureSpawner;
using brimvale::save::SaveDataIntroduction;
using brimvale::save::SaveDataTutorial;
using save_tests::LegacyHandlerProbe;
using save_tests::LegacyTags;
using vorn::save::LegacyParseError;
using vorn::serialization::Serializer;

using NodesProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerCreatureNode>;
using SpawnerProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerCreatureSpawner>;
using TutorialProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerTutorial>;
using IntroProbe = LegacyHandlerProbe<brimvale::save::SaveHandlerIntroduction>;

using save_tests::BuiltAt;
using save_tests::kFreshEnvelope;
using save_tests::TextOfEmptyObjectRead;

// The tutorial steps of assets/config/tutorial.json by list index.
constexpr int kElementSelection = 0;
constexpr int kMergingDemo = 1;
constexpr int kUnlock = 2;

// What one node of the field holds, as the tests compare it.
struct Held {
  // The tables below fill this type with braces, so the order of the members matters: node and
  // creatureId are both ints, and a swapped pair would still compile.
  int node;
  int creatureId;
  ElementType element;
  bool operator==(const Held&) const = default;
};

// Makes a failed comparison readable, since gtest prints a value through this operator. Lookup by
// argument type finds it because it stands in the same namespace as Held.
std::ostream& operator<<(std::ostream& out, const Held& held) {
  return out << "{node " << held.node << ", creature " << held.creatureId << ", "
             << vorn::serialization::EnumToString(held.element) << "}";
}

// Dereferences without a check, as the next three accessors do, so a test that destroys one of
// these managers must not call its accessor afterwards.
NodeManager& Nodes() { return *NodeManager::Instance(); }
TutorialManager& Tutorial() { return *TutorialManager::instance(); }
// Searches anew on each call, so a test that starts a second game gets the spawner of that game.
CreatureSpawner& Spawner() { return *brimvale::ObjectFinder::FindObjectOfType<brimvale::CreatureSpawner>(); }
IntroductionBehaviour& Introduction() { return *brimvale::ObjectFinder::FindObjectOfType<IntroductionBehaviour>(); }

// Turns a level into the creature id for that element. Levels count from 0, so the highest is the
// number of levels minus one.
int Id(int level, ElementType element) { return brimvale::ProgressionData::Instance()->GetIDFromLevel(level, element); }

// Walks the nodes in the manager's order and leaves out null and empty ones. Comparing the result
// with a list therefore also proves that no further creature stands anywhere.
std::vector<Held> FieldNow() {
  std::vector<Held> held;
  for (const auto& node : Nodes().Nodes)
    if (const CreatureBehaviour* c = node ? node->GetCurrentCreature() : nullptr)
      held.push_back({Nodes().GetNodeID(*node), c->CreatureID, c->CreatureElement});
  return held;
}

// Keeps the order of the record's entries, so a test can check the order as well as the content.
std::vector<Held> HeldIn(const SaveDataCreatureNode& record) {
  std::vector<Held> held;
  for (const auto& info : record._creatureNodeInfos) held.push_back({info._node, info._creatureId, info._element});
  return held;
}

// Checks nothing, so tests can also put in entries that the field cannot hold, such as node -1.
SaveDataCreatureNode FieldRecord(const std::vector<Held>& held) {
  SaveDataCreatureNode record;
  for (const auto& h : held) record._creatureNodeInfos.push_back({h.node, h.creatureId, h.element});
  return record;
}

// ASSERT_NE needs a function that returns void and leaves only this helper, so entries after a
// failed spawn are not placed while the calling test goes on.
void Place(const std::vector<Held>& held) {
  for (const auto& h : held) ASSERT_NE(Nodes().SpawnCreature(h.creatureId, h.node, h.element), nullptr) << h;
}

// Works out the expected income from the progression data and not from the live field: each id is
// turned back into its level and the incomes of those levels are added. An empty list gives 0.
double IncomeOf(const std::vector<Held>& held) {
  double income = 0;
  for (const auto& h : held)
    income += CreatureBehaviour::GetIncomeForLevel(
        brimvale::ProgressionData::Instance()->GetLevelFromID(h.creatureId, h.element));
  return income;
}

// Creature objects still in the scene once the frame's destructions have happened.
std::size_t LiveCreatureObjects() { return brimvale::ObjectFinder::FindAllObjectsOfType<CreatureBehaviour>().size(); }

class FieldRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vorn::save::SaveClock::SetSource([this] { return builtAt; });
  }

  platform::LocalDateTime builtAt = save_tests::kRecordBuiltAt;
  testing_support::TestWorld world;
};

// The real field, started as the program starts it.
class FieldRecordsInTheGame : public FieldRecordsTest {
 protected:
  void SetUp() override {
    // The clock is fixed before the boot, so records built at any time after the start carry the
    // known time.
    FieldRecordsTest::SetUp();
    world.BootGame();
  }
};

// ---- stored form ----

TEST_F(FieldRecordsTest, EachRecordIsWrittenWithItsMemberNamesInOrderAndEnumsByName) {
  struct Case {
    const char* record;
    std::function<std::string()> text;
    std::string members;
  };
  const Case cases[] = {
      {"creature nodes",
       [] {
         SaveDataCreatureNode data;
         // The second entry has creature id 0, which has to be written out and not dropped as a
         // default value.
         data._creatureNodeInfos = {{3, 1002, ElementType::Fire}, {16, 0, ElementType::Wind}};
         return Serializer::Serialize(data);
       },
       "\"_creatureNodeInfos\":[{\"_node\":3,\"_creatureId\":1002,\"_element\":\"Fire\"},"
       "{\"_node\":16,\"_creatureId\":0,\"_element\":\"Wind\"}]"},
      {"empty field", [] { return Serializer::Serialize(SaveDataCreatureNode{}); }, "\"_creatureNodeInfos\":[]"},
      {"spawner with an element",
       [] {
         SaveDataCreatureSpawner data;
         // An unset optional is written as null with its member name, so the member stands in the
         // text whether or not an element was chosen.
         data._elementType = ElementType::Water;
         return Serializer::Serialize(data);
       },
       "\"_elementType\":\"Water\""},
      {"spawner without an element", [] { return Serializer::Serialize(SaveDataCreatureSpawner{}); },
       "\"_elementType\":null"},
      {"tutorial",
       [] {
         SaveDataTutorial data;
         // The current step is stored by name but the finished ones by their index in the step
         // list, so putting a new step in the middle of that list would change what stored indices
         // mean.
         data._currentStep = "ShopOpen";
         data._stepsCompleted = {0, 1, 2};
         return Serializer::Serialize(data);
       },
       "\"_currentStep\":\"ShopOpen\",\"_stepsCompleted\":[0,1,2]"},
      {"finished tutorial",
       [] {
         SaveDataTutorial data;
         data._stepsCompleted = {0, 1};
         return Serializer::Serialize(data);
       },
       "\"_currentStep\":null,\"_stepsCompleted\":[0,1]"},
      {"introduction",
       [] {
         SaveDataIntroduction data;
         data._hasCompleted = true;
         return Serializer::Serialize(data);
       },
       "\"_hasCompleted\":true"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text(), kFreshEnvelope + "," + c.members + "}") << c.record;
}

TEST_F(FieldRecordsTest, ATextWithoutMembersReadsAsTheDefaultConstruction) {
  struct Case {
    const char* record;
    std::string read;
    std::string constructed;
  };
  const Case cases[] = {
      {"creature nodes", TextOfEmptyObjectRead<SaveDataCreatureNode>(), Serializer::Serialize(SaveDataCreatureNode{})},
      {"spawner", TextOfEmptyObjectRead<SaveDataCreatureSpawner>(), Serializer::Serialize(SaveDataCreatureSpawner{})},
      {"tutorial", TextOfEmptyObjectRead<SaveDataTutorial>(), Serializer::Serialize(SaveDataTutorial{})},
      {"introduction", TextOfEmptyObjectRead<SaveDataIntroduction>(), Serializer::Serialize(SaveDataIntroduction{})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read, c.constructed) << c.record;

  // The bracketed defaults themselves, and an element given by its number.
  const auto nodes = Serializer::Deserialize<SaveDataCreatureNode>(
      "{\"_creatureNodeInfos\":[{},{\"_creatureId\":4,\"_element\":2}]}");
  // The empty entry reads as node 0, creature 0 and Grass. The other keeps the default node, and
  // its element 2 reads as Fire, although elements are written by name.
  EXPECT_EQ(HeldIn(nodes), (std::vector<Held>{{0, 0, ElementType::Grass}, {0, 4, ElementType::Fire}}));
  // No element is not the same as element 0: the absent member gives an empty optional and not
  // Grass.
  EXPECT_FALSE(Serializer::Deserialize<SaveDataCreatureSpawner>("{}")._elementType.has_value());
  EXPECT_EQ(Serializer::Deserialize<SaveDataCreatureSpawner>("{\"_elementType\":3}")._elementType, ElementType::Wind);
  const auto tutorial = Serializer::Deserialize<SaveDataTutorial>("{\"_stepsCompleted\":[2]}");
  EXPECT_FALSE(tutorial._currentStep.has_value());
  EXPECT_EQ(tutorial._stepsCompleted, std::vector<int>{2});
  EXPECT_FALSE(Serializer::Deserialize<SaveDataIntroduction>("{}")._hasCompleted);
}

// ---- new player and presence ----

TEST_F(FieldRecordsTest, OnlyTheSpawnerAndTheIntroductionHaveDefaultsAndTheyAreNoElementAndNotSeen) {
  const auto spawner = SpawnerProbe().DefaultData();
  ASSERT_TRUE(spawner.has_value());
  // Absence has two levels here. The handler does offer a default record, and that record says
  // that no element is chosen.
  EXPECT_FALSE(spawner->_elementType.has_value());
  const auto intro = IntroProbe().DefaultData();
  ASSERT_TRUE(intro.has_value());
  EXPECT_FALSE(intro->_hasCompleted);
  EXPECT_FALSE(NodesProbe().DefaultData().has_value());
  EXPECT_FALSE(TutorialProbe().DefaultData().has_value());
}

// The four field handlers, found in the active scene.
struct FieldProbes {
  NodesProbe nodes;
  SpawnerProbe spawner;
  TutorialProbe tutorial;
  IntroProbe intro;

  // Attaching happens once, while Readable asks the handlers anew on each call, so one set of
  // probes can show managers disappearing.
  FieldProbes() {
    nodes.AttachToActiveScene();
    spawner.AttachToActiveScene();
    tutorial.AttachToActiveScene();
    intro.AttachToActiveScene();
  }
  // Nodes, spawner, tutorial, introduction.
  std::vector<bool> Readable() {
    return {nodes.CanCurrentlyReadGameState(), spawner.CanCurrentlyReadGameState(),
            tutorial.CanCurrentlyReadGameState(), intro.CanCurrentlyReadGameState()};
  }
};

// Covers a scene that never had the managers; the next test covers managers that are destroyed
// after the probes have attached.
TEST_F(FieldRecordsTest, HandlersCanReadOnlyWhileTheirManagersAreInTheScene) {
  world.RegisterScene(0, "Empty", [](engine::Scene&) { engine::CreateGameObject("Nothing"); });
  world.LoadScene(0);
  EXPECT_EQ(FieldProbes().Readable(), std::vector<bool>(4, false));
}

TEST_F(FieldRecordsInTheGame, HandlersLoseTheirManagersWhenTheFieldGoes) {
  FieldProbes probes;
  // The same probes are asked before and after the destruction, so a handler that went on trusting
  // an object found earlier would be caught.
  EXPECT_EQ(probes.Readable(), std::vector<bool>(4, true));
  engine::Destroy(&Nodes().gameObject());
  engine::Destroy(&Spawner().gameObject());
  engine::Destroy(&Tutorial().gameObject());
  engine::Destroy(&Introduction().gameObject());
  // Destroyed objects go when the frame ends, so a step is needed before the probes are asked
  // again.
  world.StepFrame();
  EXPECT_EQ(probes.Readable(), std::vector<bool>(4, false));
}

// ---- creature nodes in the game ----

TEST_F(FieldRecordsInTheGame, TheFieldIsBuiltInNodeOrderWhateverOrderTheCreaturesCameIn) {
  const std::vector<Held> placed{{16, Id(3, ElementType::Fire), ElementType::Fire},
                                 {2, Id(0, ElementType::Grass), ElementType::Grass},
                                 {9, Id(7, ElementType::Water), ElementType::Water}};
  Place(placed);
  NodesProbe probe;
  probe.AttachToActiveScene();
  // The creatures came in on nodes 16, 2 and 9, and the record must list nodes 2, 9 and 16, which
  // are placed[1], placed[2] and placed[0].
  EXPECT_EQ(HeldIn(probe.GetSaveDataFromGameState()), (std::vector<Held>{placed[1], placed[2], placed[0]}));
}

TEST_F(FieldRecordsInTheGame, AnEmptyFieldIsAnEmptyArrayAndApplyingItClearsTheField) {
  NodesProbe probe;
  probe.AttachToActiveScene();
  ASSERT_TRUE(FieldNow().empty()) << "a new game starts with an empty field";
  // Built before any creature is placed, so it describes the empty field that is applied further
  // down.
  const SaveDataCreatureNode empty = probe.GetSaveDataFromGameState();
  EXPECT_NE(Serializer::Serialize(empty).find("\"_creatureNodeInfos\":[]"), std::string::npos);

  Place({{0, Id(2, ElementType::Wind), ElementType::Wind}, {5, Id(1, ElementType::Fire), ElementType::Fire}});
  probe.ApplyDataToGameState(NodesProbe::RoundTrip(empty));
  EXPECT_TRUE(FieldNow().empty());
  EXPECT_EQ(brimvale::ResourceManager::Instance()->CurrentIncomePerSecond, 0.0);
  // The nodes are free and the income is 0 as soon as the record is applied, but the creature
  // objects disappear only with the frame, so they are counted after a step.
  world.StepFrame();
  EXPECT_EQ(LiveCreatureObjects(), 0u);
}

TEST_F(FieldRecordsInTheGame, ApplyingToAFieldThatHoldsCreaturesLeavesExactlyTheSavedOnes) {
  // Two of the saved nodes are taken already, one by the very creature saved there.
  Place({{1, Id(4, ElementType::Grass), ElementType::Grass},
         {2, Id(0, ElementType::Fire), ElementType::Fire},
         {7, Id(1, ElementType::Water), ElementType::Water},
         {18, Id(6, ElementType::Wind), ElementType::Wind}});
  // Node 2 already holds the very creature saved there, node 7 has to change from Water to Grass,
  // node 12 is still free, and nodes 1 and 18 have to be emptied.
  const std::vector<Held> saved{{2, Id(0, ElementType::Fire), ElementType::Fire},
                                {7, Id(5, ElementType::Grass), ElementType::Grass},
                                {12, Id(2, ElementType::Water), ElementType::Water}};
  NodesProbe probe;
  probe.AttachToActiveScene();
  probe.ApplyDataToGameState(NodesProbe::RoundTrip(FieldRecord(saved)));

  EXPECT_EQ(FieldNow(), saved);
  // The income must be that of the three saved creatures alone. It would be too high if the
  // removed ones still counted or the one on node 2 were added twice.
  EXPECT_DOUBLE_EQ(brimvale::ResourceManager::Instance()->CurrentIncomePerSecond, IncomeOf(saved));
  world.StepFrame();
  // Counting objects catches a creature that was taken off its node but not destroyed, which
  // FieldNow cannot see.
  EXPECT_EQ(LiveCreatureObjects(), saved.size());
  for (const Held& h : saved) {
    // The link is checked in both directions, since a node could hold the creature while the
    // creature still names another node.
    const CreatureBehaviour* creature = Nodes().GetNode(h.node)->GetCurrentCreature();
    ASSERT_NE(creature, nullptr) << h;
    EXPECT_EQ(creature->GetNode(), Nodes().GetNode(h.node)) << h;
  }
}

TEST(FieldRecordsFromGameToGame, AFieldBuiltFromOneGameComesBackOnAFreshOne) {
  std::vector<Held> placed;
  std::string text;
  {
    testing_support::TestWorld run(2);
    run.BootGame();
    // Filled only after the boot, because Id asks the progression data. The list and the text are
    // declared outside the scope, so they outlive the first game.
    placed = {{0, Id(1, ElementType::Grass), ElementType::Grass},
              {4, Id(9, ElementType::Fire), ElementType::Fire},
              {19, Id(0, ElementType::Wind), ElementType::Wind}};
    Place(placed);
    NodesProbe probe;
    probe.AttachToActiveScene();
    text = Serializer::Serialize(probe.GetSaveDataFromGameState());
  }
  testing_support::TestWorld fresh(3);
  fresh.BootGame();
  NodesProbe probe;
  probe.AttachToActiveScene();
  probe.ApplyDataToGameState(Serializer::Deserialize<SaveDataCreatureNode>(text));
  EXPECT_EQ(FieldNow(), placed);
  EXPECT_DOUBLE_EQ(brimvale::ResourceManager::Instance()->CurrentIncomePerSecond, IncomeOf(placed));
}

TEST_F(FieldRecordsInTheGame, EntriesTheFieldCannotHoldAreSkippedAndTheRestIsRestored) {
  // Nodes count from 0, so this number itself is the first one beyond the field.
  const int nodeCount = static_cast<int>(Nodes().Nodes.size());
  const int highest = brimvale::ProgressionData::Instance()->GetNumberOfLevels(ElementType::Fire) - 1;
  // This entry comes first in each record. The second entry for node 3 therefore finds it taken,
  // and the creature listed first stays.
  const Held good{3, Id(2, ElementType::Fire), ElementType::Fire};
  struct Case {
    const char* name;
    Held entry;
  };
  const Case cases[] = {
      {"a second entry for a taken node", {3, Id(5, ElementType::Water), ElementType::Water}},
      {"a node beyond the field", {nodeCount, Id(0, ElementType::Grass), ElementType::Grass}},
      {"a negative node", {-1, Id(0, ElementType::Grass), ElementType::Grass}},
      {"a kind the element does not have", {6, 999, ElementType::Fire}},
      {"a level above the highest", {6, Id(highest, ElementType::Fire) + 1000, ElementType::Fire}},
      {"a negative creature", {6, -1, ElementType::Fire}},
      {"an identifier the game never hands out", {6, 1000, ElementType::Fire}},
  };
  NodesProbe probe;
  probe.AttachToActiveScene();
  for (const auto& c : cases) {
    // Each round is applied to the field the round before left behind, so from the second case on
    // the good creature already stands on node 3 and must still be there exactly once.
    EXPECT_NO_THROW(probe.ApplyDataToGameState(FieldRecord({good, c.entry}))) << c.name;
    EXPECT_EQ(FieldNow(), std::vector<Held>{good}) << c.name;
  }
  // An entry that is left out has to leave a trace: the case {6, 999, Fire} must name its
  // creature, element and node in the log.
  EXPECT_TRUE(world.LogContains("Saved creature 999 is not a Fire creature; node 6 stays empty."));
}

// A stored field naming a creature the game does not know is set aside whole, like a record
// that does not read: the game starts on an empty field and the text is kept.
TEST(FieldRecordsAtTheSceneStart, AStoredCreatureTheGameDoesNotKnowSetsTheFieldAside) {
  testing_support::TestWorld world;
  // Only the second entry is unknown, yet the creature on node 2 must not appear either. That
  // differs from applying a record directly, where a bad entry is passed over and the others are
  // restored.
  const SaveDataCreatureNode stored = FieldRecord({{2, 1, ElementType::Fire}, {5, 999, ElementType::Fire}});
  const std::string text = Serializer::Serialize(stored);
  // Stored before the boot, because the scene start is what reads the record.
  platform::PreferencesStore::Shared().Set(brimvale::save::SaveHandlerCreatureNode::Key, text);
  ASSERT_NO_THROW(world.BootGame());
  world.StepFrames(2);
  EXPECT_TRUE(FieldNow().empty());
  EXPECT_EQ(LiveCreatureObjects(), 0u);
  // The rejected text is kept unchanged under the handler's key with a suffix, so the player's
  // data is not lost.
  EXPECT_EQ(platform::PreferencesStore::Shared().Get(std::string(brimvale::save::SaveHandlerCreatureNode::Key) +
                                                      ".unreadable"),
            text);
  // The message gives the index of the bad entry, 1 for the second one.
  EXPECT_TRUE(world.LogContains("_creatureNodeInfos[1]: must be a creature of its element"));
}

// ---- spawner, tutorial and introduction in the game ----

TEST(FieldRecordsFromGameToGame, TheSpawnElementComesBackOnAFreshGame) {
  for (const std::optional<ElementType> element :
       {std::optional<ElementType>(ElementType::Fire), std::optional<ElementType>(ElementType::Wind),
        std::optional<ElementType>()}) {
    std::string text;
    {
      testing_support::TestWorld run(5);
      run.BootGame();
      Spawner().SetElement(element);
      SpawnerProbe probe;
      probe.AttachToActiveScene();
      text = Serializer::Serialize(probe.GetSaveDataFromGameState());
    }
    testing_support::TestWorld fresh(6);
    fresh.BootGame();
    Spawner().SetElement(ElementType::Water);  // a choice the record must replace
    SpawnerProbe probe;
    probe.AttachToActiveScene();
    // The last round carries no element. The empty record then has to clear the Water set above,
    // not be skipped as if it had nothing to say.
    probe.ApplyDataToGameState(Serializer::Deserialize<SaveDataCreatureSpawner>(text));
    EXPECT_EQ(Spawner().CurrentSpawnType(), element) << text;
  }
}

TEST_F(FieldRecordsInTheGame, ANewPlayerStartsTheTutorialAtItsFirstStep) {
  // The step is read after two frames, since the tutorial starts its first step while frames run
  // and not during the boot call alone.
  world.StepFrames(2);
  EXPECT_EQ(Tutorial().CurrentStep, "ElementSelection");
  TutorialProbe probe;
  probe.AttachToActiveScene();
  const SaveDataTutorial built = probe.GetSaveDataFromGameState();
  EXPECT_EQ(built._currentStep, "ElementSelection");
  EXPECT_TRUE(built._stepsCompleted.empty());
}

TEST(FieldRecordsFromGameToGame, ARestoredTutorialGoesOnWhereThePlayerLeftIt) {
  struct Case {
    const char* name;
    std::optional<std::string> current;
    std::vector<int> completed;
    // Equal to current except in the row with the empty text, which comes back as no step at all.
    std::optional<std::string> currentAfterStart;
  };
  const Case cases[] = {
      {"in the middle of the chain", "ShopOpen", {kElementSelection, kMergingDemo, kUnlock}, "ShopOpen"},
      {"a step that waits for its trigger", "BattleStart", {0, 1, 2, 3, 4, 5, 6, 7}, "BattleStart"},
      {"the whole chain done", std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, std::nullopt},
      {"an empty step text sets no step", "", {kElementSelection}, std::nullopt},
      {"indices beyond the list are passed over", "MergingDemo", {kElementSelection, 40}, "MergingDemo"},
  };
  for (const auto& c : cases) {
    // Each row gets a world of its own, so the tutorial state of one row does not reach the next.
    testing_support::TestWorld run(9);
    SaveDataTutorial record;
    record._currentStep = c.current;
    record._stepsCompleted = c.completed;
    // Stored before the start, so the scene start applies it before the tutorial's first frame.
    platform::PreferencesStore::Shared().Set(brimvale::save::SaveHandlerTutorial::Key, Serializer::Serialize(record));
    run.BootGame();
    run.StepFrames(3);
    TutorialProbe probe;
    probe.AttachToActiveScene();

    EXPECT_EQ(Tutorial().CurrentStep, c.currentAfterStart) << c.name;
    // The expected indices are filtered by the real length of the step list, so the table need not
    // know it: {0, 40} leaves {0}, because the list has no step 40.
    std::vector<int> inTheList;
    for (int index : c.completed)
      if (index >= 0 && index < static_cast<int>(Tutorial().tutorialSteps.size())) inTheList.push_back(index);
    EXPECT_EQ(Tutorial().CompletedStepIndices(), inTheList) << c.name;
    EXPECT_EQ(probe.GetSaveDataFromGameState()._currentStep, c.currentAfterStart) << c.name;
    // Also holds in the rows without a current step: having no step to go on with must not make
    // the tutorial begin again at the first one.
    EXPECT_FALSE(Tutorial().IsCurrentStep("ElementSelection")) << c.name;
  }
}

TEST_F(FieldRecordsInTheGame, TheTutorialIsBuiltAsTheCurrentStepAndTheCompletedIndicesAscending) {
  world.StepFrames(2);
  Tutorial().CompleteTutorialStep();  // ElementSelection, so MergingDemo is current
  // Step 4 is finished before step 2, so the expected {0, 2, 4} shows that the record sorts by
  // index and not by time of completion. Finishing steps out of turn also leaves MergingDemo as
  // the current one.
  Tutorial().SetTutorialStepCompleted(4);
  Tutorial().SetTutorialStepCompleted(kUnlock);
  TutorialProbe probe;
  probe.AttachToActiveScene();
  const SaveDataTutorial built = probe.GetSaveDataFromGameState();
  EXPECT_EQ(built._currentStep, "MergingDemo");
  EXPECT_EQ(built._stepsCompleted, (std::vector<int>{kElementSelection, kUnlock, 4}));
}

TEST_F(FieldRecordsInTheGame, TheIntroductionIsSavedOnceSeenAndASavedOneIsNotShownAgain) {
  IntroProbe probe;
  probe.AttachToActiveScene();
  EXPECT_FALSE(probe.GetSaveDataFromGameState()._hasCompleted);
  ASSERT_TRUE(Introduction().gameObject().activeSelf());

  SaveDataIntroduction notSeen;
  probe.ApplyDataToGameState(notSeen);
  EXPECT_TRUE(Introduction().gameObject().activeSelf()) << "a saved false changes nothing";
  EXPECT_FALSE(IntroductionBehaviour::IntroCompleted());

  // Applied after the unseen record because its effect lasts: from here on the introduction counts
  // as completed and its object is inactive, so a check that false changes nothing would no longer
  // work.
  SaveDataIntroduction seen;
  seen._hasCompleted = true;
  probe.ApplyDataToGameState(IntroProbe::RoundTrip(seen));
  EXPECT_TRUE(IntroductionBehaviour::IntroCompleted());
  EXPECT_FALSE(Introduction().gameObject().activeSelf());
  EXPECT_TRUE(probe.GetSaveDataFromGameState()._hasCompleted);
}

// ---- merges ----

TEST_F(FieldRecordsTest, TheFieldThatReachedTheHighestCreatureWinsWhole) {
  using Field = std::vector<Held>;
  // Fields are ranked by their highest creature id: 2001 beats 1004, and 1004 beats 3. The number
  // of creatures does not count, so the two in low lose to the single one in high.
  const Field low{{0, 2, ElementType::Grass}, {1, 3, ElementType::Grass}};
  const Field high{{5, 1004, ElementType::Fire}};
  // Its best creature is also 1004, which makes it equal to high even though it holds one creature
  // more. On such a tie the order local, remote, base decides, and the winner's creatures are
  // taken without mixing in the others.
  const Field highElsewhere{{7, 1, ElementType::Water}, {8, 1004, ElementType::Wind}};
  const Field highest{{9, 2001, ElementType::Water}};
  struct Case {
    const char* name;
    Field local, remote, base, merged;
  };
  const Case cases[] = {
      {"remote reached further", low, high, low, high},
      {"local reached further", highest, high, low, highest},
      {"only the base reached that far", low, low, highest, highest},
      {"local and remote equal: local, with its own creatures", high, highElsewhere, low, high},
      {"remote and base equal: remote", low, highElsewhere, high, highElsewhere},
      {"all empty", {}, {}, {}, {}},
      {"an empty local field loses to any creature", {}, low, {}, low},
  };
  NodesProbe probe;
  for (const auto& c : cases)
    EXPECT_EQ(HeldIn(probe.Merge(FieldRecord(c.local), FieldRecord(c.remote), FieldRecord(c.base))), c.merged)
        << c.name;
}

TEST_F(FieldRecordsTest, TheSpawnerTakesTheMostRecentlyBuiltCopyAndTheEarliestOnATie) {
  const platform::LocalDateTime early{2024, 5, 1, 10, 0, 0};
  const platform::LocalDateTime late{2024, 5, 1, 10, 0, 1};
  struct Case {
    const char* name;
    platform::LocalDateTime local, remote, base;
    std::optional<ElementType> merged;
  };
  const Case cases[] = {
      {"local built last", late, early, early, ElementType::Fire},
      {"remote built last", early, late, early, std::nullopt},
      {"base built last", early, early, late, ElementType::Wind},
      {"local and remote at the same second", late, late, early, ElementType::Fire},
      {"remote and base at the same second", early, late, late, std::nullopt},
  };
  SpawnerProbe probe;
  for (const auto& c : cases) {
    SaveDataCreatureSpawner local, remote, base;
    // The remote copy is left without an element, so rows that it wins expect none. An empty
    // choice is a result the merge may pick, not a gap to be filled from another copy.
    local._elementType = ElementType::Fire;
    base._elementType = ElementType::Wind;
    const auto merged = probe.Merge(BuiltAt(local, c.local), BuiltAt(remote, c.remote), BuiltAt(base, c.base));
    EXPECT_EQ(merged._elementType, c.merged) << c.name;
  }
}

TEST_F(FieldRecordsTest, TheTutorialCopyWithMoreCompletedStepsWinsAndTheLocalOneOnATie) {
  struct Case {
    const char* name;
    std::vector<int> local, remote;
    bool localWins;
  };
  // The number of finished steps decides, not how far they reach: {0, 1, 2, 3} and {0, 1, 2, 4}
  // are a tie of 4 and 4, so local stays although remote has the higher index.
  const Case cases[] = {
      {"4 and 4 keep the local record", {0, 1, 2, 3}, {0, 1, 2, 4}, true},
      {"3 and 5 give the remote record", {0, 1, 2}, {0, 1, 2, 3, 4}, false},
      {"5 and 3 keep the local record", {0, 1, 2, 3, 4}, {0, 1, 2}, true},
      {"none and 1 give the remote record", {}, {0}, false},
  };
  TutorialProbe probe;
  for (const auto& c : cases) {
    SaveDataTutorial local, remote, base;
    local._currentStep = "Local";
    local._stepsCompleted = c.local;
    remote._currentStep = "Remote";
    remote._stepsCompleted = c.remote;
    // Eight steps are more than any row has, so a merge that took the base into account would
    // return it and fail.
    base._stepsCompleted = {0, 1, 2, 3, 4, 5, 6, 7};  // never chosen
    const auto merged = probe.Merge(local, remote, base);
    // The current step must come from the same copy as the finished ones; a mixture could name a
    // step that the list already counts as done.
    EXPECT_EQ(merged._currentStep, c.localWins ? "Local" : "Remote") << c.name;
    EXPECT_EQ(merged._stepsCompleted, c.localWins ? c.local : c.remote) << c.name;
  }
}

TEST_F(FieldRecordsTest, TheIntroductionCountsAsSeenWhenLocalOrRemoteSawIt) {
  struct Case {
    // The expected value is local or remote, so an introduction seen on one device stays seen
    // after the merge.
    bool local, remote, base, merged;
  };
  const Case cases[] = {
      {false, false, false, false}, {true, false, false, true}, {false, true, false, true},
      {true, true, true, true},     {false, false, true, false},  // the base alone does not count
  };
  IntroProbe probe;
  for (const auto& c : cases) {
    SaveDataIntroduction local, remote, base;
    local._hasCompleted = c.local;
    remote._hasCompleted = c.remote;
    base._hasCompleted = c.base;
    EXPECT_EQ(probe.Merge(local, remote, base)._hasCompleted, c.merged) << c.local << c.remote << c.base;
  }
}

// ---- legacy import ----

TEST_F(FieldRecordsTest, LegacyCreaturesAreCreatureNodeAndElementTriplesJoinedByColons) {
  // The text puts the creature first and Held puts the node first: \"0,16,2\" is creature 0 on
  // node 16 with element 2, Fire.
  struct Case {
    std::string text;
    std::vector<Held> held;
  };
  // Empty entries between, before or after the colons are dropped, so \":4,0,3::2,19,1:\" gives
  // two creatures. Spaces around the numbers are accepted, and an empty text is an empty field.
  const Case cases[] = {
      {"0,16,2:1001,3,0", {{16, 0, ElementType::Fire}, {3, 1001, ElementType::Grass}}},
      {":4,0,3::2,19,1:", {{0, 4, ElementType::Wind}, {19, 2, ElementType::Water}}},
      {" 7 , 2 , 1 ", {{2, 7, ElementType::Water}}},
      {"", {}},
  };
  NodesProbe probe;
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"CreatureInformation"});
  for (const auto& c : cases)
    EXPECT_EQ(HeldIn(probe.GetDataFromLegacyLoad(LegacyTags({{"CreatureInformation", c.text}}))), c.held) << c.text;
}

TEST_F(FieldRecordsTest, MalformedLegacyCreaturesThrow) {
  // Empty entries are passed over, but an entry that has text must consist of three ints with an
  // element from 0 to 3. One that does not makes the whole import throw, so no part of the field
  // is returned.
  const std::string malformed[] = {
      "0,16",         // too few parts
      "0,16,2,1",     // too many
      "0,16,2:5,1",   // one good entry does not save a bad one
      "a,16,2",       // not a number
      "0,1.5,2",      // not an int
      "0,16,4",       // no such element
      "0,16,-1",
      "0,16,2;1,2,3", // the wrong separator
  };
  NodesProbe probe;
  for (const auto& text : malformed)
    EXPECT_THROW(probe.GetDataFromLegacyLoad(LegacyTags({{"CreatureInformation", text}})), LegacyParseError) << text;
}

TEST_F(FieldRecordsTest, LegacySpawnTypeIsTheElementNumberAndGrassWhenMissing) {
  struct Case {
    // An empty value stands for a file without the tag, which is read as Grass.
    std::optional<int> stored;
    ElementType element;
  };
  const Case cases[] = {{0, ElementType::Grass}, {1, ElementType::Water}, {2, ElementType::Fire},
                        {3, ElementType::Wind},  {std::nullopt, ElementType::Grass}};
  SpawnerProbe probe;
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"spawnType"});
  for (const auto& c : cases) {
    // The absent tag is modelled by a file that holds some other tag, so what is tested is the
    // missing name and not an empty file.
    const auto file = c.stored ? LegacyTags({{"spawnType", std::to_string(*c.stored), "int"}})
                               : LegacyTags({{"somethingElse", "1", "int"}});
    // -99 only labels the row without a stored number in the failure message.
    EXPECT_EQ(probe.GetDataFromLegacyLoad(file)._elementType, c.element) << c.stored.value_or(-99);
  }
  // A number that is present but names no element is an error, unlike an absent tag. 4 and -1 are
  // the nearest values outside the range 0 to 3.
  for (const int number : {4, -1, 17})
    EXPECT_THROW(probe.GetDataFromLegacyLoad(LegacyTags({{"spawnType", std::to_string(number), "int"}})),
                 LegacyParseError)
        << number;
}

TEST_F(FieldRecordsTest, LegacyIntroductionIsABoolAndNotSeenWhenMissing) {
  struct Case {
    const char* name;
    vorn::save::LoadDataWrapper file;
    bool completed;
  };
  // \"True\" and \"false\" are both accepted, so the first letter may be a capital or not; an
  // absent tag means the introduction was not seen.
  const Case cases[] = {
      {"True", LegacyTags({{"introComplete", "True", "bool"}}), true},
      {"false", LegacyTags({{"introComplete", "false", "bool"}}), false},
      {"missing", LegacyTags({{"spawnType", "1", "int"}}), false},
  };
  IntroProbe probe;
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"introComplete"});
  for (const auto& c : cases) EXPECT_EQ(probe.GetDataFromLegacyLoad(c.file)._hasCompleted, c.completed) << c.name;
}

TEST_F(FieldRecordsInTheGame, TheLegacyTutorialTagImportsNothing) {
  world.StepFrames(2);
  TutorialProbe probe;
  probe.AttachToActiveScene();
  EXPECT_EQ(probe.LegacySaveDataKeys().Keys, std::vector<std::string>{"tutorialInfo"});
  EXPECT_FALSE(probe.GetLegacyDataKeyEvenIfMissingDataEntry());
  // The tag is present and holds a value, yet the import must neither create a saved record nor
  // move the tutorial, which the three checks below confirm.
  probe.LegacyLoad(LegacyTags({{"tutorialInfo", "5"}}));
  EXPECT_FALSE(probe.HasSave());
  EXPECT_EQ(Tutorial().CurrentStep, "ElementSelection");
  EXPECT_TRUE(Tutorial().CompletedStepIndices().empty());
}

// ---- through the game's own save manager ----

TEST(FieldRecordsAfterARestart, TheFieldTheSpawnerTheTutorialAndTheIntroductionComeBack) {
  // Outlives both worlds, so the second start finds what the first one saved.
  testing_support::KeptDataDir dir("field-restart");
  std::vector<Held> placed;
  {
    testing_support::TestWorld run(11, dir.path());
    run.BootGame();
    // The tutorial needs these frames to reach its first step, which is completed just below.
    run.StepFrames(2);
    Introduction().SetComplete(true);
    Tutorial().CompleteTutorialStep();  // ElementSelection
    placed = {{1, Id(2, ElementType::Wind), ElementType::Wind}, {17, Id(4, ElementType::Wind), ElementType::Wind}};
    Place(placed);
    Spawner().SetElement(ElementType::Wind);
    // Saved while all four managers are still in the scene, since the records are built from them.
    vorn::save::SaveManager::ProcessSave(false);
  }
  testing_support::TestWorld again(12, dir.path());
  again.BootGame();
  again.StepFrames(3);
  EXPECT_EQ(FieldNow(), placed);
  EXPECT_EQ(Spawner().CurrentSpawnType(), ElementType::Wind);
  EXPECT_TRUE(IntroductionBehaviour::IntroCompleted());
  EXPECT_FALSE(Introduction().gameObject().activeSelf());
  EXPECT_EQ(Tutorial().CurrentStep, "MergingDemo");
  EXPECT_TRUE(Tutorial().IsStepComplete("ElementSelection"));
  // Goes beyond the stored step: the unlock screen is what the first step shows, so finding it
  // closed proves that the tutorial went on from MergingDemo without playing the finished step
  // again.
  auto* unlockScreen = brimvale::ObjectFinder::FindObjectOfType<brimvale::ElementUnlockScreen>();
  ASSERT_NE(unlockScreen, nullptr);
  EXPECT_FALSE(unlockScreen->IsShown()) << "the finished first step is not run again";
}

TEST(FieldRecordsAfterARestart, AnEarlierVersionsFieldIsImportedOnceAndThenKept) {
  testing_support::KeptDataDir dir("field-legacy");
  // An ofstream creates a file but not its folder, so the folder has to exist before the old save
  // is written.
  std::filesystem::create_directories(dir.path() / "Brimvale");
  {
    // The scope closes the stream, so the whole text is on disk before the game starts and looks
    // for it.
    std::ofstream file(dir.path() / "Brimvale" / "saveData.txt");
    file << platform::LegacySaveFile::Header << "\n"
         << "CreatureInformation\tstring\t1,4,2:2,12,2\n"
         << "spawnType\tint\t2\n"
         << "introComplete\tbool\tTrue\n"
         << "tutorialInfo\tstring\t3\n";
  }
  // The text names the creature first and this list the node first: \"1,4,2\" is creature 1 on
  // node 4 with Fire.
  const std::vector<Held> imported{{4, 1, ElementType::Fire}, {12, 2, ElementType::Fire}};
  {
    testing_support::TestWorld run(13, dir.path());
    run.BootGame();
    run.StepFrames(3);  // the import runs on the legacy object's first frame
    EXPECT_EQ(FieldNow(), imported);
    EXPECT_EQ(Spawner().CurrentSpawnType(), ElementType::Fire);
    EXPECT_TRUE(IntroductionBehaviour::IntroCompleted());
    auto& store = platform::PreferencesStore::Shared();
    // The test has not asked for a save yet, so these three records must come from the import
    // itself. They are what a later start can find in place of the old file.
    EXPECT_TRUE(store.Has("CreatureNodesSaveData"));
    EXPECT_TRUE(store.Has("CreatureSpawnerSaveKey"));
    EXPECT_TRUE(store.Has("IntroductionSaveData"));
    // The tutorial comes from its own record only, which a first save writes.
    EXPECT_EQ(Tutorial().CurrentStep, "ElementSelection");

    // The player moves on; the old file must not bring the old field back.
    Nodes().Reset();
    Place({{0, Id(5, ElementType::Fire), ElementType::Fire}});
    vorn::save::SaveManager::ProcessSave(false);
  }
  // Starts on the same directory once more. The field must be the one saved last, a single
  // creature on node 0, and not the two from the old file on nodes 4 and 12.
  testing_support::TestWorld again(14, dir.path());
  again.BootGame();
  again.StepFrames(3);
  EXPECT_EQ(FieldNow(), (std::vector<Held>{{0, Id(5, ElementType::Fire), ElementType::Fire}}));
}

}  // namespace
