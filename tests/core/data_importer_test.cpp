/*
 * Checks how the data files are read at start-up and handed to the game. Initialise reads the
 * files under the assets root and tells the loaded handlers; after that, appliers run in step
 * order, either on ApplyDataToGame or when a scene with a name loads. The tests run on a temporary
 * copy of the shipped files, so a case can damage one and check the exact error. Handlers and
 * appliers capture locals of the test, so they have to be gone before those locals are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/data_importer.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serialization_error.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "support/test_world.h"

namespace brimvale {
namespace {

namespace fs = std::filesystem;
using vorn::serialization::SerializationError;

// A copy of the shipped data files that a test may break.
class TemporaryAssets {
 public:
  TemporaryAssets() : shipped_(engine::Resources::AssetsRoot()) {
    // The process id keeps test programs running side by side apart, and the counter separates
    // copies made within one process: brimvale-data-4321-0, then brimvale-data-4321-1. A folder
    // left behind under a reused id is cleared first.
    root_ = fs::temp_directory_path() / ("brimvale-data-" + std::to_string(::getpid()) + "-" + std::to_string(next_++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    for (const auto& entry : fs::directory_iterator(shipped_ / "data"))
      fs::copy_file(entry.path(), root_ / "data" / entry.path().filename());
    // From here on resources are looked up in the copy, which is why shipped_ was read beforehand.
    engine::Resources::SetAssetsRoot(root_);
  }
  ~TemporaryAssets() {
    // The root is reset before the folder goes, so it does not point at deleted files.
    engine::Resources::SetAssetsRoot({});
    // The overload with an error code reports a failed delete instead of throwing, and an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path File(const std::string& name) const { return root_ / "data" / (name + ".json"); }
  // Parses the file, lets change alter the tree in place and writes the whole tree back. The file
  // has to be valid JSON still, as parse throws otherwise; use Write to put in broken text.
  void Edit(const std::string& name, const std::function<void(nlohmann::json&)>& change) const {
    std::ifstream in(File(name));
    nlohmann::json tree = nlohmann::json::parse(in);
    change(tree);
    Write(name, tree.dump(2));
  }
  // Replaces the whole content. The stream is a temporary, so it is flushed and closed when the
  // statement ends, before an import can read the file.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
  void Remove(const std::string& name) const { fs::remove(File(name)); }

 private:
  static inline int next_ = 0;
  fs::path shipped_;
  fs::path root_;
};

struct FakeUpgradeManager : engine::Component {
  // Keeps the address it was given, so a test can tell the importer's own record from a copy.
  const UpgradeManagerData* received = nullptr;
};
struct FakeLootBoxManager : engine::Component {};
// Stands for a kind that a lookup by base class would wrongly accept.
struct DerivedLootBoxManager : FakeLootBoxManager {};

class DataImporterTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  // Declared after the world, so it is set up later and its destructor resets the assets root
  // while the world still exists.
  TemporaryAssets assets;
};

TEST_F(DataImporterTest, RegistersAsTheRunOnLoadInitialiser) {
  const auto names = engine::RunOnLoad::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "DataImporter"), names.end());
}

TEST_F(DataImporterTest, InitialiseHandsOutTheOnceOnlyData) {
  std::vector<std::size_t> holidaysSeen;
  // Registered before Initialise so that it hears the load, and removed right after, since the
  // lambda refers to a local vector. Comparing with a vector of one entry below proves that it ran
  // exactly once.
  DataImporter::RegisterLoadedHandler("test-holidays",
                                      [&](const GameData& d) { holidaysSeen.push_back(d.holidayEventsData.HolidayEvents.size()); });
  DataImporter::Initialise();
  DataImporter::RemoveLoadedHandler("test-holidays");

  ASSERT_TRUE(DataImporter::IsInitialised());
  ASSERT_NE(ProgressionData::Instance(), nullptr);
  // The count comes from the shipped progression file and has to change along with it.
  EXPECT_EQ(ProgressionData::Instance()->GetNumberOfLevels(ElementType::Fire), 37);
  EXPECT_GT(DragonHelper::GetSpecialChargeRate(AttackType::Heavy), 0.0f);
  EXPECT_EQ(holidaysSeen, (std::vector<std::size_t>{DataImporter::Data().holidayEventsData.HolidayEvents.size()}));
  EXPECT_FALSE(DataImporter::Data().storedLeagueData.Leagues.empty());
}

TEST_F(DataImporterTest, AppliersRunInStepOrderWithTheSameRecordsEachTime) {
  DataImporter::Initialise();
  std::vector<std::string> calls;
  std::vector<const TamerDictionaryData*> tamerRecords;
  // Registered in the order 7, 1, 6 on purpose: the calls must come out as 1, 6, 7, so the step
  // number decides and not the registration.
  ScopedDataApplier league(7, "test-league", [&](const DataApplyContext&) { calls.push_back("league"); });
  ScopedDataApplier bonus(1, "test-bonus", [&](const DataApplyContext&) { calls.push_back("bonus"); });
  ScopedDataApplier tamers(6, "test-tamers", [&](const DataApplyContext& c) {
    calls.push_back("tamers");
    tamerRecords.push_back(&c.data.storedTamerData);
  });
  DataImporter::ApplyDataToGame();
  DataImporter::ApplyDataToGame();
  EXPECT_EQ(calls, (std::vector<std::string>{"bonus", "tamers", "league", "bonus", "tamers", "league"}));
  ASSERT_EQ(tamerRecords.size(), 2u);
  // The same address both times: a second round passes on the stored record, not a fresh one.
  EXPECT_EQ(tamerRecords[0], tamerRecords[1]);
}

TEST_F(DataImporterTest, ANamedSceneGivesItsManagersTheirData) {
  DataImporter::Initialise();
  std::vector<std::string> applied;
  // This applier runs too but must find nothing, because the scene holds only the derived kind.
  ScopedDataApplier loot(static_cast<int>(DataApplyStep::LootBoxManager), "test-loot", [&](const DataApplyContext& c) {
    if (DataImporter::GetSceneComponent<FakeLootBoxManager>(c.sceneComponents)) applied.push_back("loot");
  });
  ScopedDataApplier upgrades(static_cast<int>(DataApplyStep::UpgradeManager), "test-upgrades",
                             [&](const DataApplyContext& c) {
                               if (auto* m = DataImporter::GetSceneComponent<FakeUpgradeManager>(c.sceneComponents)) {
                                 m->received = &c.data.storedUpgradeManagerData;
                                 applied.push_back("upgrades");
                               }
                             });
  FakeUpgradeManager* manager = nullptr;
  // The function given here builds the scene when it is loaded, and that is when manager gets its
  // value.
  world.RegisterScene(0, "Field", [&](engine::Scene&) {
    // Inactive and nested objects count; a derived kind is not the manager's kind.
    engine::GameObject* root = engine::CreateGameObject("Managers", nullptr, false);
    manager = &engine::CreateGameObject("Upgrades", root)->AddComponent<FakeUpgradeManager>();
    engine::CreateGameObject("NotLoot")->AddComponent<DerivedLootBoxManager>();
  });
  world.LoadScene(0);
  // Loading was enough: the test never calls ApplyDataToGame itself.
  EXPECT_EQ(applied, std::vector<std::string>{"upgrades"});
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->received, &DataImporter::Data().storedUpgradeManagerData);
}

class BlankSceneNames : public DataImporterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlankSceneNames, ApplyNothing) {
  DataImporter::Initialise();
  int applied = 0;
  ScopedDataApplier counter(1, "test-counter", [&](const DataApplyContext&) { ++applied; });
  // The scene does hold an object, so it is the blank name alone that keeps the applier from
  // running.
  world.RegisterScene(3, GetParam(), [](engine::Scene&) { engine::CreateGameObject("Something"); });
  world.LoadScene(3);
  EXPECT_EQ(applied, 0);
}

// Blank covers no characters at all, a single space, and a mix of spaces, tab and newline.
INSTANTIATE_TEST_SUITE_P(DataImporter, BlankSceneNames, ::testing::Values("", " ", "  \t\n"));

TEST_F(DataImporterTest, GetSceneComponentWantsTheExactKind) {
  engine::GameObject* object = engine::CreateGameObject("Both");
  auto& derived = object->AddComponent<DerivedLootBoxManager>();
  auto& exact = object->AddComponent<FakeLootBoxManager>();
  // The derived component comes first, so a lookup that accepted subclasses would return it and
  // fail the test.
  const std::vector<engine::Component*> components{&derived, &exact};
  EXPECT_EQ(DataImporter::GetSceneComponent<FakeLootBoxManager>(components), &exact);
  EXPECT_EQ(DataImporter::GetSceneComponent<FakeUpgradeManager>(components), nullptr);
}

struct BrokenFile {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::function<void(const TemporaryAssets&)> breakIt;
  // The error text after the data folder's path and a slash, starting with the file name.
  std::string message;
};

class BrokenDataFiles : public ::testing::TestWithParam<BrokenFile> {
 protected:
  testing_support::TestWorld world;
  TemporaryAssets assets;
};

TEST_P(BrokenDataFiles, StopStartUpWithOneMessageNamingFileAndField) {
  // The damage has to be done before Initialise, which is when the files are read.
  GetParam().breakIt(assets);
  try {
    DataImporter::Initialise();
    // FAIL also leaves the test, so the check after the catch runs only when the expected error
    // was thrown.
    FAIL() << "start-up went on";
  } catch (const SerializationError& error) {
    // File("") gives ".json" inside the data folder, so its parent is that folder. The whole
    // message is compared, and a change of wording in the importer needs the same change in the
    // cases below.
    EXPECT_EQ(std::string(error.what()), assets.File("").parent_path().string() + "/" + GetParam().message);
  }
  // A failed start must not count as done, or later code would use data that was only partly read.
  EXPECT_FALSE(DataImporter::IsInitialised());
}

// Each case breaks one thing in otherwise good files, so just one message can be right. Indexes
// count from 0: Tamers[3] is the fourth tamer. In the NotJson text the stray brace is the 13th
// character, hence column 13. Erasing entry 4 of five bonuses leaves the 4 the message reports.
INSTANTIATE_TEST_SUITE_P(
    DataImporter, BrokenDataFiles,
    ::testing::Values(
        BrokenFile{"TamerGoldIsText",
                   [](const TemporaryAssets& a) { a.Edit("TamerData", [](auto& j) { j["Tamers"][3]["Gold"] = "abc"; }); },
                   R"(TamerData.json: Tamers[3].Gold: expected a number, found "abc")"},
        BrokenFile{"MissingFile", [](const TemporaryAssets& a) { a.Remove("LeagueData"); },
                   "LeagueData.json: the file is missing"},
        BrokenFile{"NotJson", [](const TemporaryAssets& a) { a.Write("ChestData", "{\"Chests\": [}"); },
                   "ChestData.json: invalid JSON: parse error at line 1, column 13: syntax error while parsing value "
                   "- unexpected '}'; expected '[', '{', or a literal"},
        BrokenFile{"UnknownTamerInLeague",
                   [](const TemporaryAssets& a) {
                     // The file is well formed by itself; the mistake shows only when the ID is
                     // looked up among the tamers of another file.
                     a.Edit("LeagueData", [](auto& j) { j["Leagues"][1]["Tamers"][2] = "Nobody"; });
                   },
                   R"(LeagueData.json: Leagues[1].Tamers[2]: no tamer has the ID "Nobody")"},
        BrokenFile{"LeaguesInACircle",
                   [](const TemporaryAssets& a) {
                     // Links the last league back to the first, so following the promotions would
                     // never end. The message names Leagues[0], from where the circle is followed,
                     // and not the league that was edited.
                     a.Edit("LeagueData", [](auto& j) { j["Leagues"].back()["NextLeagueID"] = j["FirstLeagueID"]; });
                   },
                   "LeagueData.json: Leagues[0].NextLeagueID: the promotions from here go round in a circle"},
        BrokenFile{"MissingBonusType",
                   [](const TemporaryAssets& a) { a.Edit("BonusData", [](auto& j) { j["Bonuses"].erase(4); }); },
                   "BonusData.json: Bonuses: expected 5 entries, one per BonusType, found 4"},
        BrokenFile{"ChestFeedsMoreTrinketsThanExist",
                   [](const TemporaryAssets& a) { a.Edit("ChestData", [](auto& j) { j["Chests"][2]["MaxTypes"] = 40; }); },
                   "ChestData.json: Chests[2].MaxTypes: 40 is more than the 12 trinkets"},
        BrokenFile{"UnknownModifier",
                   [](const TemporaryAssets& a) {
                     a.Edit("TrinketData", [](auto& j) { j["Trinkets"][5]["StatTypeID"] = 12; });
                   },
                   "TrinketData.json: Trinkets[5].StatTypeID: no TrinketModifier has the number 12"},
        BrokenFile{"SpecialAttackTwice",
                   [](const TemporaryAssets& a) {
                     // Type 0 already belongs to another entry, and the message is placed at the
                     // later of the two.
                     a.Edit("SpecialAttackData", [](auto& j) { j["SpecialAttacks"][2]["AttackTypeID"] = 0; });
                   },
                   "SpecialAttackData.json: SpecialAttacks[2].AttackTypeID: Quick is listed twice"},
        BrokenFile{"LeapDay",
                   [](const TemporaryAssets& a) {
                     a.Edit("HolidayEventsData", [](auto& j) {
                       // 29 February exists only in leap years, so an event that returns every
                       // year cannot end on it.
                       j["HolidayEvents"][0]["EndDay"] = 29;
                       j["HolidayEvents"][0]["EndMonth"] = 2;
                     });
                   },
                   "HolidayEventsData.json: HolidayEvents[0].EndDay: day 29 of month 2 is not a date of every year"},
        BrokenFile{"PowerLevelsTwice",
                   [](const TemporaryAssets& a) {
                     // The same rule for elements: number 0 is Grass, which already has its power
                     // levels.
                     a.Edit("CreatureProgression", [](auto& j) { j["powerLevelProgressions"][3]["Type"] = 0; });
                   },
                   "CreatureProgression.json: powerLevelProgressions[3].Type: Grass is listed twice"},
        BrokenFile{"DragonOfNoElement",
                   [](const TemporaryAssets& a) { a.Edit("DragonData", [](auto& j) { j["Dragons"][6]["ElementID"] = -1; }); },
                   "DragonData.json: Dragons[6].ElementID: no element has the number -1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimvale
