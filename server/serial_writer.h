#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "sqlite_connection.h"

namespace backend {

// Runs every write on one thread and one connection, one job after the other. A queue drained by
// a thread that stays on the CPU keeps writes moving when the cores are busy, where a mutex would
// wait for each woken waiter to be scheduled; and the connection's page cache stays valid.
class SerialWriter {
 public:
  using Job = std::function<void(SqliteConnection&)>;

  explicit SerialWriter(std::unique_ptr<SqliteConnection> connection);
  ~SerialWriter();
  SerialWriter(const SerialWriter&) = delete;
  SerialWriter& operator=(const SerialWriter&) = delete;

  // Waits for the job to run; its exception, if any, is rethrown here.
  void Run(const Job& job);

 private:
  struct Pending {
    const Job* job;
    std::promise<void> done;
  };

  void Drain();

  std::unique_ptr<SqliteConnection> connection_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending*> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace backend
