/*
 * Exercises the remote store against a recording client. For a signed-in player the answers arrive
 * while Settle() runs, so the tests boot, sign in, call the store, settle, and then read
 * client->updates for what was sent and client->serverData for what is left. failUpdates scripts
 * the answers to the next update requests. Signed out, the store reports the failure inside the
 * call itself.
 */
#include <gtest/gtest.h>

#include "save/save_controller_remote_playfab.h"
#include "save_test_support.h"

namespace save_tests {
namespace {

using Data = vorn::online_services::RemoteUserSerializedData;

class RemoteStoreTest : public SaveTest {
 protected:
  // Counters instead of flags, so that a callback run twice is seen.
  struct Calls {
    int completes = 0;
    int fails = 0;
    std::vector<std::string> messages;
  };
  static std::vector<std::string> KeysNumbered(int count) {
    std::vector<std::string> keys;
    // Starting at 100 keeps the numbers at three digits, so the keys sort in the order they are
    // made.
    for (int i = 0; i < count; ++i) keys.push_back("Key" + std::to_string(100 + i));
    return keys;
  }
  // Holds calls by reference, so the Calls object has to outlive the Settle() that runs the
  // callback.
  auto Complete(Calls& calls) {
    return [&calls] { ++calls.completes; };
  }
  auto Fail(Calls& calls) {
    return [&calls] { ++calls.fails; };
  }

  vorn::save::SaveControllerRemotePlayfab store;
};

TEST_F(RemoteStoreTest, SignedOutEveryRequestFailsAtOnceAndSendsNothing) {
  Boot();
  Calls load, save, deleteAll, deleteOne;
  store.LoadAllSerializedData([&](const Data&) { ++load.completes; }, Fail(load));
  store.SaveSerializedData(Data(Data::Entries{{"A", "{}"}}), Complete(save),
                           [&](const std::string& message) { save.messages.push_back(message); });
  // 25 keys would make three requests, but the refusal is reported once.
  store.DeleteAllData(KeysNumbered(25), Complete(deleteAll), Fail(deleteAll));
  store.DeleteData("A", Complete(deleteOne), Fail(deleteOne));
  EXPECT_EQ(load.fails, 1);
  EXPECT_EQ(save.messages, (std::vector<std::string>{""}));
  EXPECT_EQ(deleteAll.fails, 1);
  EXPECT_EQ(deleteOne.fails, 1);
  EXPECT_EQ(load.completes + save.completes + deleteAll.completes + deleteOne.completes, 0);
  EXPECT_TRUE(world.LogContains("Failed to get user data: 0"));
  EXPECT_TRUE(world.LogContains("Delete remote data entry: 'A' failed. Reason: "));
  // Gives a request that was queued after all the chance to show before the check that none was
  // sent.
  Settle();
  EXPECT_TRUE(client->updates.empty());
  EXPECT_EQ(client->getUserDataCalls, 0);
}

struct ChunkCase {
  int keys;
  std::vector<std::size_t> requests;
};

class BulkDeleteTest : public RemoteStoreTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(BulkDeleteTest, SendsTheKeysInChunksOfTenAndCompletesOnceAllAreDone) {
  Boot();
  SignIn();
  const auto keys = KeysNumbered(GetParam().keys);
  for (const auto& key : keys) client->serverData[key] = "{}";
  client->serverData["Untouched"] = "{}";
  Calls calls;
  store.DeleteAllData(keys, Complete(calls), Fail(calls));
  // Completion is not reported before the requests have been answered.
  EXPECT_EQ(calls.completes, 0);
  Settle();
  EXPECT_EQ(client->UpdateSizes(), GetParam().requests);
  EXPECT_EQ(calls.completes, 1);
  EXPECT_EQ(calls.fails, 0);
  // Null values delete on the server, so only Untouched is left.
  EXPECT_EQ(client->serverData.size(), 1u);
  // Order kept: the first chunk carries the first ten keys, each with a null value.
  ASSERT_FALSE(client->updates.empty());
  EXPECT_TRUE(client->updates[0].contains("Key100"));
  for (const auto& [key, value] : client->updates[0]) EXPECT_FALSE(value.has_value()) << key;
}

// 20 keys check that an exact multiple of ten makes no empty third request, and 11 that a
// remainder of one still goes out.
INSTANTIATE_TEST_SUITE_P(Chunks, BulkDeleteTest,
                         ::testing::Values(ChunkCase{25, {10, 10, 5}}, ChunkCase{20, {10, 10}},
                                           ChunkCase{11, {10, 1}}, ChunkCase{3, {3}}));

TEST_F(RemoteStoreTest, AFailedChunkFailsTheBulkDeleteForGood) {
  Boot();
  SignIn();
  // The first chunk succeeds and the second fails, so the failure comes midway; it has to be
  // reported once, with no completion.
  client->failUpdates = {0, 1123};
  Calls calls;
  store.DeleteAllData(KeysNumbered(25), Complete(calls), Fail(calls));
  Settle();
  EXPECT_EQ(calls.fails, 1);
  EXPECT_EQ(calls.completes, 0);
  EXPECT_TRUE(world.LogContains("Delete all remote data failed. Reason: recorded error 1123"));
}

TEST_F(RemoteStoreTest, LoadsAllEntriesOrOneRecord) {
  Boot();
  SignIn();
  SaveDataCounter record;
  record.gold = 9;
  client->serverData = {{"A", "{\"x\":1}"}, {SaveHandlerCounter::Key, vorn::serialization::Serializer::Serialize(record)}};

  std::optional<Data> all;
  store.LoadAllSerializedData([&](const Data& data) { all = data; }, nullptr);
  Settle();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->DataEntries.size(), 2u);
  EXPECT_EQ(all->DataEntries.at("A"), "{\"x\":1}");

  std::optional<double> gold;
  int fails = 0;
  store.Load<SaveDataCounter>(SaveHandlerCounter::Key, [&](const SaveDataCounter& r) { gold = r.gold; },
                              [&] { ++fails; });
  int absentCalls = 0;
  // Both callbacks raise the same counter: a missing key is neither a record nor a failure, so it
  // has to stay 0.
  store.Load<SaveDataCounter>("Absent", [&](const SaveDataCounter&) { ++absentCalls; }, [&] { ++absentCalls; });
  Settle();
  EXPECT_EQ(gold, 9);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(absentCalls, 0);
}

TEST_F(RemoteStoreTest, DeletingOneKeyWritesItAsNullAndLeavesTheRest) {
  Boot();
  SignIn();
  client->serverData = {{"A", "1"}, {"B", "2"}};
  Calls calls;
  store.DeleteData("A", Complete(calls), Fail(calls));
  Settle();
  ASSERT_EQ(client->updates.size(), 1u);
  EXPECT_EQ(client->updates[0], (RecordingPlayFabClient::Entries{{"A", std::nullopt}}));
  EXPECT_EQ(client->serverData, (std::map<std::string, std::string>{{"B", "2"}}));
  EXPECT_EQ(calls.completes, 1);

  client->failUpdates = {1123};
  store.DeleteData("B", Complete(calls), Fail(calls));
  Settle();
  EXPECT_EQ(calls.fails, 1);
  EXPECT_TRUE(world.LogContains("Delete remote data entry: 'B' failed. Reason: recorded error 1123"));
}

}  // namespace
}  // namespace save_tests
