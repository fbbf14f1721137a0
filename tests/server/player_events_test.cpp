/*
 * Drives the WritePlayerEvent call of an in-process backend and then looks at what reached its
 * database. Two players are logged in before each test body runs. Requests go out through the
 * client, while the stored rows are read back over a separate connection to the same database
 * file, so a test can show both how a call was answered and whether it left a row behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account_store.h"
#include "backend_client.h"
#include "in_process_backend.h"
#include "sqlite_connection.h"

namespace {

class PlayerEventsTest : public ::testing::Test {
 protected:
  CallResult Write(const nlohmann::json& body, const Session& session) {
    return client_.Call("WritePlayerEvent", body, session.ticket);
  }
  CallResult Write(const nlohmann::json& body) { return Write(body, player_); }

  // Opens a new connection for every call, so a result reflects the database at that moment. An
  // unknown player gives an empty list, just like a player without events.
  std::vector<backend::PlayerEventRecord> StoredFor(const Session& session) {
    backend::SqliteConnection connection(backend_.DatabasePath().string());
    backend::AccountStore store(connection);
    const auto account = store.FindAccountByPlayFabId(session.playfab_id);
    return account ? store.PlayerEventsOf(*account) : std::vector<backend::PlayerEventRecord>{};
  }

  // The order of these members matters: the client needs the backend's port, and both logins need
  // the client. Destruction runs the other way, so the client goes before the server.
  InProcessBackend backend_;
  BackendClient client_{backend_.Port()};
  Session player_ = client_.LoginCustom("player");
  Session other_ = client_.LoginCustom("other");
};

TEST_F(PlayerEventsTest, StoresTheCallersEventWithItsBodyAndAnswersItsId) {
  const CallResult written = Write({{"EventName", "battle_result"},
                                    {"Body", {{"outcome", "Win"}, {"league", "SilverI"}}},
                                    {"Timestamp", "2026-12-25T01:00:00Z"}});
  ASSERT_EQ(written.status, 200) << written.body;
  const std::string id = written.Data().at("EventId");
  // Leaves out Body and Timestamp to pin their defaults, checked below as "{}" and no timestamp.
  ASSERT_EQ(Write({{"EventName", "gem_purchase"}}).status, 200);

  const auto events = StoredFor(player_);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event_id, id);
  EXPECT_EQ(events[0].name, "battle_result");
  // Compared as parsed JSON, so key order and spacing in the stored text don't matter.
  EXPECT_EQ(nlohmann::json::parse(events[0].body), (nlohmann::json{{"outcome", "Win"}, {"league", "SilverI"}}));
  EXPECT_EQ(events[0].timestamp, "2026-12-25T01:00:00Z");
  EXPECT_EQ(events[1].name, "gem_purchase");
  EXPECT_EQ(events[1].body, "{}");
  EXPECT_FALSE(events[1].timestamp);
  EXPECT_TRUE(StoredFor(other_).empty());
}

TEST_F(PlayerEventsTest, RefusesBadEventsAndStoresNothingOfThem) {
  struct Case {
    const char* what;
    nlohmann::json body;
  };
  // The name case sits one character past its limit: 65 is refused here and 64 accepted at the end
  // of the test.
  const Case cases[] = {
      {"no name", nlohmann::json::object()},
      {"empty name", {{"EventName", ""}}},
      {"name too long", {{"EventName", std::string(65, 'a')}}},
      {"name with SQL in it", {{"EventName", "x'); DROP TABLE player_events; --"}}},
      {"body not an object", {{"EventName", "e"}, {"Body", "text"}}},
      {"body too large", {{"EventName", "e"}, {"Body", {{"blob", std::string(9000, 'x')}}}}},
      {"timestamp too long", {{"EventName", "e"}, {"Timestamp", std::string(41, '1')}}},
  };
  for (const auto& c : cases) {
    const CallResult result = Write(c.body);
    EXPECT_EQ(result.status, 400) << c.what << ": " << result.body;
    EXPECT_EQ(result.Error(), "InvalidParams") << c.what;
  }
  // Has to run before the accepted write below, which adds a row of its own.
  EXPECT_TRUE(StoredFor(player_).empty());
  ASSERT_EQ(Write({{"EventName", std::string(64, 'a')}, {"Body", {{"blob", std::string(8000, 'x')}}}}).status, 200)
      << "the limits themselves are allowed";
}

TEST_F(PlayerEventsTest, RefusesAnEventForAnotherPlayerAndAnyWithoutASession) {
  const CallResult forOther = Write({{"EventName", "e"}, {"PlayFabId", other_.playfab_id}});
  EXPECT_EQ(forOther.status, 403) << forOther.body;
  EXPECT_EQ(forOther.Error(), "NotAuthorized");
  EXPECT_EQ(client_.Call("WritePlayerEvent", {{"EventName", "e"}}, "").Error(), "NotAuthenticated");
  // Checked before the last write, which names the caller's own id and is accepted.
  EXPECT_TRUE(StoredFor(player_).empty());
  EXPECT_TRUE(StoredFor(other_).empty());
  EXPECT_EQ(Write({{"EventName", "e"}, {"PlayFabId", player_.playfab_id}}).status, 200);
}

}  // namespace
