#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/SoundOutput.h"
#include "sound/SoundId.h"

namespace app {

// The window's sound output with the catalogue's sounds rendered when the game first plays them
// instead of all before the first frame: a session holds the sounds it has used (the ambience of
// the floors it has shown, the moments it has had) rather than all of them, about 3.5 MB. A sound
// is rendered once, on the main thread, in the call that first asks for it and before the play
// reaches the mixer, so it starts as it would have (the longest takes about 5 ms; bench/
// sound_bench BM_RenderOneSound). Owns the output it passes everything on to.
class SoundsOnFirstPlay final : public platform::SoundOutput {
 public:
  explicit SoundsOnFirstPlay(std::unique_ptr<platform::SoundOutput> output);

  void Load(int id, std::vector<float> samples) override;
  // A one-shot asked for while paused is dropped by the output, so it is not rendered for it.
  void Play(int id, const Voice& voice) override;
  // A loop is rendered when it is asked to sound (volume above 0), paused or not: it goes on when
  // the pause ends.
  void Loop(int id, float volume) override;
  void Stop(int id) override { output_->Stop(id); }
  void StopAll() override { output_->StopAll(); }
  void SetMasterVolume(float volume) override { output_->SetMasterVolume(volume); }
  void Pause(bool paused) override { output_->Pause(paused); }
  bool paused() const override { return output_->paused(); }
  Stats stats() const override { return output_->stats(); }

  int rendered() const { return rendered_; }
  double renderMillis() const { return renderMillis_; }

 private:
  void Ensure(int id);

  std::unique_ptr<platform::SoundOutput> output_;
  std::array<bool, sound::kSoundCount> loaded_{};
  int rendered_ = 0;
  double renderMillis_ = 0;
};

}  // namespace app
