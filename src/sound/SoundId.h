#pragma once

// Every sound of the game. The numbers are what the game hands the sound output; the catalogue
// (SoundBook.h) gives each its name, length, level and recipe.
namespace sound {

enum class SoundId : int {
  Coin,  // a payment; its pitch follows the amount
  Tap,   // a soft tap on a visitor or a place
  PanelOpen,
  PanelClose,
  Purchase,      // an upgrade or a place bought
  LevelUp,       // the level-up fanfare
  FloorOpen,     // the chord of a new floor
  BonusStart,    // a bonus or boost begins
  RouletteTick,  // the wheel passing a peg
  DailyReward,   // the reward chime (daily rewards and gifts)
  AmbienceWater,
  AmbienceSteam,
  AmbienceMud,
  AmbienceShower,
  AmbienceCalm,
  Count
};

inline constexpr int kSoundCount = static_cast<int>(SoundId::Count);

inline constexpr int ToInt(SoundId id) { return static_cast<int>(id); }

}  // namespace sound
