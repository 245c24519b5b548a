/*
 * Wraps another sound output and renders a catalogue sound just before it is first needed. Play
 * and Loop go through Ensure, which loads the missing samples into the wrapped output, and then
 * pass the call on.
 */
#include "app/SoundsOnFirstPlay.h"

#include <chrono>
#include <utility>

#include "sound/SoundBook.h"

namespace app {

SoundsOnFirstPlay::SoundsOnFirstPlay(std::unique_ptr<platform::SoundOutput> output)
    : output_(std::move(output)) {}

void SoundsOnFirstPlay::Load(int id, std::vector<float> samples) {
  // Marks the sound as present, so that Ensure does not replace the caller's samples. Ids outside
  // the catalogue are passed on unmarked.
  if (id >= 0 && id < sound::kSoundCount) loaded_[static_cast<size_t>(id)] = true;
  output_->Load(id, std::move(samples));
}

void SoundsOnFirstPlay::Play(int id, const Voice& voice) {
  if (!output_->paused()) Ensure(id);
  output_->Play(id, voice);
}

void SoundsOnFirstPlay::Loop(int id, float volume) {
  if (volume > 0) Ensure(id);
  output_->Loop(id, volume);
}

void SoundsOnFirstPlay::Ensure(int id) {
  if (id < 0 || id >= sound::kSoundCount || loaded_[static_cast<size_t>(id)]) return;
  loaded_[static_cast<size_t>(id)] = true;
  auto start = std::chrono::steady_clock::now();
  sound::Samples samples = sound::Render(static_cast<sound::SoundId>(id));
  renderMillis_ +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ++rendered_;
  output_->Load(id, std::move(samples));
}

}  // namespace app
