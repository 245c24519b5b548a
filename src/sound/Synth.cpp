/*
 * Builds sounds in a buffer of samples that the caller has already sized. The voices `Strike`,
 * `AddTone` and `Chirp` add to what is there, so they can overlap, and they drop whatever would
 * fall past the end. The `Biquad` factories only work out filter coefficients. The finishing steps
 * rewrite the whole buffer, and `Normalize` belongs last, because folding a loop or fading the
 * edges can change the loudest sample.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

// A sine at or above half the sample rate would come out as a false lower pitch, so the voices
// leave such parts out.
constexpr float kNyquist = kSampleRate / 2.0f;
constexpr float kSilence = 3e-4f;  // about -70 dB: where a fading partial stops being computed

// The factor per sample that brings a level down to 1/e after `seconds`; zero or less gives 0, an
// immediate stop, without dividing by zero.
float DecayFactor(float seconds) {
  return seconds > 0 ? std::exp(-1.0f / (seconds * kSampleRate)) : 0.0f;
}

int StartIndex(float seconds) { return std::max(0, SamplesFor(seconds)); }

}  // namespace

// Equal temperament around A4, note 69: note 81 is 12 steps up, so 440 * 2^(12/12) = 880 Hz.
float NoteHz(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

OnePole::OnePole(float cutoffHz)
    : a_(1 - std::exp(-2 * std::numbers::pi_v<float> * cutoffHz / kSampleRate)) {}

namespace {

struct Cookbook {
  float cosW, alpha;
};
Cookbook Prepare(float hz, float q) {
  // Held just below half the sample rate, where the sine and with it `alpha` would reach zero and
  // the filter would ring without end.
  float w = 2 * std::numbers::pi_v<float> * std::min(hz, kNyquist * 0.98f) / kSampleRate;
  return {std::cos(w), std::sin(w) / (2 * std::max(q, 0.05f))};
}

}  // namespace

// All coefficients are divided by `a0`, so the recursion needs no division per sample. Steady
// input passes at gain 1.
Biquad Biquad::LowPass(float hz, float q) {
  auto [c, alpha] = Prepare(hz, q);
  float a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// The three b terms sum to zero, which removes any constant offset.
Biquad Biquad::HighPass(float hz, float q) {
  auto [c, alpha] = Prepare(hz, q);
  float a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// Gain is 1 at the centre whatever `q` is, so `q` changes the width and not the peak.
Biquad Biquad::BandPass(float hz, float q) {
  auto [c, alpha] = Prepare(hz, q);
  float a0 = 1 + alpha;
  Biquad f;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Rotor::Rotor(float hz) {
  double w = 2 * std::numbers::pi * static_cast<double>(hz) / kSampleRate;
  cr_ = static_cast<float>(std::cos(w));
  sr_ = static_cast<float>(std::sin(w));
}

void Strike(Samples& out, float startSeconds, float hz, float level, const Partial* partials,
            int partialCount, float attackSeconds) {
  const int start = StartIndex(startSeconds);
  const int size = static_cast<int>(out.size());
  const int attack = std::max(1, SamplesFor(attackSeconds));
  // Each partial is a damped rotation: one complex multiply a sample both turns and fades it.
  // Rotating all partials side by side keeps the processor busy; each stops where it has faded
  // out, so they are kept longest first and the sample loop walks a shrinking prefix.
  constexpr int kMax = 8;
  // `re` and `im` hold the current state, `cr` and `ci` one sample's turn and decay; `end` is the
  // first index no longer computed.
  struct Ring {
    double re, im, cr, ci;
    int end;
  } ring[kMax];
  int count = 0;
  for (int p = 0; p < partialCount && count < kMax; ++p) {
    const Partial& partial = partials[p];
    double f = static_cast<double>(hz) * partial.ratio;
    double amp = static_cast<double>(level) * partial.level;
    // Skipped partials take none of the `kMax` places. An amplitude at or below `kSilence` would
    // also give the logarithm below nothing positive to return.
    if (f <= 0 || f >= kNyquist || amp <= kSilence || partial.decaySeconds <= 0) continue;
    double w = 2 * std::numbers::pi * f / kSampleRate;
    double k = std::exp(-1.0 / (static_cast<double>(partial.decaySeconds) * kSampleRate));
    // Solves amp * e^(-t/decay) = kSilence for t. With amp 0.3 and a decay of 0.1 s, ln(1000) is
    // 6.9, so the partial runs about 0.69 s.
    double audible = std::log(amp / kSilence) * partial.decaySeconds * kSampleRate;
    int end = static_cast<int>(std::min(static_cast<double>(size), start + std::ceil(audible)));
    ring[count++] = {amp, 0, k * std::cos(w), k * std::sin(w), end};
  }
  std::sort(ring, ring + count, [](const Ring& a, const Ring& b) { return a.end > b.end; });
  int active = count;
  for (int i = start; i < size; ++i) {
    while (active > 0 && ring[active - 1].end <= i) --active;
    if (active == 0) break;
    double sum = 0;
    for (int p = 0; p < active; ++p) {
      Ring& r = ring[p];
      sum += r.im;
      // Kept aside because the next line still needs the old `r.re`.
      double re = r.re * r.cr - r.im * r.ci;
      r.im = r.re * r.ci + r.im * r.cr;
      r.re = re;
    }
    int n = i - start;
    if (n < attack) sum *= static_cast<double>(n) / attack;
    out[static_cast<size_t>(i)] += static_cast<float>(sum);
  }
}

// Linear attack, level hold, then exponential release. The release fades to `kSilence` in about 8
// times `releaseSeconds`, unless the buffer ends first.
void AddTone(Samples& out, const Tone& tone) {
  const int start = StartIndex(tone.startSeconds);
  const int size = static_cast<int>(out.size());
  const int attack = std::max(1, SamplesFor(tone.attackSeconds));
  const int holdEnd = attack + SamplesFor(tone.holdSeconds);
  const float k = DecayFactor(tone.releaseSeconds);
  const int harmonics = std::max(1, tone.harmonics);
  float levels[16];
  int count = 0;
  for (int h = 1; h <= harmonics && h <= 16; ++h) {
    // Tested at the top of the vibrato's swing; later harmonics are higher still, so the loop can
    // stop here.
    if (tone.hz * static_cast<float>(h) * (1 + tone.vibratoDepth) >= kNyquist) break;
    levels[count++] = tone.level / std::pow(static_cast<float>(h), tone.tilt);
  }
  Oscillator vibrato;
  Rotor steady(tone.hz);  // the base sine when there is no vibrato to bend it
  const bool bends = tone.vibratoDepth > 0;
  float phase = 0, release = 1;
  for (int i = start; i < size; ++i) {
    int n = i - start;
    float env;
    if (n < attack) {
      env = static_cast<float>(n) / static_cast<float>(attack);
    } else if (n < holdEnd) {
      env = 1;
    } else {
      release *= k;
      if (release < kSilence) break;
      env = release;
    }
    // The harmonics by the angle-sum recurrence sin((n+1)x) = 2cos(x)sin(nx) - sin((n-1)x): two
    // sines per sample however many harmonics there are.
    float s1, twoCos;
    if (bends) {
      s1 = SinCycles(phase);
      twoCos = 2 * SinCycles(phase + 0.25f);
    } else {
      // The recurrence needs sine and cosine of the same angle, so the cosine is read before
      // `Next`.
      twoCos = 2 * steady.Cos();
      s1 = steady.Next();
    }
    float sPrev = 0, sN = s1, sample = 0;
    for (int h = 0; h < count; ++h) {
      sample += levels[h] * sN;
      float next = twoCos * sN - sPrev;
      sPrev = sN;
      sN = next;
    }
    out[static_cast<size_t>(i)] += env * sample;
    if (bends) {
      // Phase is accumulated from the current pitch, so bending the pitch never makes the waveform
      // jump.
      float hz = tone.hz * (1 + tone.vibratoDepth * vibrato.Next(tone.vibratoHz));
      phase += hz / kSampleRate;
      if (phase >= 1) phase -= 1;
    }
  }
}

// The pitch glides by equal ratios, not equal steps: from 650 to 1300 Hz it passes about 919 Hz
// halfway.
void Chirp(Samples& out, float startSeconds, float seconds, float fromHz, float toHz, float level,
           float decaySeconds, float attackSeconds) {
  const int start = StartIndex(startSeconds);
  const int length = SamplesFor(seconds);
  const int end = std::min(static_cast<int>(out.size()), start + length);
  const int attack = std::max(1, SamplesFor(attackSeconds));
  if (length <= 0 || fromHz <= 0 || toHz <= 0) return;
  const float glide = std::pow(toHz / fromHz, 1.0f / static_cast<float>(length));
  const float k = DecayFactor(decaySeconds);
  float hz = fromHz, env = level, phase = 0;
  for (int i = start; i < end; ++i) {
    int n = i - start;
    // The last millisecond fades out so a cut-off chirp does not click.
    float tail = std::min(1.0f, static_cast<float>(length - n) / (kSampleRate * 0.001f));
    float a = n < attack ? env * static_cast<float>(n) / static_cast<float>(attack) : env;
    // Phase and envelope advance even while the pitch is too high to sound, so a falling chirp
    // comes in at the right point.
    if (hz < kNyquist) out[static_cast<size_t>(i)] += a * tail * SinCycles(phase);
    phase += hz / kSampleRate;
    if (phase >= 1) phase -= 1;
    hz *= glide;
    env *= k;
  }
}

void Normalize(Samples& s, float peak) {
  float p = Peak(s);
  // A silent or empty buffer stays as it is; there is nothing to scale by.
  if (p <= 0) return;
  float scale = peak / p;
  for (float& x : s) x *= scale;
}

void FadeEdges(Samples& s, float inSeconds, float outSeconds) {
  const size_t n = s.size();
  const size_t in = std::min(n, static_cast<size_t>(SamplesFor(inSeconds)));
  const size_t out = std::min(n, static_cast<size_t>(SamplesFor(outSeconds)));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Crossfades the surplus tail into the head, then drops it: 6.5 s with a 0.5 s seam becomes 6 s.
// The new first sample is the old `s[length]`, which naturally follows the new last one, so the
// wrap has no click.
void MakeLoop(Samples& s, float seamSeconds) {
  const size_t seam = static_cast<size_t>(SamplesFor(seamSeconds));
  // Keeps head and tail from overlapping; a shorter buffer is left unfolded.
  if (seam == 0 || seam * 2 > s.size()) return;
  const size_t length = s.size() - seam;
  const float quarter = std::numbers::pi_v<float> / 2;
  for (size_t i = 0; i < seam; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(seam);
    // The squares of the two weights sum to 1, which keeps the loudness of noise even across the
    // seam.
    s[i] = s[i] * std::sin(w * quarter) + s[length + i] * std::cos(w * quarter);
  }
  s.resize(length);
}

float Peak(const Samples& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

float Rms(const Samples& s) {
  if (s.empty()) return 0;
  double sum = 0;
  // Summed in double, since a long float sum would lose the small squares.
  for (float x : s) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace sound
