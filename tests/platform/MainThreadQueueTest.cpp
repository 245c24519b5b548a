/*
 * Exercises a queue that takes callbacks from several threads and runs them when RunDue is called,
 * which returns how many it ran. Delays are measured on the clock given to the queue, so a
 * ManualClock replaces sleeping.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MainThreadQueue.h"

namespace {

using engine::TimeSpan;

TEST(MainThreadQueueTest, CallsRunInPostingOrderOnceDue) {
  platform::ManualClock clock;
  platform::MainThreadQueue queue(&clock);
  std::vector<int> ran;
  queue.PostAfter(0.5, [&] { ran.push_back(3); });
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.RunDue(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // At 0.49 seconds the delayed call must still wait; the next 0.01 brings it exactly to its due
  // time, which counts as due.
  clock.Advance(TimeSpan::FromSeconds(0.49));
  EXPECT_EQ(queue.RunDue(), 0u);
  clock.Advance(TimeSpan::FromSeconds(0.01));
  EXPECT_EQ(queue.RunDue(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(MainThreadQueueTest, CallsPostedWhileRunningWaitForTheNextRun) {
  platform::ManualClock clock;
  platform::MainThreadQueue queue(&clock);
  int ran = 0;
  queue.Post([&] {
    ++ran;
    queue.Post([&] { ++ran; });
  });
  EXPECT_EQ(queue.RunDue(), 1u);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(queue.RunDue(), 1u);
  EXPECT_EQ(ran, 2);
}

TEST(MainThreadQueueTest, OtherThreadsMayPost) {
  platform::MainThreadQueue queue;
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) queue.Post([&] { ++ran; });
    });
  for (auto& t : threads) t.join();
  // All 4 x 250 posts are in after the joins. The plain counter needs no lock because the
  // callbacks run here, not on the posting threads.
  EXPECT_EQ(queue.RunDue(), 1000u);
  EXPECT_EQ(ran, 1000);
}

TEST(MainThreadQueueTest, ClearDropsEverything) {
  platform::MainThreadQueue queue;
  bool ran = false;
  queue.Post([&] { ran = true; });
  queue.Clear();
  EXPECT_EQ(queue.RunDue(), 0u);
  EXPECT_FALSE(ran);
}

}  // namespace
