/*
 * Checks that a stored record with one unusable value neither stops the game nor spreads. The
 * fixture boots the real game, saves, and keeps a copy of one record's text with a single member
 * changed. One test puts that copy in the store and restarts; the other delivers it as remote data
 * while the stored record is still good. A last test changes three related records together, to
 * reach the spawner with an impossible level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/serialization/serialization_error.h"
#include "platform/preferences_store.h"
#include "save/save_manager.h"
#include "support/test_world.h"

namespace save_tests {
namespace {

using nlohmann::json;
using vorn::save::SaveManager;

// A record the game wrote, with one member given a value the game cannot use.
struct OutOfRangeCase {
  // Used in failure messages and, stripped to letters and digits, as the test's name.
  const char* name;
  const char* key;
  const char* member;  // JSON pointer into the record
  json value;
  const char* logged;  // what the log line says of the member
};

// The logged text is matched as part of a line. Where a case stops at "must lie between 0 and",
// the upper limit can move with the game's data without a change here.
const OutOfRangeCase kCases[] = {
    {"negative gold", "ResourcesSaveKey", "/gold", -4983616000.0, "gold: must lie between 0.0 and 1E+250"},
    {"gems past any amount", "ResourcesSaveKey", "/gems", 1e300, "gems: must lie between"},
    {"a node below the first", "CreatureNodesSaveData", "/_creatureNodeInfos",
     json::array({{{"_node", -3}, {"_creatureId", 1}, {"_element", "Grass"}}}), "_node: must be at least 0"},
    {"a creature its element lacks", "CreatureNodesSaveData", "/_creatureNodeInfos",
     json::array({{{"_node", 0}, {"_creatureId", 999}, {"_element", "Grass"}}}),
     "_creatureNodeInfos[0]: must be a creature of its element"},
    {"spawn level below 0", "UpgradeManagerSaveData", "/elementUpgrades/Grass/SpawnLevel/level", -1,
     "level: must be at least 0"},
    {"spawn level past the last creature", "UpgradeManagerSaveData", "/elementUpgrades/Grass/SpawnLevel/level",
     2147483647, "Grass.SpawnLevel.level must lie between 0 and"},
    {"spawn rate past its MaxLevel", "UpgradeManagerSaveData", "/elementUpgrades/Fire/SpawnRate/level", 100000,
     "Fire.SpawnRate.level must lie between 0 and"},
    {"stored time near the largest double", "ReturnToGameSaveData", "/_storedTime", 1e308,
     "_storedTime: must lie between 0.0 and"},
    {"negative stored time", "ReturnToGameSaveData", "/_storedTime", -5.0, "_storedTime: must lie between"},
    {"a bonus id below none", "BonusSaveData", "/_bonusInfo/_bonusId", -7, "_bonusId: must be at least -1"},
    {"a bonus time past any play", "BonusSaveData", "/_bonusInfo/_time", 1e30, "_time: must lie between"},
    {"a negative trinket level", "TrinketProgressSaveData", "/trinketProgresses",
     json::array({{{"level", -1}, {"xp", 0}}}), "trinketProgresses[0].level: must be at least 0"},
    {"an equipped trinket below none", "EquippedTrinketsSaveData", "/equippedTrinkets",
     json::array({{{"trinketId", -2}, {"slot", 0}}}), "trinketId: must be at least -1"},
    {"a negative potion total", "ConsumablesSaveKey", "/consumableTotals/Potion", -1.0,
     "consumableTotals[\"Potion\"]: must lie between"},
    {"negative energy time", "BattleEnergySaveKey", "/_timeToMaxEnergy", -10.0, "_timeToMaxEnergy: must lie between"},
    {"gold earned past any amount", "StatTrackingSaveData", "/_stats/GoldEarned", 1e300,
     "_stats[\"GoldEarned\"]: must lie between"},
    {"a negative tutorial step", "TutorialSaveData", "/_stepsCompleted", json::array({-2}),
     "_stepsCompleted[0]: must be at least 0"},
    {"a league place above the top", "LeagueSaveData", "/_rank", -4, "_rank: must be at least 0"},
};

class OutOfRangeRecordTest : public ::testing::TestWithParam<OutOfRangeCase> {
 protected:
  // The order matters: managers must be live before the save, and the save must have written the
  // record before it can be edited. The edited text stays in memory, so each test begins with a
  // good record in the store.
  void SetUp() override {
    world.BootGame();
    world.Step(3.0);  // on the field, where every manager lives
    SaveManager::ProcessSave(false);
    auto& store = platform::PreferencesStore::Shared();
    const auto stored = store.Get(GetParam().key);
    ASSERT_TRUE(stored) << GetParam().key << " is written by every save";
    json record = json::parse(*stored);
    // Assigning through a JSON pointer adds an object member that is not there yet, so the pointer
    // must spell the record's names exactly; a misspelt one would add a stray member and leave the
    // real value as it was.
    record[json::json_pointer(GetParam().member)] = GetParam().value;
    broken = record.dump();
  }

  // An unknown key throws and so fails the test, which leaves callers no null case to handle.
  vorn::save::ISaveHandler& HandlerOf(const std::string& key) {
    for (const auto& handler : SaveManager::SaveHandlers())
      if (handler->DataKey() == key) return *handler;
    throw std::logic_error("no handler for " + key);
  }

  testing_support::TestWorld world;
  std::string broken;
};

TEST_P(OutOfRangeRecordTest, IsSetAsideAtTheStartAndTheGamePlaysOnFromTheDefaults) {
  const auto& c = GetParam();
  auto& store = platform::PreferencesStore::Shared();
  // The broken text must be in the store before scene 0 is loaded, as this load stands for the
  // next start of the game.
  store.Set(c.key, broken);
  ASSERT_NO_THROW(world.LoadScene(0));
  ASSERT_NO_THROW(world.Step(3.0));
  // The refused text is kept unchanged under the key with ".unreadable" added, so the player's
  // data is not lost when the next save writes a new record under the original key.
  EXPECT_EQ(store.Get(std::string(c.key) + ".unreadable"), broken) << c.name;
  EXPECT_TRUE(world.LogContains(c.logged)) << c.name;
  // Saving goes on, with a record built from the running game in its place.
  SaveManager::ProcessSave(false);
  const auto resaved = store.Get(c.key);
  ASSERT_TRUE(resaved) << c.name;
  EXPECT_NE(*resaved, broken) << c.name;
}

TEST_P(OutOfRangeRecordTest, IsRefusedWhenItArrivesFromTheRemoteStoreAndTheLocalCopyStays) {
  const auto& c = GetParam();
  auto& store = platform::PreferencesStore::Shared();
  // Taken before the delivery, to prove afterwards that the refused data changed nothing in the
  // store.
  const auto local = store.Get(c.key);
  const vorn::online_services::RemoteUserSerializedData data({{c.key, broken}});
  // Even data marked authoritative is checked before it is stored. The error reaches the caller
  // here, whereas at a start it is logged and the game goes on.
  EXPECT_THROW(HandlerOf(c.key).OnReceivedSerializedDataFromRemote(
                   data, vorn::save::RemoteDataAuthoritativeState::Authoritative),
               vorn::serialization::SerializationError)
      << c.name;
  EXPECT_EQ(store.Get(c.key), local) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Records, OutOfRangeRecordTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "negative gold" becomes "negativegold". Names must stay
                           // distinct after that. The cast is needed because isalnum is undefined
                           // for negative char values.
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

// The start that ended in the spawner's preview: the spawner's own element with a spawn
// level the progression does not have.
TEST(OutOfRangeSpawnLevel, OfTheSpawnersElementNoLongerStopsTheStart) {
  // One level just below the range and one at the largest int, each tried in a world of its own.
  for (const int level : {-1, 2147483647}) {
    testing_support::TestWorld world;
    world.BootGame();
    world.Step(3.0);  // on the field, where every manager lives
    SaveManager::ProcessSave(false);
    auto& store = platform::PreferencesStore::Shared();
    // Reads, changes and writes back one record, so the three edits build up in the store before
    // the scene is loaded.
    auto edit = [&](const char* key, const char* member, const json& value) {
      json record = json::parse(*store.Get(key));
      record[json::json_pointer(member)] = value;
      store.Set(key, record.dump());
    };
    // All three edits must name the same element. With Grass chosen in the spawner and unlocked,
    // the start has to deal with the bad Grass level instead of passing it by.
    edit("CreatureSpawnerSaveKey", "/_elementType", "Grass");
    edit("UpgradeTypesUnlockedSaveData", "/elementTypes", json::array({"Grass"}));
    edit("UpgradeManagerSaveData", "/elementUpgrades/Grass/SpawnLevel/level", level);
    ASSERT_NO_THROW(world.LoadScene(0)) << level;
    ASSERT_NO_THROW(world.Step(5.0)) << level;
    EXPECT_TRUE(store.Get("UpgradeManagerSaveData.unreadable")) << level;
  }
}

}  // namespace
}  // namespace save_tests
