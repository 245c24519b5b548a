#pragma once

#include <array>
#include <vector>

#include "platform/SoundOutput.h"

namespace platform {

// The scripted sound output of tests and headless runs: plays nothing and records every call in
// order. The record is bounded (kMaxEvents; later calls are only counted) so an hours-long
// headless run does not grow without end.
class SoundRecorder : public SoundOutput {
 public:
  static constexpr size_t kMaxEvents = 100000;

  enum class Kind { Play, Loop, Stop, StopAll, MasterVolume };
  struct Event {
    Kind kind;
    int id;       // -1 for StopAll and MasterVolume
    Voice voice;  // Loop and MasterVolume: the volume
  };

  void Load(int id, std::vector<float> samples) override;
  void Play(int id, const Voice& voice) override;
  void Loop(int id, float volume) override;
  void Stop(int id) override;
  void StopAll() override;
  void SetMasterVolume(float volume) override;
  void Pause(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }

  const std::vector<Event>& events() const { return events_; }
  // One-shots of `id` played (dropped ones while paused not counted), however long the run.
  int PlayCount(int id) const;
  int PlayCount() const { return plays_; }
  // The volume loop `id` was last set to and not stopped since; 0 when it is not looping.
  float LoopVolume(int id) const;
  int droppedWhilePaused() const { return dropped_; }
  float masterVolume() const { return master_; }
  size_t loadedSamples(int id) const;
  // Forgets the record (not the loops' state).
  void Clear();

 private:
  void Record(const Event& e);

  std::vector<Event> events_;
  std::array<int, kMaxClips> playCounts_{};
  std::array<float, kMaxClips> loops_{};
  std::array<size_t, kMaxClips> loaded_{};
  int plays_ = 0;
  int dropped_ = 0;
  float master_ = 1;
  bool paused_ = false;
};

}  // namespace platform
