#pragma once

#include <string>

#include "sound/Synth.h"

namespace sound {

// A mono sound as the bytes of a 16-bit PCM WAV file (RIFF, little-endian), for listening to a
// sound outside the game. Samples beyond [-1, 1] are clamped.
std::string EncodeWav(const Samples& samples, int sampleRate = kSampleRate);

}  // namespace sound
