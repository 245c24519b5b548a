#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/SoundOutput.h"

namespace platform {

// The game's software mixer: the part of an audio back-end that is not the device. The main
// thread posts small commands into a fixed ring (no lock, no allocation); the audio thread's
// Mix() applies them and adds up to kVoices one-shots and kLoops ambience loops into interleaved
// stereo. Clips are loaded before mixing starts (or while the audio thread is held off), so Mix()
// only reads them. Mix() never allocates, locks or waits. A clip is kept in 16 bits scaled to its
// own peak (half the memory of floats; the rounding is 96 dB below the clip's loudest sample).
//
// Volume changes glide (loops over kLoopGlideSeconds, stops and the master over a few
// milliseconds) so nothing clicks, and a soft limiter keeps the sum of many voices below full
// scale instead of clipping it.
class SoundMixer {
 public:
  static constexpr int kVoices = 32;
  static constexpr int kLoops = 8;
  static constexpr int kCommandSlots = 256;
  static constexpr float kLoopGlideSeconds = 0.6f;
  static constexpr float kStopSeconds = 0.008f;
  // Above this level the limiter bends the output smoothly towards (never to) full scale.
  static constexpr float kLimiterKnee = 0.8f;

  SoundMixer();

  // A clip as the mixer keeps it.
  struct Clip {
    std::vector<int16_t> samples;
    float scale = 0;  // the level of a sample of 1
    size_t size() const { return samples.size(); }
    bool empty() const { return samples.empty(); }
    float operator[](size_t i) const { return static_cast<float>(samples[i]) * scale; }
  };
  // Any thread: the samples in the mixer's form, so the conversion need not hold off Mix().
  static Clip MakeClip(std::vector<float> samples);
  // Main thread, while Mix() cannot run.
  void Put(int id, Clip clip);
  void Load(int id, std::vector<float> samples) { Put(id, MakeClip(std::move(samples))); }
  size_t ClipSize(int id) const;

  // Main thread. False when the ring is full and the command was dropped.
  bool Play(int id, const SoundOutput::Voice& voice);
  bool Loop(int id, float volume);
  bool Stop(int id);
  bool StopAll();
  bool SetMasterVolume(float volume);

  // Audio thread: applies the commands posted so far, then writes `frames` stereo frames
  // (left, right, left, ...) into `out`.
  void Mix(float* out, int frames);

  // Read from any thread.
  int activeVoices() const { return activeVoices_.load(std::memory_order_relaxed); }
  int activeLoops() const { return activeLoops_.load(std::memory_order_relaxed); }
  int64_t droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }
  int64_t stolenVoices() const { return stolen_.load(std::memory_order_relaxed); }
  // Plays applied by Mix() so far, and how long the last one and the slowest one waited between
  // being posted and reaching the mixer (nanoseconds).
  int64_t playsApplied() const { return playsApplied_.load(std::memory_order_acquire); }
  int64_t lastLatencyNanos() const { return lastLatency_.load(std::memory_order_relaxed); }
  int64_t maxLatencyNanos() const { return maxLatency_.load(std::memory_order_relaxed); }

  // Equal-power pan: the left and right gains of a pan from -1 to 1.
  static void PanGains(float pan, float& left, float& right);
  // The limiter's curve for one sample.
  static float Limit(float x);

 private:
  struct Command {
    enum class Kind : uint8_t { Play, Loop, Stop, StopAll, Master };
    Kind kind = Kind::Play;
    int id = 0;
    SoundOutput::Voice voice;
    int64_t postedNanos = 0;
  };
  struct OneShot {
    const Clip* clip = nullptr;
    int id = -1;
    double position = 0;
    double rate = 1;
    float left = 0, right = 0;
    float fade = 1, fadeStep = 0;  // fadeStep < 0 while stopping
    uint64_t started = 0;
  };
  struct LoopVoice {
    const Clip* clip = nullptr;
    int id = -1;
    size_t position = 0;
    float gain = 0, target = 0;
    float step = 0;  // per-sample glide towards target
  };

  bool Post(const Command& command);
  void Apply(const Command& command);
  void StartOneShot(const Command& command);
  void SetLoop(int id, float volume);

  std::array<Clip, SoundOutput::kMaxClips> clips_;
  std::array<Command, kCommandSlots> ring_;
  std::atomic<uint32_t> head_{0};  // written by the main thread
  std::atomic<uint32_t> tail_{0};  // written by the audio thread

  // Audio thread only.
  std::array<OneShot, kVoices> voices_;
  std::array<LoopVoice, kLoops> loops_;
  float master_ = 1, masterTarget_ = 1;
  uint64_t startCounter_ = 0;

  std::atomic<int> activeVoices_{0}, activeLoops_{0};
  std::atomic<int64_t> dropped_{0}, stolen_{0}, playsApplied_{0};
  std::atomic<int64_t> lastLatency_{0}, maxLatency_{0};
};

}  // namespace platform
