#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

struct Owner : Component {};

struct TaskWorld {
  Scene scene;
  GameObject& object = scene.CreateObject("owner");
  Owner& owner = object.AddComponent<Owner>();
  std::vector<int> resumedAt;  // frame numbers at which the task body ran on

  void Note() { resumedAt.push_back(scene.time().frameCount); }
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
};

TEST(TaskTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
  TaskWorld w;
  auto body = [](TaskWorld& w) -> Task {
    w.Note();
    for (;;) {
      co_await NextFrame();
      w.Note();
    }
  };
  w.owner.StartTask(body(w));
  EXPECT_EQ(w.resumedAt, (std::vector<int>{0}));
  w.Frames(3, 0.016);
  EXPECT_EQ(w.resumedAt, (std::vector<int>{0, 1, 2, 3}));
}

TEST(TaskTest, GameTimeWaitEndsInTheFirstFrameWithEnoughTimeAcrossUnevenFrames) {
  TaskWorld w;
  auto body = [](TaskWorld& w) -> Task {
    co_await Seconds(0.05f);
    w.Note();
    co_await Seconds(0.05f);
    w.Note();
  };
  w.owner.StartTask(body(w));
  // 0.01 + 0.03 = 0.04 < 0.05; frame 3 reaches 0.06. The second wait starts at 0.06: frames 4..6
  // bring 0.07, 0.10, 0.11.
  const double frames[] = {0.01, 0.03, 0.02, 0.01, 0.03, 0.01};
  for (double dt : frames) w.scene.Tick(dt);
  EXPECT_EQ(w.resumedAt, (std::vector<int>{3, 6}));
}

TEST(TaskTest, ExactWaitsDoNotDriftWithFrameArithmetic) {
  // 0.05 s at 0.01 s frames is exactly five frames, every time (whole-microsecond clocks).
  TaskWorld w;
  auto body = [](TaskWorld& w) -> Task {
    for (;;) {
      co_await Seconds(0.05f);
      w.Note();
    }
  };
  w.owner.StartTask(body(w));
  w.Frames(50, 0.01);
  ASSERT_EQ(w.resumedAt.size(), 10u);
  for (size_t i = 0; i < w.resumedAt.size(); ++i) EXPECT_EQ(w.resumedAt[i], 5 * (int(i) + 1));
}

TEST(TaskTest, RealTimeWaitIgnoresTimeScaleAndTheFrameCap) {
  TaskWorld w;
  auto body = [](TaskWorld& w) -> Task {
    co_await RealSeconds(1.0f);
    w.Note();
  };
  w.scene.SetTimeScale(0);
  w.owner.StartTask(body(w));
  w.scene.Tick(0.6);  // capped to 0.3333 of game time (scaled to 0), but 0.6 s real
  EXPECT_TRUE(w.resumedAt.empty());
  w.scene.Tick(0.5);
  EXPECT_EQ(w.resumedAt, (std::vector<int>{2}));
  EXPECT_EQ(w.scene.time().timeMicros, 0);
}

TEST(TaskTest, UntilIsTestedAtOnceThenAfterEachFramesUpdates) {
  TaskWorld w;
  bool flag = true;
  auto body = [](TaskWorld& w, bool& flag) -> Task {
    co_await Until([&] { return flag; });  // already true: no wait
    w.Note();
    flag = false;
    co_await Until([&] { return flag; });
    w.Note();
  };
  w.owner.StartTask(body(w, flag));
  EXPECT_EQ(w.resumedAt, (std::vector<int>{0}));
  w.Frames(2, 0.016);
  flag = true;
  w.Frames(1, 0.016);
  EXPECT_EQ(w.resumedAt, (std::vector<int>{0, 3}));
}

TEST(TaskTest, AFrameWaitAfterAnUntilLetsGoOfTheTestAndStillResumesEachFrame) {
  TaskWorld w;
  auto probe = std::make_shared<int>(1);
  std::weak_ptr<int> alive = probe;
  std::function<bool()> test = [probe = std::move(probe), &w] {
    return *probe > 0 && w.scene.time().frameCount >= 2;
  };
  auto body = [](TaskWorld& w, std::function<bool()>& test) -> Task {
    // Taken out of the caller's variable, not just moved: a moved-from std::function may keep a
    // copy of its target in some standard libraries.
    co_await Until(std::exchange(test, nullptr));
    w.Note();
    co_await NextFrame();  // the test and what it holds go now, not when the task ends
    w.Note();
    co_await NextFrame();
    w.Note();
  };
  w.owner.StartTask(body(w, test));
  w.Frames(2, 0.016);
  EXPECT_TRUE(alive.expired());
  w.Frames(2, 0.016);
  EXPECT_EQ(w.resumedAt, (std::vector<int>{2, 3, 4}));
}

struct FixedCase {
  double frame;
  std::vector<int> stepsPerFrame;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, FixedStepWaitsResumeOncePerFixedStep) {
  TaskWorld w;
  std::vector<int> perFrame;
  int count = 0;
  auto body = [](int& count) -> Task {
    for (;;) {
      co_await FixedStep();
      ++count;
    }
  };
  w.owner.StartTask(body(count));
  for (size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) {
    int before = count;
    w.scene.Tick(GetParam().frame);
    perFrame.push_back(count - before);
  }
  EXPECT_EQ(perFrame, GetParam().stepsPerFrame);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, FixedStepTest,
    ::testing::Values(
        // 16 ms frames: a step every 20 ms of accumulated time.
        FixedCase{0.016, {0, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
        // 50 ms: 2.5 steps a frame on average.
        FixedCase{0.05, {2, 3, 2, 3}},
        // 500 ms is capped to 333.3 ms: 16 or 17 steps, the remainder carried over.
        FixedCase{0.5, {16, 17, 16, 17}}),
    [](const ::testing::TestParamInfo<FixedCase>& info) {
      return std::to_string(static_cast<int>(info.param.frame * 1000)) + "ms";
    });

TEST(TaskTest, EndsWithItsOwnerOnDestroyAndOnDeactivation) {
  TaskWorld w;
  int ticks = 0;
  struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
  };
  int frames = 0;
  auto body = [](int& ticks, int& frames) -> Task {
    Guard g{&frames};
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  };
  w.owner.StartTask(body(ticks, frames));
  w.Frames(2, 0.016);
  EXPECT_EQ(ticks, 2);

  w.owner.SetEnabled(false);  // disabling a component does not stop its tasks
  w.Frames(1, 0.016);
  EXPECT_EQ(ticks, 3);

  w.object.SetActive(false);  // deactivating does, and the frame is destroyed at once
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(w.owner.TaskCount(), 0u);
  w.object.SetActive(true);  // and reactivating does not restart it
  w.Frames(2, 0.016);
  EXPECT_EQ(ticks, 3);

  auto& other = w.scene.CreateObject("other").AddComponent<Owner>();
  int frames2 = 0, ticks2 = 0;
  other.StartTask(body(ticks2, frames2));
  w.scene.Destroy(other.gameObject());
  w.Frames(1, 0.016);
  EXPECT_EQ(ticks2, 0);  // destroyed during the frame: no more resumes
  EXPECT_EQ(frames2, 1);
  EXPECT_EQ(w.scene.tasks().LiveTasks(), 0u);
}

TEST(TaskTest, StopTaskFromOutsideAndFromInside) {
  TaskWorld w;
  int n = 0;
  auto loop = [](int& n) -> Task {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  TaskHandle h = w.owner.StartTask(loop(n));
  EXPECT_TRUE(w.owner.IsTaskRunning(h));
  w.Frames(1, 0.016);
  w.owner.StopTask(h);
  EXPECT_FALSE(w.owner.IsTaskRunning(h));
  w.Frames(2, 0.016);
  EXPECT_EQ(n, 2);
  w.owner.StopTask(h);  // stale: harmless

  TaskHandle self;
  int after = 0;
  auto selfStop = [](Component& c, TaskHandle& self, int& after) -> Task {
    co_await NextFrame();
    c.StopTask(self);
    ++after;  // runs on to its next wait
    co_await NextFrame();
    ++after;
  };
  self = w.owner.StartTask(selfStop(w.owner, self, after));
  w.Frames(3, 0.016);
  EXPECT_EQ(after, 1);
}

TEST(TaskTest, StartingATaskInsideATaskAndDestroyingTheOwnObjectAreSafe) {
  TaskWorld w;
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>& log) -> Task {
    log.push_back("inner start");
    co_await NextFrame();
    log.push_back("inner next");
  };
  auto outer = [&](Component& c) -> Task {
    log.push_back("outer start");
    c.StartTask(inner(log));  // runs to its first wait right here
    log.push_back("outer after start");
    co_await NextFrame();
    c.scene().Destroy(c.gameObject());
    log.push_back("outer after destroy");
    co_await NextFrame();
    log.push_back("never");
  };
  w.owner.StartTask(outer(w.owner));
  w.Frames(3, 0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "outer after start",
                                           "inner next", "outer after destroy"}));
}

TEST(TaskTest, AwaitingATaskRunsItAsPartOfTheCaller) {
  TaskWorld w;
  std::vector<int> order;
  auto wait2 = [](std::vector<int>& order) -> Task {
    order.push_back(1);
    co_await NextFrame();
    co_await NextFrame();
    order.push_back(2);
  };
  auto parent = [&](std::vector<int>& order) -> Task {
    co_await wait2(order);
    order.push_back(3);
    co_await wait2(order);
    order.push_back(4);
  };
  w.owner.StartTask(parent(order));
  w.Frames(2, 0.016);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
  w.object.SetActive(false);  // ends the nested chain too
  EXPECT_EQ(w.scene.tasks().LiveTasks(), 0u);
}

TEST(TaskTest, AnExceptionEndsTheTaskWithALoggedError) {
  TaskWorld w;
  LogCapture log;
  auto thrower = []() -> Task {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  w.owner.StartTask(thrower());
  w.Frames(1, 0.016);
  EXPECT_TRUE(log.ContainsSubstring("ended with an exception: boom"));
  EXPECT_EQ(w.scene.tasks().LiveTasks(), 0u);
}

TEST(TaskTest, StartOnAnInactiveObjectIsRefused) {
  TaskWorld w;
  LogCapture log;
  w.object.SetActive(false);
  int ran = 0;
  auto body = [](int& ran) -> Task {
    ++ran;
    co_return;
  };
  EXPECT_FALSE(w.owner.StartTask(body(ran)));
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(log.ContainsSubstring("inactive"));
}

TEST(TaskTest, DelayedCallsRunOnGameTimeSurviveDeactivationAndCancel) {
  TaskWorld w;
  std::vector<int> calls;
  w.owner.Invoke(0.1f, [&] { calls.push_back(w.scene.time().frameCount); });
  w.owner.Invoke(0.3f, [&] { calls.push_back(-1); });
  w.object.SetActive(false);
  w.Frames(5, 0.02);
  EXPECT_EQ(calls, (std::vector<int>{5}));
  EXPECT_TRUE(w.owner.IsInvoking());
  w.owner.CancelInvokes();
  EXPECT_FALSE(w.owner.IsInvoking());
  w.Frames(20, 0.02);
  EXPECT_EQ(calls, (std::vector<int>{5}));
}

}  // namespace

// Tasks that become ready in the same frame resume in the order in which they began waiting,
// whatever they wait for: timed waits kept in a heap are merged back into that order.
TEST(TaskTest, TimedAndFrameWaitsThatEndTogetherResumeInTheOrderTheyBegan) {
  TaskWorld w;
  std::vector<char> order;
  auto timed = [](std::vector<char>& order, char name, float seconds) -> Task {
    co_await Seconds(seconds);
    order.push_back(name);
  };
  auto nextFrame = [](std::vector<char>& order, char name) -> Task {
    co_await NextFrame();
    order.push_back(name);
  };
  // At 0.05 s frames all of them end in frame 1, b and d waiting for time, a and c a frame.
  w.owner.StartTask(nextFrame(order, 'a'));
  w.owner.StartTask(timed(order, 'b', 0.05f));
  w.owner.StartTask(nextFrame(order, 'c'));
  w.owner.StartTask(timed(order, 'd', 0.01f));
  w.owner.StartTask(timed(order, 'e', 0.2f));  // later
  w.Frames(1, 0.05);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c', 'd'}));
  // A sleeping task that is stopped never resumes, and the heap forgets it in time.
  TaskHandle late = w.owner.StartTask(timed(order, 'f', 0.1f));
  w.owner.StopTask(late);
  w.Frames(4, 0.05);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c', 'd', 'e'}));
  for (int i = 0; i < 500; ++i) w.owner.StopTask(w.owner.StartTask(timed(order, 'g', 100)));
  w.Frames(1, 0.05);
  EXPECT_EQ(w.scene.tasks().TimedWaits(), 0u);
  EXPECT_LE(w.scene.tasks().TimedEntries(), 64u);
}

// A condition that is not met yet does not count as waiting again: such waits keep their turns,
// in the order they began, ahead of the tasks that waited again since, and a timed wait that
// comes due takes its turn among them by when it began; what waits again in those turns goes
// ahead of the rest too.
TEST(TaskTest, UnmetConditionsKeepTheirTurnsAheadOfWaitsThatWaitedAgain) {
  TaskWorld w;
  std::vector<std::pair<int, char>> log;
  auto note = [&w, &log](char c) { log.emplace_back(w.scene.time().frameCount, c); };
  auto ticker = [](auto note) -> Task {
    for (;;) {
      note('n');
      co_await NextFrame();
    }
  };
  auto until = [](TaskWorld& w, auto note, char c, char after) -> Task {
    co_await Until([&w] { return w.scene.time().frameCount >= 4; });
    note(c);
    if (!after) co_return;
    co_await NextFrame();
    note(after);
  };
  auto timed = [](auto note) -> Task {
    co_await Seconds(0.03f);
    note('t');
  };
  w.owner.StartTask(ticker(note));
  w.owner.StartTask(until(w, note, 'a', 'A'));
  w.owner.StartTask(timed(note));
  w.owner.StartTask(until(w, note, 'b', 0));
  w.Frames(5, 0.016);
  EXPECT_EQ(log, (std::vector<std::pair<int, char>>{{0, 'n'},
                                                    {1, 'n'},
                                                    {2, 't'},
                                                    {2, 'n'},
                                                    {3, 'n'},
                                                    {4, 'a'},
                                                    {4, 'b'},
                                                    {4, 'n'},
                                                    {5, 'A'},
                                                    {5, 'n'}}));
}

// NextFrameUntil is the loop `do co_await NextFrame(); while (!pred());`: the same frames, and the
// same order among the tasks around it, frame by frame.
TEST(TaskTest, NextFrameUntilResumesAsTheFrameByFrameLoopWould) {
  auto run = [](bool polling) {
    TaskWorld w;
    std::vector<std::pair<int, char>> log;
    int flips = 0;
    auto ticker = [](TaskWorld& w, std::vector<std::pair<int, char>>& log, char name) -> Task {
      for (;;) {
        log.emplace_back(w.scene.time().frameCount, name);
        co_await NextFrame();
      }
    };
    // Waits until the frame count reaches a multiple of 3, then notes it and flips a counter the
    // other loop looks at.
    auto waiter = [](TaskWorld& w, std::vector<std::pair<int, char>>& log, int& flips,
                     bool polling) -> Task {
      auto due = [&w] { return w.scene.time().frameCount % 3 == 0; };
      for (;;) {
        if (polling) {
          co_await NextFrameUntil(due);
        } else {
          do co_await NextFrame();
          while (!due());
        }
        log.emplace_back(w.scene.time().frameCount, 'w');
        ++flips;
      }
    };
    w.owner.StartTask(ticker(w, log, 'a'));
    w.owner.StartTask(waiter(w, log, flips, polling));
    w.owner.StartTask(ticker(w, log, 'b'));
    w.Frames(10, 0.016);
    return log;
  };
  std::vector<std::pair<int, char>> loop = run(false), polled = run(true);
  EXPECT_EQ(polled, loop);
  EXPECT_EQ(std::count_if(loop.begin(), loop.end(), [](auto& e) { return e.second == 'w'; }), 3);
}

// A task whose owner is asked to be destroyed resumes no more, whichever way the request reaches
// the owner (the component itself, an object above it, a move under a dying object), even when
// the request comes in the frame before the task's turn; the task slot it leaves serves a new
// task as new.
TEST(TaskTest, EndsWhicheverWayItsOwnerIsAskedToGo) {
  struct Killer : Component {
    std::function<void()> onUpdate;
    void Update() override {
      if (onUpdate) onUpdate();
    }
  };
  auto loop = [](int& n) -> Task {
    for (;;) {
      co_await NextFrame();
      ++n;
    }
  };
  enum class Way { Component, Parent, Reparent };
  for (Way way : {Way::Component, Way::Parent, Way::Reparent}) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    auto& object = scene.CreateObject("object", &parent);
    auto& doomed = object.AddComponent<Owner>();
    auto& sibling = object.AddComponent<Owner>();
    auto& dying = scene.CreateObject("dying");
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    int n = 0, kept = 0;
    doomed.StartTask(loop(n));
    sibling.StartTask(loop(kept));
    scene.Tick(0.016);
    ASSERT_EQ(n, 1);
    bool done = false;
    killer.onUpdate = [&] {
      if (done) return;
      done = true;
      if (way == Way::Component) scene.Destroy(doomed);
      if (way == Way::Parent) scene.Destroy(parent);
      if (way == Way::Reparent) {
        scene.Destroy(dying);
        object.SetParent(&dying, false);
      }
    };
    scene.Tick(0.016);  // the request comes in Update, before the frame's tasks
    EXPECT_EQ(n, 1) << static_cast<int>(way);
    EXPECT_EQ(kept, way == Way::Component ? 2 : 1) << static_cast<int>(way);
    auto& fresh = scene.CreateObject("fresh").AddComponent<Owner>();
    int m = 0;
    fresh.StartTask(loop(m));
    scene.Tick(0.016);
    EXPECT_EQ(m, 1) << static_cast<int>(way);
  }
}
