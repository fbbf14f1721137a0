#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string method = "POST";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct HttpResponse {
  bool answered = false;  // false: no answer (refused, timed out, cancelled, too large)
  long status = 0;
  std::string body;
  std::string transportError;
};

struct HttpClientOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};
  std::size_t maxResponseBytes = 16 * 1024 * 1024;
};

// Requests run on one worker thread; each answer is handed to the engine's main-thread queue,
// so callbacks run on the main thread when the frame drains it. Destroying the client cancels
// what is still pending: no callback runs after that, nor after the engine that sent it is gone.
class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;

  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Must be called on the main thread while an engine runs.
  void Send(HttpRequest request, Callback onDone);

  // Requests sent whose callback has not run yet.
  std::size_t InFlight() const { return mainState_->callbacks.size(); }

 private:
  class Worker;
  // Touched on the main thread only; answers hold it weakly, so they are dropped once it is gone.
  // Callbacks never leave the main thread, so whatever they capture is also released there.
  struct MainState {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Callback> callbacks;
  };
  std::shared_ptr<MainState> mainState_;
  std::size_t maxResponseBytes_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
