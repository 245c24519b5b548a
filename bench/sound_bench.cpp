// The sound layer's costs: rendering every sound at start-up, mixing one device period on the
// audio thread (and whether that allocates), and the time from a game moment to the mixer through
// SDL's real audio back-end (under SDL's dummy driver unless SDL_AUDIODRIVER names another).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "backends/SdlAudio.h"
#include "engine/Scene.h"
#include "platform/SoundMixer.h"
#include "platform/SoundOutput.h"
#include "sound/SoundBook.h"
#include "state/GameSound.h"
#include "state/Stats.h"

// Every allocation of the program, counted, so a benchmark can say how many its loop made. GCC
// takes the replaced operators for the built-in ones and warns of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> gAllocations{0};
}

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Start-up: every sound rendered, as the window does before its first frame.
void BM_RenderAllSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sound::RenderAll());
  state.counters["sounds"] = sound::kSoundCount;
}
BENCHMARK(BM_RenderAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The same one after another on one thread: what start-up costs on a single core.
void BM_RenderAllSoundsOneThread(benchmark::State& state) {
  for (auto _ : state)
    for (int id = 0; id < sound::kSoundCount; ++id)
      benchmark::DoNotOptimize(sound::Render(static_cast<sound::SoundId>(id)));
}
BENCHMARK(BM_RenderAllSoundsOneThread)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One sound rendered, as the window does when the game first plays it (each, by catalogue id):
// the longest of these is the most a first play adds to the frame that asks for it.
void BM_RenderOneSound(benchmark::State& state) {
  const auto id = static_cast<sound::SoundId>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(sound::Render(id));
  state.SetLabel(std::string(sound::Info(id).name));
}
BENCHMARK(BM_RenderOneSound)
    ->DenseRange(0, sound::kSoundCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// One device period (512 frames, 11.6 ms of sound) on the audio thread with `range(0)` one-shots
// sounding (pitched, panned) and five ambience loops: its cost, and the allocations it makes.
void BM_MixOnePeriod(benchmark::State& state) {
  platform::SoundMixer mixer;
  std::array<sound::Samples, sound::kSoundCount> all = sound::RenderAll();
  for (int id = 0; id < sound::kSoundCount; ++id)
    mixer.Load(id, std::move(all[static_cast<size_t>(id)]));
  std::vector<float> out(2 * 512);
  for (int id = sound::ToInt(sound::SoundId::AmbienceWater); id < sound::kSoundCount; ++id)
    mixer.Loop(id, 0.3f);
  const int voices = static_cast<int>(state.range(0));
  int64_t allocations = 0, periods = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Keep `voices` one-shots going: the long fanfare, restarted as needed.
    while (mixer.activeVoices() < voices) {
      platform::SoundOutput::Voice v;
      v.pitch = 1.1f;
      v.pan = -0.4f;
      mixer.Play(sound::ToInt(sound::SoundId::LevelUp), v);
      mixer.Mix(out.data(), 1);
    }
    int64_t before = gAllocations.load();
    state.ResumeTiming();
    mixer.Mix(out.data(), 512);
    allocations += gAllocations.load() - before;
    ++periods;
  }
  state.counters["allocations_per_period"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(periods));
  state.counters["period_ms"] = 512.0 * 1000 / platform::SoundOutput::kSampleRate;
}
BENCHMARK(BM_MixOnePeriod)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The frame path's share: a game moment handing a sound to the output (the switch checked, the
// catalogue volume applied, one command posted). No allocation either.
void BM_GameMomentCall(benchmark::State& state) {
  engine::Scene scene;
  platform::SoundMixer mixer;
  struct MixerOutput final : platform::SoundOutput {
    platform::SoundMixer* m;
    void Load(int, std::vector<float>) override {}
    void Play(int id, const Voice& v) override { m->Play(id, v); }
    void Loop(int, float) override {}
    void Stop(int) override {}
    void StopAll() override {}
    void SetMasterVolume(float) override {}
    void Pause(bool) override {}
    bool paused() const override { return false; }
  } output;
  output.m = &mixer;
  scene.Provide<platform::SoundOutput>(&output);
  Stats::getInstanse().sound = 1;
  std::vector<float> out(2 * 64);
  int64_t allocations = 0, calls = 0;
  for (auto _ : state) {
    int64_t before = gAllocations.load();
    GameSound::Play(sound::SoundId::Tap);
    allocations += gAllocations.load() - before;
    if (++calls % 128 == 0) mixer.Mix(out.data(), 1);  // keeps the ring from filling
  }
  state.counters["allocations_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
}
BENCHMARK(BM_GameMomentCall)->Unit(benchmark::kNanosecond);

// From the game moment (GameSound::Play on the main thread) until SDL's audio thread has the
// sound in the mixer, through the real back-end. Moments fall at every point of the device's
// period (each iteration first waits a different part of it), and each waits for its sound to
// arrive: the median is the typical wait, the maximum about one period.
void BM_GameMomentToMixer(benchmark::State& state) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<platform::SoundOutput> output = platform::CreateSdlAudio();
  output->Load(sound::ToInt(sound::SoundId::Tap), sound::Render(sound::SoundId::Tap));
  engine::Scene scene;
  scene.Provide<platform::SoundOutput>(output.get());
  Stats::getInstanse().sound = 1;
  std::vector<double> waits;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + (round++ * 3793) % 11000));
    state.ResumeTiming();
    int64_t before = output->stats().plays;
    auto start = std::chrono::steady_clock::now();
    GameSound::Play(sound::SoundId::Tap);
    while (output->stats().plays == before) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
        state.SkipWithError("the audio device never pulled (no audio driver?)");
        return;
      }
      std::this_thread::yield();
    }
    waits.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(waits.begin(), waits.end());
  auto at = [&](double q) { return waits[static_cast<size_t>(q * (waits.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = waits.back();
  state.counters["mixer_max_ms"] = static_cast<double>(output->stats().maxLatencyNanos) / 1e6;
}
BENCHMARK(BM_GameMomentToMixer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
