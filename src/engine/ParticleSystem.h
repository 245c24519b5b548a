#pragma once

#include <cstdint>
#include <string>

#include "engine/DeferredUpdate.h"
#include "engine/Math.h"
#include "engine/SortingLayers.h"

namespace engine {

// A particle effect as data: the picture of its particles, whether it plays, how fast it emits and
// how long its particles live. The draw list lays the particles out from elapsed(), the
// emission rate, the lifetime and the seed, so a frame always looks the same for the same state.
// Particle k (from 1) is born k / emissionRate seconds after Play.
//
// Every frame advances the effect by the frame's game time while it plays (applied when the effect
// is next read or changed); the fields the advance reads (duration, loop, startLifetime) are set
// up before it starts. A one-shot effect stops
// emitting after `duration` and stops playing once its last particle has died; a looping one plays
// until Stop. Deactivating the object stops and clears it.
class ParticleSystem : public DeferredUpdate {
 public:
  float duration = 1;  // seconds of emission per cycle
  bool loop = false;
  bool playOnAwake = false;
  float emissionRate = 10;  // particles per second
  float startLifetime = 1;  // seconds a particle lives
  float startSize = 0.1f;   // world units
  Color startColor = Color::White();
  uint32_t seed = 1;
  std::string sprite;  // the particles' picture; empty: plain squares of startColor
  std::string sortingLayer{SortingLayers::kDefault};
  int sortingOrder = 0;

  // Starts from the beginning unless it is already emitting.
  void Play();
  // Stops emitting at once; particles in flight live out their lifetime unless `clear`.
  void Stop(bool clear = false);
  bool isPlaying() const {
    CatchUp();
    return playing_;
  }
  bool isEmitting() const;
  // Seconds since Play.
  float elapsed() const {
    CatchUp();
    return static_cast<float>(time_);
  }
  // Particles emitted since Play, and those of them still alive.
  int EmittedCount() const;
  int AliveCount() const;

  SortKey sortKey() const;

  void Awake() override;
  void OnDisable() override;

 protected:
  void Advance(const float* deltas, size_t count) const override;

 private:
  double EmissionEnd() const;  // seconds since Play at which emission stops
  // isEmitting, EmittedCount and AliveCount without catching up.
  bool Emitting() const { return playing_ && time_ < EmissionEnd(); }
  int Emitted() const;
  int Alive() const;

  mutable bool playing_ = false;
  mutable double time_ = 0;
  double stoppedAt_ = -1;  // when Stop ended emission early; -1 when it did not
  bool cleared_ = false;
};

}  // namespace engine
