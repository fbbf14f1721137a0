/*
 * Records each POST under a mutex before handing it to the test's handler, so a request is already
 * listed while its answer is being made. The handler runs on the server's own threads, not on the
 * test's. Construction returns once the server is running, and destruction stops it before joining
 * the thread.
 */
#pragma once

#include <httplib.h>
#include <strings.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A loopback HTTP server of the test's own: answers POSTs with what the test sets and keeps
// every request it saw.
class LocalHttpServer {
 public:
  struct Seen {
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
    std::string Header(const std::string& name) const {
      for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
      return {};
    }
  };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      {
        // Covers only the record: the handler runs after the lock is released, so a slow one does
        // not hold up Requests().
        std::lock_guard lock(mutex_);
        Seen seen{request.path, request.body, {}};
        for (const auto& [key, value] : request.headers) seen.headers.emplace(key, value);
        seen_.push_back(std::move(seen));
      }
      handler_(request, response);
    });
    // The system picks a free port. Binding before the thread starts means port_ is set before
    // BaseUrl() can be asked for it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    server_.stop();
    thread_.join();
  }

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Seen> Requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  Handler handler_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

}  // namespace testing_support
