/*
 * Implements an output that discards clips and playback commands and keeps only the pause flag, so
 * callers can still read back the pause state they set.
 */
#include "platform/SoundOutput.h"

namespace platform {
namespace {

class SilentOutput final : public SoundOutput {
 public:
  void Load(int, std::vector<float>) override {}
  void Play(int, const Voice&) override {}
  void Loop(int, float) override {}
  void Stop(int) override {}
  void StopAll() override {}
  void SetMasterVolume(float) override {}
  void Pause(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }

 private:
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<SoundOutput> CreateSilentOutput() { return std::make_unique<SilentOutput>(); }

}  // namespace platform
