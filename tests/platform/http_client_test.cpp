/*
 * Runs HttpClient against a small local server and checks how answers, failures and cancellations
 * reach the caller. A worker fetches the response and hands it to the engine's main-thread queue,
 * and the callback runs when a frame drains that queue. The tests therefore step or pump the world
 * before they look at a result. Failures use the same callback, with answered set to false.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "main_thread_pump.h"
#include "local_http_server.h"
#include "support/test_world.h"

namespace {

using platform::HttpClient;
using platform::HttpClientOptions;
using platform::HttpRequest;
using platform::HttpResponse;
using testing_support::LocalHttpServer;
using testing_support::PumpUntil;
using testing_support::TestWorld;

HttpRequest Post(const std::string& url, std::string body = "{}") {
  HttpRequest request;
  request.url = url;
  request.body = std::move(body);
  request.headers.emplace_back("Content-Type", "application/json");
  return request;
}

TEST(HttpClientTest, AnswerRunsOnTheMainThreadOnlyWhenTheQueueIsDrained) {
  TestWorld world;
  LocalHttpServer server([](const httplib::Request& request, httplib::Response& response) {
    response.status = 201;
    response.set_content("echo:" + request.body, "text/plain");
  });
  HttpClient client;
  std::optional<HttpResponse> answer;
  std::thread::id ranOn;
  client.Send(Post(server.BaseUrl() + "/x", "hello"), [&](HttpResponse r) {
    answer = std::move(r);
    ranOn = std::this_thread::get_id();
  });
  // A request counts as in flight until its callback has been delivered, not just until the server
  // has replied.
  EXPECT_EQ(client.InFlight(), 1u);

  // Wait for the worker to hand the answer over without running a frame.
  auto& queue = *world.engine().mainThreadQueue();
  // The deadline turns a lost answer into a failed check instead of an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (queue.Empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_FALSE(queue.Empty());
  // The answer is waiting in the queue, yet nothing may have run it, since no frame has been
  // stepped.
  EXPECT_FALSE(answer.has_value());

  world.StepFrame();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(answer->answered);
  EXPECT_EQ(answer->status, 201);
  EXPECT_EQ(answer->body, "echo:hello");
  EXPECT_EQ(client.InFlight(), 0u);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("Content-Type"), "application/json");
}

TEST(HttpClientTest, ManyRequestsInFlightEachAnswerOnce) {
  TestWorld world;
  LocalHttpServer server([](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.body, "text/plain");
  });
  HttpClient client;
  // Counts answers by echoed body. Each request sends a different number, so a lost answer leaves
  // fewer than 20 keys and a repeated one gives a count of 2.
  std::map<std::string, int> answers;
  for (int i = 0; i < 20; ++i)
    client.Send(Post(server.BaseUrl() + "/n", std::to_string(i)), [&](HttpResponse r) { ++answers[r.body]; });
  ASSERT_TRUE(PumpUntil(world, [&] { return client.InFlight() == 0; }));
  // Extra frames give a second callback for the same request the chance to show up.
  world.StepFrames(3);
  ASSERT_EQ(answers.size(), 20u);
  for (const auto& [body, count] : answers) EXPECT_EQ(count, 1) << body;
}

// One way for a transfer to fail: the client's limits, and a server that is slow or answers with
// too much.
struct TransportFailure {
  const char* name;
  HttpClientOptions options;
  int serverDelayMs;
  std::size_t answerBytes;
};

class HttpClientFailureTest : public ::testing::TestWithParam<TransportFailure> {};

TEST_P(HttpClientFailureTest, FailureArrivesAsAnUnansweredResponse) {
  const auto& c = GetParam();
  TestWorld world;
  // The handler reads the case's delay and size, so the same test body serves both failures.
  LocalHttpServer server([&](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(c.serverDelayMs));
    response.set_content(std::string(c.answerBytes, 'x'), "text/plain");
  });
  HttpClient client(c.options);
  int calls = 0;
  HttpResponse answer;
  const auto started = std::chrono::steady_clock::now();
  client.Send(Post(server.BaseUrl() + "/slow"), [&](HttpResponse r) {
    ++calls;
    answer = std::move(r);
  });
  ASSERT_TRUE(PumpUntil(world, [&] { return calls > 0; }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the limit was not applied";
  // Keeps running after the first callback, so that reporting one failure twice would be noticed.
  world.StepFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(answer.answered);
  EXPECT_FALSE(answer.transportError.empty());
}

// The default size limit is 1 << 20, or 1048576 bytes, far above the 10 bytes of the timeout case,
// so only the time limit can trip there.
HttpClientOptions Limits(int totalMs, std::size_t maxBytes = 1 << 20) {
  HttpClientOptions options;
  options.totalTimeout = std::chrono::milliseconds(totalMs);
  options.maxResponseBytes = maxBytes;
  return options;
}

// Each case breaks one limit: a 1500 ms delay against 200 ms in total, and 5000 bytes sent without
// delay against a maximum of 1000.
INSTANTIATE_TEST_SUITE_P(Cases, HttpClientFailureTest,
                         ::testing::Values(TransportFailure{"TotalTimeout", Limits(200), 1500, 10},
                                           TransportFailure{"AnswerTooLarge", Limits(5000, 1000), 0, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClientTest, RefusedConnectionIsReported) {
  TestWorld world;
  std::string url;
  { LocalHttpServer closed([](const httplib::Request&, httplib::Response&) {}); url = closed.BaseUrl(); }
  // The server above is already destroyed, so its address is a real one on which nothing listens
  // any more.
  HttpClient client;
  std::optional<HttpResponse> answer;
  client.Send(Post(url + "/x"), [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(PumpUntil(world, [&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->answered);
}

TEST(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  TestWorld world;
  HttpClient client;
  std::optional<HttpResponse> answer;
  // A refused scheme is still reported through the callback, so callers need no separate error
  // path.
  client.Send(Post("file:///etc/passwd"), [&](HttpResponse r) { answer = std::move(r); });
  ASSERT_TRUE(PumpUntil(world, [&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->answered);
  EXPECT_TRUE(answer->body.empty());
}

TEST(HttpClientTest, DestroyingTheClientCancelsPendingRequests) {
  TestWorld world;
  // Declared before the server because the handler reads it. The handler stays blocked until this
  // turns true, so no answer can arrive while the client is alive.
  std::atomic<bool> release{false};
  LocalHttpServer server([&](const httplib::Request&, httplib::Response& response) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    response.set_content("late", "text/plain");
  });
  bool called = false;
  {
    HttpClient client;
    client.Send(Post(server.BaseUrl() + "/hang"), [&](HttpResponse) { called = true; });
    // Gives the request time to reach the server, so that the client is destroyed with a transfer
    // under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }  // must not wait for the server
  // Lets the handler return, which also allows the server to shut down at the end of the test.
  release = true;
  // Runs half a second of frames in which a late answer could still call back.
  world.Step(0.5);
  EXPECT_FALSE(called);
}

TEST(HttpClientTest, NoCallbackOnceTheEngineIsGone) {
  bool called = false;
  // Held by pointer so the engine can be destroyed while the client and its request live on.
  auto world = std::make_unique<TestWorld>();
  LocalHttpServer server([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    response.set_content("late", "text/plain");
  });
  HttpClient client;
  client.Send(Post(server.BaseUrl() + "/x"), [&](HttpResponse) { called = true; });
  world.reset();
  // Longer than the server's 100 ms delay, so the response arrives while no engine exists.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A new engine brings a new queue; stepping it shows that the old answer was dropped and not
  // passed on to the next world.
  TestWorld next;
  next.StepFrames(3);
  EXPECT_FALSE(called);
}

}  // namespace
