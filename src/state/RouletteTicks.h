#pragma once

#include <optional>

// The roulette's ticks: one each time a peg of the wheel passes the pointer, so the ticks race
// while the wheel spins and slow down with it, each a little lower and softer as it settles
// (sound::RouletteTickVoice). The roulette calls Follow with the wheel's angle every frame it
// turns the wheel; a jump forward (a new spin sets the angle up by whole turns) starts afresh.
class RouletteTicks {
 public:
  static constexpr float kPegDegrees = 30;  // two pegs a sector of the six-prize wheel
  // Pegs passing faster than this blur into one rattle rather than a buzz.
  static constexpr float kMinGapSeconds = 0.04f;

  // The wheel's angle in degrees (it turns towards smaller angles) and this frame's time.
  void Follow(float rotationDegrees, float deltaSeconds);
  int ticks() const { return ticks_; }

 private:
  std::optional<float> last_;
  float sinceTick_ = kMinGapSeconds;
  int ticks_ = 0;
};
