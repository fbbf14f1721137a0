/*
 * Exercises events, whose listeners live as long as the Subscription that Connect returns, and a
 * queue that holds work until it is drained. Most event tests change the listener list from inside
 * a listener and then compare the recorded calls with the expected order. The queue tests post
 * from another thread and from within running work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/main_thread_queue.h"

#include <thread>

namespace {

TEST(EventTest, SubscriptionDisconnectsWhenItDies) {
  engine::Event<int> event;
  int total = 0;
  {
    // The subscription dies with this block, so the later Invoke(5) must leave the total at 2.
    auto sub = event.Connect([&](int v) { total += v; });
    event.Invoke(2);
    EXPECT_TRUE(event.HasListeners());
  }
  event.Invoke(5);
  EXPECT_EQ(total, 2);
  EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, ListenerConnectedDuringDispatchIsFirstCalledByTheNextOne) {
  engine::Event<> event;
  std::vector<std::string> calls;
  engine::Subscription late;
  auto first = event.Connect([&] {
    calls.push_back("first");
    // The guard connects it once, during the first dispatch; without it the second dispatch would
    // replace the subscription again.
    if (!late.Connected()) late = event.Connect([&] { calls.push_back("late"); });
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventTest, ListenerDisconnectedDuringDispatchIsNotCalledAgain) {
  engine::Event<> event;
  std::vector<std::string> calls;
  engine::Subscription second;
  auto first = event.Connect([&] {
    calls.push_back("first");
    // Runs before the second listener has had its turn, so that one must be skipped even in the
    // dispatch already under way.
    second.Disconnect();
  });
  second = event.Connect([&] { calls.push_back("second"); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(EventTest, ListenerMayDisconnectItselfAndOthersKeepTheirOrder) {
  engine::Event<> event;
  std::vector<int> calls;
  engine::Subscription once;
  // Declared before it is assigned because the listener captures it by reference and drops its own
  // connection while running.
  once = event.Connect([&] {
    calls.push_back(1);
    once.Disconnect();
  });
  auto a = event.Connect([&] { calls.push_back(2); });
  auto b = event.Connect([&] { calls.push_back(3); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 2, 3}));
  EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(EventTest, NestedDispatchSeesTheSameListeners) {
  engine::Event<int> event;
  std::vector<int> calls;
  auto sub = event.Connect([&](int depth) {
    calls.push_back(depth);
    // Each call dispatches again from inside the listener until depth 2, giving 0, 1, 2.
    if (depth < 2) event.Invoke(depth + 1);
  });
  event.Invoke(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

TEST(EventTest, ThrowingListenerLeavesTheEventUsable) {
  engine::Event<> event;
  int calls = 0;
  bool fail = true;
  auto sub = event.Connect([&] {
    ++calls;
    if (fail) throw std::runtime_error("boom");
  });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  fail = false;
  engine::Subscription added = event.Connect([&] { ++calls; });
  event.Invoke();
  // One call from the dispatch that threw, then two from the next, by the old listener and the
  // added one.
  EXPECT_EQ(calls, 3);
}

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsAtTheDrain) {
  engine::MainThreadQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  // Post only stores the work: even with the worker finished, nothing has run until this thread
  // drains.
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Drain(), 100u);
  ASSERT_EQ(ran.size(), 100u);
  EXPECT_EQ(ran.front(), 0);
  EXPECT_EQ(ran.back(), 99);
}

TEST(MainThreadQueueTest, WorkPostedDuringADrainWaitsForTheNext) {
  engine::MainThreadQueue queue;
  int runs = 0;
  queue.Post([&] {
    ++runs;
    // Posted while the drain is running, so it must not extend that drain; otherwise work that
    // reposts itself would never let it end.
    queue.Post([&] { ++runs; });
  });
  queue.Drain();
  EXPECT_EQ(runs, 1);
  queue.Drain();
  EXPECT_EQ(runs, 2);
}

}  // namespace

namespace {

TEST(EventTest, ReconnectingWithoutDispatchDoesNotGrowTheListenerList) {
  engine::Event<> event;
  engine::Subscription sub;
  for (int i = 0; i < 1000; ++i) sub = event.Connect([] {});
  EXPECT_EQ(event.ListenerCount(), 1u);
  // The new listener connects before the assignment drops the old one, so two slots can be in use
  // for a moment.
  EXPECT_LE(event.SlotCount(), 2u) << "listeners that left must not be kept until a dispatch";
}

}  // namespace
