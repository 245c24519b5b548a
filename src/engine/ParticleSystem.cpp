/*
 * Works out a particle effect's counts from its elapsed time alone; no particle is stored.
 * Deferred frame times reach time_ through Advance, which also ends play. Public calls that read
 * or change the play state run CatchUp first, then use Emitting, Emitted and Alive, which work
 * from the state as it stands.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Scene.h"

namespace engine {

SortKey ParticleSystem::sortKey() const {
  return scene().sortingLayers().Key(sortingLayer, sortingOrder);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  CatchUp();
  // An effect whose emission is over but whose particles still live restarts here, dropping them
  // as time_ returns to 0.
  if (playing_ && Emitting()) return;
  playing_ = true;
  time_ = 0;
  stoppedAt_ = -1;
  cleared_ = false;
}

void ParticleSystem::Stop(bool clear) {
  CatchUp();
  if (!playing_) return;
  // A second Stop keeps the first time, and the minimum keeps a one-shot's count from growing past
  // its duration.
  if (stoppedAt_ < 0) stoppedAt_ = std::min(time_, EmissionEnd());
  if (clear) {
    cleared_ = true;
    playing_ = false;
  }
  if (Alive() == 0) playing_ = false;
}

double ParticleSystem::EmissionEnd() const {
  if (stoppedAt_ >= 0) return stoppedAt_;
  if (loop) return std::numeric_limits<double>::infinity();
  return std::max(0.0f, duration);
}

bool ParticleSystem::isEmitting() const {
  CatchUp();
  return Emitting();
}

int ParticleSystem::EmittedCount() const {
  CatchUp();
  return Emitted();
}

int ParticleSystem::AliveCount() const {
  CatchUp();
  return Alive();
}

int ParticleSystem::Emitted() const {
  if (cleared_ || !(emissionRate > 0)) return 0;
  double emitting = std::min(time_, EmissionEnd());
  return static_cast<int>(std::floor(emitting * emissionRate));
}

int ParticleSystem::Alive() const {
  if (cleared_ || !(emissionRate > 0)) return 0;
  // Particle k lives startLifetime seconds from its birth at k / rate.
  double oldestBirth = time_ - std::max(0.0f, startLifetime);
  // At rate 10, lifetime 1 and time 2.55, births up to 1.55 are over: 25 emitted, first alive 16,
  // so 10 alive.
  int firstAlive =
      oldestBirth < 0 ? 1 : static_cast<int>(std::floor(oldestBirth * emissionRate)) + 1;
  return std::max(0, Emitted() - firstAlive + 1);
}

void ParticleSystem::Advance(const float* deltas, size_t count) const {
  for (size_t i = 0; i < count && playing_; ++i) {
    time_ += deltas[i];
    if (!Emitting() && time_ >= EmissionEnd() + std::max(0.0f, startLifetime)) playing_ = false;
  }
}

void ParticleSystem::OnDisable() {
  CatchUp();
  playing_ = false;
  cleared_ = true;
}

}  // namespace engine
