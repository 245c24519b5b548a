#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The small kit the game's sounds are built from: oscillators, noise, filters, envelopes and the
// finishing steps (level, loop seam, fades). Everything is a plain value type working on mono
// float samples at one rate; nothing here knows a sound by name.
namespace sound {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

inline int SamplesFor(float seconds) { return static_cast<int>(seconds * kSampleRate + 0.5f); }

// Equal temperament, A4 = 440 Hz; note 69 is A4.
float NoteHz(int midiNote);

inline constexpr float kTwoPi = 6.28318530717958647692f;

// sin(2π·phase) for a phase in cycles, accurate to about 1e-6 (a polynomial, so filling seconds
// of partials stays cheap).
inline float SinCycles(float phase) {
  // sin(2πp) = sin(2πw) with w = 1/4 − |p − 1/4| once p − 1/4 is wrapped to [−1/2, 1/2): a fold
  // without branches or library calls, since this runs for every sample of every partial.
  float r = phase + 0.25f;
  auto whole = static_cast<float>(static_cast<int64_t>(r));
  whole -= static_cast<float>(whole > r);
  float x = 0.25f - std::fabs(r - whole - 0.5f);
  float t = x * kTwoPi;  // [-π/2, π/2]
  float t2 = t * t;
  // Taylor to t^11: below 1e-7 on this interval.
  return t * (1 + t2 * (-1.0f / 6 +
                        t2 * (1.0f / 120 + t2 * (-1.0f / 5040 +
                                                 t2 * (1.0f / 362880 + t2 * (-1.0f / 39916800))))));
}

// Deterministic white noise in [-1, 1]: every sound renders the same on every machine and never
// touches the game's random numbers.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

// A phase accumulator for a sine whose frequency may change every sample.
class Oscillator {
 public:
  explicit Oscillator(float phase = 0) : phase_(phase) {}
  float Next(float hz) {
    float out = SinCycles(phase_);
    phase_ += hz / kSampleRate;
    if (phase_ >= 1) phase_ -= 1;
    return out;
  }

 private:
  float phase_;
};

// A sine of one fixed frequency by rotation: a few multiplies a sample instead of a polynomial,
// for tones that do not glide. Its cosine comes for free.
class Rotor {
 public:
  explicit Rotor(float hz);
  float Next() {
    float out = s_;
    float c = c_ * cr_ - s_ * sr_;
    s_ = s_ * cr_ + c_ * sr_;
    c_ = c;
    // Single-precision rounding would slowly change the level; pull it back to 1 now and then.
    if (++n_ == 1024) {
      n_ = 0;
      float g = 1.5f - 0.5f * (c_ * c_ + s_ * s_);
      c_ *= g;
      s_ *= g;
    }
    return out;
  }
  float Cos() const { return c_; }

 private:
  float c_ = 1, s_ = 0, cr_, sr_;
  int n_ = 0;
};

// A one-pole low-pass: smooths noise into rumble or wash.
class OnePole {
 public:
  explicit OnePole(float cutoffHz);
  float Low(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }
  float High(float x) { return x - Low(x); }

 private:
  float a_;
  float y_ = 0;
};

// A second-order filter (the usual cookbook forms).
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);
  // Takes another filter's response and keeps this one's state, for sweeps.
  void Retune(const Biquad& response) {
    b0_ = response.b0_;
    b1_ = response.b1_;
    b2_ = response.b2_;
    a1_ = response.a1_;
    a2_ = response.a2_;
  }
  float Process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

// A struck, ringing tone (bell, chime, coin, pluck): partials at ratios of `hz`, each with its own
// level and decay, mixed into `out` from `startSeconds`. A short linear attack keeps the onset from
// clicking; each partial stops once it has faded below hearing.
struct Partial {
  float ratio;
  float level;
  float decaySeconds;  // time to fall to 1/e
};
void Strike(Samples& out, float startSeconds, float hz, float level, const Partial* partials,
            int partialCount, float attackSeconds = 0.002f);

// A sustained tone of `harmonics` harmonics falling off as 1/n^tilt, with an attack, a hold and an
// exponential release, and an optional slow vibrato. Brass and pads are made of these.
struct Tone {
  float hz;
  float startSeconds;
  float attackSeconds;
  float holdSeconds;
  float releaseSeconds;  // time to fall to 1/e after the hold
  float level;
  int harmonics = 1;
  float tilt = 1;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
};
void AddTone(Samples& out, const Tone& tone);

// A sine whose pitch slides exponentially from `fromHz` to `toHz` over its length (drops,
// bubbles, ticks), with a decaying envelope.
void Chirp(Samples& out, float startSeconds, float seconds, float fromHz, float toHz, float level,
           float decaySeconds, float attackSeconds = 0.001f);

// Finishing: scales so the loudest sample is exactly `peak`; a silent buffer stays silent.
void Normalize(Samples& s, float peak);
// Fades the first and last samples linearly to zero.
void FadeEdges(Samples& s, float inSeconds, float outSeconds);
// Turns a buffer rendered `seamSeconds` longer than wanted into a seamless loop of the wanted
// length: its tail is cross-faded (equal power) into its head, so playing it round and round has
// no seam.
void MakeLoop(Samples& s, float seamSeconds);

float Peak(const Samples& s);
float Rms(const Samples& s);

}  // namespace sound
