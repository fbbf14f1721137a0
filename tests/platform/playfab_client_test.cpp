/*
 * Runs the client against a real HTTP server on loopback and checks both what is sent and what the
 * callbacks receive. ScriptedServer picks an answer by the last part of the path; Outcome starts
 * one call, runs frames until a callback fires and returns the result or the error. A typical test
 * scripts an answer, makes the call through Outcome and then inspects CallsTo. Session calls need
 * LogIn first, because the client refuses them without a session.
 */
#include "platform/playfab_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "local_http_server.h"
#include "main_thread_pump.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using platform::PlayFabClient;
using platform::PlayFabClientSettings;
using namespace platform::playfab;
using testing_support::LocalHttpServer;
using testing_support::PumpUntil;
using testing_support::TestWorld;

json Ok(json data) { return {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}; }

const json LoginData = {{"PlayFabId", "A1B2"}, {"SessionTicket", "ticket-secret-1"}, {"NewlyCreated", true}};

// Answers every call with what the test put under its name; unknown calls with an error.
struct ScriptedServer {
  // Declared before `http`, whose handler reads it on a server thread: it exists before the first
  // request and outlives the server. Set an answer before starting the call that needs it.
  std::map<std::string, std::pair<int, std::string>> answers;  // call -> (HTTP status, body)
  LocalHttpServer http{[this](const httplib::Request& request, httplib::Response& response) {
    // In /Client/LinkCustomID the last slash is at 7, so the name is taken from position 8 on.
    const std::string call = request.path.substr(request.path.rfind('/') + 1);
    auto found = answers.find(call);
    if (found == answers.end()) {
      response.status = 404;
      response.set_content("no such call", "text/plain");
      return;
    }
    response.status = found->second.first;
    response.set_content(found->second.second, "application/json");
  }};
  // Replaces an earlier answer to the same call, so the script can change between two calls.
  // Bodies that are not JSON are put into `answers` directly.
  void Answer(const std::string& call, const json& body, int status = 200) { answers[call] = {status, body.dump()}; }

  // Compares the whole path, while the handler looks only at its last part: a call sent to a wrong
  // path is answered but not found here.
  std::vector<LocalHttpServer::Seen> CallsTo(const std::string& call) const {
    std::vector<LocalHttpServer::Seen> out;
    for (auto& seen : http.Requests())
      if (seen.path == "/Client/" + call) out.push_back(seen);
    return out;
  }
};

class PlayFabClientTest : public ::testing::Test {
 protected:
  PlayFabClientTest() {
    server.Answer("LoginWithCustomID", Ok(LoginData));
    PlayFabClientSettings settings;
    // The trailing slash tests how the address is joined: a client that doubled it would send
    // //Client/..., which CallsTo does not match.
    settings.baseUrl = server.http.BaseUrl() + "/";
    settings.titleId = "TITLE9";
    settings.http.totalTimeout = std::chrono::milliseconds(500);
    client = std::make_unique<PlayFabClient>(settings);
  }

  // Waits for the one outcome of a call and checks that no second one follows.
  template <class Result>
  std::variant<Result, PlayFabError> Outcome(
      const std::function<void(PlayFabClient&, ResultCallback<Result>, ErrorCallback)>& call) {
    int calls = 0;
    // Starts as an error only to hold something; `calls` tells whether a callback set it.
    std::variant<Result, PlayFabError> outcome = PlayFabError{};
    call(
        *client, [&](const Result& r) { ++calls, outcome = r; },
        [&](const PlayFabError& e) { ++calls, outcome = e; });
    // Holds for errors found without sending too: callers may rely on the call returning before
    // either callback runs.
    EXPECT_EQ(calls, 0) << "a callback ran inside the call";
    EXPECT_TRUE(PumpUntil(world, [&] { return calls > 0; }));
    world.StepFrames(3);
    EXPECT_EQ(calls, 1);
    return outcome;
  }

  LoginResult LogIn() {
    auto outcome = Outcome<LoginResult>([](PlayFabClient& c, auto ok, auto fail) {
      c.LoginWithCustomID({"custom-1", true, std::nullopt}, ok, fail);
    });
    EXPECT_TRUE(std::holds_alternative<LoginResult>(outcome));
    return std::get<LoginResult>(outcome);
  }

  // Makes a session call that is expected to fail. If it succeeds, a default error is returned, so
  // the test goes on to its own checks instead of std::get throwing.
  PlayFabError LinkError() {
    auto outcome = Outcome<EmptyResult>([](PlayFabClient& c, auto ok, auto fail) {
      c.LinkCustomID({"x", false}, ok, fail);
    });
    EXPECT_TRUE(std::holds_alternative<PlayFabError>(outcome));
    return std::holds_alternative<PlayFabError>(outcome) ? std::get<PlayFabError>(outcome) : PlayFabError{};
  }

  TestWorld world;
  ScriptedServer server;
  std::unique_ptr<PlayFabClient> client;
};

TEST_F(PlayFabClientTest, LoginSendsTheServiceFieldsAndKeepsTheSession) {
  const LoginResult result = LogIn();
  EXPECT_EQ(result.PlayFabId, "A1B2");
  EXPECT_EQ(result.SessionTicket, "ticket-secret-1");
  EXPECT_TRUE(result.NewlyCreated);
  EXPECT_TRUE(client->IsClientLoggedIn());
  EXPECT_EQ(client->CurrentPlayFabId(), "A1B2");

  const auto sent = server.CallsTo("LoginWithCustomID");
  ASSERT_EQ(sent.size(), 1u);
  // The client adds TitleId from its settings, and the nullopt field leaves no trace in the body.
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(json::parse(sent[0].body), (json{{"CustomId", "custom-1"}, {"CreateAccount", true}, {"TitleId", "TITLE9"}}));
  EXPECT_EQ(sent[0].Header("X-Authorization"), "");
  for (const auto& line : world.LogLines()) EXPECT_EQ(line.find("ticket-secret-1"), std::string::npos) << line;
}

TEST_F(PlayFabClientTest, SessionCallsCarryTheTicketOfTheLastLogin) {
  server.Answer("LinkCustomID", Ok(json::object()));
  LogIn();
  // A second login while the first session is live, with another ticket. This answer has no
  // NewlyCreated, which a login can do without.
  server.Answer("LoginWithCustomID", Ok({{"PlayFabId", "C3"}, {"SessionTicket", "ticket-2"}}));
  LogIn();
  auto linked = Outcome<EmptyResult>([](PlayFabClient& c, auto ok, auto fail) { c.LinkCustomID({"x", true}, ok, fail); });
  EXPECT_TRUE(std::holds_alternative<EmptyResult>(linked));
  const auto sent = server.CallsTo("LinkCustomID");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("X-Authorization"), "ticket-2");
  EXPECT_EQ(json::parse(sent[0].body), (json{{"CustomId", "x"}, {"ForceLink", true}}));
}

// The error is made locally, yet it still arrives through a frame like an answer would; the server
// must not have seen a request.
TEST_F(PlayFabClientTest, SessionCallBeforeAnyLoginFailsWithoutSending) {
  const PlayFabError error = LinkError();
  EXPECT_EQ(error.Error, error_code::NotAuthenticated);
  EXPECT_TRUE(server.http.Requests().empty());
}

TEST_F(PlayFabClientTest, FailedLoginKeepsThePreviousSession) {
  LogIn();
  server.Answer("LoginWithCustomID",
                {{"code", 400}, {"status", "BadRequest"}, {"error", "AccountNotFound"}, {"errorCode", 1001},
                 {"errorMessage", "User not found"}},
                400);
  auto outcome = Outcome<LoginResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.LoginWithCustomID({"other", false, std::nullopt}, ok, fail);
  });
  ASSERT_TRUE(std::holds_alternative<PlayFabError>(outcome));
  // The code is the errorCode in the body, not the HTTP status 400. The checks after it show that
  // the failed login left the first session's state alone.
  EXPECT_EQ(std::get<PlayFabError>(outcome).Error, 1001);
  EXPECT_TRUE(client->IsClientLoggedIn());
  EXPECT_EQ(client->CurrentPlayFabId(), "A1B2");
}

// `body` is raw text so that it can hold answers that are not JSON. `name` becomes part of the
// test's name, where GoogleTest accepts only letters, digits and underscores.
struct AnswerCase {
  const char* name;
  int status;
  std::string body;
  int expectedCode;
  std::string expectedName;
};

class PlayFabAnswerTest : public PlayFabClientTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PlayFabAnswerTest, AnswerBecomesTheRightError) {
  const auto& c = GetParam();
  // Without a session the call would end as NotAuthenticated before reaching the server, and the
  // scripted answer would go unused.
  LogIn();
  server.answers["LinkCustomID"] = {c.status, c.body};
  const PlayFabError error = LinkError();
  EXPECT_EQ(error.Error, c.expectedCode);
  EXPECT_EQ(error.ErrorName, c.expectedName);
  EXPECT_FALSE(error.ErrorMessage.empty());
}

// Dumped to text because AnswerCase takes raw bodies. The braces around "claimed" make a
// one-element array, matching the list of messages that ErrorDetails keeps for each field.
const std::string Claimed = json{{"code", 400},
                                 {"status", "BadRequest"},
                                 {"error", "LinkedAccountAlreadyClaimed"},
                                 {"errorCode", 1012},
                                 {"errorMessage", "already linked elsewhere"},
                                 {"errorDetails", {{"CustomId", {"claimed"}}}}}
                                .dump();

// Only the answer with an errorCode becomes a service error, here 1012. The others end as
// JsonParseError whatever their HTTP status: HTML with 200 or 502, a success without `data` or
// with a list in it, and a 500 envelope that names no errorCode.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayFabAnswerTest,
    ::testing::Values(AnswerCase{"ServiceError", 400, Claimed, 1012, "LinkedAccountAlreadyClaimed"},
                      AnswerCase{"NotJson", 200, "<html>oops</html>", error_code::JsonParseError, "JsonParseError"},
                      AnswerCase{"GatewayPage", 502, "<html>Bad gateway</html>", error_code::JsonParseError,
                                 "JsonParseError"},
                      AnswerCase{"NoData", 200, R"({"code":200,"status":"OK"})", error_code::JsonParseError,
                                 "JsonParseError"},
                      AnswerCase{"ErrorStatusWithoutErrorCode", 500, R"({"code":500,"status":"Oops"})",
                                 error_code::JsonParseError, "JsonParseError"},
                      AnswerCase{"DataOfTheWrongShape", 200, R"({"code":200,"status":"OK","data":[1,2]})",
                                 error_code::JsonParseError, "JsonParseError"},
                      AnswerCase{"UnknownCall", 404, "no such call", error_code::JsonParseError, "JsonParseError"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFabClientTest, ServiceErrorKeepsItsDetails) {
  LogIn();
  server.answers["LinkCustomID"] = {400, Claimed};
  const PlayFabError error = LinkError();
  EXPECT_EQ(error.HttpCode, 400);
  EXPECT_EQ(error.HttpStatus, "BadRequest");
  EXPECT_EQ(error.ErrorMessage, "already linked elsewhere");
  EXPECT_EQ(error.ErrorDetails.at("CustomId"), std::vector<std::string>{"claimed"});
}

// The answer is well-formed JSON but has no SessionTicket. Session calls could not be made with
// it, so it counts as unreadable and leaves the client logged out.
TEST_F(PlayFabClientTest, LoginAnswerWithoutSessionIsUnreadable) {
  server.Answer("LoginWithCustomID", Ok({{"PlayFabId", "A1B2"}}));
  auto outcome = Outcome<LoginResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.LoginWithCustomID({"custom-1", true, std::nullopt}, ok, fail);
  });
  ASSERT_TRUE(std::holds_alternative<PlayFabError>(outcome));
  EXPECT_EQ(std::get<PlayFabError>(outcome).Error, error_code::JsonParseError);
  EXPECT_FALSE(client->IsClientLoggedIn());
}

TEST_F(PlayFabClientTest, SlowServiceIsAConnectionError) {
  LogIn();
  LocalHttpServer slow([](const httplib::Request&, httplib::Response& response) {
    // Sleeps 1500 ms against a total timeout of 200 ms, so the client gives up before the answer
    // is written. PumpUntil waits up to 10 seconds, so it is the client's timeout that ends the
    // wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    response.set_content(Ok(json::object()).dump(), "application/json");
  });
  PlayFabClientSettings settings;
  settings.baseUrl = slow.BaseUrl();
  settings.http.totalTimeout = std::chrono::milliseconds(200);
  // Outcome uses the fixture's client, so replacing it sends the next login to the slow server.
  client = std::make_unique<PlayFabClient>(settings);
  auto outcome = Outcome<LoginResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.LoginWithCustomID({"custom-1", true, std::nullopt}, ok, fail);
  });
  ASSERT_TRUE(std::holds_alternative<PlayFabError>(outcome));
  EXPECT_EQ(std::get<PlayFabError>(outcome).Error, error_code::ConnectionError);
}

// Runs all five calls first, then checks the bodies they sent, then the parsed results. LogIn
// comes first so that the client holds a ticket for the calls that are not logins.
TEST_F(PlayFabClientTest, RequestsUseTheServiceShapes) {
  LogIn();
  server.Answer("LoginWithGoogleAccount", Ok(LoginData));
  server.Answer("LoginWithAndroidDeviceID", Ok(LoginData));
  server.Answer("UpdateUserData", Ok({{"DataVersion", 4}}));
  server.Answer("GetUserData", Ok({{"Data", {{"k", {{"Value", "v"}, {"LastUpdated", "2024-01-01T00:00:00Z"}}}}},
                                   {"DataVersion", 4}}));
  server.Answer("GetPlayerCombinedInfo",
                Ok({{"PlayFabId", "A1B2"},
                    {"InfoResultPayload",
                     {{"AccountInfo",
                       {{"PlayFabId", "A1B2"},
                        {"CustomIdInfo", {{"CustomId", "custom-1"}}},
                        {"GoogleInfo", {{"GoogleId", "g-7"}}}}},
                      {"UserData", {{"k", {{"Value", "v"}, {"Permission", "Private"}}}}}}}}));

  auto google = Outcome<LoginResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.LoginWithGoogleAccount({"", "dev-google:g-7", false, std::nullopt}, ok, fail);
  });
  auto device = Outcome<LoginResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.LoginWithAndroidDeviceID({"dev-1", "Model", "Android", true, std::nullopt}, ok, fail);
  });
  auto update = Outcome<UpdateUserDataResult>([](PlayFabClient& c, auto ok, auto fail) {
    // A value of nullopt has to reach the service as JSON null. Dropping the key would send only
    // "keep", and the service could not tell that "gone" was meant.
    c.UpdateUserData({{{"keep", "text"}, {"gone", std::nullopt}}}, ok, fail);
  });
  auto data = Outcome<GetUserDataResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.GetUserData({"A1B2", std::vector<std::string>{"k"}}, ok, fail);
  });
  auto info = Outcome<GetPlayerCombinedInfoResult>([](PlayFabClient& c, auto ok, auto fail) {
    c.GetPlayerCombinedInfo({"", {true, true, {}}}, ok, fail);
  });

  EXPECT_EQ(json::parse(server.CallsTo("LoginWithGoogleAccount").at(0).body),
            (json{{"ServerAuthCode", "dev-google:g-7"}, {"CreateAccount", false}, {"TitleId", "TITLE9"}}));
  EXPECT_EQ(json::parse(server.CallsTo("LoginWithAndroidDeviceID").at(0).body),
            (json{{"AndroidDeviceId", "dev-1"},
                  {"AndroidDevice", "Model"},
                  {"OS", "Android"},
                  {"CreateAccount", true},
                  {"TitleId", "TITLE9"}}));
  EXPECT_EQ(json::parse(server.CallsTo("UpdateUserData").at(0).body),
            (json{{"Data", {{"keep", "text"}, {"gone", nullptr}}}}));
  // A braced list with a single string becomes an array, so Keys is a list, while the pairs around
  // it form an object.
  EXPECT_EQ(json::parse(server.CallsTo("GetUserData").at(0).body), (json{{"PlayFabId", "A1B2"}, {"Keys", {"k"}}}));
  EXPECT_EQ(json::parse(server.CallsTo("GetPlayerCombinedInfo").at(0).body),
            (json{{"InfoRequestParameters", {{"GetUserAccountInfo", true}, {"GetUserData", true}}}}));

  ASSERT_TRUE(std::holds_alternative<UpdateUserDataResult>(update));
  EXPECT_EQ(std::get<UpdateUserDataResult>(update).DataVersion, 4u);
  ASSERT_TRUE(std::holds_alternative<GetUserDataResult>(data));
  EXPECT_EQ(std::get<GetUserDataResult>(data).Data.at("k").Value, "v");
  EXPECT_EQ(std::get<GetUserDataResult>(data).Data.at("k").LastUpdated, "2024-01-01T00:00:00Z");
  ASSERT_TRUE(std::holds_alternative<GetPlayerCombinedInfoResult>(info));
  const auto& payload = std::get<GetPlayerCombinedInfoResult>(info).InfoResultPayload;
  ASSERT_TRUE(payload.AccountInfo.has_value());
  EXPECT_EQ(payload.AccountInfo->CustomIdInfo->CustomId, "custom-1");
  EXPECT_EQ(payload.AccountInfo->GoogleInfo->GoogleId, "g-7");
  // The answer has no FacebookInfo, and an absent part must stay unset rather than turn into an
  // empty one.
  EXPECT_FALSE(payload.AccountInfo->FacebookInfo.has_value());
  EXPECT_EQ(payload.UserData->at("k").Permission, "Private");
  EXPECT_TRUE(std::holds_alternative<LoginResult>(google));
  EXPECT_TRUE(std::holds_alternative<LoginResult>(device));
}

TEST_F(PlayFabClientTest, NoCallbackAfterTheClientIsGone) {
  bool called = false;
  client->LoginWithCustomID({"custom-1", true, std::nullopt}, [&](const LoginResult&) { called = true; },
                            [&](const PlayFabError&) { called = true; });
  client->LinkCustomID({"x", false}, [&](const EmptyResult&) { called = true; },
                       [&](const PlayFabError&) { called = true; });  // a local failure, queued
  // Two calls are pending here, the login in flight and the link error in the queue. The step that
  // follows would deliver either one if the client's end had not cancelled it.
  client.reset();
  world.Step(1.0);
  EXPECT_FALSE(called);
}

}  // namespace
