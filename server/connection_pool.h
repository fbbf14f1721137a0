#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "serial_writer.h"
#include "sqlite_connection.h"
#include "wal_checkpointer.h"

namespace backend {

// Connections to one WAL database. Readers get one each and run side by side; writes queue for
// the one writer instead of spinning on SQLITE_BUSY.
class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqliteConnection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = default;
    ~Lease() {
      if (connection_) pool_->Release(std::move(connection_));
    }
    SqliteConnection& operator*() const { return *connection_; }
    SqliteConnection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<SqliteConnection> connection_;
  };

  explicit ConnectionPool(std::string path);

  Lease AcquireReader();
  // Runs the job on the writer's connection, after the writes queued before it.
  void Write(const SerialWriter::Job& job) { writer_.Run(job); }

 private:
  void Release(std::unique_ptr<SqliteConnection> connection);

  std::string path_;
  std::mutex idle_lock_;
  std::vector<std::unique_ptr<SqliteConnection>> idle_;
  SerialWriter writer_;
  WalCheckpointer checkpointer_;
};

}  // namespace backend
