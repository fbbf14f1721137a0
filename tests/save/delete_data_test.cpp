/*
 * Checks what deleting the player's data does to the local records, the server's records and the
 * running game. A full deletion reports its progress by events and clears the server first, so a
 * remote failure leaves the local records whole. Both failed deletions leave saving blocked, while
 * a completed one starts the game afresh. Server work finishes only when the test settles it,
 * which lets the tests look at the state in between.
 */
#include <gtest/gtest.h>

#include "online/auth_component_editor.h"
#include "save/delete_data_controller.h"
#include "save_test_support.h"

namespace save_tests {
namespace {

class DeleteDataTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Boot();
    auto* object = engine::CreateGameObject("DeleteData");
    controller = &object->AddComponent<brimvale::save::DeleteDataController>();
    subscriptions.push_back(controller->startDeleteDataEvent.Connect([this] { events.push_back("start"); }));
    subscriptions.push_back(controller->completeDeleteDataEvent.Connect([this] { events.push_back("complete"); }));
    subscriptions.push_back(controller->failedDeleteDataEvent.Connect([this] { events.push_back("failed"); }));
  }
  // Writes values that differ from a new player's 300 gold and empty slot, so that a reset or a
  // surviving record can be seen.
  void SaveProgress() {
    counter->gold = 5000;
    slots->values[3] = 3;
    Manager::ProcessSave(true);
    Settle();
  }
  static const char* EditorKey() { return vorn::online_services::AuthComponentEditor::SaveKey; }

  brimvale::save::DeleteDataController* controller = nullptr;
  std::vector<std::string> events;
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(DeleteDataTest, SignedOutAFullDeletionFailsAtOnceAndKeepsTheRecords) {
  Manager::ProcessSave(false);
  controller->OnRequestDeleteAllData();
  // Both events are there without a Settle: signed out, the failure comes within the call itself.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "failed"}));
  EXPECT_TRUE(Stored(SaveHandlerCounter::Key));
  EXPECT_TRUE(Manager::BlockSaves());
  // Saving stays blocked until the next scene start.
  counter->gold = 1;
  Manager::ProcessSave(false);
  // Gold is 1 in the game but the record still says 300, so the blocked save wrote nothing.
  EXPECT_EQ(StoredCounter().gold, 300);
}

TEST_F(DeleteDataTest, AFullDeletionEmptiesBothStoresAndRestartsAsANewPlayer) {
  SignIn();
  SaveProgress();
  ASSERT_EQ(client->serverData.size(), 13u);
  client->serverData["NotASaveRecord"] = "kept";
  ASSERT_TRUE(Stored(EditorKey()));
  const int builds = fieldBuilds;

  controller->OnRequestDeleteAllData();
  // Completion waits for the server, so only the start has been reported yet.
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  Settle();

  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  // The 13 records go in batches of at most ten, 10 + 3, once for the save and once for the
  // deletion.
  EXPECT_EQ(client->UpdateSizes(), (std::vector<std::size_t>{10, 3, 10, 3}));
  EXPECT_EQ(client->serverData, (std::map<std::string, std::string>{{"NotASaveRecord", "kept"}}));
  // The field scene is built exactly once more: the restart.
  EXPECT_EQ(fieldBuilds, builds + 1);
  EXPECT_EQ(counter->gold, 300);
  EXPECT_EQ(slots->values[3], 0);
  // The editor's key is not one of the deleted save records and stays in the local store.
  EXPECT_TRUE(Stored(EditorKey()));
  EXPECT_FALSE(Stored("Slot3SaveData"));
  EXPECT_FALSE(Manager::BlockSaves());
}

TEST_F(DeleteDataTest, AFailedRemoteDeletionKeepsTheLocalRecords) {
  SignIn();
  SaveProgress();
  client->failUpdates = {1123};
  controller->OnRequestDeleteAllData();
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "failed"}));
  // The local records still hold the saved 5000 because they are not touched when the server
  // refuses.
  EXPECT_EQ(StoredCounter().gold, 5000);
  EXPECT_TRUE(Manager::BlockSaves());
}

TEST_F(DeleteDataTest, LocalDeletionRemovesOnlyTheRecordsAndTheGameSavesAgain) {
  SaveProgress();
  Prefs().Set("Unrelated", "x");
  controller->OnRequestDeleteLocalData();
  // Deleting only the local data raises none of the three events and needs no Settle.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Stored(SaveHandlerCounter::Key));
  EXPECT_FALSE(Stored("Slot3SaveData"));
  EXPECT_TRUE(Stored(EditorKey()));
  EXPECT_EQ(Stored("Unrelated"), "x");
  EXPECT_FALSE(Manager::BlockSaves());
  Manager::ProcessSave(false);
  // Only the records were removed, not the running game's state, so the next save writes the same
  // 5000 again.
  EXPECT_EQ(StoredCounter().gold, 5000);
}

}  // namespace
}  // namespace save_tests
