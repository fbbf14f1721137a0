#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "identity.h"
#include "sha256.h"
#include "sqlite_connection.h"

namespace backend {

struct AccountRecord {
  std::int64_t id = 0;
  std::string playfab_id;
  std::int64_t created_ms = 0;
  std::optional<std::int64_t> last_login_ms;
  std::string origination;
  std::int64_t data_version = 0;
};

using IdentityMap = std::map<IdentityKind, std::string>;

struct TicketRecord {
  std::int64_t account = 0;
  std::int64_t expires_ms = 0;
};

struct UserDataEntry {
  std::string value;
  std::string permission;  // "Private" or "Public"
  std::int64_t updated_ms = 0;
};

using UserDataMap = std::map<std::string, UserDataEntry>;
// Key and value of one entry to write.
using UserDataWrite = std::pair<std::string_view, std::string_view>;

// One play event as a player sent it.
struct PlayerEventWrite {
  std::string_view name;
  std::string_view body;  // a JSON object's text
  std::optional<std::string_view> timestamp;
};
struct PlayerEventRecord {
  std::string event_id;
  std::string name;
  std::string body;
  std::optional<std::string> timestamp;
  std::int64_t received_ms = 0;
};

// Rows of accounts, identities, tickets and user data, read and written inside the caller's transaction.
class AccountStore {
 public:
  explicit AccountStore(SqliteConnection& connection) : db_(connection) {}

  static void CreateSchema(SqliteConnection& connection);

  std::optional<std::int64_t> FindOwner(const Identity& identity);
  std::optional<std::string> IdentityOf(std::int64_t account, IdentityKind kind);
  // Gives the identity to `account`, taking it from any other holder and replacing the account's
  // previous identity of the same kind.
  void AttachIdentity(std::int64_t account, const Identity& identity);

  std::int64_t CreateAccount(IdentityKind origination, std::int64_t now_ms);
  std::optional<AccountRecord> LoadAccount(std::int64_t account);
  IdentityMap IdentitiesOf(std::int64_t account);
  std::optional<std::int64_t> FindAccountByPlayFabId(const std::string& playfab_id);
  void RecordLogin(std::int64_t account, std::int64_t now_ms);

  void StoreTicket(const Sha256::Digest& hash, std::int64_t account, std::int64_t expires_ms);
  // Only a ticket that has not expired by `now_ms`.
  std::optional<TicketRecord> FindTicket(const Sha256::Digest& hash, std::int64_t now_ms);
  void DeleteExpiredTickets(std::int64_t now_ms);

  // All of the account's keys when `keys` is empty.
  UserDataMap ReadUserData(std::int64_t account, const std::vector<std::string>& keys);
  // Bytes of each stored key's value, by key.
  std::map<std::string, std::size_t> UserDataValueBytes(std::int64_t account);
  // At most kMaxWritesPerStatement entries, in one statement.
  void WriteUserData(std::int64_t account, const std::vector<UserDataWrite>& entries, const std::string& permission,
                     std::int64_t now_ms);
  static constexpr std::size_t kMaxWritesPerStatement = 10;
  void RemoveUserData(std::int64_t account, std::string_view key);
  std::int64_t BumpDataVersion(std::int64_t account);

  // Returns the new event's id.
  std::string AddPlayerEvent(std::int64_t account, const PlayerEventWrite& event, std::int64_t now_ms);
  // In the order they arrived.
  std::vector<PlayerEventRecord> PlayerEventsOf(std::int64_t account);

 private:
  SqliteConnection& db_;
};

}  // namespace backend
