// Engine hot paths: per-frame Update dispatch and task resumption.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Scene.h"
#include "engine/Watched.h"

namespace {

constexpr int kCount = 10000;

struct Ticker : engine::Component {
  int n = 0;
  void Update() override { ++n; }
};

struct Host : engine::Component {};

engine::Task WaitForever(int& counter) {
  for (;;) {
    co_await engine::NextFrame();
    ++counter;
  }
}

// 10,000 components with an Update, one frame per iteration: time per Update call.
void BM_Update10k(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < kCount; ++i) scene.CreateObject("t").AddComponent<Ticker>();
  scene.Tick(0.0);
  for (auto _ : state) scene.Tick(0.0);
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Update10k)->Unit(benchmark::kMicrosecond);

// 10,000 tasks waiting one frame, one frame per iteration: time per resume.
void BM_TaskResume10k(benchmark::State& state) {
  engine::Scene scene;
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  int counter = 0;
  for (int i = 0; i < kCount; ++i) host.StartTask(WaitForever(counter));
  scene.Tick(0.0);
  for (auto _ : state) scene.Tick(0.0);
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TaskResume10k)->Unit(benchmark::kMicrosecond);

engine::Task WaitForChange(engine::Watched<int>& input, int& counter) {
  for (;;) {
    const int seen = input;
    co_await engine::NextFrameUntil([&input, seen] { return input != seen; }, input);
    ++counter;
  }
}

engine::Task WakeOnePerFrame(std::vector<engine::Watched<int>>& inputs) {
  for (size_t i = 0;; i = (i + 1) % inputs.size()) {
    co_await engine::NextFrame();
    inputs[i] += 1;
  }
}

// 10,000 parked waits, one of them woken each frame, and 100 tasks waiting one frame, one frame
// per iteration: what the parked waits add to a frame.
void BM_ParkedWaits10k(benchmark::State& state) {
  engine::Scene scene;
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  int counter = 0;
  std::vector<engine::Watched<int>> inputs(kCount);
  for (int i = 0; i < kCount; ++i) {
    host.StartTask(WaitForChange(inputs[static_cast<size_t>(i)], counter));
    if (i % 100 == 0) host.StartTask(WaitForever(counter));
  }
  host.StartTask(WakeOnePerFrame(inputs));
  scene.Tick(0.0);
  for (auto _ : state) scene.Tick(0.0);
  benchmark::DoNotOptimize(counter);
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParkedWaits10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
