// Load on the development backend: simulated players on loopback, each looping
// log in -> combined info -> update 10 keys of 2 KB -> get user data.
// The same loop against a trivial handler of the same HTTP library gives the ceiling.
#include <CLI/CLI.hpp>
#include <httplib.h>
#include <pthread.h>
#include <sched.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "connection_pool.h"
#include "http_frontend.h"
#include "request_handler.h"

namespace {

using Clock = std::chrono::steady_clock;

// The values index both kStepNames and PlayerTally::latency_us, so kStepCount must stay last and a
// new step needs its name at the same place. The names are also the last part of the request path.
enum Step { kLogin, kCombinedInfo, kUpdate, kGetData, kStepCount };
constexpr const char* kStepNames[kStepCount] = {"LoginWithCustomID", "GetPlayerCombinedInfo", "UpdateUserData",
                                                "GetUserData"};

struct LoadOptions {
  int seconds = 60;
  int players = 64;
  int server_threads = 128;
  // Empty means no pinning at all, for the servers or the players.
  std::vector<int> server_cpus;
  // Zero means the backend is started inside this process.
  int external_port = 0;
  std::string log_file;
  bool ceiling = true;
};

// Written by one player's thread alone and read only after that thread is joined, so it needs no
// lock.
struct PlayerTally {
  std::vector<std::uint32_t> latency_us[kStepCount];
  long errors = 0;
};

struct PhaseResult {
  std::string name;
  double seconds = 0;
  std::vector<PlayerTally> players;
};

// Restricts the calling thread, and every thread it starts afterwards, to the given cores.
void PinCurrentThread(const std::vector<int>& cpus) {
  // An empty set would be refused by the system, so no cores means no restriction. Players get
  // here too when the servers' list covers every allowed core.
  if (cpus.empty()) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  if (pthread_setaffinity_np(pthread_self(), sizeof set, &set) != 0) spdlog::warn("could not pin server threads");
}

// A player sends its next request only once the last is answered, so at most one request per
// player is in flight and a slower server also receives less load.
void RunPlayer(int port, int index, Clock::time_point deadline, PlayerTally& tally) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(10);
  const std::string login_body =
      nlohmann::json{{"CustomId", "load-player-" + std::to_string(index)}, {"CreateAccount", true}}.dump();
  const std::string info_body =
      R"({"InfoRequestParameters":{"GetUserAccountInfo":true,"GetUserData":true}})";
  const std::string get_body = "{}";
  // The 16 characters left out are the zero-padded round number put in front below: round 3 gives
  // "0000000000000003" plus 2032 x's, 2048 bytes in all.
  const std::string filler(2048 - 16, 'x');

  // Returns the body, or an empty string on failure. The latency is stored before the outcome is
  // checked, so failed calls and timeouts are part of the counts and percentiles.
  auto timed = [&](Step step, const std::string& body, const std::string& ticket) -> std::string {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    const auto start = Clock::now();
    auto result = client.Post((std::string("/Client/") + kStepNames[step]).c_str(), headers, body, "application/json");
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    tally.latency_us[step].push_back(static_cast<std::uint32_t>(elapsed));
    // The first test catches calls that got no response at all; it must come first, since there is
    // then no status to read.
    if (!result || result->status != 200) {
      ++tally.errors;
      return {};
    }
    return std::move(result->body);
  };

  // The deadline is looked at only between rounds. A round begun just before it still makes all
  // its calls, so a phase can outlast the requested seconds.
  for (long round = 0; Clock::now() < deadline; ++round) {
    const std::string login = timed(kLogin, login_body, "");
    // The failure is already tallied by timed, so the player just starts over with a new login.
    if (login.empty()) continue;
    // With exceptions off, a malformed body gives a discarded value; an exception leaving this
    // thread would end the whole program.
    const nlohmann::json answer = nlohmann::json::parse(login, nullptr, false);
    if (answer.is_discarded() || !answer.contains("data")) {
      ++tally.errors;
      continue;
    }
    const std::string ticket = answer["data"].value("SessionTicket", "");
    timed(kCombinedInfo, info_body, ticket);
    nlohmann::json data = nlohmann::json::object();
    // The round number makes each value differ from the one sent the round before, so an update
    // never repeats the stored data.
    for (int key = 0; key < 10; ++key) data["Key" + std::to_string(key)] = fmt::format("{:016}", round) + filler;
    timed(kUpdate, nlohmann::json{{"Data", data}}.dump(), ticket);
    timed(kGetData, get_body, ticket);
  }
}

PhaseResult RunPhase(const std::string& name, int port, const LoadOptions& options) {
  // Sized in full before any thread starts and never resized, because the threads hold references
  // into it.
  PhaseResult phase{name, 0, std::vector<PlayerTally>(static_cast<std::size_t>(options.players))};
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(options.seconds);
  std::vector<std::thread> players;
  for (int i = 0; i < options.players; ++i) {
    players.emplace_back(RunPlayer, port, i, deadline, std::ref(phase.players[static_cast<std::size_t>(i)]));
  }
  for (auto& player : players) player.join();
  // Taken after the joins, so the rates divide by the time the calls really took, last rounds
  // included.
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return phase;
}

// Needs ascending samples in microseconds and gives milliseconds. With 5 samples, 0.50 gives index
// 2, the middle one; the clamp keeps a fraction of 1 inside the vector.
double Percentile(std::vector<std::uint32_t>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at] / 1000.0;
}

void Report(const PhaseResult& phase) {
  std::vector<std::uint32_t> all;
  long errors = 0;
  fmt::print("\n== {} ({:.1f} s)\n", phase.name, phase.seconds);
  fmt::print("{:<24}{:>10}{:>12}{:>10}{:>10}\n", "call", "count", "per second", "p50 ms", "p99 ms");
  for (int step = 0; step < kStepCount; ++step) {
    std::vector<std::uint32_t> samples;
    for (const PlayerTally& player : phase.players) {
      samples.insert(samples.end(), player.latency_us[step].begin(), player.latency_us[step].end());
    }
    // The total row's percentiles come from the pooled samples, since percentiles of the separate
    // calls can't be averaged.
    all.insert(all.end(), samples.begin(), samples.end());
    std::sort(samples.begin(), samples.end());
    fmt::print("{:<24}{:>10}{:>12.0f}{:>10.2f}{:>10.2f}\n", kStepNames[step], samples.size(),
               static_cast<double>(samples.size()) / phase.seconds, Percentile(samples, 0.50),
               Percentile(samples, 0.99));
  }
  for (const PlayerTally& player : phase.players) errors += player.errors;
  std::sort(all.begin(), all.end());
  fmt::print("{:<24}{:>10}{:>12.0f}{:>10.2f}{:>10.2f}\n", "all", all.size(),
             static_cast<double>(all.size()) / phase.seconds, Percentile(all, 0.50), Percentile(all, 0.99));
  fmt::print("errors: {}\n", errors);
}

// Serves `server` on its own thread, pinned to the server cores; stops and joins on destruction.
class PinnedServer {
 public:
  PinnedServer(std::function<void()> serve, std::function<void()> stop, const std::vector<int>& cpus)
      : stop_(std::move(stop)), thread_([serve = std::move(serve), cpus] {
          // Pinning comes before serving so that worker threads started by serve inherit the
          // cores.
          PinCurrentThread(cpus);
          serve();
        }) {}
  ~PinnedServer() {
    // The stop must come first: the join waits for serve to return.
    stop_();
    thread_.join();
  }

 private:
  std::function<void()> stop_;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Load on the development backend, and on a trivial handler as the ceiling"};
  LoadOptions options;
  app.add_option("--seconds", options.seconds, "duration of each phase")->capture_default_str();
  app.add_option("--players", options.players, "concurrent simulated players")->capture_default_str();
  app.add_option("--server-threads", options.server_threads, "HTTP worker threads of the servers")
      ->capture_default_str();
  app.add_option("--server-cpus", options.server_cpus, "cores for the servers' threads (players use the rest)")
      ->delimiter(',');
  app.add_option("--port", options.external_port, "load a running brimvale-backend on this port instead");
  app.add_option("--log-file", options.log_file, "keep the per-request log of the in-process backend, in this file");
  // The leading "!" makes the flag store false, so giving it turns the ceiling phase off.
  app.add_flag("!--no-ceiling", options.ceiling, "skip the trivial-handler phase");
  CLI11_PARSE(app, argc, argv);

  if (options.log_file.empty()) {
    spdlog::set_level(spdlog::level::warn);
  } else {
    spdlog::set_default_logger(spdlog::basic_logger_mt("backend", options.log_file, true));
  }

  if (!options.server_cpus.empty()) {
    // Players take the cores the servers leave free.
    cpu_set_t allowed;
    // Starts from the cores this process may use, not all in the machine. With 0-7 allowed and
    // servers on 0,1 the players get 2-7.
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> player_cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &allowed) &&
          std::find(options.server_cpus.begin(), options.server_cpus.end(), cpu) == options.server_cpus.end()) {
        player_cpus.push_back(cpu);
      }
    }
    // The player threads are started from this one and inherit its cores; PinnedServer's thread
    // then sets its own.
    PinCurrentThread(player_cpus);
  }

  std::vector<PhaseResult> results;
  if (options.external_port) {
    results.push_back(RunPhase("brimvale-backend on port " + std::to_string(options.external_port),
                               options.external_port, options));
  } else {
    // The process id keeps runs at the same time out of each other's database.
    const auto directory = std::filesystem::temp_directory_path() / ("backend-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    {
      backend::ConnectionPool pool((directory / "load.sqlite").string());
      backend::RequestHandler handler(pool, {});
      backend::HttpFrontend frontend(handler, {"127.0.0.1", 0, options.server_threads});
      const int port = frontend.Bind();
      // Declared last in the block, so it is destroyed first: serving has ended before the
      // frontend, handler and pool go.
      PinnedServer serving([&] { frontend.Serve(); }, [&] { frontend.Stop(); }, options.server_cpus);
      results.push_back(RunPhase("backend (in process)", port, options));
    }
    // Runs after the block has closed the pool, so the database is no longer in use.
    std::filesystem::remove_all(directory);
  }

  if (options.ceiling) {
    httplib::Server trivial;
    const int threads = options.server_threads;
    // As many workers as the backend gets, so the phases differ in the handler's work. The server
    // takes ownership of the pool.
    trivial.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    trivial.set_keep_alive_max_count(1000);
    trivial.set_tcp_nodelay(true);
    // One pattern answers all four calls, and the body carries a ticket so that players go through
    // the full round.
    trivial.Post(R"(/Client/.*)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":200,"status":"OK","data":{"SessionTicket":"T","PlayFabId":"P"}})", "application/json");
    });
    const int port = trivial.bind_to_any_port("127.0.0.1");
    PinnedServer serving([&] { trivial.listen_after_bind(); }, [&] { trivial.stop(); }, options.server_cpus);
    while (!trivial.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    results.push_back(RunPhase("ceiling: trivial handler, same HTTP library", port, options));
  }

  fmt::print("players: {}, server threads: {}, cores on this machine: {}, server cores: {}\n", options.players,
             options.server_threads, std::thread::hardware_concurrency(),
             options.server_cpus.empty() ? std::string("all") : fmt::format("{}", fmt::join(options.server_cpus, ",")));
  for (const PhaseResult& phase : results) Report(phase);
  return 0;
}
