#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "connection_pool.h"
#include "http_frontend.h"
#include "request_handler.h"

// A fresh directory under the system's temporary directory, removed with the object.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The real request handler and HTTP front end on a free loopback port, with a temporary
// database and a clock the test can move on.
class InProcessBackend {
 public:
  explicit InProcessBackend(backend::HandlerOptions options = {.accept_dev_identities = true});
  ~InProcessBackend();

  int Port() const { return port_; }
  void AdvanceClock(std::int64_t ms) { clock_offset_ms_ += ms; }
  std::filesystem::path DatabasePath() const { return directory_.Path() / "backend.sqlite"; }

 private:
  TemporaryDirectory directory_;
  std::atomic<std::int64_t> clock_offset_ms_{0};
  std::unique_ptr<backend::ConnectionPool> pool_;
  std::unique_ptr<backend::RequestHandler> handler_;
  std::unique_ptr<backend::HttpFrontend> frontend_;
  std::thread serving_;
  int port_ = 0;
};
