// The headless game's speed, as a designer's loop runs it (`thermae sim --bot tapper`: the
// desktop's services, the default seed, 60 frames a second), each row with the figure it has to
// reach:
//   - an hour of a fresh game;
//   - an hour from the shipped late-game save, all twelve floors open (bench/saves/);
//   - ten hours of a fresh game, timed hour by hour: the cost of an hour must stay flat (within
//     25 %) between hours that have the same floors open.
// After Google Benchmark's own table it prints one line per row: the figure (CPU seconds of the
// run's thread, the best of the repetitions), the target and whether it is met. Build Release for
// figures to compare with the targets; --benchmark_repetitions=N keeps the best of N.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/SaveCommand.h"
#include "backends/DesktopBackends.h"
#include "engine/Log.h"
#include "platform/MemoryStore.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"

namespace {

constexpr uint64_t kSeed = 1;  // the command's own default
constexpr int64_t kHour = int64_t{3600} * 1000000;
constexpr double kHourTarget = 1.2;      // seconds of wall time per game hour
constexpr double kFlatTolerance = 0.25;  // between hours with the same floors open

std::string SavePath() {
  if (const char* p = std::getenv("THERMAE_BENCH_SAVE")) return p;
  return std::string(THERMAE_BENCH_DIR) + "/saves/twelve-floors.db";
}

int FloorsOpen() {
  int n = 0;
  for (const auto& f : Stats::getInstanse().stages) n += f.PlacesOpened > 0 ? 1 : 0;
  return n;
}

// A game world as `thermae sim` makes it: the desktop's outside services with their real
// back-ends, answering "connected", seeded, optionally from a copy of a save.
struct Sim {
  std::unique_ptr<platform::MemoryStore> save;
  std::unique_ptr<scene::GameWorld> world;
  std::unique_ptr<scene::TapperBot> bot;

  explicit Sim(const std::string& savePath = {}) {
    scene::GameWorld::Options options;
    options.seed = kSeed;
    options.outside.mode = platform::PlatformMode::Desktop;
    options.outside.backends = platform::DesktopBackends();
    options.outside.reachable = true;
    if (!savePath.empty()) {
      std::string problem;
      save = app::CopyOfSave(savePath, problem);
      if (!save) {
        std::fprintf(stderr, "sim_bench: %s\n", problem.c_str());
        std::exit(1);
      }
      options.services.store = save.get();
    }
    world = std::make_unique<scene::GameWorld>(options);
    bot = std::make_unique<scene::TapperBot>(*world);
  }
  void RunUntil(int64_t micros) {
    while (world->scene().time().timeMicros < micros) {
      world->Step();
      bot->Act();
    }
  }
};

struct Row {
  std::string name;
  double figure = 0;
  std::string unit;
  std::string target;
  bool met = false;
};
std::map<std::string, Row> rows;

void Record(const std::string& key, Row row) {
  Row& r = rows[key];
  // Repetitions keep the best run, as the quietest moment of a shared machine shows.
  if (r.name.empty() || row.figure < r.figure) r = row;
}

// The figures are this thread's CPU time: on a quiet machine that is the wall time, and on a
// busy one it is what the run would take without the waits for a core (Google Benchmark's own
// table shows the wall time beside it).
struct CpuClock {
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
};
double Seconds(double from) { return CpuClock::Now() - from; }

void BM_SimHourFresh(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    double start = CpuClock::Now();
    Sim sim;
    sim.RunUntil(kHour);
    double s = Seconds(start);
    state.SetIterationTime(s);
    state.counters["level"] = Stats::getInstanse().lvl;
    state.counters["floors"] = FloorsOpen();
    Record("1 fresh", {"sim --hours 1 --bot tapper, fresh game", s, "s",
                       "<= 1.2 s (>= 3,000x real time)", s <= kHourTarget});
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SimHourFresh)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(2);

void BM_SimHourTwelveFloors(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    double start = CpuClock::Now();
    Sim sim(SavePath());
    sim.RunUntil(kHour);
    double s = Seconds(start);
    state.SetIterationTime(s);
    state.counters["floors"] = FloorsOpen();
    Record("2 twelve", {"the same from the save with all twelve floors open", s, "s", "<= 1.2 s",
                        s <= kHourTarget});
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SimHourTwelveFloors)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(2);

// Ten game hours, each timed; an hour is compared with the others that had the same floors open
// from start to end (a new floor legitimately costs more, and an hour in which one opens is
// neither the one nor the other).
void BM_SimTenHoursFlat(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    Sim sim;
    std::map<int, std::pair<double, double>> byFloors;  // floors -> (fastest, slowest) hour
    double total = 0;
    for (int hour = 1; hour <= 10; ++hour) {
      int floorsBefore = FloorsOpen();
      double start = CpuClock::Now();
      sim.RunUntil(hour * kHour);
      double s = Seconds(start);
      total += s;
      state.counters["hour" + std::to_string(hour)] = s;
      if (FloorsOpen() != floorsBefore) continue;
      auto [it, added] = byFloors.try_emplace(FloorsOpen(), s, s);
      if (!added) {
        it->second.first = std::min(it->second.first, s);
        it->second.second = std::max(it->second.second, s);
      }
    }
    state.SetIterationTime(total);
    double spread = 0;
    for (const auto& [floors, range] : byFloors)
      spread = std::max(spread, range.second / range.first - 1);
    state.counters["spread"] = spread;
    Record("3 flat", {"growth of an hour's cost at equal floors, 10-hour run", spread * 100, "%",
                      "<= 25 %", spread <= kFlatTolerance});
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SimTenHoursFlat)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-58s %10s   %-32s %s\n", "figure", "now", "target", "");
  for (const auto& [key, r] : rows)
    std::printf("%-58s %8.2f %-2s  %-32s %s\n", r.name.c_str(), r.figure, r.unit.c_str(),
                r.target.c_str(), r.met ? "met" : "NOT MET");
  return 0;
}
