/*
 * Sends broken requests to a backend over HTTP and checks that each is refused with the expected
 * status and error code. The first table goes through Send() to one backend shared by the suite,
 * so a row that harmed the server would also show in the rows after it. The second holds
 * UpdateUserData bodies that are valid JSON with wrong content, and there each case gets its own
 * backend and a logged-in session.
 */
#include <gtest/gtest.h>

#include "backend_client.h"
#include "in_process_backend.h"

namespace {

struct BadRequestCase {
  const char* name;
  const char* method;
  const char* path;
  std::string body;
  int status;
};

// gtest finds this by overload and prints the row's name in place of the raw bytes of the struct.
void PrintTo(const BadRequestCase& row, std::ostream* out) { *out << row.name; }


// The id alone is 1024 * 1024 + 10 = 1048586 characters, and its row expects 413, not the 400 that
// the 101-character id gets. It must stand above kBadRequests, which copies it: both are
// initialized at run time, in order of definition.
const std::string kOversized = "{\"CustomId\":\"" + std::string(1024 * 1024 + 10, 'x') + "\"}";

const BadRequestCase kBadRequests[] = {
    {"MalformedJson", "POST", "/Client/LoginWithCustomID", "{\"CustomId\": ", 400},
    {"NotAnObject", "POST", "/Client/LoginWithCustomID", "[\"CustomId\"]", 400},
    {"EmptyBody", "POST", "/Client/LoginWithCustomID", "", 400},
    {"InvalidUtf8", "POST", "/Client/LoginWithCustomID", "{\"CustomId\":\"\xff\xfe\"}", 400},
    {"MissingId", "POST", "/Client/LoginWithCustomID", R"({"CreateAccount":true})", 400},
    {"EmptyId", "POST", "/Client/LoginWithCustomID", R"({"CustomId":"","CreateAccount":true})", 400},
    {"IdTooLong", "POST", "/Client/LoginWithCustomID",
     "{\"CustomId\":\"" + std::string(101, 'x') + "\",\"CreateAccount\":true}", 400},
    {"IdNotAString", "POST", "/Client/LoginWithCustomID", R"({"CustomId":5,"CreateAccount":true})", 400},
    {"CreateAccountNotABool", "POST", "/Client/LoginWithCustomID", R"({"CustomId":"a","CreateAccount":"yes"})", 400},
    {"DeviceModelNotAString", "POST", "/Client/LoginWithAndroidDeviceID",
     R"({"AndroidDeviceId":"d","AndroidDevice":{},"CreateAccount":true})", 400},
    {"InfoParametersNotAnObject", "POST", "/Client/LoginWithCustomID",
     R"({"CustomId":"a","CreateAccount":true,"InfoRequestParameters":[]})", 400},
    {"Oversized", "POST", "/Client/LoginWithCustomID", kOversized, 413},
    {"UnknownCall", "POST", "/Client/DeleteEverything", "{}", 404},
    {"UnknownPath", "POST", "/Server/GetUserData", "{}", 404},
    {"Root", "GET", "/", "", 404},
    {"GetMethod", "GET", "/Client/LoginWithCustomID", "", 405},
    {"PutMethod", "PUT", "/Client/LoginWithCustomID", R"({"CustomId":"a"})", 405},
    {"DeleteMethod", "DELETE", "/Client/GetUserData", "", 405},
};

// Any method other than GET, PUT and DELETE goes out as POST; a row's body is not sent for GET and
// DELETE.
httplib::Result Send(httplib::Client& client, const BadRequestCase& row) {
  const std::string method = row.method;
  if (method == "GET") return client.Get(row.path);
  if (method == "PUT") return client.Put(row.path, row.body, "application/json");
  if (method == "DELETE") return client.Delete(row.path);
  return client.Post(row.path, row.body, "application/json");
}

class BadRequestTest : public ::testing::TestWithParam<BadRequestCase> {
 protected:
  static void SetUpTestSuite() { backend_ = new InProcessBackend(); }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
  }
  static InProcessBackend* backend_;
};

InProcessBackend* BadRequestTest::backend_ = nullptr;

TEST_P(BadRequestTest, IsAnsweredInTheErrorShapeAndTheServerKeepsServing) {
  const BadRequestCase& row = GetParam();
  BackendClient client(backend_->Port());
  // A request that got no answer reads as status 0 with a null body, so the checks below fail
  // without a crash.
  const CallResult result = BackendClient::Read(Send(client.Raw(), row));
  EXPECT_EQ(result.status, row.status);
  EXPECT_EQ(result.Field("code"), row.status) << result.body;
  EXPECT_EQ(result.Error(), "InvalidParams");
  EXPECT_EQ(result.ErrorCode(), 1000);
  EXPECT_TRUE(result.Field("errorMessage").is_string());
  EXPECT_TRUE(result.Field("status").is_string());

  // A second client opens its own connection. The first case to run creates this account and later
  // ones find it; a refused login gives an empty id, whose size 0 fails the check.
  BackendClient fresh(backend_->Port());
  EXPECT_EQ(fresh.LoginCustom("still-serving").playfab_id.size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Requests, BadRequestTest, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadUpdateCase {
  const char* name;
  nlohmann::json body;
};

void PrintTo(const BadUpdateCase& row, std::ostream* out) { *out << row.name; }


class BadUpdateTest : public ::testing::TestWithParam<BadUpdateCase> {};

TEST_P(BadUpdateTest, IsRefusedWithInvalidParams) {
  InProcessBackend backend;
  BackendClient client(backend.Port());
  // The call below carries this login's ticket, so the refusal is about the body.
  const Session session = client.LoginCustom("p");
  const CallResult result = client.Call("UpdateUserData", GetParam().body, session.ticket);
  EXPECT_EQ(result.status, 400);
  EXPECT_EQ(result.ErrorCode(), 1000) << result.body;
}

// A braced list becomes a JSON object only if each element is a pair led by a string: {{"a", 1}}
// is an object, {1, 2} an array.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadUpdateTest,
    ::testing::Values(BadUpdateCase{"DataNotAnObject", {{"Data", "a=1"}}},
                      BadUpdateCase{"ValueNotAString", {{"Data", {{"a", 1}}}}},
                      BadUpdateCase{"ValueAnObject", {{"Data", {{"a", {{"b", "c"}}}}}}},
                      BadUpdateCase{"EmptyKey", {{"Data", {{"", "x"}}}}},
                      BadUpdateCase{"KeysToRemoveNotAList", {{"KeysToRemove", "a"}}},
                      BadUpdateCase{"KeysToRemoveNotStrings", {{"KeysToRemove", {1, 2}}}},
                      BadUpdateCase{"ElevenKeysToRemove",
                                    {{"KeysToRemove", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}}}},
                      BadUpdateCase{"UnknownPermission", {{"Data", {{"a", "1"}}}, {"Permission", "Everyone"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
