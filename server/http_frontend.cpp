#include "http_frontend.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <sys/socket.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace backend {
namespace {

constexpr char kJson[] = "application/json";

// Set when routing starts on the worker that serves the request; read by the request log.
thread_local std::chrono::steady_clock::time_point request_started{};

// The library listens with a backlog of 5: a burst of clients connecting at once then waits a
// second for the retried SYN. Listening again on the bound socket raises the backlog.
class WideBacklogServer : public httplib::Server {
 public:
  void RaiseBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

void Answer(httplib::Response& res, ApiResponse answer) {
  res.status = answer.status;
  res.body = std::move(answer.body);  // set_content would copy it
  res.set_header("Content-Type", kJson);
}

std::string CallOf(const httplib::Request& req) {
  static constexpr std::string_view kPrefix = "/Client/";
  return req.path.starts_with(kPrefix) ? req.path.substr(kPrefix.size()) : std::string();
}

}  // namespace

HttpFrontend::HttpFrontend(const RequestHandler& handler, FrontendOptions options)
    : handler_(handler), options_(std::move(options)), server_(std::make_unique<WideBacklogServer>()) {
  const int threads = options_.worker_threads;
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server_->set_payload_max_length(RequestHandler::kMaxBodyBytes);
  server_->set_keep_alive_max_count(1000);
  server_->set_tcp_nodelay(true);
  InstallRoutes();
}

HttpFrontend::~HttpFrontend() = default;

void HttpFrontend::InstallRoutes() {
  server_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    request_started = std::chrono::steady_clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server_->Post(R"(/Client/([A-Za-z0-9]+))", [this](const httplib::Request& req, httplib::Response& res) {
    Answer(res, handler_.Handle({req.matches[1], req.body, req.get_header_value("X-Authorization")}));
  });

  const auto wrong_method = [](const httplib::Request&, httplib::Response& res) {
    Answer(res, RequestHandler::ErrorResponse(
                    {ErrorCode::InvalidParams, "Client calls must be sent with POST", nullptr, 405}));
  };
  const std::string any_call = R"(/Client/.*)";
  server_->Get(any_call, wrong_method);
  server_->Put(any_call, wrong_method);
  server_->Patch(any_call, wrong_method);
  server_->Delete(any_call, wrong_method);
  server_->Options(any_call, wrong_method);

  // The library's own refusals (unknown paths, too large, malformed requests) in the same shape.
  server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const int status = res.status;
    const char* message = status == 404   ? "Unknown API call"
                          : status == 413 ? "The request body is larger than 1 MiB"
                                          : "Malformed request";
    Answer(res, RequestHandler::ErrorResponse({ErrorCode::InvalidParams, message, nullptr, status}));
    return httplib::Server::HandlerResponse::Handled;
  }));

  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Answer(res, RequestHandler::ErrorResponse({ErrorCode::InternalError, "The server could not complete the request"}));
  });

  // One line per request. Only the call name is logged, and only when it is one of ours:
  // tickets, tokens and bodies never reach the log.
  server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    const std::string call = CallOf(req);
    const std::string shown = handler_.IsKnownCall(call) ? call : "(unknown)";
    if (request_started == std::chrono::steady_clock::time_point{}) {
      spdlog::info("{} {}", shown, res.status);
      return;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - request_started).count();
    request_started = {};
    spdlog::info("{} {} {:.2f} ms", shown, res.status, ms);
  });
}

int HttpFrontend::Bind() {
  int port = options_.port;
  if (port == 0) {
    port = server_->bind_to_any_port(options_.bind_address);
  } else if (!server_->bind_to_port(options_.bind_address, port)) {
    port = -1;
  }
  if (port <= 0) {
    throw std::runtime_error("cannot listen on " + options_.bind_address + ":" + std::to_string(options_.port));
  }
  static_cast<WideBacklogServer&>(*server_).RaiseBacklog();
  options_.port = port;
  return port;
}

void HttpFrontend::Serve() {
  serving_ = true;
  if (stop_requested_) return;
  spdlog::info("listening on {}:{}", options_.bind_address, options_.port);
  server_->listen_after_bind();
}

void HttpFrontend::Stop() {
  stop_requested_ = true;
  if (!serving_) return;
  // Serve() may not have reached the library's loop yet; the library ignores a stop before that.
  for (int waited_ms = 0; !server_->is_running() && waited_ms < 2000; ++waited_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_->stop();
}

}  // namespace backend
