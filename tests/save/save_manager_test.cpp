/*
 * Runs SaveManager through a booted test world. Values set on counter and slots go through the
 * handlers into the preferences when ProcessSave runs; with true the changed records also go up to
 * the client, and fetched records come back through the preferences and a reload of the scene. The
 * manager is static and guarded by gates: BlockSaves stays on until a scene start has applied the
 * stored records, and AllowSaveUploads needs a signed-in account. So tests write preferences or
 * order settings before Boot, sign in before they expect uploads, and call Settle before they read
 * the requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "core/set_timer.h"
#include "core/vorn_resources_helper.h"
#include "save/save_order_settings.h"
#include "save/remote_save_data_changes_game_state_handler.h"
#include "save/save_controller_local_preferences.h"
#include "save/save_controller_remote_playfab.h"
#include "save/unreadable_save_record.h"
#include "save_test_support.h"
#include "support/quota_vfs.h"
#include "ui/transitions/splash_screen.h"

namespace save_tests {
namespace {

using Data = vorn::online_services::RemoteUserSerializedData;

class SaveManagerTest : public SaveTest {
 protected:
  static std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& handler : Manager::SaveHandlers()) keys.push_back(handler->DataKey());
    return keys;
  }
  // Every record changes, so the next remote save has all of them to send.
  void ChangeEverything(double by) {
    counter->gold += by;
    for (auto& value : slots->values) value += by;
  }
};

// ---- set-up ----

TEST_F(SaveManagerTest, HandlersRunInTheShippedOrderAndUnnamedOnesAreLeftOut) {
  // Written before Boot, which reads it. A name given twice counts at its first place and an
  // unknown name is dropped, so five names leave three handlers.
  WriteOrder({"SaveHandlerSlot3", "SaveHandlerCounter", "NoSuchHandler", "SaveHandlerSlot3", "SaveHandlerSlot1"});
  Boot();
  EXPECT_EQ(Manager::SaveHandlerTypeNames(),
            (std::vector<std::string>{"SaveHandlerSlot3", "SaveHandlerCounter", "SaveHandlerSlot1"}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Slot3SaveData", "CounterSaveData", "Slot1SaveData"}));
  const std::string settings = (world.dataDir() / "assets" / "config" / "SaveOrderSettings.json").string();
  // A handler that is left out saves nothing, so the log has to name it along with the settings
  // file.
  EXPECT_TRUE(world.LogContains(settings + " does not name the save handler SaveHandlerSlot0"));
  EXPECT_FALSE(world.LogContains("does not name the save handler SaveHandlerCounter"));
}

TEST_F(SaveManagerTest, BrokenOrderSettingsKeepTheOrderFoundAndSay) {
  { std::ofstream(world.dataDir() / "assets" / "config" / "SaveOrderSettings.json") << "{ broken"; }
  Boot();
  EXPECT_FALSE(Manager::SaveHandlers().empty());
  EXPECT_TRUE(world.LogContains("every save handler runs in the order found"));
}

TEST_F(SaveManagerTest, WithoutOrderSettingsEveryHandlerRunsInTheOrderFound) {
  std::filesystem::remove(world.dataDir() / "assets" / "config" / "SaveOrderSettings.json");
  Boot();
  const auto& names = Manager::SaveHandlerTypeNames();
  // For a name not found this gives names.size(), which is why the loop below checks for a smaller
  // value.
  auto position = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  ASSERT_EQ(names.size(), Manager::SaveHandlers().size());
  for (const auto& name : TestHandlerOrder()) EXPECT_LT(position(name), static_cast<long>(names.size())) << name;
  EXPECT_LT(position("SaveHandlerSlot0"), position("SaveHandlerSlot1"));
}

TEST_F(SaveManagerTest, TheShippedOrderNamesTheGamesHandlers) {
  // Turns the loader away from the world's own settings, so that the game's file is read; no Boot
  // is needed for that.
  engine::Resources::SetAssetsRoot({});
  const auto settings = vorn::helper::VornResourcesHelper::LoadObject<vorn::save::SaveOrderSettings>();
  ASSERT_EQ(settings.saveHandlerTypesOrder.size(), 23u);
  EXPECT_EQ(settings.saveHandlerTypesOrder.front(), "SaveHandlerResources");
  EXPECT_EQ(settings.saveHandlerTypesOrder.back(), "SaveHandlerAnalytics");
}

// Neither store overrides anything: they only serve as a second registered type, which is what the
// set-up has to refuse.
class SecondLocalStore : public vorn::save::SaveControllerLocalPreferences {};
class SecondRemoteStore : public vorn::save::SaveControllerRemotePlayfab {};

// Runs the set-up again and turns its refusal into text; an empty text means it went through.
// Exceptions that are not runtime_error pass on and fail the test.
std::string SetUpError() {
  try {
    vorn::save::SaveManager::OnInitialize();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST_F(SaveManagerTest, SetUpStopsWhenThereIsNotExactlyOneStoreOfEachKind) {
  Boot();
  {
    // Registered for this block only; the remote case after it would otherwise still report the
    // local store.
    engine::ScopedImplementation<vorn::save::SaveControllerLocal, SecondLocalStore> extra("SecondLocalStore");
    EXPECT_EQ(SetUpError(), "Only one type of SaveControllerLocal allowed in Assembly");
  }
  {
    engine::ScopedImplementation<vorn::save::SaveControllerRemote, SecondRemoteStore> extra("SecondRemoteStore");
    EXPECT_EQ(SetUpError(), "Only one type of SaveControllerRemote allowed in Assembly");
  }
  using LocalRegistry = engine::ImplementationRegistry<vorn::save::SaveControllerLocal>;
  // Having none is refused with the same message as having two. The store is put back below
  // because the registry is shared by the process and the last check needs a complete set-up.
  ASSERT_TRUE(LocalRegistry::Remove("SaveControllerLocalPreferences"));
  EXPECT_EQ(SetUpError(), "Only one type of SaveControllerLocal allowed in Assembly");
  LocalRegistry::Add("SaveControllerLocalPreferences",
                     [] { return std::make_unique<vorn::save::SaveControllerLocalPreferences>(); });
  EXPECT_EQ(SetUpError(), "");
}

TEST_F(SaveManagerTest, SetUpStopsWithoutAGameStateChangeHandler) {
  using Registry = engine::ImplementationRegistry<vorn::IRemoteSaveDataChangesGameStateHandler>;
  ASSERT_TRUE(Registry::Remove("RemoteSaveDataChangesGameStateHandler"));
  // Puts the handler back in its destructor, so later tests find it also when this one ends early.
  // It is created after the removal is asserted, so the handler is not added twice.
  struct Restore {
    ~Restore() {
      Registry::Add("RemoteSaveDataChangesGameStateHandler",
                    [] { return std::make_unique<brimvale::RemoteSaveDataChangesGameStateHandler>(); });
    }
  } restore;
  // The steps are taken one by one instead of through Boot, to have the exception come out of
  // LoadScene inside the try.
  vorn::SceneLoader::Initialize();
  Manager::Initialize();
  try {
    world.LoadScene(0);
    ADD_FAILURE() << "set-up went on without a reaction to remote changes";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), Manager::MissingGameStateHandlerMessage);
    EXPECT_TRUE(Manager::BlockSaves());
  }
  EXPECT_TRUE(world.LogContains("You need to implement an IRemoteSaveDataChangesGameStateHandler"));
}

// ---- the scene-start pass ----

TEST_F(SaveManagerTest, SceneStartAppliesStoredRecordsOrDefaultsAndOpensSaving) {
  SaveDataCounter stored;
  stored.gold = 55;
  stored.level = 2;
  Prefs().Set(SaveHandlerCounter::Key, vorn::serialization::Serializer::Serialize(stored));
  EXPECT_TRUE(Manager::BlockSaves());
  Boot();
  EXPECT_FALSE(Manager::BlockSaves());
  EXPECT_EQ(counter->gold, 55);
  EXPECT_EQ(counter->level, 2);
  EXPECT_EQ(slots->values[0], 0);  // no default and nothing stored: the board keeps its own

  Prefs().Delete(SaveHandlerCounter::Key);
  // The load has two halves: this call saves at once, which writes the 55 gold back, and the next
  // frame builds the scene. The second delete sits between them, so the new scene finds no record
  // and takes the default of 300.
  vorn::SceneLoader::LoadScene(0);
  Prefs().Delete(SaveHandlerCounter::Key);  // the save before the load wrote it again
  world.StepFrames(1);
  EXPECT_EQ(counter->gold, 300);
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsSetAsideAndEveryOtherRecordStillApplies) {
  SaveDataSlot slot;
  slot.value = 8;
  Prefs().Set("Slot4SaveData", vorn::serialization::Serializer::Serialize(slot));
  // Valid JSON, but gold is a text, so the reader fails on a member and not on the syntax.
  const std::string broken = "{\"gold\":\"lots\",\"level\":3}";
  Prefs().Set(SaveHandlerCounter::Key, broken);

  Boot();

  // Logged with the serializer's error, kept aside, and the key counts as empty.
  EXPECT_TRUE(world.LogContains("Save record 'CounterSaveData' cannot be read and is kept aside as "
                                "'CounterSaveData.unreadable'"));
  EXPECT_TRUE(world.LogContains("gold: expected a number"));
  EXPECT_EQ(Stored("CounterSaveData.unreadable"), broken);
  EXPECT_EQ(counter->gold, 300);         // its handler applied the default
  EXPECT_EQ(slots->values[4], 8);        // later handlers still ran
  EXPECT_FALSE(Manager::BlockSaves());   // and saving opened

  // The key was emptied, so counting starts again at version 1, and the new record does not touch
  // the copy kept aside.
  Manager::ProcessSave(false);
  EXPECT_EQ(StoredCounter().gold, 300);
  EXPECT_EQ(StoredCounter().Version(), 1.0);
  EXPECT_EQ(Stored("CounterSaveData.unreadable"), broken);

  // A second broken text does not replace the first one kept aside; deleting the player's data
  // removes both, and leaves keys that are not the records' alone.
  Prefs().Set(SaveHandlerCounter::Key, "not json");
  // Reads the key again without a new scene; the first copy holds the plain suffix, so this one
  // gets .2.
  Handler<SaveHandlerCounter>()->UpdateGameStateFromSave();
  EXPECT_EQ(Stored("CounterSaveData.unreadable.2"), "not json");
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
  // Begins like a kept copy but is not one: deletion has to match the whole suffix, not just the
  // beginning.
  Prefs().Set("CounterSaveData.unreadableish", "not a copy");
  Manager::DeleteLocalData();
  EXPECT_FALSE(Stored("CounterSaveData.unreadable"));
  EXPECT_FALSE(Stored("CounterSaveData.unreadable.2"));
  EXPECT_EQ(Stored("CounterSaveData.unreadableish"), "not a copy");
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsRestoredFromTheRemoteCopyAndNeverUploaded) {
  // Cut off in the middle, so it is broken as JSON. Once it is set aside the device has no record
  // of its own, and the remote copy with its 640 gold is taken whole.
  Prefs().Set(SaveHandlerCounter::Key, "{\"gold\":");
  client->serverData[SaveHandlerCounter::Key] = RemoteCounter(640, 5, "OTHER-DEVICE", "PLAYER1", 9);
  Boot();
  SignIn();
  // Nothing was stored any more, so the remote copy came in and the field restarted with it.
  world.StepFrames(2);
  EXPECT_EQ(counter->gold, 640);
  EXPECT_EQ(counter->level, 5);
  Manager::ProcessSave(true);
  Settle();
  for (const auto& update : client->updates)
    for (const auto& [key, value] : update) EXPECT_EQ(key.find(".unreadable"), std::string::npos) << key;
  EXPECT_TRUE(Stored("CounterSaveData.unreadable").has_value());
}

// ---- one pass, one transaction ----

TEST_F(SaveManagerTest, AFailureInTheMiddleOfAPassRollsTheWholePassBack) {
  Boot();
  counter->gold = 10;
  slots->values[0] = 1;
  Manager::ProcessSave(false);
  const auto before = Stored(SaveHandlerCounter::Key);

  // The counter and slot 0 can be written on their own; the NaN in slot 5 fails the pass, and with
  // it their new values 20 and 2 have to go.
  counter->gold = 20;
  slots->values[0] = 2;
  slots->values[5] = std::numeric_limits<double>::quiet_NaN();  // cannot be written as JSON
  Manager::ProcessSave(false);

  EXPECT_TRUE(world.LogContains("Saving failed; nothing of this save was stored"));
  EXPECT_EQ(Stored(SaveHandlerCounter::Key), before);
  EXPECT_EQ(vorn::serialization::Serializer::Deserialize<SaveDataSlot>(*Stored("Slot0SaveData")).value, 1);
  EXPECT_FALSE(Prefs().InTransaction());

  slots->values[5] = 5;
  Manager::ProcessSave(false);
  EXPECT_EQ(StoredCounter().gold, 20);
  EXPECT_GT(StoredCounter().Version(), 1.0);
}

// A disk with little room: the log goes back into the file after each pass, so every pass that
// fits is kept; a pass that does not fit leaves the last one's records, is logged once for as
// long as the cause lasts, and the next pass that fits, the one at quit included, is kept.
TEST_F(SaveManagerTest, OnANearlyFullDiskEveryPassThatFitsIsKept) {
  Boot();
  Manager::ProcessSave(false);
  // Closed so that the next access opens the file again on the limited disk; the pass before it
  // has already created the records while there was room.
  platform::PreferencesStore::CloseShared();
  testing_support::QuotaVfs disk(96 * 1024);
  for (int pass = 1; pass <= 60; ++pass) {
    counter->gold = pass;
    // Spreads the changes over the slots: with 12 of them, pass 12 writes slot 0 and pass 13 slot
    // 1.
    slots->values[pass % SlotBoard::Count] = pass;
    Manager::ProcessSave(false);
    ASSERT_EQ(StoredCounter().gold, pass) << "pass " << pass << " did not fit";
  }
  auto failuresLogged = [this] {
    const auto lines = world.LogLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.find("Saving failed") != std::string::npos; });
  };
  EXPECT_EQ(failuresLogged(), 0);

  // From here no write fits. Three passes fail, the stored gold stays at the 60 of the last good
  // pass, and one line is logged for the three.
  disk.SetRoom(0);
  for (int pass = 0; pass < 3; ++pass) {
    counter->gold = 1000 + pass;
    Manager::ProcessSave(false);
  }
  EXPECT_EQ(StoredCounter().gold, 60);
  EXPECT_EQ(failuresLogged(), 1);
  EXPECT_TRUE(world.LogContains("the disk is full"));
  EXPECT_FALSE(world.LogContains("cannot rollback"));
  EXPECT_FALSE(Prefs().InTransaction());

  disk.SetRoom(96 * 1024);
  counter->gold = 2000;
  // Only the quit event asks for this save, so it shows that the failed passes have not switched
  // off the trigger.
  brimvale::ApplicationEventBroadcaster::ApplicationQuitAction.Invoke();
  EXPECT_EQ(StoredCounter().gold, 2000);
  EXPECT_TRUE(world.LogContains("Saving works again"));
}

// ---- triggers ----

TEST_F(SaveManagerTest, BackupTimerSavesEverySixtySecondsOfRealTime) {
  Boot();
  ASSERT_NE(Manager::BackupTimer(), nullptr);
  EXPECT_EQ(Manager::BackupTimer()->gameObject().name(), "SaveManagerBackupTimer");
  EXPECT_EQ(Manager::BackupFrequencyInSeconds(), 60);
  counter->gold = 1;
  world.Step(59.5);
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
  world.Step(1.0);
  ASSERT_TRUE(Stored(SaveHandlerCounter::Key));
  EXPECT_EQ(StoredCounter().gold, 1);

  // Real time: a stopped game clock does not stop backups.
  engine::Time::SetTimeScale(0.0f);
  counter->gold = 2;
  world.Step(60.5);
  EXPECT_EQ(StoredCounter().gold, 2);
  // The time scale is global and would stay stopped for the tests that follow.
  engine::Time::SetTimeScale(1.0f);

  Manager::SetBackupFrequencyInSeconds(10);
  counter->gold = 3;
  world.Step(10.5);
  EXPECT_EQ(StoredCounter().gold, 3);
}

TEST_F(SaveManagerTest, EverySaveRestartsTheBackupPeriod) {
  Boot();
  world.Step(50);
  counter->gold = 4;
  // Without a restart the backup would come 10 seconds after this save and store 5 too early. With
  // it, 59 seconds pass quietly and the next 2 reach 61.
  Manager::ProcessSave(false);
  counter->gold = 5;
  world.Step(59);
  EXPECT_EQ(StoredCounter().gold, 4);
  world.Step(2);
  EXPECT_EQ(StoredCounter().gold, 5);
}

TEST_F(SaveManagerTest, PauseAndQuitSaveAndUpload) {
  Boot();
  SignIn();
  counter->gold = 11;
  world.engine().BroadcastApplicationPause(true);
  EXPECT_EQ(StoredCounter().gold, 11);
  Settle();
  ASSERT_EQ(client->updates.size(), 2u);  // 13 records: 10 and 3

  counter->gold = 12;
  world.engine().BroadcastApplicationQuit();
  EXPECT_EQ(StoredCounter().gold, 12);
  Settle();
  ASSERT_EQ(client->updates.size(), 3u);
  EXPECT_EQ(client->updates.back().size(), 1u);
  EXPECT_TRUE(client->updates.back().contains(SaveHandlerCounter::Key));
}

TEST_F(SaveManagerTest, SceneChangeSavesBlocksDuringTheLoadAndReopensAfter) {
  Boot();
  SignIn();
  counter->gold = 21;
  vorn::SceneLoader::LoadScene(1);
  EXPECT_EQ(StoredCounter().gold, 21);
  EXPECT_TRUE(Manager::BlockSaves());
  EXPECT_TRUE(client->updates.empty());  // a scene change saves locally only

  // A pause while the load is pending writes nothing.
  counter->gold = 22;
  world.engine().BroadcastApplicationPause(true);
  EXPECT_EQ(StoredCounter().gold, 21);
  world.StepFrames(1);
  EXPECT_FALSE(Manager::BlockSaves());

  // The battle scene has no purse: its record is neither rebuilt nor applied.
  Manager::ProcessSave(false);
  EXPECT_EQ(StoredCounter().gold, 21);
}

// ---- uploads ----

TEST_F(SaveManagerTest, UploadsOnlyChangedRecordsAtMostTenPerRequest) {
  Boot();
  Manager::ProcessSave(true);
  EXPECT_TRUE(client->updates.empty());  // signed out: nothing goes up
  SignIn();
  EXPECT_TRUE(Manager::AllowSaveUploads());

  Manager::ProcessSave(true);
  Settle();
  EXPECT_EQ(client->UpdateSizes(), (std::vector<std::size_t>{10, 3}));

  Manager::ProcessSave(true);
  Settle();
  EXPECT_EQ(client->updates.size(), 2u) << "unchanged records were sent again";

  for (int i = 0; i < 10; ++i) slots->values[i] = 1;
  Manager::ProcessSave(true);
  Settle();
  ASSERT_EQ(client->UpdateSizes(), (std::vector<std::size_t>{10, 3, 10}));

  // Each slot changes but not the counter: 12 records make 10 and 2, and the request at index 3 is
  // the first of that pair.
  for (int i = 0; i < SlotBoard::Count; ++i) slots->values[i] = 2;
  Manager::ProcessSave(true);
  Settle();
  ASSERT_EQ(client->UpdateSizes(), (std::vector<std::size_t>{10, 3, 10, 10, 2}));
  EXPECT_FALSE(client->updates[3].contains(SaveHandlerCounter::Key));
}

TEST_F(SaveManagerTest, AFailedUploadIsSentAgainWithTheNextRemoteSave) {
  Boot();
  SignIn();
  // Brings the server up to date with two requests, so the request at index 2 holds just the two
  // changes that follow.
  Manager::ProcessSave(true);
  Settle();
  counter->gold = 31;
  slots->values[2] = 31;
  client->failUpdates = {1123};
  Manager::ProcessSave(true);
  Settle();
  ASSERT_EQ(client->updates.size(), 3u);
  EXPECT_EQ(client->updates[2].size(), 2u);

  // Nothing changed since, so what goes up is the failed pair; a record counts as sent only once
  // its request has succeeded.
  Manager::ProcessSave(true);
  Settle();
  ASSERT_EQ(client->updates.size(), 4u);
  auto keysOf = [](const RecordingPlayFabClient::Entries& entries) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) keys.push_back(key);
    return keys;
  };
  EXPECT_EQ(keysOf(client->updates[3]), (std::vector<std::string>{"CounterSaveData", "Slot2SaveData"}));
  EXPECT_EQ(keysOf(client->updates[3]), keysOf(client->updates[2]));
}

// ---- remote data ----

TEST_F(SaveManagerTest, ARemoteFetchThatChangesTheGameReloadsTheFieldScene) {
  engine::ScopedImplementation<vorn::IRemoteSaveDataChangesGameStateHandler, CountingGameStateHandler> counting(
      "CountingGameStateHandler");
  Boot();
  SignIn();
  counter->gold = 40;
  Manager::ProcessSave(false);
  brimvale::SplashScreen::SplashShown = true;
  const int builds = fieldBuilds;

  // A record of PLAYER2, while PLAYER1 is signed in, replaces the local one instead of being
  // merged, so gold becomes exactly 900.
  client->serverData[SaveHandlerCounter::Key] = RemoteCounter(900, 6, "OTHER-DEVICE", "PLAYER2", 3);
  world.engine().BroadcastApplicationPause(false);  // resumed: fetch everything
  EXPECT_TRUE(Manager::IsGettingRemoteData());
  Settle();

  EXPECT_EQ(CountingGameStateHandler::calls, 1);
  EXPECT_FALSE(brimvale::SplashScreen::SplashShown);
  EXPECT_EQ(fieldBuilds, builds + 1) << "scene 0 was not loaded again";
  EXPECT_EQ(counter->gold, 900);
  EXPECT_EQ(counter->level, 6);
  EXPECT_FALSE(Manager::BlockSaves());
  EXPECT_FALSE(Manager::IsGettingRemoteData());
  EXPECT_TRUE(Manager::AllowSaveUploads());
}

TEST_F(SaveManagerTest, AFetchThatChangesNothingKeepsTheScene) {
  Boot();
  SignIn();
  // Uploads the local records first, so the fetch brings back the same ones and has nothing to
  // change.
  Manager::ProcessSave(true);
  Settle();
  const int builds = fieldBuilds;
  world.engine().BroadcastApplicationPause(false);
  Settle();
  EXPECT_EQ(client->getUserDataCalls, 1);
  EXPECT_EQ(fieldBuilds, builds);
}

TEST_F(SaveManagerTest, AFailedFetchIsRetriedAfterTenSecondsOneAtATime) {
  Boot();
  SignIn();
  client->failGets = {1123};
  world.engine().BroadcastApplicationPause(false);
  world.engine().BroadcastApplicationPause(false);  // one fetch at a time
  Settle();
  EXPECT_EQ(client->getUserDataCalls, 1);
  EXPECT_TRUE(world.LogContains("Failed to get user data: Recorded1123 (1123): recorded error 1123"));
  EXPECT_FALSE(Manager::AllowSaveUploads());
  // 9.5 seconds are too early for the retry, 10.5 are enough. failGets holds one error, so the
  // second fetch succeeds and opens uploads.
  world.Step(9.5);
  EXPECT_EQ(client->getUserDataCalls, 1);
  world.Step(1.0);
  Settle();
  EXPECT_EQ(client->getUserDataCalls, 2);
  EXPECT_TRUE(Manager::AllowSaveUploads());
}

TEST_F(SaveManagerTest, ResumingSignedOutKeepsUploadsBlockedUntilDataArrives) {
  Boot();
  world.engine().BroadcastApplicationPause(false);
  EXPECT_FALSE(Manager::IsGettingRemoteData());
  EXPECT_EQ(client->getUserDataCalls, 0);
  // The resume sends no request, yet it closes uploads, since the account may hold newer records;
  // signing in opens them again.
  EXPECT_TRUE(Manager::BlockRemoteSaves());
  SignIn();
  EXPECT_FALSE(Manager::BlockRemoteSaves());
  world.engine().BroadcastApplicationPause(false);
  Settle();
  EXPECT_EQ(client->getUserDataCalls, 1);
}

TEST_F(SaveManagerTest, MigrationReplacesEveryRecordPresentAndReloadsOnce) {
  engine::ScopedImplementation<vorn::IRemoteSaveDataChangesGameStateHandler, CountingGameStateHandler> counting(
      "CountingGameStateHandler");
  Boot();
  SignIn();
  counter->gold = 50;
  slots->values[1] = 50;
  Manager::ProcessSave(false);

  SaveDataSlot slot;
  slot.value = 7;
  // Version 1 from this very device is no newer than the stored record; a migration takes the
  // account's copy all the same.
  const Data data({{SaveHandlerCounter::Key, RemoteCounter(1, 1, *Controller::DeviceId(), "PLAYER9", 1)},
                   {"Slot1SaveData", vorn::serialization::Serializer::Serialize(slot)}});
  Controller::MigratedToNewAccountAction.Invoke(data);
  // Two records changed, but the reaction runs once for the whole set.
  EXPECT_EQ(CountingGameStateHandler::calls, 1);
  EXPECT_TRUE(Manager::BlockSaves());
  EXPECT_EQ(StoredCounter().gold, 1);
  world.StepFrames(1);
  EXPECT_EQ(counter->gold, 1);
  EXPECT_EQ(slots->values[1], 7);
}

TEST_F(SaveManagerTest, RemoteDataIsIgnoredWhileThePrimaryAccountIsNotActive) {
  Boot();
  const Data data({{SaveHandlerCounter::Key, RemoteCounter(77, 1, "OTHER", "PLAYER1", 1)}});
  Controller::RefreshedRemoteUserDataAction.Invoke(data);
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
  // The two gates differ: no remote data is being waited for, so BlockRemoteSaves is off, but
  // without a sign-in uploads are still not allowed.
  EXPECT_FALSE(Manager::BlockRemoteSaves());
  EXPECT_FALSE(Manager::AllowSaveUploads());
}

// Signing in while the store cannot be written: the game goes on, nothing of the account's
// records is stored, uploads wait (they would replace the account's records with older ones)
// and the records are fetched again until they can be stored.
TEST_F(SaveManagerTest, AStoreThatFailsWhileSigningInEndsNothingAndKeepsUploadsWaiting) {
  Boot();
  counter->gold = 5;
  Manager::ProcessSave(false);
  platform::PreferencesStore::CloseShared();
  // No room at all: reading still works, so the stored 5 can be checked, while the incoming 900
  // cannot be written.
  testing_support::QuotaVfs disk(0);
  SignIn();
  const Data data({{SaveHandlerCounter::Key, RemoteCounter(900, 3, "OTHER-DEVICE", "PLAYER1", 4)}});
  ASSERT_NO_THROW(Controller::RefreshedRemoteUserDataAction.Invoke(data));
  EXPECT_EQ(StoredCounter().gold, 5);
  EXPECT_TRUE(Manager::BlockRemoteSaves());
  EXPECT_TRUE(world.LogContains("Storing the records from the remote store failed"));
  EXPECT_EQ(CountingGameStateHandler::calls, 0);

  disk.SetRoom(1 << 20);
  // Hands the same data over directly instead of waiting for the fetch to be repeated. It returns
  // true because a record changed the game: with no base for this device, 900 replaces 5 without a
  // merge.
  EXPECT_TRUE(Manager::ResolveRemoteData(data, vorn::save::RemoteDataAuthoritativeState::NonAuthoritative));
  EXPECT_EQ(StoredCounter().gold, 900);
}

TEST_F(SaveManagerTest, AnUnreadableIncomingRecordIsSkippedAndTheOthersStillArrive) {
  Boot();
  SignIn();
  SaveDataSlot slot;
  slot.value = 3;
  // gold is an array here, so this record fails to read; the slot after it has to arrive through
  // the reload one frame later.
  const Data data({{SaveHandlerCounter::Key, "{\"gold\":[]}"},
                   {"Slot2SaveData", vorn::serialization::Serializer::Serialize(slot)}});
  Manager::ResolveRemoteData(data, vorn::save::RemoteDataAuthoritativeState::NonAuthoritative);
  EXPECT_TRUE(world.LogContains("Remote save record of SaveHandlerCounter cannot be read and is ignored"));
  world.StepFrames(1);
  EXPECT_EQ(slots->values[2], 3);
}

TEST_F(SaveManagerTest, AccountSummaryCollectsEveryHandlersLines) {
  Boot();
  const Data data({{SaveHandlerCounter::Key, RemoteCounter(1234.6, 1, "OTHER", "PLAYER1", 1)}});
  const auto info = Manager::CreateReadableAccountInfo(data);
  // 1234.6 is rounded to the nearest whole number for reading, and the one entry in the count
  // shows that no other handler added a line.
  EXPECT_EQ(info.Get("Gold"), "1235");
  EXPECT_EQ(info.Count(), 1u);
}

}  // namespace
}  // namespace save_tests
