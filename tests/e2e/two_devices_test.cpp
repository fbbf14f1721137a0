#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/serialization/enum_names.h"
#include "core/shared_types.h"
#include "e2e/backend_fixture.h"
#include "e2e/device_run.h"
#include "e2e/game_record_keys.h"
#include "support/kept_data_dir.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/upgrade_manager.h"
#include "field/node_manager.h"
#include "field/tutorial_manager.h"
#include "online/authentication_controller.h"
#include "platform/launch_settings.h"
#include "platform/main_thread_pump.h"

namespace {

using brimvale::ElementType;
using brimvale::Resource;
using nlohmann::json;
using testing_support::BackendFixture;
using testing_support::DeviceRun;
using testing_support::GameSnapshot;
using vorn::online_services::AuthenticationController;

constexpr const char* kGoogleUser = "gina";
// Nothing listens here: a device started with it plays offline.
constexpr const char* kNoBackend = "http://127.0.0.1:1";

// The records' own members: what the player's progress is, without when and where it was saved.
json OwnMembers(json record) {
  for (const char* envelope :
       {"SaveToRemote", "serializableDateTime", "saveDataHistory", "lastSaveDeviceId", "lastSavePlayerId", "version"})
    record.erase(envelope);
  return record;
}

double Gold(const json& resources) { return resources.at("gold").get<double>(); }

// Everything one device stores, by key, read while its run is alive.
struct StoredRecords {
  std::map<std::string, json> records;
  const json& at(const std::string& key) const { return records.at(key); }
};

StoredRecords Stored(const DeviceRun& run) {
  StoredRecords stored;
  for (const auto& key : run.StoredKeys(testing_support::GameRecordKeys())) stored.records[key] = *run.StoredRecord(key);
  return stored;
}

// Some play on the field, done through the managers as the game's own screens would.
struct Play {
  double goldGained = 0.0;
  std::vector<ElementType> unlock;
  std::map<std::string, double> stats;
  std::vector<GameSnapshot::FieldCreature> spawn;
  std::vector<int> tutorialSteps;
};

void PlayOn(DeviceRun& run, const Play& play) {
  auto* resources = brimvale::ResourceManager::Instance();
  auto* upgrades = brimvale::UpgradeManager::Instance();
  auto* stats = brimvale::StatTracking::Instance();
  auto* nodes = brimvale::NodeManager::Instance();
  auto* tutorial = brimvale::TutorialManager::instance();
  ASSERT_TRUE(resources && upgrades && stats && nodes && tutorial) << "the field's managers are missing";
  resources->AddResource(Resource::Gold, play.goldGained);
  for (ElementType element : play.unlock) upgrades->UnlockElement(element, false);
  for (const auto& [name, value] : play.stats) stats->SetStat(name, value);
  for (const auto& creature : play.spawn)
    ASSERT_NE(nodes->SpawnCreature(creature.creatureId, creature.node, creature.element), nullptr)
        << "node " << creature.node << " is not free";
  for (int step : play.tutorialSteps) tutorial->SetTutorialStepCompleted(step);
  run.world().StepFrames(2);
}

std::vector<json> Unlocked(const StoredRecords& stored) {
  return stored.at("UpgradeTypesUnlockedSaveData").at("elementTypes").get<std::vector<json>>();
}

std::size_t CompletedSteps(const StoredRecords& stored) {
  return stored.at("TutorialSaveData").at("_stepsCompleted").size();
}

int HighestCreatureId(const json& nodes) {
  int highest = 0;
  for (const auto& entry : nodes.at("_creatureNodeInfos")) highest = std::max(highest, entry.at("_creatureId").get<int>());
  return highest;
}

// What the record rules say two diverging copies become, checked on the merged copy a device stores.
void ExpectMergeOf(const StoredRecords& local, const StoredRecords& remote, const StoredRecords& base,
                   const StoredRecords& merged) {
  // Gold: what each side gained since the base is kept.
  const double gainedHere = Gold(local.at("ResourcesSaveKey")) - Gold(base.at("ResourcesSaveKey"));
  const double gainedThere = Gold(remote.at("ResourcesSaveKey")) - Gold(base.at("ResourcesSaveKey"));
  EXPECT_DOUBLE_EQ(Gold(merged.at("ResourcesSaveKey")), Gold(base.at("ResourcesSaveKey")) + gainedHere + gainedThere);

  // Unlocked elements: the longer list, the local one on a tie.
  const auto& longer = Unlocked(remote).size() > Unlocked(local).size() ? remote : local;
  EXPECT_EQ(Unlocked(merged), Unlocked(longer));

  // Statistics: each at the larger of the two values, none dropped.
  const auto& localStats = local.at("StatTrackingSaveData").at("_stats");
  const auto& remoteStats = remote.at("StatTrackingSaveData").at("_stats");
  const auto& mergedStats = merged.at("StatTrackingSaveData").at("_stats");
  for (const auto& [name, value] : remoteStats.items()) {
    const double expected = std::max(value.get<double>(), localStats.value(name, value.get<double>()));
    EXPECT_DOUBLE_EQ(mergedStats.at(name).get<double>(), expected) << name;
  }
  for (const auto& [name, value] : localStats.items())
    EXPECT_GE(mergedStats.at(name).get<double>(), value.get<double>()) << name;

  // The field: the whole field of the first copy holding the highest creature.
  const StoredRecords* highestField = &local;
  for (const StoredRecords* copy : {&remote, &base})
    if (HighestCreatureId(copy->at("CreatureNodesSaveData")) > HighestCreatureId(highestField->at("CreatureNodesSaveData")))
      highestField = copy;
  EXPECT_EQ(OwnMembers(merged.at("CreatureNodesSaveData")), OwnMembers(highestField->at("CreatureNodesSaveData")));

  // Tutorial: the copy with more completed steps, the local one on a tie.
  const auto& furtherTutorial = CompletedSteps(remote) > CompletedSteps(local) ? remote : local;
  EXPECT_EQ(OwnMembers(merged.at("TutorialSaveData")), OwnMembers(furtherTutorial.at("TutorialSaveData")));
}

// The game a scene start handed over equals what the records held.
void ExpectGameHolds(const GameSnapshot& game, const StoredRecords& stored) {
  EXPECT_DOUBLE_EQ(game.gold, Gold(stored.at("ResourcesSaveKey")));
  std::vector<json> unlocked;
  for (ElementType element : game.unlockedElements) unlocked.push_back(json(vorn::serialization::EnumToString(element)));
  EXPECT_EQ(unlocked, Unlocked(stored));
  EXPECT_EQ(game.HighestCreatureId(), HighestCreatureId(stored.at("CreatureNodesSaveData")));
  EXPECT_EQ(game.tutorialStepsCompleted.size(), CompletedSteps(stored));
  for (const auto& [name, value] : stored.at("StatTrackingSaveData").at("_stats").items())
    EXPECT_DOUBLE_EQ(game.stats.at(name), value.get<double>()) << name;
}

class TwoDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!backend.Started()) GTEST_SKIP() << backend.failure();
  }

  DeviceRun::Options Online(std::string googleUser = "") const { return {backend.BaseUrl(), std::move(googleUser)}; }
  static DeviceRun::Options Offline() { return {kNoBackend, ""}; }

  BackendFixture backend;
  testing_support::KeptDataDir phoneADir{"two-devices-a"};
  testing_support::KeptDataDir phoneBDir{"two-devices-b"};
  const std::filesystem::path& phoneA = phoneADir.path();
  const std::filesystem::path& phoneB = phoneBDir.path();
};

TEST_F(TwoDevicesTest, ProgressMovesToANewPhoneAndBothPhonesKeepWhatTheyGainedApart) {
  std::string playerId;
  StoredRecords a1, b1, a2, b2, b3, a2Offline, a3;
  GameSnapshot aAtQuit;

  {  // Phone A: the player dismisses Google at first, plays, then links Google and quits.
    SCOPED_TRACE("phone A, first start");
    DeviceRun run(phoneA, Online());
    run.Boot();
    ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
    playerId = AuthenticationController::PlayerId().value_or("");
    ASSERT_FALSE(playerId.empty());
    PlayOn(run, {.goldGained = 5000.0,
                 .unlock = {},
                 .stats = {{"MergesDone", 3.0}},
                 .spawn = {{0, 2, ElementType::Grass}},
                 .tutorialSteps = {0}});

    platform::LaunchSettings::Current().googleUser = kGoogleUser;
    bool linked = false;
    bool failed = false;
    AuthenticationController::LinkAccount(
        AuthenticationController::GetPlatformFirstPartyAuthComponent(), false, [&] { linked = true; },
        [&](const auto&) { failed = true; }, false);
    ASSERT_TRUE(testing_support::PumpUntil(run.world(), [&] { return linked || failed; }, std::chrono::seconds(30)));
    ASSERT_TRUE(linked) << run.Log();
    ASSERT_TRUE(run.Settle());
    const auto& account = AuthenticationController::PrimaryAccountPlayerCombinedInfo()->AccountInfo;
    ASSERT_TRUE(account && account->GoogleInfo) << "the account does not show the Google identity";

    aAtQuit = GameSnapshot::OfRunningGame();
    ASSERT_TRUE(run.Quit());
    EXPECT_FALSE(run.client().Updates().empty()) << "the quit save uploaded nothing";
    a1 = Stored(run);
  }

  {  // Phone B: new, signed in to Google. It gets phone A's account and everything on it.
    SCOPED_TRACE("phone B, first start");
    DeviceRun run(phoneB, Online(kGoogleUser));
    run.Boot();
    ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
    EXPECT_EQ(AuthenticationController::PlayerId().value_or(""), playerId);
    EXPECT_TRUE(run.world().LogContains("Successfully linked auth component AuthComponentDeviceAndroid")) << run.Log();
    ASSERT_GE(run.SceneLoads(), 2) << "the account's records never reached the running game";
    EXPECT_EQ(run.SceneStarts().back(), aAtQuit);
    const StoredRecords stored = Stored(run);
    for (const auto& [key, record] : a1.records) {
      ASSERT_TRUE(stored.records.contains(key)) << key;
      EXPECT_EQ(OwnMembers(stored.at(key)), OwnMembers(record)) << key;
    }
    ASSERT_TRUE(run.Quit());
    b1 = Stored(run);
  }

  {  // Phone A plays on and uploads.
    SCOPED_TRACE("phone A, second start");
    DeviceRun run(phoneA, Online(kGoogleUser));
    run.Boot();
    ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
    EXPECT_EQ(AuthenticationController::PlayerId().value_or(""), playerId) << "phone A left the account";
    PlayOn(run, {.goldGained = 1'000'000.0,
                 .unlock = {ElementType::Water},
                 .stats = {{"BattlesWon", 5.0}, {"MergesDone", 4.0}},
                 .spawn = {},
                 .tutorialSteps = {1, 2}});
    ASSERT_TRUE(run.Quit());
    a2 = Stored(run);
  }

  {  // Phone B plays offline meanwhile: its saves stay on the phone.
    SCOPED_TRACE("phone B, offline");
    DeviceRun run(phoneB, Offline());
    run.Boot();
    ASSERT_TRUE(run.Settle());
    PlayOn(run, {.goldGained = 2'000'000.0,
                 .unlock = {ElementType::Water, ElementType::Fire},
                 .stats = {{"BattlesWon", 3.0}, {"MergesDone", 9.0}, {"TargetsSmashed", 4.0}},
                 .spawn = {{5, 1003, ElementType::Fire}},
                 .tutorialSteps = {}});
    ASSERT_TRUE(run.Quit());
    EXPECT_TRUE(run.client().Updates().empty());
    b2 = Stored(run);
  }

  {  // Phone B back online: A's records are merged into B's.
    SCOPED_TRACE("phone B, online again");
    DeviceRun run(phoneB, Online(kGoogleUser));
    run.Boot();
    ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
    ASSERT_GE(run.SceneLoads(), 2) << "the merged records never reached the running game\n" << run.Log();
    b3 = Stored(run);
    ExpectMergeOf(b2, a2, b1, b3);
    ExpectGameHolds(run.SceneStarts().back(), b3);
    ASSERT_TRUE(run.Quit());
    b3 = Stored(run);
  }

  {  // Phone A plays a little offline after its upload: these gains must survive B's merge too.
    SCOPED_TRACE("phone A, offline");
    DeviceRun run(phoneA, Offline());
    run.Boot();
    ASSERT_TRUE(run.Settle());
    PlayOn(run, {.goldGained = 500'000.0, .unlock = {}, .stats = {{"MergesDone", 12.0}}, .spawn = {}, .tutorialSteps = {}});
    ASSERT_TRUE(run.Quit());
    a2Offline = Stored(run);
  }

  GameSnapshot aFinal;
  {  // Phone A receives B's merge.
    SCOPED_TRACE("phone A, third start");
    DeviceRun run(phoneA, Online(kGoogleUser));
    run.Boot();
    ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
    ASSERT_GE(run.SceneLoads(), 2);
    a3 = Stored(run);
    ExpectMergeOf(a2Offline, b3, a2, a3);
    ExpectGameHolds(run.SceneStarts().back(), a3);
    aFinal = GameSnapshot::OfRunningGame();
    ASSERT_TRUE(run.Quit());
  }

  {  // And phone B ends where A is.
    SCOPED_TRACE("phone B, last start");
    DeviceRun run(phoneB, Online(kGoogleUser));
    run.Boot();
    ASSERT_TRUE(run.WaitForSignIn()) << run.Log();
    ASSERT_GE(run.SceneLoads(), 2);
    EXPECT_EQ(run.SceneStarts().back(), aFinal);
  }
}

}  // namespace
