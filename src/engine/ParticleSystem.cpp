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
  if (playing_ && isEmitting()) return;
  playing_ = true;
  time_ = 0;
  stoppedAt_ = -1;
  cleared_ = false;
}

void ParticleSystem::Stop(bool clear) {
  if (!playing_) return;
  if (stoppedAt_ < 0) stoppedAt_ = std::min(time_, EmissionEnd());
  if (clear) {
    cleared_ = true;
    playing_ = false;
  }
  if (AliveCount() == 0) playing_ = false;
}

double ParticleSystem::EmissionEnd() const {
  if (stoppedAt_ >= 0) return stoppedAt_;
  if (loop) return std::numeric_limits<double>::infinity();
  return std::max(0.0f, duration);
}

bool ParticleSystem::isEmitting() const { return playing_ && time_ < EmissionEnd(); }

int ParticleSystem::EmittedCount() const {
  if (cleared_ || !(emissionRate > 0)) return 0;
  double emitting = std::min(time_, EmissionEnd());
  return static_cast<int>(std::floor(emitting * emissionRate));
}

int ParticleSystem::AliveCount() const {
  if (cleared_ || !(emissionRate > 0)) return 0;
  // Particle k lives startLifetime seconds from its birth at k / rate.
  double oldestBirth = time_ - std::max(0.0f, startLifetime);
  int firstAlive =
      oldestBirth < 0 ? 1 : static_cast<int>(std::floor(oldestBirth * emissionRate)) + 1;
  return std::max(0, EmittedCount() - firstAlive + 1);
}

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += time().deltaTime;
  if (!isEmitting() && time_ >= EmissionEnd() + std::max(0.0f, startLifetime)) playing_ = false;
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  cleared_ = true;
}

}  // namespace engine
