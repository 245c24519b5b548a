/*
 * Checks the building blocks of sound synthesis by measuring the samples they produce: pitch,
 * filter gain, decay, loop seams, levels and finally the encoded WAV bytes. Expected figures come
 * from arithmetic or the file format, not from stored recordings. Lengths are given to the
 * synthesis calls in seconds, so tests that think in samples divide by kSampleRate.
 */
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "sound/Synth.h"
#include "sound/Wav.h"

namespace {

using sound::kSampleRate;
using sound::Samples;

TEST(Synth, SinCyclesMatchesTheLibrarySineAtAnyPhase) {
  // Covers several cycles on both sides of zero. Rounding in the running phase does no harm, since
  // both sines get the same value.
  for (float phase = -3.0f; phase <= 3.0f; phase += 0.00137f)
    ASSERT_NEAR(sound::SinCycles(phase),
                std::sin(2 * std::numbers::pi * static_cast<double>(phase)), 2e-6)
        << phase;
  EXPECT_EQ(sound::SinCycles(0), 0.0f);
}

TEST(Synth, NotesAreEqualTempered) {
  // Twelve notes make a doubling, so 81 is twice 69. Note 60 lies nine below: 440 * 2^(-9/12) =
  // 261.6256.
  EXPECT_FLOAT_EQ(sound::NoteHz(69), 440);
  EXPECT_FLOAT_EQ(sound::NoteHz(81), 880);
  EXPECT_NEAR(sound::NoteHz(60), 261.6256f, 1e-3);
}

// How much of a sine of `hz` a filter lets through, once it has settled.
float Gain(sound::Biquad filter, float hz) {
  sound::Oscillator osc;
  float peak = 0;
  for (int i = 0; i < kSampleRate / 2; ++i) {
    float y = filter.Process(osc.Next(hz));
    // Only the second quarter of a second is measured; the filter's start-up transient could
    // otherwise pass for its gain.
    if (i > kSampleRate / 4) peak = std::max(peak, std::fabs(y));
  }
  return peak;
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
  EXPECT_GT(Gain(sound::Biquad::LowPass(500), 100), 0.95f);
  EXPECT_LT(Gain(sound::Biquad::LowPass(500), 8000), 0.01f);
  EXPECT_GT(Gain(sound::Biquad::HighPass(3000), 12000), 0.95f);
  EXPECT_LT(Gain(sound::Biquad::HighPass(3000), 100), 0.01f);
  EXPECT_NEAR(Gain(sound::Biquad::BandPass(2000, 2), 2000), 1.0f, 0.02f);
  EXPECT_LT(Gain(sound::Biquad::BandPass(2000, 2), 200), 0.1f);
  // A cut-off past the top of the band is held below it rather than blowing up.
  EXPECT_TRUE(std::isfinite(Gain(sound::Biquad::LowPass(40000), 1000)));
}

TEST(Synth, AStrikeRingsAtItsPitchAndDiesAway) {
  Samples s(static_cast<size_t>(kSampleRate), 0.0f);
  const sound::Partial one[] = {{1, 1, 0.1f}};
  sound::Strike(s, 0.25f, 1000, 0.5f, one, 1);
  size_t start = static_cast<size_t>(kSampleRate / 4);
  EXPECT_EQ(s[start - 1], 0.0f);  // silent before its time
  // 441 samples are 10 ms, ten whole cycles at 1000 Hz, so the window is sure to hold a crest.
  float early = sound::Peak(
      Samples(s.begin() + static_cast<long>(start), s.begin() + static_cast<long>(start + 441)));
  EXPECT_NEAR(early, 0.5f, 0.05f);
  // 0.1 s later it has fallen to about 1/e.
  size_t later = start + static_cast<size_t>(kSampleRate / 10);
  // A window of the same width makes the decay inside it cancel out of the ratio.
  float then = sound::Peak(
      Samples(s.begin() + static_cast<long>(later), s.begin() + static_cast<long>(later + 441)));
  EXPECT_NEAR(then / early, 1 / std::numbers::e_v<float>, 0.05f);
  // Zero crossings over its first 50 ms say 1000 Hz.
  int crossings = 0;
  // A sine changes sign twice a cycle: 1000 Hz over 0.05 s gives 50 cycles and 100 crossings.
  for (size_t i = start + 1; i < start + static_cast<size_t>(kSampleRate / 20); ++i)
    crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 100, 2);
}

TEST(Synth, MakeLoopFoldsTheTailIntoTheHead) {
  Samples s(1000);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i);  // a ramp: a hard seam
  // A seam of 100 samples shortens 1000 to 900. The wrap then steps from 899 to 900, like any
  // other step of the ramp, instead of from 999 to 0.
  sound::MakeLoop(s, 100.0f / kSampleRate);
  ASSERT_EQ(s.size(), 900u);
  EXPECT_FLOAT_EQ(s.front(), 900);  // the head starts where the tail left off
  EXPECT_FLOAT_EQ(s.back(), 899);
  Samples tooShort(10, 1.0f);
  sound::MakeLoop(tooShort, 1.0f);  // a seam longer than the sound: left as it was
  EXPECT_EQ(tooShort.size(), 10u);
}

TEST(Synth, NormalizeAndFadesShapeTheLevel) {
  Samples s = {0.1f, -0.4f, 0.2f};
  // The peak is the -0.4, taken by magnitude, so the gain is 2 and 0.1 becomes 0.2.
  sound::Normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(sound::Peak(s), 0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Samples silent(5, 0.0f);
  // Silence has no peak to scale from and must stay zero.
  sound::Normalize(silent, 0.8f);
  EXPECT_EQ(sound::Peak(silent), 0.0f);
  Samples ones(100, 1.0f);
  sound::FadeEdges(ones, 10.0f / kSampleRate, 10.0f / kSampleRate);
  EXPECT_EQ(ones.front(), 0.0f);
  EXPECT_EQ(ones.back(), 0.0f);
  EXPECT_EQ(ones[50], 1.0f);
}

// Reads a little-endian number: bytes 0x44, 0xAC give 0x44 + (0xAC << 8) = 44100. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended over the higher bits.
uint32_t Read(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + static_cast<size_t>(i)]))
         << (8 * i);
  return v;
}

TEST(Wav, IsA16BitMonoPcmFileOfTheSamples) {
  Samples s = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, std::nanf("")};
  std::string b = sound::EncodeWav(s);
  ASSERT_EQ(b.size(), 44u + 2 * s.size());
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: six samples make 44 + 12 = 56, stored as 48.
  EXPECT_EQ(Read(b, 4, 4), b.size() - 8);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Read(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(Read(b, 22, 2), 1u);  // mono
  EXPECT_EQ(Read(b, 24, 4), 44100u);
  // Bytes per second: 44100 samples of 2 bytes.
  EXPECT_EQ(Read(b, 28, 4), 88200u);
  EXPECT_EQ(Read(b, 34, 2), 16u);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(Read(b, 40, 4), 2 * s.size());
  auto sample = [&](size_t i) { return static_cast<int16_t>(Read(b, 44 + 2 * i, 2)); };
  EXPECT_EQ(sample(0), 0);
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  // 0.5 * 32767 = 16383.5, rounded and not cut off.
  EXPECT_EQ(sample(3), 16384);
  EXPECT_EQ(sample(4), 32767);  // clamped
  EXPECT_EQ(sample(5), 0);      // not a number: silence
}

}  // namespace
