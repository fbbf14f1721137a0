/*
 * Keeps accounts, their external identities, session tickets, user data and player events in
 * SQLite, one prepared statement or a few per operation. CreateSchema must have run first, because
 * the methods lean on its unique constraints: they drive the retry on a clashing random id, the
 * upsert of user data, and the rule of one identity per kind and account. No method opens a
 * transaction, so operations that belong together, such as writing data and raising its version,
 * are atomic only inside the caller's. A lookup that finds no row returns an empty optional or
 * container.
 */
#include "account_store.h"

#include <array>

#include "secure_random.h"

namespace backend {
namespace {

// Reverses IdentityKindName by trying each known kind; a name that matches none gives nullopt.
std::optional<IdentityKind> KindFromName(const std::string& name) {
  for (IdentityKind kind : kIdentityKinds) {
    if (IdentityKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace

// Can run at every start, since existing tables and indexes are skipped. For the same reason, a
// column changed in this text does not reach a database that already has the table.
void AccountStore::CreateSchema(SqliteConnection& connection) {
  connection.Execute(R"sql(
    CREATE TABLE IF NOT EXISTS accounts(
      id INTEGER PRIMARY KEY,
      playfab_id TEXT NOT NULL UNIQUE,
      created_ms INTEGER NOT NULL,
      last_login_ms INTEGER,
      origination TEXT NOT NULL,
      data_version INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS identities(
      kind TEXT NOT NULL,
      external_id TEXT NOT NULL,
      account_id INTEGER NOT NULL REFERENCES accounts(id),
      PRIMARY KEY(kind, external_id),
      UNIQUE(account_id, kind)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS session_tickets(
      ticket_hash BLOB PRIMARY KEY,
      account_id INTEGER NOT NULL REFERENCES accounts(id),
      expires_ms INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS session_tickets_by_expiry ON session_tickets(expires_ms);
    -- A rowid table keeps values of a few KB inside the leaf pages instead of overflow chains.
    CREATE TABLE IF NOT EXISTS user_data(
      id INTEGER PRIMARY KEY,
      account_id INTEGER NOT NULL REFERENCES accounts(id),
      data_key TEXT NOT NULL,
      value TEXT NOT NULL,
      permission TEXT NOT NULL,
      updated_ms INTEGER NOT NULL,
      UNIQUE(account_id, data_key));
    CREATE TABLE IF NOT EXISTS player_events(
      id INTEGER PRIMARY KEY,
      event_id TEXT NOT NULL UNIQUE,
      account_id INTEGER NOT NULL REFERENCES accounts(id),
      event_name TEXT NOT NULL,
      body TEXT NOT NULL,
      timestamp TEXT,
      received_ms INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS player_events_by_account ON player_events(account_id, id);
    PRAGMA user_version=1;
  )sql");
}

// The primary key (kind, external_id) allows at most one row, so a single step settles it.
std::optional<std::int64_t> AccountStore::FindOwner(const Identity& identity) {
  auto query = db_.Prepare("SELECT account_id FROM identities WHERE kind=?1 AND external_id=?2");
  query->Bind(1, IdentityKindName(identity.kind)).Bind(2, identity.id);
  if (!query->Step()) return std::nullopt;
  return query->Int(0);
}

std::optional<std::string> AccountStore::IdentityOf(std::int64_t account, IdentityKind kind) {
  auto query = db_.Prepare("SELECT external_id FROM identities WHERE account_id=?1 AND kind=?2");
  query->Bind(1, account).Bind(2, IdentityKindName(kind));
  if (!query->Step()) return std::nullopt;
  return query->Text(0);
}

void AccountStore::AttachIdentity(std::int64_t account, const Identity& identity) {
  {
    // Up to two rows go: the one that holds this external id and the one this account has for the
    // kind. If account 5 holds Custom "a" and account 9 holds Custom "b", giving "b" to 5 deletes
    // both rows and leaves 9 without a Custom identity. Skipping either half would make the insert
    // below break a unique constraint.
    auto remove = db_.Prepare("DELETE FROM identities WHERE kind=?1 AND (external_id=?2 OR account_id=?3)");
    remove->Bind(1, IdentityKindName(identity.kind)).Bind(2, identity.id).Bind(3, account);
    remove->Run();
  }
  auto insert = db_.Prepare("INSERT INTO identities(kind, external_id, account_id) VALUES(?1, ?2, ?3)");
  insert->Bind(1, IdentityKindName(identity.kind)).Bind(2, identity.id).Bind(3, account);
  insert->Run();
}

std::int64_t AccountStore::CreateAccount(IdentityKind origination, std::int64_t now_ms) {
  // 64 random bits make a clash unlikely; the loop settles the rare one.
  for (;;) {
    auto insert = db_.Prepare(
        "INSERT OR IGNORE INTO accounts(playfab_id, created_ms, origination) VALUES(?1, ?2, ?3) RETURNING id");
    insert->Bind(1, SecureRandom::Hex(8, true)).Bind(2, now_ms).Bind(3, IdentityKindName(origination));
    // RETURNING yields a row only if the insert took place. On a clash OR IGNORE drops the insert,
    // the step finds nothing, and the loop draws a new id.
    if (insert->Step()) return insert->Int(0);
  }
}

std::optional<AccountRecord> AccountStore::LoadAccount(std::int64_t account) {
  AccountRecord record;
  {
    auto query = db_.Prepare(
        "SELECT playfab_id, created_ms, last_login_ms, origination, data_version FROM accounts WHERE id=?1");
    query->Bind(1, account);
    if (!query->Step()) return std::nullopt;
    record.id = account;
    record.playfab_id = query->Text(0);
    record.created_ms = query->Int(1);
    // The column is NULL until RecordLogin first sets it; the optional then stays empty instead of
    // reading as time 0.
    if (!query->IsNull(2)) record.last_login_ms = query->Int(2);
    record.origination = query->Text(3);
    record.data_version = query->Int(4);
  }
  return record;
}

IdentityMap AccountStore::IdentitiesOf(std::int64_t account) {
  IdentityMap out;
  auto identities = db_.Prepare("SELECT kind, external_id FROM identities WHERE account_id=?1");
  identities->Bind(1, account);
  while (identities->Step()) {
    // Rows whose kind name is not among the known ones are passed over, so they don't fail the
    // whole lookup.
    if (auto kind = KindFromName(identities->Text(0))) out[*kind] = identities->Text(1);
  }
  return out;
}

std::optional<std::int64_t> AccountStore::FindAccountByPlayFabId(const std::string& playfab_id) {
  auto query = db_.Prepare("SELECT id FROM accounts WHERE playfab_id=?1");
  query->Bind(1, playfab_id);
  if (!query->Step()) return std::nullopt;
  return query->Int(0);
}

// An unknown account id matches no row and changes nothing, without an error.
void AccountStore::RecordLogin(std::int64_t account, std::int64_t now_ms) {
  auto update = db_.Prepare("UPDATE accounts SET last_login_ms=?2 WHERE id=?1");
  update->Bind(1, account).Bind(2, now_ms);
  update->Run();
}

// The table holds only the hash, so a lookup has to hash the presented ticket the same way. This
// is a plain INSERT: a hash already present makes the statement fail.
void AccountStore::StoreTicket(const Sha256::Digest& hash, std::int64_t account, std::int64_t expires_ms) {
  auto insert = db_.Prepare("INSERT INTO session_tickets(ticket_hash, account_id, expires_ms) VALUES(?1, ?2, ?3)");
  insert->BindBlob(1, hash.data(), hash.size()).Bind(2, account).Bind(3, expires_ms);
  insert->Run();
}

// The limit is exclusive and the exact complement of DeleteExpiredTickets: a ticket with
// expires_ms 5000 is found at 4999, but at 5000 it is no longer found and may be deleted. Expiry
// therefore holds even if the cleanup has not run.
std::optional<TicketRecord> AccountStore::FindTicket(const Sha256::Digest& hash, std::int64_t now_ms) {
  auto query =
      db_.Prepare("SELECT account_id, expires_ms FROM session_tickets WHERE ticket_hash=?1 AND expires_ms>?2");
  query->BindBlob(1, hash.data(), hash.size()).Bind(2, now_ms);
  if (!query->Step()) return std::nullopt;
  return TicketRecord{query->Int(0), query->Int(1)};
}

void AccountStore::DeleteExpiredTickets(std::int64_t now_ms) {
  auto remove = db_.Prepare("DELETE FROM session_tickets WHERE expires_ms<=?1");
  remove->Bind(1, now_ms);
  remove->Run();
}

UserDataMap AccountStore::ReadUserData(std::int64_t account, const std::vector<std::string>& keys) {
  UserDataMap out;
  auto take_rows = [&out](SqliteStatement& query) {
    while (query.Step()) out.insert_or_assign(query.Text(0), UserDataEntry{query.Text(1), query.Text(2), query.Int(3)});
  };
  if (keys.empty()) {
    auto query = db_.Prepare("SELECT data_key, value, permission, updated_ms FROM user_data WHERE account_id=?1");
    query->Bind(1, account);
    take_rows(*query);
    return out;
  }
  // One lookup per requested key. A key without a row is simply absent from the result, and a key
  // listed twice is read twice but appears once.
  for (const std::string& key : keys) {
    auto query = db_.Prepare(
        "SELECT data_key, value, permission, updated_ms FROM user_data WHERE account_id=?1 AND data_key=?2");
    query->Bind(1, account).Bind(2, key);
    take_rows(*query);
  }
  return out;
}

std::map<std::string, std::size_t> AccountStore::UserDataValueBytes(std::int64_t account) {
  std::map<std::string, std::size_t> out;
  // On text, length() counts characters; the cast to BLOB makes it count bytes, so "é" in UTF-8
  // counts as 2 and not 1.
  auto query = db_.Prepare("SELECT data_key, length(CAST(value AS BLOB)) FROM user_data WHERE account_id=?1");
  query->Bind(1, account);
  while (query->Step()) out[query->Text(0)] = static_cast<std::size_t>(query->Int(1));
  return out;
}

// Inserts new keys and overwrites existing ones, giving all entries the same permission and time.
// If a key occurs twice in entries, the later value wins. It does not touch data_version; that is
// BumpDataVersion's part.
void AccountStore::WriteUserData(std::int64_t account, const std::vector<UserDataWrite>& entries,
                                 const std::string& permission, std::int64_t now_ms) {
  // A VALUES list can't be empty, and slot 0 of the table below holds no statement.
  if (entries.empty()) return;
  if (entries.size() > kMaxWritesPerStatement) throw StorageError("too many user data entries for one statement");
  // One statement per number of entries, built from fixed text only and kept by the connection.
  static const std::array<std::string, kMaxWritesPerStatement + 1> kUpserts = [] {
    std::array<std::string, kMaxWritesPerStatement + 1> statements;
    for (std::size_t count = 1; count <= kMaxWritesPerStatement; ++count) {
      std::string sql = "INSERT INTO user_data(account_id, data_key, value, permission, updated_ms) VALUES";
      for (std::size_t row = 0; row < count; ++row) {
        // Parameters 1 to 3 are shared by all rows, and each row adds two of its own: row 0 uses
        // ?4 and ?5, row 1 uses ?6 and ?7, and the tenth row ends at ?23.
        const std::size_t key_parameter = 4 + 2 * row;
        sql += (row ? ", " : " ") + ("(?1, ?" + std::to_string(key_parameter) + ", ?" +
                                     std::to_string(key_parameter + 1) + ", ?2, ?3)");
      }
      sql += " ON CONFLICT(account_id, data_key) DO UPDATE SET "
             "value=excluded.value, permission=excluded.permission, updated_ms=excluded.updated_ms";
      statements[count] = std::move(sql);
    }
    return statements;
  }();
  auto upsert = db_.Prepare(kUpserts[entries.size()].c_str());
  upsert->Bind(1, account).Bind(2, permission).Bind(3, now_ms);
  // Must start at the same number and advance in the same key, value order as the statement text
  // built above.
  int parameter = 4;
  for (const auto& [key, value] : entries) {
    upsert->Bind(parameter++, key);
    upsert->Bind(parameter++, value);
  }
  upsert->Run();
}

// Removing a key that is not stored deletes nothing and is no error.
void AccountStore::RemoveUserData(std::int64_t account, std::string_view key) {
  auto remove = db_.Prepare("DELETE FROM user_data WHERE account_id=?1 AND data_key=?2");
  remove->Bind(1, account).Bind(2, key);
  remove->Run();
}

// Raises and reads the counter in one statement, so the returned number is the new one: the first
// bump of a fresh account returns 1.
std::int64_t AccountStore::BumpDataVersion(std::int64_t account) {
  auto update = db_.Prepare("UPDATE accounts SET data_version=data_version+1 WHERE id=?1 RETURNING data_version");
  update->Bind(1, account);
  // No returned row means that no account has this id.
  if (!update->Step()) throw StorageError("account vanished during update");
  return update->Int(0);
}

std::string AccountStore::AddPlayerEvent(std::int64_t account, const PlayerEventWrite& event, std::int64_t now_ms) {
  for (;;) {
    const std::string event_id = SecureRandom::Hex(16);
    auto insert = db_.Prepare(
        "INSERT OR IGNORE INTO player_events(event_id, account_id, event_name, body, timestamp, received_ms) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6) RETURNING id");
    insert->Bind(1, event_id).Bind(2, account).Bind(3, event.name).Bind(4, event.body).Bind(6, now_ms);
    // An unbound parameter counts as NULL in SQLite, which is how a missing timestamp is stored.
    // This relies on Prepare handing out a statement without bindings from an earlier use.
    if (event.timestamp) insert->Bind(5, *event.timestamp);
    if (insert->Step()) return event_id;
  }
}

std::vector<PlayerEventRecord> AccountStore::PlayerEventsOf(std::int64_t account) {
  std::vector<PlayerEventRecord> events;
  // The index on (account_id, id) covers both the filter and the order, so the rows need no
  // separate sort.
  auto query = db_.Prepare(
      "SELECT event_id, event_name, body, timestamp, received_ms FROM player_events WHERE account_id=?1 ORDER BY id");
  query->Bind(1, account);
  while (query->Step()) {
    PlayerEventRecord record;
    record.event_id = query->Text(0);
    record.name = query->Text(1);
    record.body = query->Text(2);
    if (!query->IsNull(3)) record.timestamp = query->Text(3);
    record.received_ms = query->Int(4);
    events.push_back(std::move(record));
  }
  return events;
}

}  // namespace backend
