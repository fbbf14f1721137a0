#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "request_handler.h"

namespace httplib {
class Server;
}

namespace backend {

struct FrontendOptions {
  std::string bind_address = "127.0.0.1";
  int port = 8790;  // 0 picks a free port
  // Each kept-alive connection holds a worker, so this bounds the number of concurrent clients.
  int worker_threads = 128;
};

// The HTTP face of the handler: POST /Client/<Call>, everything else answered in the error shape.
class HttpFrontend {
 public:
  HttpFrontend(const RequestHandler& handler, FrontendOptions options);
  ~HttpFrontend();

  // Binds the socket and returns the port it got; throws when it cannot.
  int Bind();
  // Serves until Stop(); call after Bind().
  void Serve();
  // Safe from any thread, and from before Serve() has started.
  void Stop();
  const FrontendOptions& Options() const { return options_; }

 private:
  void InstallRoutes();

  const RequestHandler& handler_;
  FrontendOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::atomic<bool> serving_{false};
  std::atomic<bool> stop_requested_{false};
};

}  // namespace backend
