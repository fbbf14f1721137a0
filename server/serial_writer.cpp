/*
 * Callers queue jobs and block while a single thread runs them in order, passing each result or
 * exception back through a promise.
 */
#include "serial_writer.h"

#include <pthread.h>

namespace backend {

SerialWriter::SerialWriter(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)), thread_(&SerialWriter::Drain, this) {}

SerialWriter::~SerialWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SerialWriter::Run(const Job& job) {
  // Lives on the caller's stack, which works because the caller waits below. A job must not call
  // Run itself, or the thread would wait for itself.
  Pending pending{&job, {}};
  std::future<void> done = pending.done.get_future();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(&pending);
  }
  wake_.notify_one();
  done.get();
}

void SerialWriter::Drain() {
  pthread_setname_np(pthread_self(), "db-writer");
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and every job has run
    Pending* pending = queue_.front();
    queue_.pop_front();
    // Released so that others can queue while the job runs.
    lock.unlock();
    try {
      (*pending->job)(*connection_);
      pending->done.set_value();
    } catch (...) {
      pending->done.set_exception(std::current_exception());
    }
    lock.lock();
  }
}

}  // namespace backend
