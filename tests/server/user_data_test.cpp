/*
 * Covers the key-value data a player stores through UpdateUserData and reads through GetUserData:
 * merging, removal, versions, size limits and access by other players. The tests write as one
 * logged-in player and then read back through the server, so a refused update is judged by its
 * error and by what is stored afterwards. Updates are expected to be all or nothing, which is why
 * many tests pair a valid key with a bad one and look for the valid one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_client.h"
#include "in_process_backend.h"

namespace {

class UserDataTest : public ::testing::Test {
 protected:
  CallResult Update(const nlohmann::json& body) { return client_.Call("UpdateUserData", body, player_.ticket); }

  // Returns the whole answer, with DataVersion beside Data. A failed call is recorded with EXPECT,
  // since ASSERT can't be used in a function that returns a value, and gives a null JSON value in
  // place of data.
  nlohmann::json Stored(const nlohmann::json& body = nlohmann::json::object()) {
    const CallResult result = client_.Call("GetUserData", body, player_.ticket);
    EXPECT_EQ(result.status, 200) << result.body;
    return result.status == 200 ? result.Data() : nlohmann::json();
  }

  // Ten is the most keys one update may carry, so the result is the largest update accepted.
  static nlohmann::json TenKeys(const std::string& prefix) {
    nlohmann::json data = nlohmann::json::object();
    for (int i = 0; i < 10; ++i) data[prefix + std::to_string(i)] = "v" + std::to_string(i);
    return data;
  }

  InProcessBackend backend_;
  BackendClient client_{backend_.Port()};
  Session player_ = client_.LoginCustom("player");
};

TEST_F(UserDataTest, WritesGivenKeysAndLeavesTheOthers) {
  ASSERT_EQ(Update({{"Data", {{"Resources", "{\"gold\":1}"}, {"Upgrades", "[]"}}}}).status, 200);
  ASSERT_EQ(Update({{"Data", {{"Resources", "{\"gold\":2}"}}}}).status, 200);

  // Not const on purpose: on a mutable value, operator[] gives null for a missing key and the
  // comparison fails normally, while on a const one a missing key is undefined behaviour.
  nlohmann::json data = Stored()["Data"];
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data["Resources"]["Value"], "{\"gold\":2}");
  EXPECT_EQ(data["Upgrades"]["Value"], "[]");
  // No permission was sent, so this pins the default.
  EXPECT_EQ(data["Upgrades"]["Permission"], "Private");
  EXPECT_TRUE(data["Upgrades"]["LastUpdated"].is_string());
}

// Ten keys go to the store in one statement: each value must land on its own key.
TEST_F(UserDataTest, EachKeyOfAFullUpdateKeepsItsOwnValue) {
  // Values that are easily damaged on the way through JSON and SQL: empty, quoted, with control
  // characters, multi-byte and long. The one with a NUL inside needs its length spelled out, or
  // the string would end at "nul"; its 11 characters include the literal's closing NUL, so the
  // value ends in one too.
  const std::vector<std::string> values = {"",
                                           "plain",
                                           "say \"hi\" \\ back",
                                           "line\nbreak\ttab",
                                           "h\xc3\xa9llo \xf0\x9f\x98\x80",
                                           std::string(5000, 'x'),
                                           "{\"gold\":1.5}",
                                           std::string("nul\0inside", 11),
                                           "\x01\x1f",
                                           "last"};
  nlohmann::json data = nlohmann::json::object();
  for (std::size_t i = 0; i < values.size(); ++i) data["k" + std::to_string(i)] = values[i];
  ASSERT_EQ(Update({{"Data", data}}).status, 200);
  nlohmann::json stored = Stored()["Data"];
  ASSERT_EQ(stored.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(stored["k" + std::to_string(i)]["Value"], values[i]) << i;

  // Again, shifted by one, with one key removed in the same update and a new permission.
  nlohmann::json shifted = nlohmann::json::object();
  // Each key takes its neighbour's value: k0 becomes "plain" and k8 becomes "last". With the null
  // for k9 the request again has ten entries, nine writes and one removal.
  for (std::size_t i = 0; i + 1 < values.size(); ++i) shifted["k" + std::to_string(i)] = values[i + 1];
  shifted["k9"] = nullptr;
  ASSERT_EQ(Update({{"Data", shifted}, {"Permission", "Public"}}).status, 200);
  stored = Stored()["Data"];
  ASSERT_EQ(stored.size(), values.size() - 1);
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    EXPECT_EQ(stored["k" + std::to_string(i)]["Value"], values[i + 1]) << i;
    EXPECT_EQ(stored["k" + std::to_string(i)]["Permission"], "Public") << i;
  }
}

TEST_F(UserDataTest, AKeyBothWrittenAndListedForRemovalIsRemoved) {
  // The removal wins over the write in the same request, and "b" shows that the rest of the update
  // still applies.
  ASSERT_EQ(Update({{"Data", {{"a", "1"}, {"b", "2"}}}, {"KeysToRemove", {"a"}}}).status, 200);
  nlohmann::json data = Stored()["Data"];
  EXPECT_FALSE(data.contains("a"));
  EXPECT_EQ(data["b"]["Value"], "2");
}

TEST_F(UserDataTest, NullValuesAndKeysToRemoveDelete) {
  ASSERT_EQ(Update({{"Data", {{"a", "1"}, {"b", "2"}, {"c", "3"}}}}).status, 200);
  // Removes in both ways at once. A key that was never stored is no error.
  ASSERT_EQ(Update({{"Data", {{"a", nullptr}}}, {"KeysToRemove", {"b", "never-there"}}}).status, 200);

  nlohmann::json data = Stored()["Data"];
  // The entry for "c" is compared with itself, because its LastUpdated can't be known here. What
  // this checks is that no other key is left.
  EXPECT_EQ(data, nlohmann::json({{"c", data["c"]}}));
  EXPECT_EQ(data["c"]["Value"], "3");
}

TEST_F(UserDataTest, EachUpdateRaisesTheDataVersion) {
  // An account that has never been written to is at version 0.
  EXPECT_EQ(Stored()["DataVersion"], 0);
  EXPECT_EQ(Update({{"Data", {{"a", "1"}}}}).Data().at("DataVersion"), 1);
  EXPECT_EQ(Update({{"Data", {{"a", "2"}}}}).Data().at("DataVersion"), 2);
  EXPECT_EQ(Stored()["DataVersion"], 2);
  // A caller that already has version 2 gets no data back.
  EXPECT_EQ(Stored({{"IfChangedFromDataVersion", 2}})["Data"], nlohmann::json::object());
  // Version 1 is older than the stored 2, so the data comes back.
  EXPECT_EQ(Stored({{"IfChangedFromDataVersion", 1}})["Data"].size(), 1u);
}

TEST_F(UserDataTest, GetUserDataReturnsOnlyTheAskedKeys) {
  ASSERT_EQ(Update({{"Data", {{"a", "1"}, {"b", "2"}, {"c", "3"}}}}).status, 200);
  // A key that isn't stored is left out of the answer; it neither fails the call nor appears as
  // null.
  nlohmann::json data = Stored({{"Keys", {"a", "c", "missing"}}})["Data"];
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data["a"]["Value"], "1");
  EXPECT_EQ(data["c"]["Value"], "3");
}

TEST_F(UserDataTest, AtMostTenKeysPerUpdate) {
  ASSERT_EQ(Update({{"Data", TenKeys("k")}}).status, 200);

  // Uses another prefix than the accepted update, so any key that slipped through would show up as
  // a new one.
  nlohmann::json eleven = TenKeys("n");
  eleven["n10"] = "v10";
  const CallResult refused = Update({{"Data", eleven}});
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.Error(), "InvalidParams");
  EXPECT_EQ(refused.ErrorCode(), 1000);
  EXPECT_TRUE(refused.Field("errorDetails").contains("Data"));

  // Nothing of the refused update was written.
  nlohmann::json data = Stored()["Data"];
  EXPECT_EQ(data.size(), 10u);
  EXPECT_FALSE(data.contains("n0"));
  // Still 1 from the first update: a refused one doesn't raise the version.
  EXPECT_EQ(Stored()["DataVersion"], 1);
}

TEST_F(UserDataTest, AKeyNameOverTheLimitIsRefusedWithItsOwnCode) {
  // 256 characters is the longest name accepted; the next update tries 257.
  const std::string longest(256, 'k');
  ASSERT_EQ(Update({{"Data", {{longest, "v"}}}}).status, 200);
  const CallResult refused = Update({{"Data", {{"short", "v"}, {std::string(257, 'k'), "v"}}}});
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.Error(), "DataKeyTooLong");
  EXPECT_EQ(refused.ErrorCode(), 1400);
  // The valid key that came with the overlong one must not be stored either.
  EXPECT_FALSE(Stored()["Data"].contains("short"));
  // Even a name of a million characters gets the key's own code and not some general size error.
  EXPECT_EQ(Update({{"Data", {{std::string(1'000'000, 'k'), "v"}}}}).ErrorCode(), 1400);
}

// Counted over key names and values: what stays, what the update writes and what it removes.
TEST_F(UserDataTest, AnUpdateThatWouldTakeTheAccountOverItsTotalIsRefused) {
  const std::size_t limit = 1024 * 1024;
  const std::string chunk(100'000, 'x');
  nlohmann::json nine = nlohmann::json::object();
  for (int i = 0; i < 9; ++i) nine["k" + std::to_string(i)] = chunk;  // 900,018 bytes
  ASSERT_EQ(Update({{"Data", nine}}).status, 200);

  // What is left for k9's value once its two-character name is counted: 1,048,576 - 900,018 - 2 =
  // 148,556 bytes.
  const std::size_t room = limit - 9 * (2 + chunk.size()) - 2;
  ASSERT_EQ(Update({{"Data", {{"k9", std::string(room, 'y')}}}}).status, 200);  // exactly the limit
  // A two-byte name and a one-byte value, three bytes more than fit.
  const CallResult over = Update({{"Data", {{"kA", "z"}}}});
  EXPECT_EQ(over.status, 400);
  EXPECT_EQ(over.Error(), "AccountDataTooLarge");
  EXPECT_EQ(over.ErrorCode(), 1401);
  EXPECT_FALSE(Stored()["Data"].contains("kA"));

  // Replacing a value or removing one in the same update makes room.
  EXPECT_EQ(Update({{"Data", {{"k0", "small"}, {"kA", "z"}}}}).status, 200);
  // The account now holds 1,048,576 - 99,995 + 3 = 948,584 bytes. Adding kB's 100,002 alone would
  // end 10 bytes over the limit, so this passes only if the removal of k1 is counted in the same
  // update.
  EXPECT_EQ(Update({{"Data", {{"kB", chunk}}}, {"KeysToRemove", {"k1"}}}).status, 200);
}

TEST_F(UserDataTest, AnUpdateFailingHalfwayWritesNothing) {
  // "a" is valid, but "b" holds a number where a string is needed, and that refuses both.
  const CallResult refused = Update({{"Data", {{"a", "1"}, {"b", 7}}}});
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(Stored()["Data"], nlohmann::json::object());
}

TEST_F(UserDataTest, AnotherPlayersDataIsNotReadable) {
  ASSERT_EQ(Update({{"Data", {{"secret", "mine"}}}}).status, 200);
  const Session other = client_.LoginCustom("other");

  const CallResult by_id = client_.Call("GetUserData", {{"PlayFabId", player_.playfab_id}}, other.ticket);
  EXPECT_EQ(by_id.status, 403);
  EXPECT_EQ(by_id.Error(), "NotAuthorized");
  // The refusal must not carry the value in its message either.
  EXPECT_EQ(by_id.body.dump().find("mine"), std::string::npos);

  // The combined call is a second way to the same data and needs the same refusal.
  const CallResult combined = client_.Call(
      "GetPlayerCombinedInfo",
      {{"PlayFabId", player_.playfab_id}, {"InfoRequestParameters", {{"GetUserData", true}}}}, other.ticket);
  EXPECT_EQ(combined.status, 403);

  // Naming one's own id is fine, and the other player sees only their own (empty) data.
  EXPECT_EQ(Stored({{"PlayFabId", player_.playfab_id}})["Data"].size(), 1u);
  EXPECT_EQ(client_.Call("GetUserData", nlohmann::json::object(), other.ticket).Data().at("Data"),
            nlohmann::json::object());
}

TEST_F(UserDataTest, CombinedInfoCarriesTheUserData) {
  ASSERT_EQ(Update({{"Data", {{"CreatureNodesSaveData", "{}"}}}}).status, 200);
  nlohmann::json payload = client_.AccountInfo(player_);
  EXPECT_EQ(payload["UserData"]["CreatureNodesSaveData"]["Value"], "{}");
  // One update has been made, so this must agree with the DataVersion that UpdateUserData counts.
  EXPECT_EQ(payload["UserDataVersion"], 1);
}

TEST_F(UserDataTest, TextThatLooksLikeSqlIsStoredAsIs) {
  // Pasted into a statement, the quote would end the literal and the rest would run as SQL. The
  // later tests of the value and the logins would then fail.
  const std::string key = "k'); DROP TABLE user_data; --";
  const std::string value = "\"; DELETE FROM accounts; --";
  ASSERT_EQ(Update({{"Data", {{key, value}}}}).status, 200);
  EXPECT_EQ(Stored()["Data"][key]["Value"], value);
  // Read as SQL, this id would be a condition that is true for every row and could match the
  // existing player. As plain text it is just a new custom id with an account of its own.
  EXPECT_EQ(client_.LoginCustom("x' OR '1'='1").playfab_id.size(), 16u);
  EXPECT_NE(client_.LoginCustom("x' OR '1'='1").playfab_id, player_.playfab_id);
}

}  // namespace
