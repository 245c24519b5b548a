// Engine hot paths: per-frame Update dispatch and task resumption.
#include <benchmark/benchmark.h>

#include "engine/Scene.h"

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

}  // namespace

BENCHMARK_MAIN();
