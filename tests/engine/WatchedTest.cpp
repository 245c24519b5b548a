#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Watched.h"

using namespace engine;

namespace {

struct Holder : Component {
  Watched<int> level = 0;
  Watched<bool> open = false;
};

struct World {
  Scene scene;
  Holder& holder = scene.CreateObject("holder").AddComponent<Holder>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(0.016);
  }
};

using Log = std::vector<std::pair<int, char>>;

// Writers before and after the waiter's turn (a, b), one on game time (t) and one that writes a
// value back unchanged: a parked wait must go on at exactly the frames, and in the same order
// among the other tasks, as the frame-by-frame loop, while asking its test only after changes.
TEST(WatchedTest, AParkedWaitGoesOnWhereTheFrameByFrameLoopWould) {
  auto run = [](bool parked, int& asks) {
    World w;
    Log log;
    auto writer = [](World& w, Log& log, char name, int every, int add) -> Task {
      for (;;) {
        const int f = w.scene.time().frameCount;
        if (f % every == 0) {
          w.holder.level += add;
          log.emplace_back(f, name);
        }
        w.holder.open = w.holder.open;  // unchanged: wakes nobody
        co_await NextFrame();
      }
    };
    auto timed = [](World& w, Log& log) -> Task {
      for (;;) {
        co_await Seconds(0.25f);
        w.holder.level += 1;
        log.emplace_back(w.scene.time().frameCount, 't');
      }
    };
    auto waiter = [](World& w, Log& log, int& asks, bool parked) -> Task {
      Holder& h = w.holder;
      auto due = [&h, &asks] {
        ++asks;
        return h.level % 4 == 0 || h.open;
      };
      for (;;) {
        if (parked) {
          co_await NextFrameUntil(due, h.level, h.open);
        } else {
          do co_await NextFrame();
          while (!due());
        }
        log.emplace_back(w.scene.time().frameCount, 'w');
      }
    };
    Holder& h = w.holder;
    h.StartTask(writer(w, log, 'a', 9, 1));
    h.StartTask(timed(w, log));
    h.StartTask(waiter(w, log, asks, parked));
    h.StartTask(writer(w, log, 'b', 13, 3));
    w.Frames(60);
    h.open = true;  // from outside the tasks, between frames
    w.Frames(3);
    return log;
  };
  int loopAsks = 0, parkedAsks = 0;
  Log loop = run(false, loopAsks), parked = run(true, parkedAsks);
  EXPECT_EQ(parked, loop);
  EXPECT_GE(std::count_if(loop.begin(), loop.end(), [](auto& e) { return e.second == 'w'; }), 3);
  EXPECT_LT(parkedAsks, loopAsks / 2);
}

// An input serves one wait; a second wait bound to it must not leave the first one deaf.
TEST(WatchedTest, TwoWaitsOnOneInputBothGoOnWhenItChanges) {
  World w;
  Holder& h = w.holder;
  std::vector<int> doneAt;
  auto waiter = [](World& w, std::vector<int>& doneAt) -> Task {
    Holder& h = w.holder;
    co_await NextFrameUntil([&h] { return h.open.get(); }, h.open);
    doneAt.push_back(w.scene.time().frameCount);
  };
  h.StartTask(waiter(w, doneAt));
  h.StartTask(waiter(w, doneAt));
  w.Frames(3);
  h.open = true;
  w.Frames(2);
  EXPECT_EQ(doneAt, (std::vector<int>{4, 4}));
}

// A task stopped or whose owner goes while parked ends; a new task in its slot is asked as new.
TEST(WatchedTest, AParkedTaskEndsWithItsOwnerAndLeavesNoMarkOnItsSlot) {
  World w;
  Holder& h = w.holder;
  int ended = 0, resumed = 0;
  struct Guard {
    int* ended;
    ~Guard() { ++*ended; }
  };
  auto waiter = [](Holder& h, int& ended, int& resumed) -> Task {
    Guard g{&ended};
    co_await NextFrameUntil([&h] { return h.open.get(); }, h.open);
    ++resumed;
  };
  TaskHandle first = h.StartTask(waiter(h, ended, resumed));
  w.Frames(2);
  h.StopTask(first);
  EXPECT_EQ(ended, 1);
  h.StartTask(waiter(h, ended, resumed));  // takes the freed slot
  w.Frames(2);
  h.open = true;
  w.Frames(1);
  EXPECT_EQ(resumed, 1);

  auto& other = w.scene.CreateObject("other").AddComponent<Holder>();
  other.StartTask(waiter(other, ended, resumed));
  w.Frames(2);
  w.scene.Destroy(other.gameObject());
  w.Frames(1);
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(w.scene.tasks().LiveTasks(), 0u);
}

}  // namespace
