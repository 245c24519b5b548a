/*
 * Turns what the camera sees of the spa's floors into a loudness for each ambience and passes
 * changes on to the sound output. Each LateUpdate recomputes the levels from scratch and compares
 * them with `sent_`, the levels last sent. OnDestroy uses the same record to stop what is still
 * playing.
 */
#include "scene/SpaAmbience.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "state/GameSound.h"
#include "state/Stats.h"

namespace scene {
namespace {

// Length shared by two intervals, 0 when they are apart: 0..4 and 3..9 share 1.
float Overlap(float a0, float a1, float b0, float b1) {
  return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

sound::SoundId AmbienceNamed(std::string_view name) {
  using sound::SoundId;
  if (name == "water") return SoundId::AmbienceWater;
  if (name == "steam") return SoundId::AmbienceSteam;
  if (name == "mud") return SoundId::AmbienceMud;
  if (name == "shower") return SoundId::AmbienceShower;
  if (name != "calm")
    engine::Log::Warning("Floors: no ambience called \"" + std::string(name) + "\"; calm instead");
  return SoundId::AmbienceCalm;
}

std::array<float, sound::kSoundCount> SpaAmbience::Levels() const {
  std::array<float, sound::kSoundCount> levels{};
  engine::Camera* camera = engine::Camera::Main(scene());
  // All zeros here makes LateUpdate fade out whatever is playing.
  if (!camera || !GameSound::Audible()) return levels;
  const engine::Rect view = camera->WorldRect();
  Stats& stats = Stats::getInstanse();
  for (const Floor& f : floors) {
    engine::GameObject* root = f.root.Get();
    if (!root || !root->activeInHierarchy() || f.stage < 0 || f.stage >= Stats::kFloors) continue;
    if (stats.stage(f.stage).PlacesOpened <= 0) continue;  // a locked floor is quiet
    float area = f.size.x * f.size.y;
    if (area <= 0) continue;
    engine::Vector3 c = root->transform().position();
    float seen = Overlap(c.x - f.size.x / 2, c.x + f.size.x / 2, view.x, view.xMax()) *
                 Overlap(c.y - f.size.y / 2, c.y + f.size.y / 2, view.y, view.yMax());
    // The visible share of the floor, from 0 to 1. Floors of one kind add up: two half-visible
    // ones give 1.0, and the clamp below stops a third from going beyond that.
    levels[static_cast<size_t>(sound::ToInt(f.ambience))] += seen / area;
  }
  for (float& l : levels) l = std::min(l, 1.0f);
  return levels;
}

void SpaAmbience::LateUpdate() {
  std::array<float, sound::kSoundCount> levels = Levels();
  for (int id = 0; id < sound::kSoundCount; ++id) {
    float want = levels[static_cast<size_t>(id)];
    float& sent = sent_[static_cast<size_t>(id)];
    // A drop to silence is sent however small it is. Without this, a level of 0.01 going to 0
    // would fall under kStep and the loop would never be told to stop.
    bool ends = want == 0 && sent > 0;
    if (!ends && std::fabs(want - sent) < kStep) continue;
    GameSound::Ambience(static_cast<sound::SoundId>(id), want);
    sent = want;
  }
}

void SpaAmbience::OnDestroy() {
  for (int id = 0; id < sound::kSoundCount; ++id)
    if (sent_[static_cast<size_t>(id)] > 0) GameSound::Ambience(static_cast<sound::SoundId>(id), 0);
  sent_.fill(0);
}

}  // namespace scene
