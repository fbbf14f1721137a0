/*
 * Reads the command line, builds the pool, handler and frontend on top of one another, and serves
 * until a signal arrives or the server ends by itself. The main thread runs the server while a
 * second thread sits in sigwait and calls Stop.
 */
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>

#include "connection_pool.h"
#include "http_frontend.h"
#include "request_handler.h"

namespace {

// SIGTERM and SIGINT are blocked everywhere and taken by one thread, which stops the server.
sigset_t ShutdownSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Brimvale development backend: the game's client calls over HTTP on SQLite"};
  backend::FrontendOptions frontend_options;
  backend::HandlerOptions handler_options;
  std::string database_path;
  app.add_option("--port", frontend_options.port, "TCP port; 0 picks a free one")->capture_default_str();
  app.add_option("--db", database_path, "SQLite database file")->required();
  app.add_option("--bind", frontend_options.bind_address, "address to listen on")->capture_default_str();
  app.add_option("--threads", frontend_options.worker_threads, "worker threads (one per open connection)")
      ->capture_default_str()
      ->check(CLI::Range(1, 4096));
  app.add_flag("--dev-identities", handler_options.accept_dev_identities,
               "accept the stand-in Facebook and Google tokens dev-fb:<id> and dev-google:<id>");
  // On a parse error or a help request this macro prints the text and returns from main.
  CLI11_PARSE(app, argc, argv);

  const sigset_t signals = ShutdownSignals();
  // Done before any thread is started below, because new threads inherit the mask. A thread with
  // these signals unblocked could take one and end the process by default.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    backend::ConnectionPool pool(database_path);
    backend::RequestHandler handler(pool, handler_options);
    backend::HttpFrontend frontend(handler, frontend_options);
    // Bind throws if the port cannot be had. Doing it before signal_waiter exists matters, as
    // destroying a joinable std::thread during the unwinding would terminate the process.
    frontend.Bind();
    if (handler_options.accept_dev_identities) spdlog::warn("development identities are accepted");

    std::atomic<bool> served{false};
    std::thread signal_waiter([&frontend, &signals, &served] {
      int received = 0;
      sigwait(&signals, &received);
      if (served) return;  // woken by ourselves: the server already ended on its own
      spdlog::info("signal {} received, shutting down", received);
      frontend.Stop();
    });
    frontend.Serve();
    // Set before the signal is sent, so the woken waiter sees it and skips Stop.
    served = true;
    // If the server ended for another reason, wake the waiter so the process can exit.
    pthread_kill(signal_waiter.native_handle(), SIGTERM);
    // The waiter holds references to locals of this block, so it must end before they go out of
    // scope.
    signal_waiter.join();
    spdlog::info("stopped");
  } catch (const std::exception& error) {
    spdlog::critical("{}", error.what());
    return 1;
  }
  return 0;
}
