#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "sound/SoundId.h"
#include "sound/Synth.h"

// The catalogue of the game's sounds: what each is called, how long its buffer is, how loud its
// loudest sample is, the volume the game plays it at, and the recipe that synthesises it. Sounds
// are pure functions of these numbers (no recordings, no randomness shared with the game), so a
// sound is tuned here like a price and renders identically everywhere. A sound is rendered once
// per session: the window renders each when it is first played (a few milliseconds at most).
namespace sound {

struct SoundInfo {
  SoundId id;
  std::string_view name;  // as `thermae sound NAME` knows it
  float seconds;          // length of the rendered buffer (one round, for a loop)
  float peak;             // level of its loudest sample, below 1 so nothing clips
  float volume;           // the level the game plays it at (ambience: one full floor in view)
  bool loop;              // an ambience, played round and round
  std::string_view about;
};

const std::array<SoundInfo, kSoundCount>& Catalogue();
const SoundInfo& Info(SoundId id);
std::optional<SoundId> FindSound(std::string_view name);

// The samples of one sound: mono, kSampleRate, exactly Info(id).seconds long.
Samples Render(SoundId id);
std::array<Samples, kSoundCount> RenderAll();

// The coin's playback rate for a payment of `amount`: one for a single coin, rising a little with
// every tenfold, capped at a fifth above so large incomes stay pleasant.
float CoinPitch(double amount);

// The roulette tick's rate and volume for a wheel turning at `degreesPerSecond`: brighter and a
// little louder while it races, lower and softer as it settles.
struct TickVoice {
  float pitch;
  float volume;
};
TickVoice RouletteTickVoice(float degreesPerSecond);

}  // namespace sound
