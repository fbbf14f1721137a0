#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "api_error.h"
#include "call_context.h"
#include "connection_pool.h"
#include "identity_calls.h"
#include "iso_time.h"
#include "player_calls.h"
#include "ticket_cache.h"
#include "transaction.h"

namespace backend {

struct ApiRequest {
  std::string call;           // the <Call> of /Client/<Call>
  std::string body;
  std::string authorization;  // X-Authorization; empty when absent
};

struct ApiResponse {
  int status = 200;
  std::string body;
};

struct HandlerOptions {
  bool accept_dev_identities = false;
};

// Runs one client call in one transaction and answers in the service's JSON shapes.
// Knows nothing of sockets, so tests and the fuzzer drive it directly. Safe to call from many threads.
class RequestHandler {
 public:
  static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

  RequestHandler(ConnectionPool& pool, HandlerOptions options, NowMs now = SystemNowMs);

  ApiResponse Handle(const ApiRequest& request) const;
  bool IsKnownCall(std::string_view call) const { return FindRoute(call) != nullptr; }

  static ApiResponse ErrorResponse(const ApiError& error);
  // Compact, with invalid UTF-8 replaced.
  static std::string DumpJson(const nlohmann::json& value);

 private:
  struct Route {
    std::string_view call;
    bool needs_ticket;
    Transaction::Mode mode;
    std::function<nlohmann::json(CallContext&)> run;
  };

  const Route* FindRoute(std::string_view call) const;
  nlohmann::json Run(const Route& route, const RequestBody& body, const std::string& authorization) const;
  nlohmann::json RunIn(SqliteConnection& connection, const Route& route, const RequestBody& body,
                       const std::string& authorization) const;
  std::int64_t Authenticate(AccountStore& store, const std::string& ticket, std::int64_t now_ms) const;

  ConnectionPool& pool_;
  NowMs now_;
  IdentityCalls identity_calls_;
  PlayerCalls player_calls_;
  mutable TicketCache tickets_;
  std::vector<Route> routes_;
};

}  // namespace backend
