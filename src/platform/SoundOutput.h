#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Where the game's sounds go: numbered clips of mono samples at kSampleRate, handed over once (at
// start-up or when first wanted) and then played by number. A one-shot plays at a volume, a pan and
// a pitch; an ambience loops at a volume that glides to each new value; everything can be stopped;
// a master volume scales it all. Main thread only; a back-end that mixes on an audio thread only
// ever receives small commands from these calls, so none of them waits for it.
//
// While paused nothing is heard: one-shots asked for are dropped (they belong to a moment that
// has passed), loops keep their place and go on when the pause ends.
class SoundOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kMaxClips = 64;  // clip ids are 0 .. kMaxClips - 1

  struct Voice {
    float volume = 1;  // 0 .. 1
    float pan = 0;     // -1 left .. 1 right
    float pitch = 1;   // playback rate: 2 is an octave up
  };

  // What a mixing back-end reports (zeros from one that does not mix).
  struct Stats {
    int64_t plays = 0;             // one-shots that reached the mixer
    int64_t lastLatencyNanos = 0;  // from the Play call to the mixer, for the last of them
    int64_t maxLatencyNanos = 0;
    int voices = 0;  // one-shots sounding at the last mix
    int loops = 0;
    int64_t dropped = 0;  // commands lost to a full queue
  };

  virtual ~SoundOutput() = default;

  // Gives the output the samples of clip `id`, replacing any it had. It converts them and may wait
  // for the audio thread to put them in place (not for the conversion), so it is made at start-up
  // or, once per clip, when a clip is first played. An id out of range is ignored.
  virtual void Load(int id, std::vector<float> samples) = 0;
  // Plays clip `id` once. Unknown or empty clips play nothing.
  virtual void Play(int id, const Voice& voice) = 0;
  // Plays clip `id` round and round at `volume`, gliding there from its present volume; 0 fades
  // it out and ends it. One loop per clip.
  virtual void Loop(int id, float volume) = 0;
  // Ends every sound of clip `id`, its loop too, with a fade short enough to be "at once".
  virtual void Stop(int id) = 0;
  virtual void StopAll() = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual void Pause(bool paused) = 0;
  virtual bool paused() const = 0;
  virtual Stats stats() const { return {}; }
};

// Accepts everything and plays nothing: a machine with no audio device.
std::unique_ptr<SoundOutput> CreateSilentOutput();

}  // namespace platform
