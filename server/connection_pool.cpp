#include "connection_pool.h"

namespace backend {

namespace {

std::unique_ptr<SqliteConnection> OpenRequestConnection(const std::string& path) {
  auto connection = std::make_unique<SqliteConnection>(path);
  // The pool's checkpointer does this off the request path.
  connection->Execute("PRAGMA wal_autocheckpoint=0");
  // Any commit by another connection empties this one's page cache, so under load every read
  // starts cold: pages of the database file are then mapped instead of copied in.
  connection->Execute("PRAGMA mmap_size=268435456");
  return connection;
}

std::unique_ptr<SqliteConnection> OpenWriterConnection(const std::string& path) {
  auto connection = OpenRequestConnection(path);
  connection->Execute("PRAGMA cache_size=-16384");
  // Readers leave the log within a millisecond or so; the default back-off would sleep far longer.
  connection->SetBusyPollInterval(std::chrono::microseconds(200));
  return connection;
}

// Switches the file to WAL before anyone else opens it; the mode is stored in the file.
const std::string& InWalMode(const std::string& path) {
  SqliteConnection connection(path);
  // Save records run to about 2 KB: three share an 8 KB page where a 4 KB page holds one, so an
  // update puts fewer pages into the log. Applies to a new file only; older files keep theirs.
  connection.Execute("PRAGMA page_size=8192");
  connection.Execute("PRAGMA journal_mode=WAL");
  return path;
}

}  // namespace

ConnectionPool::ConnectionPool(std::string path)
    : path_(InWalMode(path)),
      writer_(OpenWriterConnection(path_)),
      // Often, so that a restart, which holds up the writes, finds little left to copy and sync.
      checkpointer_(path_, std::chrono::milliseconds(50), [this] {
        writer_.Run([](SqliteConnection& writer) {
          WalCheckpointer::Checkpoint(writer, "PRAGMA wal_checkpoint(RESTART)");
        });
      }) {}

ConnectionPool::Lease ConnectionPool::AcquireReader() {
  {
    std::lock_guard lock(idle_lock_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  return Lease(*this, OpenRequestConnection(path_));
}

void ConnectionPool::Release(std::unique_ptr<SqliteConnection> connection) {
  std::lock_guard lock(idle_lock_);
  idle_.push_back(std::move(connection));
}

}  // namespace backend
