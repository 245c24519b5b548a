/*
 * Compares each frame's wheel angle with the last one and plays at most one tick a frame, however
 * many pegs went by.
 */
#include "state/RouletteTicks.h"

#include <cmath>

#include "sound/SoundBook.h"
#include "state/GameSound.h"

void RouletteTicks::Follow(float rotationDegrees, float deltaSeconds) {
  if (!std::isfinite(rotationDegrees)) return;
  if (!last_ || rotationDegrees > *last_) {
    last_ = rotationDegrees;
    // Counts the gap as already over, so the first peg of a new spin can tick at once.
    sinceTick_ = kMinGapSeconds;
    return;
  }
  float turned = *last_ - rotationDegrees;
  // Pegs at whole multiples of kPegDegrees in [rotation, last): landing on one ticks too.
  float passed = std::ceil(*last_ / kPegDegrees) - std::ceil(rotationDegrees / kPegDegrees);
  last_ = rotationDegrees;
  sinceTick_ += deltaSeconds > 0 ? deltaSeconds : 0;
  // From 65 to 60 degrees `passed` is 3 - 2 = 1; on to 55 it is 2 - 2 = 0, so a peg landed on is
  // not counted twice. A peg inside the gap is dropped, not delayed.
  if (passed < 1 || sinceTick_ < kMinGapSeconds) return;
  sinceTick_ = 0;
  ++ticks_;
  sound::TickVoice v = sound::RouletteTickVoice(deltaSeconds > 0 ? turned / deltaSeconds : 0);
  GameSound::Play(sound::SoundId::RouletteTick, v.volume, 0, v.pitch);
}
