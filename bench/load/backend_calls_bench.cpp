// One client call at a time through the request handler, no sockets: what each call of the load
// program's loop costs on its own, the write calls including the hop to the writer's thread.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "connection_pool.h"
#include "json_text.h"
#include "request_handler.h"

namespace {

constexpr int kPlayers = 64;

// The id depends on the player number alone, so BM_Login repeats the ids that Backend's
// constructor has already logged in.
std::string LoginBody(int player) {
  return nlohmann::json{{"CustomId", "bench-player-" + std::to_string(player)}, {"CreateAccount", true}}.dump();
}

// Ten keys of 2 KB, as the game's remote save sends at most.
std::string UpdateBody(long round) {
  // The round takes 16 zero-padded digits and the filler the other 2032 characters, which makes
  // 2048 a value and 20,480 for the ten keys. Bodies of different rounds differ in every value.
  const std::string filler(2048 - 16, 'x');
  nlohmann::json data = nlohmann::json::object();
  for (int key = 0; key < 10; ++key) data["Key" + std::to_string(key)] = fmt::format("{:016}", round) + filler;
  return nlohmann::json{{"Data", data}}.dump();
}

// CPU time the writer's thread has run, from the scheduler's own account: unlike wall time it
// does not move with the load of the machine.
double WriterCpuNs() {
  // Finds the thread by its name among the process's own threads; the first number in its
  // schedstat is the time spent running, in nanoseconds. With no thread of that name the result is
  // 0.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name != "db-writer") continue;
    double run_ns = 0;
    std::ifstream(task.path() / "schedstat") >> run_ns;
    return run_ns;
  }
  return 0;
}

// Adds the writer's CPU time per call to the report, for the calls that write.
class WriterCpuCounter {
 public:
  // Takes the starting reading. Declare it after the Backend: the setup's writes then stay out of
  // the count, and the destructor, which runs first, still finds the writer's thread alive.
  explicit WriterCpuCounter(benchmark::State& state) : state_(state), start_ns_(WriterCpuNs()) {}
  ~WriterCpuCounter() {
    // Nanoseconds become microseconds, and kAvgIterations divides by the iterations: 5,000,000 ns
    // over 1,000 calls reads as 5.
    state_.counters["writer_us"] =
        benchmark::Counter((WriterCpuNs() - start_ns_) / 1000.0, benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  double start_ns_;
};

// A request handler over a fresh SQLite file in a temporary directory, with every player logged in
// and holding ten stored keys, so that the read calls have data to return.
class Backend {
 public:
  Backend() {
    spdlog::set_level(spdlog::level::warn);
    std::string pattern = (std::filesystem::temp_directory_path() / "backend-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the path is copied to directory_
    // only afterwards.
    if (!mkdtemp(pattern.data())) abort();
    directory_ = pattern;
    pool_ = std::make_unique<backend::ConnectionPool>(directory_ + "/bench.sqlite");
    handler_ = std::make_unique<backend::RequestHandler>(*pool_, backend::HandlerOptions{});
    for (int player = 0; player < kPlayers; ++player) {
      const backend::ApiResponse login = Call("LoginWithCustomID", LoginBody(player), "");
      tickets_.push_back(nlohmann::json::parse(login.body)["data"]["SessionTicket"]);
      Call("UpdateUserData", UpdateBody(0), tickets_.back());
    }
  }
  ~Backend() {
    // The handler holds on to the pool, so it goes first; the database file is deleted once the
    // pool is gone too.
    handler_.reset();
    pool_.reset();
    std::filesystem::remove_all(directory_);
  }

  backend::ApiResponse Call(const char* call, const std::string& body, const std::string& ticket) const {
    backend::ApiResponse response = handler_->Handle({call, body, ticket});
    // Stops the whole run on a failed call, as a quick error answer would otherwise be timed as if
    // it were a fast success.
    if (response.status != 200) abort();
    return response;
  }
  // Goes round the players in turn: round 63 uses the last one and round 64 the first again. round
  // must not be negative.
  const std::string& Ticket(long round) const { return tickets_[static_cast<std::size_t>(round % kPlayers)]; }

 private:
  std::string directory_;
  std::unique_ptr<backend::ConnectionPool> pool_;
  std::unique_ptr<backend::RequestHandler> handler_;
  std::vector<std::string> tickets_;
};

void BM_Login(benchmark::State& state) {
  Backend backend;
  std::vector<std::string> bodies;
  for (int player = 0; player < kPlayers; ++player) bodies.push_back(LoginBody(player));
  long round = 0;
  WriterCpuCounter writer(state);
  for (auto _ : state) benchmark::DoNotOptimize(backend.Call("LoginWithCustomID", bodies[round++ % kPlayers], ""));
}
// Real time is used because this thread's CPU time would leave out the wait for the writer's
// thread.
BENCHMARK(BM_Login)->UseRealTime();

void BM_CombinedInfo(benchmark::State& state) {
  Backend backend;
  const std::string body = R"({"InfoRequestParameters":{"GetUserAccountInfo":true,"GetUserData":true}})";
  long round = 0;
  for (auto _ : state) benchmark::DoNotOptimize(backend.Call("GetPlayerCombinedInfo", body, backend.Ticket(round++)));
}
BENCHMARK(BM_CombinedInfo)->UseRealTime();

void BM_UpdateTenKeys(benchmark::State& state) {
  Backend backend;
  std::vector<std::string> bodies;
  // Built before the loop, so that putting 20 KB of JSON together is not timed as part of the
  // call.
  for (long round = 1; round <= 16; ++round) bodies.push_back(UpdateBody(round));
  long round = 0;
  WriterCpuCounter writer(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(backend.Call("UpdateUserData", bodies[round % 16], backend.Ticket(round)));
    ++round;
  }
}
BENCHMARK(BM_UpdateTenKeys)->UseRealTime();

void BM_GetUserData(benchmark::State& state) {
  Backend backend;
  long round = 0;
  for (auto _ : state) benchmark::DoNotOptimize(backend.Call("GetUserData", "{}", backend.Ticket(round++)));
}
BENCHMARK(BM_GetUserData)->UseRealTime();

void BM_ParseUpdateBody(benchmark::State& state) {
  const std::string body = UpdateBody(1);
  for (auto _ : state) benchmark::DoNotOptimize(backend::JsonText::Parse(body));
  // Adds a throughput figure, counting the whole body once per parse.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseUpdateBody);

// Times only the writing out of an answer with ten 2 KB values; parsing the request and assembling
// the answer happen before the loop.
void BM_DumpUserData(benchmark::State& state) {
  const nlohmann::json body = nlohmann::json::parse(UpdateBody(1));
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [key, value] : body["Data"].items()) {
    data[key] = {{"Value", value}, {"LastUpdated", "2024-05-01T12:34:56.789Z"}, {"Permission", "Private"}};
  }
  const nlohmann::json answer = {{"code", 200}, {"status", "OK"}, {"data", {{"Data", data}, {"DataVersion", 3}}}};
  for (auto _ : state) benchmark::DoNotOptimize(backend::JsonText::Dump(answer));
}
BENCHMARK(BM_DumpUserData);

}  // namespace
