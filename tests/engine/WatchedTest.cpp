#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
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

// Many parked waits between timed waits that come due in the same frames, and tasks waiting a
// frame or a condition: every resume, in order, is that of the frame-by-frame loops.
TEST(WatchedTest, ManyParkedWaitsKeepTheirTurnsAmongTimedAndFrameWaits) {
  auto run = [](bool parked) {
    World w;
    Log log;
    std::vector<Watched<int>> inputs(6);
    auto waiter = [](World& w, Log& log, Watched<int>& in, char name, bool parked) -> Task {
      auto due = [&in] { return in % 3 == 0; };
      for (;;) {
        if (parked) {
          co_await NextFrameUntil(due, in);
        } else {
          do co_await NextFrame();
          while (!due());
        }
        log.emplace_back(w.scene.time().frameCount, name);
      }
    };
    auto timed = [](World& w, Log& log, Watched<int>& in, char name, float s) -> Task {
      for (;;) {
        co_await Seconds(s);
        in += 1;
        log.emplace_back(w.scene.time().frameCount, name);
      }
    };
    auto framer = [](World& w, Log& log, std::vector<Watched<int>>& inputs) -> Task {
      for (;;) {
        co_await NextFrame();
        const int f = w.scene.time().frameCount;
        if (f % 5 == 0) {
          inputs[static_cast<size_t>(f) % inputs.size()] += 2;
          log.emplace_back(f, 'f');
        }
      }
    };
    auto until = [](World& w, Log& log) -> Task {
      for (;;) {
        co_await Until([&w] { return w.scene.time().frameCount % 7 == 0; });
        log.emplace_back(w.scene.time().frameCount, 'u');
        co_await NextFrame();
      }
    };
    Holder& h = w.holder;
    for (size_t i = 0; i < inputs.size(); ++i) {
      h.StartTask(waiter(w, log, inputs[i], static_cast<char>('A' + i), parked));
      if (i % 2 == 0)
        h.StartTask(timed(w, log, inputs[i], static_cast<char>('a' + i), 0.016f * (2 + i)));
      if (i == 3) h.StartTask(framer(w, log, inputs));
    }
    h.StartTask(until(w, log));
    h.StartTask(timed(w, log, inputs[5], 'z', 0.05f));
    w.Frames(120);
    return log;
  };
  Log loop = run(false), parked = run(true);
  EXPECT_EQ(parked, loop);
  for (char name : {'A', 'C', 'F', 'a', 'f', 'u', 'z'})
    EXPECT_GE(std::count_if(loop.begin(), loop.end(), [&](auto& e) { return e.second == name; }), 3)
        << name;
}

// A timed wait that comes due takes its turn by when it began waiting: after parked waits that
// waited again before it began, before those that waited again since. Writes it makes are seen
// in the same frame only by the waits after it.
TEST(WatchedTest, ADueTimedWaitTakesItsTurnAmongParkedWaits) {
  World w;
  Holder& h = w.holder;
  Log log;
  auto parkedOn = [](World& w, Log& log, char name, auto& input) -> Task {
    co_await NextFrameUntil([&input] { return input == true; }, input);
    log.emplace_back(w.scene.time().frameCount, name);
  };
  auto sets = [](World& w, Log& log, char name, auto& input, float s) -> Task {
    co_await Seconds(s);
    input = true;
    log.emplace_back(w.scene.time().frameCount, name);
  };
  auto frames = [&](World& w, Log& log) -> Task {
    for (int f = 1; f <= 4; ++f) {
      co_await NextFrame();
      log.emplace_back(w.scene.time().frameCount, 'n');
      if (f == 2) h.StartTask(sets(w, log, 'o', h.open, 0.01f));  // began after P and Q
    }
  };
  Watched<bool> level = false;
  h.StartTask(parkedOn(w, log, 'P', level));
  h.StartTask(parkedOn(w, log, 'Q', h.open));
  h.StartTask(sets(w, log, 't', level, 0.05f));  // began before all of them waited again
  h.StartTask(frames(w, log));
  w.Frames(5);
  EXPECT_EQ(log,
            (Log{{1, 'n'}, {2, 'n'}, {3, 'o'}, {3, 'n'}, {4, 't'}, {4, 'P'}, {4, 'Q'}, {4, 'n'}}));
}

// A busy scene driven by one random stream: waiters on shared inputs that, at their turns, write
// inputs (waking waits before and after their own place in the same pass), start waiters (bursts
// of them at one place), stop tasks (parked ones too), sleep on game time (zero included) or a
// condition, or wait a frame; writers every frame, sleepers on timers, writes between frames and
// owners destroyed with parked tasks. The random draws happen in the tasks' turns, so the parked
// run draws the same numbers only while every turn comes in the same order and frame as in the
// frame-by-frame loops; the logs compare every turn.
struct Busy {
  static constexpr size_t kInputs = 96;
  Scene scene;
  std::mt19937 rng;
  bool parked;
  std::array<Watched<int>, kInputs> in;
  std::vector<Component*> owners;
  std::vector<TaskHandle> handles;
  std::vector<std::array<int, 3>> log;  // frame, task, what
  int asks = 0, nextId = 0;

  Busy(uint32_t seed, bool parked) : rng(seed), parked(parked) {
    for (int i = 0; i < 4; ++i) AddOwner();
  }
  uint32_t Draw(uint32_t n) { return static_cast<uint32_t>(rng() % n); }
  void Note(int id, int what) { log.push_back({scene.time().frameCount, id, what}); }
  void AddOwner() { owners.push_back(&scene.CreateObject("owner").AddComponent<Holder>()); }
  Component& AnyOwner() { return *owners[Draw(static_cast<uint32_t>(owners.size()))]; }
  void Start(Task task) {
    if (nextId < 160) handles.push_back(AnyOwner().StartTask(std::move(task)));
  }
  void StartWaiter() {
    const int id = nextId++;
    Start(
        Waiter(*this, id, Draw(kInputs), 2 + static_cast<int>(Draw(4)), static_cast<int>(Draw(2))));
  }
  void Write() { in[Draw(kInputs)] += 1 + static_cast<int>(Draw(3)); }

  static float Delay(Busy& b) {
    constexpr std::array<float, 5> kDelays{0.0f, 0.01f, 0.016f, 0.03f, 0.05f};
    return kDelays[b.Draw(kDelays.size())];
  }
  static Task Act(Busy& b, int id) {
    switch (b.Draw(14)) {
      case 0:
      case 1:
      case 2:
      case 3:
        b.Write();
        break;
      case 4:
        b.StartWaiter();
        break;
      case 5:
        if (!b.handles.empty())
          b.AnyOwner().StopTask(b.handles[b.Draw(static_cast<uint32_t>(b.handles.size()))]);
        break;
      case 6:
        co_await Seconds(Delay(b));
        b.Write();
        b.Note(id, 's');
        break;
      case 7:
        co_await Until([&b] { return b.scene.time().frameCount % 3 == 0; });
        b.Note(id, 'u');
        break;
      case 8:
        co_await NextFrame();
        b.Write();
        break;
      default:
        break;
    }
  }
  static Task Waiter(Busy& b, int id, size_t input, int mod, int rem) {
    Watched<int>& in = b.in[input];
    auto due = [&b, &in, mod, rem] {
      ++b.asks;
      return in % mod == rem;
    };
    for (;;) {
      if (b.parked) {
        co_await NextFrameUntil(due, in);
      } else {
        do co_await NextFrame();
        while (!due());
      }
      b.Note(id, 'w');
      co_await Act(b, id);
    }
  }
  static Task Writer(Busy& b, int id) {
    for (;;) {
      co_await NextFrame();
      if (b.Draw(3) == 0) b.Write();
      if (b.Draw(60) == 0) {
        b.Note(id, 'b');
        for (int i = 0; i < 20; ++i) b.StartWaiter();
      }
    }
  }
  static Task Sleeper(Busy& b, int id) {
    for (;;) {
      co_await Seconds(Delay(b));
      b.Write();
      b.Note(id, 't');
    }
  }

  void Run(int frames) {
    for (int i = 0; i < 30; ++i) StartWaiter();
    for (int i = 0; i < 3; ++i) Start(Writer(*this, nextId++));
    for (int i = 0; i < 4; ++i) Start(Sleeper(*this, nextId++));
    for (int f = 0; f < frames; ++f) {
      if (Draw(4) == 0) Write();
      if (f % 40 == 39) {
        Component* gone = owners[Draw(static_cast<uint32_t>(owners.size()))];
        std::erase(owners, gone);
        scene.Destroy(gone->gameObject());
        AddOwner();
      }
      scene.Tick(0.016);
    }
  }
};

TEST(WatchedTest, BusyScenesTakeEveryTurnAsTheFrameByFrameLoopsDo) {
  for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 42u}) {
    Busy loop(seed, false), parked(seed, true);
    loop.Run(300);
    parked.Run(300);
    ASSERT_EQ(parked.log, loop.log) << "seed " << seed;
    EXPECT_GT(loop.log.size(), 500u) << "seed " << seed;
    EXPECT_LT(parked.asks, loop.asks * 3 / 4) << "seed " << seed;  // the waits did park
  }
}

}  // namespace
