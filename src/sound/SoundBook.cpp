#include "sound/SoundBook.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace sound {
namespace {

// A loop is rendered this much longer and its tail folded into its head.
constexpr float kLoopSeam = 0.5f;
// Every one-shot ends in a short fade, so a ringing tail never stops with a click.
constexpr float kTailFade = 0.006f;

constexpr std::array<SoundInfo, kSoundCount> kCatalogue = {{
    {SoundId::Coin, "coin", 0.55f, 0.8f, 0.6f, false, "a payment: two bright clinks"},
    {SoundId::Tap, "tap", 0.09f, 0.5f, 0.55f, false, "a soft tap, like a drop of water"},
    {SoundId::PanelOpen, "panel_open", 0.32f, 0.5f, 0.6f, false, "a panel opens: two notes up"},
    {SoundId::PanelClose, "panel_close", 0.28f, 0.45f, 0.6f, false,
     "a panel closes: two notes down"},
    {SoundId::Purchase, "purchase", 0.95f, 0.8f, 0.7f, false,
     "a purchase: the till and a rising bell chord"},
    {SoundId::LevelUp, "level_up", 1.9f, 0.85f, 0.75f, false, "the level-up fanfare"},
    {SoundId::FloorOpen, "floor_open", 2.4f, 0.8f, 0.75f, false,
     "a new floor: a warm chord under a harp"},
    {SoundId::BonusStart, "bonus_start", 0.95f, 0.8f, 0.7f, false,
     "a bonus begins: a rising sparkle"},
    {SoundId::RouletteTick, "roulette_tick", 0.05f, 0.6f, 0.5f, false,
     "the roulette wheel passing a peg"},
    {SoundId::DailyReward, "daily_reward", 2.3f, 0.75f, 0.7f, false,
     "a reward to collect: wind chimes"},
    {SoundId::AmbienceWater, "ambience_water", 6.0f, 0.35f, 0.32f, true,
     "lapping water and drops (tubs, spa room, pool)"},
    {SoundId::AmbienceSteam, "ambience_steam", 5.0f, 0.25f, 0.26f, true,
     "breathing steam (sauna, phyto barrel, bathhouse)"},
    {SoundId::AmbienceMud, "ambience_mud", 6.0f, 0.35f, 0.3f, true, "slow mud bubbles (mud baths)"},
    {SoundId::AmbienceShower, "ambience_shower", 5.0f, 0.25f, 0.24f, true,
     "falling water (shower)"},
    {SoundId::AmbienceCalm, "ambience_calm", 6.0f, 0.2f, 0.22f, true,
     "a soft, slowly beating chord (quiet rooms)"},
}};

// --- shared voices ------------------------------------------------------------------------------

// Metal struck lightly: a clear fundamental over a few inharmonic partials that die quickly.
constexpr Partial kCoinMetal[] = {
    {1.0f, 1.0f, 0.11f},   {2.0f, 0.2f, 0.07f},    {2.76f, 0.35f, 0.06f},
    {5.4f, 0.18f, 0.025f}, {8.93f, 0.07f, 0.012f},
};
// Wooden bars: a round fundamental and a faint fourth partial.
constexpr Partial kWoodBar[] = {{1.0f, 1.0f, 0.09f}, {3.98f, 0.12f, 0.02f}, {9.9f, 0.03f, 0.008f}};
// A small bell that rings on.
constexpr Partial kBell[] = {
    {1.0f, 1.0f, 0.6f}, {2.76f, 0.3f, 0.25f}, {5.4f, 0.12f, 0.1f}, {8.93f, 0.05f, 0.05f}};
// A plucked string.
constexpr Partial kHarp[] = {{1.0f, 1.0f, 0.3f}, {2.0f, 0.3f, 0.15f}, {3.0f, 0.12f, 0.08f}};

template <size_t N>
void Ring(Samples& s, float at, float hz, float level, const Partial (&partials)[N]) {
  Strike(s, at, hz, level, partials, static_cast<int>(N));
}

// A burst of filtered noise with an exponential decay, for clicks, tills and splashes.
void NoiseBurst(Samples& s, float at, Biquad filter, float level, float decaySeconds,
                uint32_t seed) {
  Noise noise(seed);
  size_t start = static_cast<size_t>(SamplesFor(at));
  float env = level, k = std::exp(-1.0f / (decaySeconds * kSampleRate));
  for (size_t i = start; i < s.size() && env > 1e-4f; ++i) {
    s[i] += env * filter.Process(noise.Next());
    env *= k;
  }
}

// A slow, smooth level between lo and hi from two incommensurate sines.
float Swell(float t, float hzA, float hzB, float lo, float hi) {
  float v = 0.6f * SinCycles(hzA * t) + 0.4f * SinCycles(hzB * t + 0.31f);  // -1..1
  return lo + (hi - lo) * (v * 0.5f + 0.5f);
}

// Slow modulations are worked out once per block of this many samples (under a millisecond).
constexpr size_t kControlBlock = 32;
bool ControlTick(size_t i) { return i % kControlBlock == 0; }
float Seconds(size_t i) { return static_cast<float>(i) / kSampleRate; }

// --- the one-shots ------------------------------------------------------------------------------

void Coin(Samples& s) {
  // Two clinks a fifth apart, each with a tiny metallic tick on the strike.
  const float hz[2] = {NoteHz(86), NoteHz(93)};  // D6, A6
  const float at[2] = {0, 0.06f};
  for (int i = 0; i < 2; ++i) {
    Ring(s, at[i], hz[i], i == 0 ? 0.75f : 1.0f, kCoinMetal);
    NoiseBurst(s, at[i], Biquad::HighPass(5000), 0.25f, 0.0015f, 11 + i);
  }
}

void Tap(Samples& s) {
  // A drop: a quick upward glide with a soft, low body beneath it.
  Chirp(s, 0, 0.05f, 650, 1300, 1.0f, 0.018f, 0.0015f);
  Chirp(s, 0, 0.07f, 260, 200, 0.35f, 0.02f, 0.002f);
}

void PanelNotes(Samples& s, int first, int second, float gap) {
  Ring(s, 0, NoteHz(first), 0.8f, kWoodBar);
  Ring(s, gap, NoteHz(second), 1.0f, kWoodBar);
  // A breath of air under the notes.
  Noise noise(first * 7 + second);
  Biquad air = Biquad::BandPass(2500, 1.2f);
  size_t end = std::min(s.size(), static_cast<size_t>(SamplesFor(0.25f)));
  for (size_t i = 0; i < end; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float u = t / 0.25f;
    // Swelling and ebbing on open, falling away on close.
    float env = first < second ? SinCycles(0.5f * u) : (1 - u) * (1 - u);
    s[i] += 0.12f * env * air.Process(noise.Next());
  }
}

void Purchase(Samples& s) {
  // The till drawer (two quick rasps), then a bright chord rung upward.
  NoiseBurst(s, 0, Biquad::BandPass(4000, 0.9f), 0.5f, 0.03f, 21);
  NoiseBurst(s, 0.03f, Biquad::BandPass(3000, 0.9f), 0.4f, 0.03f, 22);
  const int notes[3] = {88, 92, 95};  // E6, G#6, B6
  for (int i = 0; i < 3; ++i) {
    constexpr Partial kLong[] = {
        {1.0f, 1.0f, 0.2f}, {2.0f, 0.2f, 0.1f}, {2.76f, 0.3f, 0.07f}, {5.4f, 0.15f, 0.03f}};
    Ring(s, 0.05f + 0.04f * static_cast<float>(i), NoteHz(notes[i]), 0.8f, kLong);
  }
}

void LevelUp(Samples& s) {
  // A brassy rise C5 E5 G5 to a held C6 chord, a bell on top and a bass under it.
  auto brass = [](float hz, float at, float hold, float release, float level) {
    return Tone{hz, at, 0.012f, hold, release, level, 6, 1.1f, 0, 0};
  };
  AddTone(s, brass(NoteHz(72), 0.0f, 0.09f, 0.06f, 0.5f));
  AddTone(s, brass(NoteHz(76), 0.13f, 0.09f, 0.06f, 0.5f));
  AddTone(s, brass(NoteHz(79), 0.26f, 0.09f, 0.06f, 0.5f));
  Tone top = brass(NoteHz(84), 0.39f, 0.55f, 0.3f, 0.6f);
  top.vibratoHz = 5.5f;
  top.vibratoDepth = 0.004f;
  AddTone(s, top);
  AddTone(s, brass(NoteHz(76), 0.39f, 0.55f, 0.3f, 0.25f));
  AddTone(s, brass(NoteHz(79), 0.39f, 0.55f, 0.3f, 0.25f));
  AddTone(s, Tone{NoteHz(60), 0.39f, 0.02f, 0.5f, 0.3f, 0.35f, 3, 1.5f, 0, 0});
  Ring(s, 0.39f, NoteHz(96), 0.25f, kBell);
}

void FloorOpen(Samples& s) {
  // An open major-seventh chord swelling in, with a harp running up through it.
  const int pad[4] = {60, 67, 76, 83};  // C4 G4 E5 B5
  for (int note : pad) AddTone(s, Tone{NoteHz(note), 0, 0.25f, 0.5f, 0.6f, 0.3f, 3, 1.6f, 0, 0});
  const int harp[6] = {72, 76, 79, 83, 86, 88};
  for (int i = 0; i < 6; ++i) Ring(s, 0.06f * static_cast<float>(i), NoteHz(harp[i]), 0.5f, kHarp);
}

void BonusStart(Samples& s) {
  // Bell tones climbing a pentatonic scale over a whoosh that opens up.
  const int notes[8] = {84, 86, 88, 91, 93, 96, 98, 100};
  constexpr Partial kShort[] = {{1.0f, 1.0f, 0.2f}, {2.76f, 0.25f, 0.08f}, {5.4f, 0.1f, 0.03f}};
  for (int i = 0; i < 8; ++i)
    Ring(s, 0.04f * static_cast<float>(i), NoteHz(notes[i]), 0.5f + 0.05f * static_cast<float>(i),
         kShort);
  Noise noise(31);
  Biquad sweep = Biquad::BandPass(600, 1.5f);
  size_t end = std::min(s.size(), static_cast<size_t>(SamplesFor(0.7f)));
  for (size_t i = 0; i < end; ++i) {
    float t = Seconds(i);
    if (ControlTick(i)) sweep.Retune(Biquad::BandPass(600 * std::pow(8.0f, t / 0.7f), 1.5f));
    float env = t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.4f;
    s[i] += 0.35f * env * sweep.Process(noise.Next());
  }
}

void RouletteTick(Samples& s) {
  NoiseBurst(s, 0, Biquad::BandPass(3000, 3), 0.9f, 0.004f, 41);
  constexpr Partial kPeg[] = {{1.0f, 1.0f, 0.008f}, {2.3f, 0.4f, 0.004f}};
  Ring(s, 0, 1700, 0.5f, kPeg);
}

void DailyReward(Samples& s) {
  // Wind chimes over a soft fifth.
  struct Chime {
    int note;
    float at, level;
  };
  const Chime chimes[6] = {{88, 0.0f, 0.8f},  {91, 0.12f, 0.7f}, {93, 0.22f, 0.75f},
                           {96, 0.35f, 0.7f}, {100, 0.5f, 0.6f}, {93, 0.7f, 0.4f}};
  for (const Chime& c : chimes) Ring(s, c.at, NoteHz(c.note), c.level, kBell);
  AddTone(s, Tone{NoteHz(69), 0, 0.3f, 0.4f, 0.5f, 0.18f, 2, 1.5f, 0, 0});
  AddTone(s, Tone{NoteHz(76), 0, 0.3f, 0.4f, 0.5f, 0.14f, 2, 1.5f, 0, 0});
}

// --- the ambience loops -------------------------------------------------------------------------

void Water(Samples& s) {
  // A low wash that rises and falls like lapping water, a brighter ripple, and scattered drops.
  Noise noise(51);
  Biquad wash = Biquad::LowPass(500);
  Biquad ripple = Biquad::BandPass(1200, 0.8f);
  float lap = 0, shimmer = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (ControlTick(i)) {
      lap = Swell(Seconds(i), 0.23f, 0.61f, 0.35f, 1.0f);
      shimmer = 0.25f * Swell(Seconds(i), 0.37f, 0.83f, 0.1f, 1.0f);
    }
    float n = noise.Next();
    s[i] = wash.Process(n) * lap + ripple.Process(n) * shimmer;
  }
  Noise place(52);
  const float length = static_cast<float>(s.size()) / kSampleRate;
  for (int d = 0; d < 14; ++d) {
    float at = place.Range(0, length - 0.05f);
    float hz = place.Range(700, 1600);
    Chirp(s, at, 0.03f, hz, hz * 1.6f, place.Range(0.15f, 0.35f), 0.012f);
  }
}

void Steam(Samples& s) {
  // A hiss that breathes slowly over a faint rumble.
  Noise noise(61);
  Biquad high = Biquad::HighPass(2500);
  Biquad top = Biquad::LowPass(8000);
  Biquad rumble = Biquad::LowPass(120);
  float level = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (ControlTick(i)) {
      float breath = SinCycles(0.18f * Seconds(i));
      level = 0.35f + 0.65f * breath * breath;
    }
    float n = noise.Next();
    s[i] = top.Process(high.Process(n)) * level + 0.8f * rumble.Process(n);
  }
}

void Mud(Samples& s) {
  // A thick, low murmur and big slow bubbles that pop.
  Noise noise(71);
  Biquad murmur = Biquad::LowPass(180);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * murmur.Process(noise.Next());
  Noise place(72);
  const float length = static_cast<float>(s.size()) / kSampleRate;
  for (int b = 0; b < 16; ++b) {
    float at = place.Range(0, length - 0.2f);
    float hz = place.Range(90, 140);
    float size = place.Range(0.08f, 0.14f);
    float level = place.Range(0.5f, 1.0f);
    Chirp(s, at, size, hz, hz * 2, level, 0.05f, 0.004f);
    Chirp(s, at + size, 0.012f, 600, 900, 0.15f * level, 0.004f);
  }
}

void Shower(Samples& s) {
  // Dense falling water: a broad band of noise with a light flutter and a fizz on top.
  Noise noise(81);
  Biquad body = Biquad::BandPass(3000, 0.6f);
  Biquad fizz = Biquad::HighPass(6000);
  float flutter = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (ControlTick(i)) {
      float t = Seconds(i);
      flutter = 0.88f + 0.12f * SinCycles(6.3f * t) * Swell(t, 0.4f, 0.9f, 0, 1);
    }
    float n = noise.Next();
    s[i] = flutter * (body.Process(n) + 0.3f * fizz.Process(n));
  }
}

void Calm(Samples& s) {
  // An A major chord of sines, each beating slowly against itself, under a breath of air.
  const int notes[4] = {45, 52, 57, 61};  // A2 E3 A3 C#4
  const float levels[4] = {0.5f, 0.35f, 0.3f, 0.2f};
  Rotor osc[4] = {Rotor(NoteHz(notes[0])), Rotor(NoteHz(notes[1])), Rotor(NoteHz(notes[2])),
                  Rotor(NoteHz(notes[3]))};
  Noise noise(91);
  Biquad air = Biquad::LowPass(700);
  float beat[4] = {};
  for (size_t i = 0; i < s.size(); ++i) {
    if (ControlTick(i))
      for (int k = 0; k < 4; ++k)
        beat[k] = levels[k] * Swell(Seconds(i), 0.07f * static_cast<float>(k + 1), 0.13f, 0.5f, 1);
    float v = 0;
    for (int k = 0; k < 4; ++k) v += beat[k] * osc[k].Next();
    s[i] = v + 0.15f * air.Process(noise.Next());
  }
}

void Synthesise(SoundId id, Samples& s) {
  switch (id) {
    case SoundId::Coin:
      return Coin(s);
    case SoundId::Tap:
      return Tap(s);
    case SoundId::PanelOpen:
      return PanelNotes(s, 79, 86, 0.06f);  // G5 up to D6
    case SoundId::PanelClose:
      return PanelNotes(s, 86, 79, 0.055f);
    case SoundId::Purchase:
      return Purchase(s);
    case SoundId::LevelUp:
      return LevelUp(s);
    case SoundId::FloorOpen:
      return FloorOpen(s);
    case SoundId::BonusStart:
      return BonusStart(s);
    case SoundId::RouletteTick:
      return RouletteTick(s);
    case SoundId::DailyReward:
      return DailyReward(s);
    case SoundId::AmbienceWater:
      return Water(s);
    case SoundId::AmbienceSteam:
      return Steam(s);
    case SoundId::AmbienceMud:
      return Mud(s);
    case SoundId::AmbienceShower:
      return Shower(s);
    case SoundId::AmbienceCalm:
      return Calm(s);
    case SoundId::Count:
      break;
  }
}

}  // namespace

const std::array<SoundInfo, kSoundCount>& Catalogue() { return kCatalogue; }

const SoundInfo& Info(SoundId id) {
  int i = ToInt(id);
  return kCatalogue[static_cast<size_t>(i >= 0 && i < kSoundCount ? i : 0)];
}

std::optional<SoundId> FindSound(std::string_view name) {
  for (const SoundInfo& info : kCatalogue)
    if (info.name == name) return info.id;
  return std::nullopt;
}

Samples Render(SoundId id) {
  if (ToInt(id) < 0 || ToInt(id) >= kSoundCount) return {};
  const SoundInfo& info = Info(id);
  Samples s(static_cast<size_t>(SamplesFor(info.seconds + (info.loop ? kLoopSeam : 0))), 0.0f);
  Synthesise(id, s);
  if (info.loop)
    MakeLoop(s, kLoopSeam);
  else
    FadeEdges(s, 0, kTailFade);
  Normalize(s, info.peak);
  return s;
}

std::array<Samples, kSoundCount> RenderAll() {
  // The sounds are independent: a few threads share them out, longest first, so start-up waits
  // for about the longest one rather than for all of them in a row.
  std::array<Samples, kSoundCount> all;
  std::array<int, kSoundCount> order;
  for (int i = 0; i < kSoundCount; ++i) order[static_cast<size_t>(i)] = i;
  std::sort(order.begin(), order.end(), [](int a, int b) {
    return kCatalogue[static_cast<size_t>(a)].seconds > kCatalogue[static_cast<size_t>(b)].seconds;
  });
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k; (k = next.fetch_add(1)) < kSoundCount;) {
      int i = order[static_cast<size_t>(k)];
      all[static_cast<size_t>(i)] = Render(static_cast<SoundId>(i));
    }
  };
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  return all;
}

float CoinPitch(double amount) {
  double decades = amount > 1 ? std::log10(amount) : 0;
  double semitones = std::min(7.0, 0.6 * decades);
  return static_cast<float>(std::exp2(semitones / 12));
}

TickVoice RouletteTickVoice(float degreesPerSecond) {
  float speed = std::clamp(std::fabs(degreesPerSecond) / 720.0f, 0.0f, 1.0f);
  return {0.85f + 0.35f * speed, 0.55f + 0.45f * speed};
}

}  // namespace sound
