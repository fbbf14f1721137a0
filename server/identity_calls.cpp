/*
 * Signs players in and links further identities to their accounts. Both calls first let the reader
 * turn the request body into an Identity, which throws on bad input before the store is touched,
 * then look up who owns that identity and decide from the answer. Login works without a session
 * and issues one, while Link needs context.account to be set already.
 */
#include "identity_calls.h"

#include "account_info_writer.h"
#include "api_error.h"
#include "iso_time.h"
#include "session_ticket.h"

namespace backend {

nlohmann::json IdentityCalls::Login(IdentityKind kind, CallContext& context) const {
  const RequestBody& body = context.body;
  const Identity identity = reader_.Read(kind, body);
  const bool create_account = body.OptionalBool("CreateAccount", false);
  body.OptionalString("TitleId");
  const nlohmann::json* info_parameters = body.OptionalObject("InfoRequestParameters");

  AccountStore& store = context.store;
  std::optional<std::int64_t> account = store.FindOwner(identity);
  // Taken before the block below fills in account, since afterwards a new account and a found one
  // look the same.
  const bool newly_created = !account;
  if (!account) {
    if (!create_account) throw ApiError{ErrorCode::AccountNotFound, "User not found"};
    account = store.CreateAccount(kind, context.now_ms);
    store.AttachIdentity(*account, identity);
  }
  AccountRecord record = *store.LoadAccount(*account);
  // Saved before RecordLogin, so LastLoginTime reports the login before this one and is left out
  // on the first. The record is a copy in memory, so its field is set by hand for CombinedInfo to
  // see the current login.
  const std::optional<std::int64_t> previous_login = record.last_login_ms;
  store.RecordLogin(*account, context.now_ms);
  record.last_login_ms = context.now_ms;
  store.DeleteExpiredTickets(context.now_ms);
  const SessionTicket ticket = SessionTicket::Create();
  // The store gets the hash and the expiry time; the ticket text itself goes out in the answer.
  store.StoreTicket(ticket.Hash(), *account, context.now_ms + SessionTicket::kLifetimeMs);

  nlohmann::json data = {{"SessionTicket", ticket.Text()},
                         {"PlayFabId", record.playfab_id},
                         {"NewlyCreated", newly_created},
                         {"SettingsForUser", {{"NeedsAttribution", false}, {"GatherDeviceInfo", false},
                                              {"GatherFocusInfo", false}}}};
  if (previous_login) data["LastLoginTime"] = FormatIsoTime(*previous_login);
  if (info_parameters) {
    data["InfoResultPayload"] = AccountInfoWriter::CombinedInfo(store, record, RequestBody(*info_parameters));
  }
  return data;
}

nlohmann::json IdentityCalls::Link(IdentityKind kind, CallContext& context) const {
  const Identity identity = reader_.Read(kind, context.body);
  const bool force_link = context.body.OptionalBool("ForceLink", false);
  const std::int64_t account = *context.account;
  AccountStore& store = context.store;

  const std::optional<std::int64_t> owner = store.FindOwner(identity);
  // Linking an identity twice succeeds without a write. If account 5 asks for an identity owned by
  // 7, the next check refuses it unless ForceLink is set; an identity without an owner passes
  // both.
  if (owner == account) return nlohmann::json::object();
  if (owner && !force_link) {
    throw ApiError{ErrorCode::LinkedAccountAlreadyClaimed, "This identity is already linked to another account"};
  }
  // A forced link replaces the account's own identity of this kind: that is how a player moves to a new device.
  if (store.IdentityOf(account, kind) && !force_link) {
    throw ApiError{ErrorCode::AccountAlreadyLinked, "This account already has an identity of this kind linked"};
  }
  store.AttachIdentity(account, identity);
  return nlohmann::json::object();
}

}  // namespace backend
