/*
 * Follows a session ticket from login to expiry: which calls demand it, when it stops working and
 * what the database keeps of it. The tests go through the client and move the backend's own clock
 * instead of waiting. One of them opens the database file directly, because the stored form of a
 * ticket can't be seen from the answers.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "backend_client.h"
#include "in_process_backend.h"
#include "session_ticket.h"

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

class TicketTest : public ::testing::Test {
 protected:
  CallResult ReadData(const std::string& ticket) {
    return client_.Call("GetUserData", nlohmann::json::object(), ticket);
  }

  InProcessBackend backend_;
  BackendClient client_{backend_.Port()};
};

TEST_F(TicketTest, CallsOnAnAccountNeedAValidTicket) {
  const Session session = client_.LoginCustom("player");
  const char* calls[] = {"GetUserData", "UpdateUserData", "GetPlayerCombinedInfo", "LinkCustomID",
                         "LinkAndroidDeviceID", "LinkFacebookAccount", "LinkGoogleAccount"};
  for (const char* call : calls) {
    // No ticket, an invented one, and a real one with a character added, which a comparison by
    // prefix would let through.
    for (const std::string& ticket : {std::string(), std::string("forged"), session.ticket + "0"}) {
      // The same body goes to every call, though it doesn't suit the Link calls. They must still
      // answer 401 and not complain about parameters, so the ticket is judged first.
      const CallResult result = client_.Call(call, {{"Data", {{"a", "1"}}}}, ticket);
      EXPECT_EQ(result.status, 401) << call;
      EXPECT_EQ(result.Error(), "NotAuthenticated") << call;
      EXPECT_EQ(result.ErrorCode(), 1074) << call;
    }
  }
  // UpdateUserData was among the refused calls and carried a value for "a", so an empty result
  // shows that nothing was written.
  EXPECT_EQ(ReadData(session.ticket).Data().at("Data"), nlohmann::json::object());
}

TEST_F(TicketTest, TicketExpiresAfterADay) {
  const Session session = client_.LoginCustom("player");
  backend_.AdvanceClock(kDayMs - 1000);
  EXPECT_EQ(ReadData(session.ticket).status, 200);
  // Brings the clock to the full day, where the ticket is already refused; one second earlier it
  // still worked.
  backend_.AdvanceClock(1000);
  EXPECT_EQ(ReadData(session.ticket).status, 401);

  // A new login gives a working ticket again.
  EXPECT_EQ(ReadData(client_.LoginCustom("player", false).ticket).status, 200);
}

TEST_F(TicketTest, OnlyTheTicketsDigestIsStored) {
  const Session session = client_.LoginCustom("player");
  EXPECT_GE(session.ticket.size(), 32u);  // at least 128 bits as hex

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(backend_.DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ticket_hash FROM session_tickets", -1, &query, nullptr), SQLITE_OK);
  // The single login above issued the only ticket, so the first row is the one to compare.
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  // Copied before the statement is finalized, because SQLite's blob pointer isn't valid after
  // that. The explicit length keeps zero bytes in the digest.
  const std::string stored(static_cast<const char*>(sqlite3_column_blob(query, 0)),
                           static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(db);

  const backend::Sha256::Digest digest = backend::SessionTicket::HashOf(session.ticket);
  EXPECT_EQ(stored, std::string(digest.begin(), digest.end()));
  EXPECT_EQ(stored.find(session.ticket), std::string::npos);
}

TEST_F(TicketTest, TicketsAreNotRepeated) {
  std::set<std::string> seen;
  // Logs in to the same account each time; insert reports false for a ticket already seen.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(seen.insert(client_.LoginCustom("player").ticket).second);
}

}  // namespace
