#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

// Talks to a running backend over loopback the way the game does.
struct CallResult {
  int status = 0;
  nlohmann::json body;

  // Safe on any answer, so a wrong answer fails the check instead of the test program.
  int ErrorCode() const { return Field("errorCode").is_number() ? Field("errorCode").get<int>() : 0; }
  std::string Error() const { return Field("error").is_string() ? Field("error").get<std::string>() : ""; }
  nlohmann::json Field(const char* name) const {
    return body.is_object() && body.contains(name) ? body.at(name) : nlohmann::json();
  }
  const nlohmann::json& Data() const { return body.at("data"); }
};

struct Session {
  std::string ticket;
  std::string playfab_id;
};

class BackendClient {
 public:
  explicit BackendClient(int port) : client_("127.0.0.1", port) {
    client_.set_connection_timeout(5);
    client_.set_read_timeout(10);
  }

  CallResult Call(const std::string& call, const nlohmann::json& body, const std::string& ticket = "") {
    return Send(call, body.dump(), ticket);
  }

  CallResult Send(const std::string& call, const std::string& text, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    return Read(client_.Post(("/Client/" + call).c_str(), headers, text, "application/json"));
  }

  httplib::Client& Raw() { return client_; }

  static CallResult Read(const httplib::Result& result) {
    CallResult out;
    if (!result) return out;
    out.status = result->status;
    out.body = nlohmann::json::parse(result->body, nullptr, false);
    return out;
  }

  // Logs in with a custom id, creating the account when asked; fails the test on an error answer.
  Session LoginCustom(const std::string& custom_id, bool create = true) {
    const CallResult result = Call("LoginWithCustomID", {{"CustomId", custom_id}, {"CreateAccount", create}});
    if (result.status != 200) return {};
    return {result.Data().at("SessionTicket"), result.Data().at("PlayFabId")};
  }

  nlohmann::json AccountInfo(const Session& session) {
    const CallResult result = Call("GetPlayerCombinedInfo",
                                   {{"InfoRequestParameters", {{"GetUserAccountInfo", true}, {"GetUserData", true}}}},
                                   session.ticket);
    if (result.status != 200) return nullptr;
    return result.Data().at("InfoResultPayload");
  }

 private:
  httplib::Client client_;
};
