/*
 * Builds a complete backend for one test and serves it from a background thread.
 */
#include "in_process_backend.h"

#include <stdlib.h>

#include <stdexcept>

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-backend-XXXXXX").string();
  // mkdtemp writes the final name over the X's in pattern itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

InProcessBackend::InProcessBackend(backend::HandlerOptions options) {
  pool_ = std::make_unique<backend::ConnectionPool>(DatabasePath().string());
  handler_ = std::make_unique<backend::RequestHandler>(
      *pool_, options, [this] { return backend::SystemNowMs() + clock_offset_ms_.load(); });
  frontend_ = std::make_unique<backend::HttpFrontend>(*handler_, backend::FrontendOptions{"127.0.0.1", 0, 16});
  // Binding before the thread starts makes the port known when the constructor returns.
  port_ = frontend_->Bind();
  serving_ = std::thread([this] { frontend_->Serve(); });
}

InProcessBackend::~InProcessBackend() {
  // Stop() must come first, since join() waits for Serve() to return.
  frontend_->Stop();
  serving_.join();
}
