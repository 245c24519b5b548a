#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "sound/SoundId.h"
#include "state/CoinLimiter.h"

namespace platform {
class SoundOutput;
}

// The game's one way to make a sound, usable from every game folder. Game code calls the static
// helpers at its moments, beside its haptic taps where there are any, so sound and vibration
// agree. They play through the scene's sound output (a service) at the catalogue's volume
// (sound/SoundBook.h), and only while the sound is audible: the player's switch (`Stats::sound`)
// is 1, there is an output, and the game is not paused. They use no random numbers and change no
// game state, so the game runs the same with sound or without.
//
// The features not in the game yet make theirs the same way, beside their haptic tap:
//   a bonus or boost begins        GameSound::Play(sound::SoundId::BonusStart);
//   a daily reward or gift taken   GameSound::Play(sound::SoundId::DailyReward);
//   an upgrade bought              GameSound::Play(sound::SoundId::Purchase);
//   money paid out by a prize      GameSound::Coin(amount);
//   the roulette turns its wheel   ticks.Follow(rotation, deltaTime);  (a RouletteTicks member)
//
// The component (one per scene, on the "Sound" object) paces the coins: a payment sounds at once
// when the last clink is old enough, otherwise it is merged into the next one, which its Update
// sounds once its time has come (CoinLimiter). Without the component coins sound unpaced.
class GameSound : public engine::Component {
 public:
  // `volume` scales the catalogue's volume; `pan` runs from -1 (left) to 1 (right); `pitch` is a
  // playback rate.
  static void Play(sound::SoundId id, float volume = 1, float pan = 0, float pitch = 1);
  // Panned towards where a world point shows on screen (a tapped visitor, a place).
  static void PlayAt(sound::SoundId id, engine::Vector3 world, float volume = 1);
  // A payment of `amount` coins, however it arrives.
  static void Coin(double amount);
  // Sets ambience loop `id` to `level` (0 .. 1 of its catalogue volume); 0 fades it out.
  static void Ambience(sound::SoundId id, float level);
  static bool Audible();
  // The player flipped the sound switch: off silences everything at once, ambience included.
  static void SwitchChanged();
  // The active scene's sound output, or null.
  static platform::SoundOutput* Output();

  void Update() override;

 private:
  void Clink(const CoinLimiter::Clink& clink);
  CoinLimiter coins_;
};
