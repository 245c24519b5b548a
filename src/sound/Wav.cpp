/*
 * Builds a 44-byte header followed by the samples as 16-bit integers, every number going through
 * Put.
 */
#include "sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sound {
namespace {

// Shifting emits the lowest byte first on any host: 44100 in four bytes becomes 44 AC 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav(const Samples& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // RIFF counts what follows this field: 44 header bytes less the first 8.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);  // the format chunk's size
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, static_cast<uint32_t>(sampleRate), 4);
  Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
  Put(out, 2, 2);                                      // bytes per frame
  Put(out, 16, 2);                                     // bits per sample
  out += "data";
  Put(out, dataBytes, 4);
  for (float x : samples) {
    // NaN would pass through clamp and has no integer to round to, so non-finite samples become
    // silence.
    float clamped = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
    auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    Put(out, static_cast<uint16_t>(v), 2);
  }
  return out;
}

}  // namespace sound
