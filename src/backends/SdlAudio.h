#pragma once

#include <memory>

#include "platform/SoundOutput.h"

namespace platform {

// SDL's audio device fed by the game's own mixer (platform/SoundMixer.h). Initialises SDL's audio
// subsystem for its lifetime. Where no device opens it logs one line and returns a silent output,
// so the game plays on without sound.
std::unique_ptr<SoundOutput> CreateSdlAudio();

}  // namespace platform
