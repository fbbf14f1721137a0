/*
 * Maps call names to handlers and carries each request from raw text to a JSON answer. The
 * constructor fills the route table, and each route says whether it needs a ticket and which
 * transaction mode it runs in. Handle finds the route, parses the body and passes both to Run,
 * which picks a connection; RunIn then opens the transaction, authenticates if needed, runs the
 * handler and commits. Failures surface as exceptions, which Handle turns into error answers.
 */
#include "request_handler.h"

#include <spdlog/spdlog.h>

#include "json_text.h"
#include "session_ticket.h"

namespace backend {
namespace {

struct IdentityCallNames {
  IdentityKind kind;
  std::string_view login;
  std::string_view link;
};

// Each row yields two routes, a login that needs no ticket and a link that does, both sharing one
// identity kind.
constexpr IdentityCallNames kIdentityCalls[] = {
    {IdentityKind::AndroidDevice, "LoginWithAndroidDeviceID", "LinkAndroidDeviceID"},
    {IdentityKind::Custom, "LoginWithCustomID", "LinkCustomID"},
    {IdentityKind::Facebook, "LoginWithFacebook", "LinkFacebookAccount"},
    {IdentityKind::Google, "LoginWithGoogleAccount", "LinkGoogleAccount"},
};

}  // namespace

RequestHandler::RequestHandler(ConnectionPool& pool, HandlerOptions options, NowMs now)
    : pool_(pool), now_(std::move(now)), identity_calls_(IdentityReader(options.accept_dev_identities)) {
  // The schema is set up before any call can be handled, so the handlers may rely on its tables.
  pool_.Write([](SqliteConnection& connection) { AccountStore::CreateSchema(connection); });
  using Mode = Transaction::Mode;
  for (const IdentityCallNames& names : kIdentityCalls) {
    const IdentityKind kind = names.kind;
    routes_.push_back({names.login, false, Mode::Write,
                       [this, kind](CallContext& context) { return identity_calls_.Login(kind, context); }});
    routes_.push_back({names.link, true, Mode::Write,
                       [this, kind](CallContext& context) { return identity_calls_.Link(kind, context); }});
  }
  routes_.push_back({"GetPlayerCombinedInfo", true, Mode::Read,
                     [this](CallContext& context) { return player_calls_.GetPlayerCombinedInfo(context); }});
  routes_.push_back({"GetUserData", true, Mode::Read,
                     [this](CallContext& context) { return player_calls_.GetUserData(context); }});
  routes_.push_back({"UpdateUserData", true, Mode::Write,
                     [this](CallContext& context) { return player_calls_.UpdateUserData(context); }});
  routes_.push_back({"WritePlayerEvent", true, Mode::Write,
                     [this](CallContext& context) { return player_calls_.WritePlayerEvent(context); }});
}

// Names must match exactly, including case. The pointer stays valid because the routes do not
// change after construction.
const RequestHandler::Route* RequestHandler::FindRoute(std::string_view call) const {
  for (const Route& route : routes_) {
    if (route.call == call) return &route;
  }
  return nullptr;
}

ApiResponse RequestHandler::Handle(const ApiRequest& request) const {
  const Route* route = FindRoute(request.call);
  if (!route) return ErrorResponse({ErrorCode::InvalidParams, "Unknown API call", nullptr, 404});
  // A body of exactly 1048576 bytes passes; one byte more gets a 413 before any parsing.
  if (request.body.size() > kMaxBodyBytes) {
    return ErrorResponse({ErrorCode::InvalidParams, "The request body is larger than 1 MiB", nullptr, 413});
  }
  try {
    const nlohmann::json parsed = RequestBody::Parse(request.body);
    nlohmann::json answer = nlohmann::json::object();
    answer["code"] = 200;
    answer["status"] = "OK";
    // Run returns after the commit, so a success answer is built only once the changes are stored.
    answer["data"] = Run(*route, RequestBody(parsed), request.authorization);
    return {200, DumpJson(answer)};
  } catch (const ApiError& error) {
    return ErrorResponse(error);
  } catch (const std::exception& error) {
    // The details go to the log, while the client gets a fixed message.
    spdlog::error("{} failed: {}", route->call, error.what());
    return ErrorResponse({ErrorCode::InternalError, "The server could not complete the request"});
  }
}

nlohmann::json RequestHandler::Run(const Route& route, const RequestBody& body,
                                   const std::string& authorization) const {
  nlohmann::json data;
  // The callback hands its result back through a captured local, so Write must not return before
  // the callback has run.
  const auto run = [&](SqliteConnection& connection) { data = RunIn(connection, route, body, authorization); };
  if (route.mode == Transaction::Mode::Write) {
    pool_.Write(run);
  } else {
    // The acquired reader is a temporary that lives to the end of this statement, so it is held
    // for the whole call.
    run(*pool_.AcquireReader());
  }
  return data;
}

nlohmann::json RequestHandler::RunIn(SqliteConnection& connection, const Route& route, const RequestBody& body,
                                     const std::string& authorization) const {
  // Declared first and so destroyed last: an exception from authentication or the handler leaves
  // it uncommitted and rolls it back.
  Transaction transaction(connection, route.mode);
  AccountStore store(connection);
  // Read once, so the ticket check and the handler work with the same time.
  const std::int64_t now_ms = now_();
  CallContext context{body, store, std::nullopt, now_ms};
  if (route.needs_ticket) context.account = Authenticate(store, authorization, now_ms);
  nlohmann::json data = route.run(context);
  transaction.Commit();
  return data;
}

// Looks in the cache first and in the database on a miss, remembering what it finds there. Unknown
// tickets are not remembered, so each repeat costs another lookup.
std::int64_t RequestHandler::Authenticate(AccountStore& store, const std::string& ticket, std::int64_t now_ms) const {
  if (ticket.empty()) {
    throw ApiError{ErrorCode::NotAuthenticated, "This API method does not allow anonymous callers."};
  }
  const Sha256::Digest hash = SessionTicket::HashOf(ticket);
  if (const std::optional<std::int64_t> known = tickets_.AccountFor(hash, now_ms)) return *known;
  const std::optional<TicketRecord> found = store.FindTicket(hash, now_ms);
  if (!found) throw ApiError{ErrorCode::NotAuthenticated, "The session ticket is invalid or has expired."};
  tickets_.Remember(hash, *found);
  return found->account;
}

ApiResponse RequestHandler::ErrorResponse(const ApiError& error) { return {error.Status(), DumpJson(error.ToJson())}; }

std::string RequestHandler::DumpJson(const nlohmann::json& value) {
  return JsonText::Dump(value);
}

}  // namespace backend
