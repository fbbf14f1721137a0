/*
 * Checks how accounts are found, created, linked and shown for each kind of identity, using the
 * same tests for all kinds. A row of kKinds supplies the call names and fields, Login() and Link()
 * build requests from it, and LinkedId() reads the result back through the account info, so a link
 * is judged by what the backend reports later and not just by its answer. Further tests cover
 * several identities on one account, account info returned by the login itself, and tokens that
 * must be refused.
 */
#include <gtest/gtest.h>

#include "backend_client.h"
#include "in_process_backend.h"

namespace {

// One row per kind of identity: its calls, the body field that names it, and where AccountInfo shows it.
struct IdentityKindCase {
  const char* name;
  const char* login_call;
  const char* link_call;
  const char* field;
  const char* token_prefix;
  const char* info_record;
  const char* info_member;
};

void PrintTo(const IdentityKindCase& row, std::ostream* out) { *out << row.name; }


const IdentityKindCase kKinds[] = {
    {"AndroidDevice", "LoginWithAndroidDeviceID", "LinkAndroidDeviceID", "AndroidDeviceId", "", "AndroidDeviceInfo",
     "AndroidDeviceId"},
    {"Custom", "LoginWithCustomID", "LinkCustomID", "CustomId", "", "CustomIdInfo", "CustomId"},
    {"Facebook", "LoginWithFacebook", "LinkFacebookAccount", "AccessToken", "dev-fb:", "FacebookInfo", "FacebookId"},
    {"Google", "LoginWithGoogleAccount", "LinkGoogleAccount", "ServerAuthCode", "dev-google:", "GoogleInfo",
     "GoogleId"},
};

class IdentityTest : public ::testing::TestWithParam<IdentityKindCase> {
 protected:
  // For the Facebook row, Body("recovery") is {"AccessToken": "dev-fb:recovery"}, while LinkedId()
  // is expected to show "recovery" without the prefix.
  nlohmann::json Body(const std::string& id) const { return {{GetParam().field, GetParam().token_prefix + id}}; }

  CallResult Login(const std::string& id, bool create) {
    nlohmann::json body = Body(id);
    body["CreateAccount"] = create;
    if (std::string(GetParam().name) == "Google") body["TitleId"] = "B71A5";
    return client_.Call(GetParam().login_call, body);
  }

  CallResult Link(const Session& session, const std::string& id, bool force) {
    nlohmann::json body = Body(id);
    body["ForceLink"] = force;
    return client_.Call(GetParam().link_call, body, session.ticket);
  }

  // An account made through a different kind of identity, to link this kind to.
  Session OtherAccount(const std::string& name) {
    // The account must not already hold an identity of the kind under test. In the Custom row,
    // LoginCustom("base") would make LinkedId() show "base" where the tests expect null, and
    // linking without force would meet an occupied place.
    if (std::string(GetParam().name) == "Custom") {
      const CallResult result = client_.Call("LoginWithAndroidDeviceID",
                                             {{"AndroidDeviceId", name}, {"AndroidDevice", "Pixel"}, {"CreateAccount", true}});
      return {result.Data().at("SessionTicket"), result.Data().at("PlayFabId")};
    }
    return client_.LoginCustom(name);
  }

  // The id AccountInfo shows for this kind, or null when it shows none.
  nlohmann::json LinkedId(const Session& session) {
    // AccountInfo() gives null when its call is refused, and at() then throws, so a bad session
    // can't pass for "nothing linked".
    nlohmann::json info = client_.AccountInfo(session).at("AccountInfo");
    if (!info.contains(GetParam().info_record)) return nullptr;
    return info[GetParam().info_record].at(GetParam().info_member);
  }

  // Must stay above client_, whose initializer asks it for the port. Each test gets a fresh pair,
  // so ids may repeat between tests.
  InProcessBackend backend_;
  BackendClient client_{backend_.Port()};
};

TEST_P(IdentityTest, LoginWithoutAccountAndNoCreationIsAccountNotFound) {
  // The second attempt matters: had the first one created the account in spite of CreateAccount
  // being false, this one would find it and succeed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const CallResult result = Login("nobody", false);
    EXPECT_EQ(result.status, 400);
    EXPECT_EQ(result.ErrorCode(), 1001);
    EXPECT_EQ(result.Error(), "AccountNotFound");
  }
}

TEST_P(IdentityTest, LoginCreatesTheAccountOnceAndFindsItAfterwards) {
  const CallResult created = Login("player-1", true);
  ASSERT_EQ(created.status, 200) << created.body;
  EXPECT_TRUE(created.Data().at("NewlyCreated"));

  // Creation is off here, so a 200 shows that the first login stored the account.
  const CallResult again = Login("player-1", false);
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_FALSE(again.Data().at("NewlyCreated"));
  EXPECT_EQ(again.Data().at("PlayFabId"), created.Data().at("PlayFabId"));
  // Each of the two logins gets its own ticket, though both lead to the same account.
  EXPECT_NE(again.Data().at("SessionTicket"), created.Data().at("SessionTicket"));
  EXPECT_TRUE(again.Data().contains("LastLoginTime"));

  const Session session{again.Data().at("SessionTicket"), again.Data().at("PlayFabId")};
  EXPECT_EQ(LinkedId(session), "player-1");
}

TEST_P(IdentityTest, LinkedIdentityShowsInAccountInfoAndLogsIntoThatAccount) {
  const Session account = OtherAccount("base");
  EXPECT_EQ(LinkedId(account), nullptr);

  const CallResult linked = Link(account, "recovery", false);
  ASSERT_EQ(linked.status, 200) << linked.body;
  EXPECT_EQ(LinkedId(account), "recovery");

  // With creation off, only the link made above can lead this login to an account.
  const CallResult login = Login("recovery", false);
  ASSERT_EQ(login.status, 200) << login.body;
  EXPECT_EQ(login.Data().at("PlayFabId"), account.playfab_id);
  // Linking what the account already holds changes nothing.
  EXPECT_EQ(Link(account, "recovery", false).status, 200);
}

TEST_P(IdentityTest, IdentityOfAnotherAccountIsRefusedUnlessForcedThenMoves) {
  const Session holder = OtherAccount("holder");
  ASSERT_EQ(Link(holder, "shared", false).status, 200);
  const Session taker = OtherAccount("taker");

  // A refusal must change nothing on either side, which the two LinkedId() checks after it
  // confirm.
  const CallResult refused = Link(taker, "shared", false);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.ErrorCode(), 1012);
  EXPECT_EQ(refused.Error(), "LinkedAccountAlreadyClaimed");
  EXPECT_EQ(LinkedId(holder), "shared");
  EXPECT_EQ(LinkedId(taker), nullptr);

  const CallResult forced = Link(taker, "shared", true);
  ASSERT_EQ(forced.status, 200) << forced.body;
  // The holder loses the identity but not its account: its old ticket still has to work for this
  // lookup to return null instead of throwing.
  EXPECT_EQ(LinkedId(holder), nullptr);
  EXPECT_EQ(LinkedId(taker), "shared");
  EXPECT_EQ(Login("shared", false).Data().at("PlayFabId"), taker.playfab_id);
}

TEST_P(IdentityTest, SecondIdentityOfTheSameKindNeedsForceAndReplacesTheFirst) {
  const Session account = OtherAccount("owner");
  ASSERT_EQ(Link(account, "old-device", false).status, 200);

  const CallResult refused = Link(account, "new-device", false);
  // 1011 means the account already has an identity of this kind; 1012 in the test above means the
  // identity belongs to another account.
  EXPECT_EQ(refused.ErrorCode(), 1011);
  EXPECT_EQ(LinkedId(account), "old-device");

  ASSERT_EQ(Link(account, "new-device", true).status, 200);
  EXPECT_EQ(LinkedId(account), "new-device");
  // The replaced identity must be free, not left pointing at the account, so a login without
  // creation finds nobody.
  EXPECT_EQ(Login("old-device", false).ErrorCode(), 1001);
}

// Five tests over four rows give twenty cases, each ending in the row's name, such as "/Google".
// Names must therefore be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, IdentityTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccountInfoTest, ShowsEveryLinkedIdentityAtOnce) {
  InProcessBackend backend;
  BackendClient client(backend.Port());
  const Session session = client.LoginCustom("custom-1");
  ASSERT_EQ(client.Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "device-1"}}, session.ticket).status, 200);
  ASSERT_EQ(client.Call("LinkFacebookAccount", {{"AccessToken", "dev-fb:fb-1"}}, session.ticket).status, 200);
  ASSERT_EQ(client.Call("LinkGoogleAccount", {{"ServerAuthCode", "dev-google:g-1"}}, session.ticket).status, 200);

  // This is a non-const copy because operator[] inserts null for a missing key; a missing record
  // then fails its comparison and the test goes on.
  nlohmann::json info = client.AccountInfo(session).at("AccountInfo");
  EXPECT_EQ(info["PlayFabId"], session.playfab_id);
  EXPECT_EQ(info["CustomIdInfo"]["CustomId"], "custom-1");
  EXPECT_EQ(info["AndroidDeviceInfo"]["AndroidDeviceId"], "device-1");
  EXPECT_EQ(info["FacebookInfo"]["FacebookId"], "fb-1");
  EXPECT_EQ(info["GoogleInfo"]["GoogleId"], "g-1");
  // Origination stays with the identity that created the account, whatever is linked afterwards.
  EXPECT_EQ(info["TitleInfo"]["Origination"], "CustomId");
}

TEST(AccountInfoTest, LoginCanReturnTheCombinedInfoAtOnce) {
  InProcessBackend backend;
  BackendClient client(backend.Port());
  const CallResult login = client.Call(
      "LoginWithCustomID", {{"CustomId", "c"},
                            {"CreateAccount", true},
                            {"InfoRequestParameters", {{"GetUserAccountInfo", true}, {"GetUserData", true}}}});
  ASSERT_EQ(login.status, 200) << login.body;
  nlohmann::json payload = login.Data().at("InfoResultPayload");
  EXPECT_EQ(payload["AccountInfo"]["CustomIdInfo"]["CustomId"], "c");
  // An account that has stored nothing yet reports an empty object, not null, and data version 0.
  EXPECT_EQ(payload["UserData"], nlohmann::json::object());
  EXPECT_EQ(payload["UserDataVersion"], 0);
}

// The expected code depends on the provider: the Facebook rows want 1013 and the Google rows 1000,
// for login and link alike.
struct RefusedTokenCase {
  const char* name;
  bool dev_identities;
  const char* call;
  const char* field;
  const char* token;
  int error_code;
};

void PrintTo(const RefusedTokenCase& row, std::ostream* out) { *out << row.name; }


class RefusedTokenTest : public ::testing::TestWithParam<RefusedTokenCase> {};

// Without the flag the stand-in tokens are refused; with it, anything but the stand-in form still is.
TEST_P(RefusedTokenTest, IsRefusedAndCreatesNothing) {
  const RefusedTokenCase& row = GetParam();
  InProcessBackend backend({.accept_dev_identities = row.dev_identities});
  BackendClient client(backend.Port());
  // A custom id login works with the flag on or off. It provides the ticket for the link rows and
  // the account inspected at the end.
  const Session session = client.LoginCustom("someone");
  // One body serves login and link rows. Creation and force are both switched on, so a refusal
  // can't come from a lack of either and must be due to the token.
  const CallResult result =
      client.Call(row.call, {{row.field, row.token}, {"CreateAccount", true}, {"ForceLink", true}}, session.ticket);
  EXPECT_EQ(result.status, 400);
  EXPECT_EQ(result.ErrorCode(), row.error_code) << result.body;
  nlohmann::json info = client.AccountInfo(session).at("AccountInfo");
  EXPECT_FALSE(info.contains("FacebookInfo"));
  EXPECT_FALSE(info.contains("GoogleInfo"));
}

// The last three rows run with the flag on; "dev-fb:" has the right prefix but no id after it, and
// must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Tokens, RefusedTokenTest,
    ::testing::Values(
        RefusedTokenCase{"FacebookLoginWithoutFlag", false, "LoginWithFacebook", "AccessToken", "dev-fb:1", 1013},
        RefusedTokenCase{"FacebookLinkWithoutFlag", false, "LinkFacebookAccount", "AccessToken", "dev-fb:1", 1013},
        RefusedTokenCase{"GoogleLoginWithoutFlag", false, "LoginWithGoogleAccount", "ServerAuthCode", "dev-google:1",
                         1000},
        RefusedTokenCase{"GoogleLinkWithoutFlag", false, "LinkGoogleAccount", "ServerAuthCode", "dev-google:1", 1000},
        RefusedTokenCase{"RealLookingFacebookToken", true, "LoginWithFacebook", "AccessToken", "EAAGm0PX4ZCpsBA", 1013},
        RefusedTokenCase{"EmptyDevFacebookId", true, "LoginWithFacebook", "AccessToken", "dev-fb:", 1013},
        RefusedTokenCase{"RealLookingGoogleCode", true, "LinkGoogleAccount", "ServerAuthCode", "4/0AX4XfWh", 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
