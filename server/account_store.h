#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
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
  std::map<IdentityKind, std::string> identities;
};

struct UserDataEntry {
  std::string value;
  std::string permission;  // "Private" or "Public"
  std::int64_t updated_ms = 0;
};

using UserDataMap = std::map<std::string, UserDataEntry>;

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
  std::optional<std::int64_t> FindAccountByPlayFabId(const std::string& playfab_id);
  void RecordLogin(std::int64_t account, std::int64_t now_ms);

  void StoreTicket(const Sha256::Digest& hash, std::int64_t account, std::int64_t expires_ms);
  std::optional<std::int64_t> AccountForTicket(const Sha256::Digest& hash, std::int64_t now_ms);
  void DeleteExpiredTickets(std::int64_t now_ms);

  // All of the account's keys when `keys` is empty.
  UserDataMap ReadUserData(std::int64_t account, const std::vector<std::string>& keys);
  void WriteUserData(std::int64_t account, const std::string& key, const std::string& value,
                     const std::string& permission, std::int64_t now_ms);
  void RemoveUserData(std::int64_t account, const std::string& key);
  std::int64_t BumpDataVersion(std::int64_t account);

 private:
  SqliteConnection& db_;
};

}  // namespace backend
