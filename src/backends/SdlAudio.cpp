#include "backends/SdlAudio.h"

// SDL's audio device as the game's sound output: SDL pulls stereo floats from the game's mixer on
// its audio thread; the game's calls only post commands to the mixer.
#include <string>

#include <SDL.h>

#include "engine/Log.h"
#include "platform/SoundMixer.h"

namespace platform {
namespace {

// 512 frames is 11.6 ms at 44.1 kHz: a sound asked for reaches the speaker within about one such
// period, well inside a frame and a half.
constexpr Uint16 kDeviceFrames = 512;

class SdlAudioOutput final : public SoundOutput {
 public:
  SdlAudioOutput() = default;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  ~SdlAudioOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the default device, paused; a one-line reason when there is none.
  bool Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = std::string("no audio (") + SDL_GetError() + ")";
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    // No changes allowed: where the device differs, SDL converts from this format for us.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      why = std::string("no audio device (") + SDL_GetError() + ")";
      return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::Log::Info(std::string("sound: playing through SDL's ") + (driver ? driver : "?") +
                      " audio, " + std::to_string(have.samples) + " frames a period");
    return true;
  }
  void Start() { SDL_PauseAudioDevice(device_, 0); }

  void Load(int id, std::vector<float> samples) override {
    // Converted first: the audio thread waits only for the clip to be put in place.
    SoundMixer::Clip clip = SoundMixer::MakeClip(std::move(samples));
    SDL_LockAudioDevice(device_);
    mixer_.Put(id, std::move(clip));
    SDL_UnlockAudioDevice(device_);
  }
  void Play(int id, const Voice& voice) override {
    if (!paused_) mixer_.Play(id, voice);
  }
  void Loop(int id, float volume) override { mixer_.Loop(id, volume); }
  void Stop(int id) override { mixer_.Stop(id); }
  void StopAll() override { mixer_.StopAll(); }
  void SetMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }
  void Pause(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }
  bool paused() const override { return paused_; }
  Stats stats() const override {
    Stats s;
    s.plays = mixer_.playsApplied();
    s.lastLatencyNanos = mixer_.lastLatencyNanos();
    s.maxLatencyNanos = mixer_.maxLatencyNanos();
    s.voices = mixer_.activeVoices();
    s.loops = mixer_.activeLoops();
    s.dropped = mixer_.droppedCommands();
    return s;
  }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream),
                                                   bytes / static_cast<int>(2 * sizeof(float)));
  }

  SoundMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<SoundOutput> CreateSdlAudio() {
  auto output = std::make_unique<SdlAudioOutput>();
  std::string why;
  if (!output->Open(why)) {
    output.reset();
    engine::Log::Info("sound: " + why + "; the game plays on without sound");
    return CreateSilentOutput();
  }
  output->Start();
  return output;
}

}  // namespace platform
