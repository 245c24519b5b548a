/*
 * Turns game events into calls on the active scene's SoundOutput. One-shot sounds end in Play,
 * which drops them unless Audible agrees. Coins first pass through the component's CoinLimiter,
 * and Update releases those it held back. Loops bypass Play and get their volume set directly.
 */
#include "state/GameSound.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "platform/SoundOutput.h"
#include "sound/SoundBook.h"
#include "state/Stats.h"

namespace {

GameSound* Instance() {
  engine::Scene* scene = engine::Scene::Active();
  return scene ? scene->FindObjectOfType<GameSound>() : nullptr;
}

// A merged clink is a little fuller than a single one.
float ClinkVolume(int payments) { return 1 + 0.1f * static_cast<float>(std::min(payments - 1, 3)); }

}  // namespace

platform::SoundOutput* GameSound::Output() {
  engine::Scene* scene = engine::Scene::Active();
  return scene ? scene->Service<platform::SoundOutput>() : nullptr;
}

bool GameSound::Audible() {
  if (Stats::getInstanse().sound != 1) return false;
  platform::SoundOutput* out = Output();
  return out && !out->paused();
}

void GameSound::Play(sound::SoundId id, float volume, float pan, float pitch) {
  if (!Audible()) return;
  platform::SoundOutput::Voice voice;
  // Clamped after scaling: a catalogue volume of 0.9 with a factor of 1.3 gives 1.17 and plays at
  // 1.
  voice.volume = std::clamp(sound::Info(id).volume * volume, 0.0f, 1.0f);
  voice.pan = pan;
  voice.pitch = pitch;
  Output()->Play(sound::ToInt(id), voice);
}

void GameSound::PlayAt(sound::SoundId id, engine::Vector3 world, float volume) {
  float pan = 0;
  if (engine::Scene* scene = engine::Scene::Active())
    if (engine::Camera* camera = engine::Camera::Main(*scene)) {
      // Viewport x is 0.5 at mid-screen: 0.75 gives a pan of 0.3, and points at or past the right
      // edge stop at 0.6.
      float x = camera->WorldToViewportPoint(world).x;
      // Not hard left or right: on a phone's small speaker a gentle lean reads best.
      pan = std::clamp((x - 0.5f) * 1.2f, -0.6f, 0.6f);
    }
  Play(id, volume, pan);
}

void GameSound::Coin(double amount) {
  // Payments made while silent are not saved up for later.
  if (!Audible()) return;
  GameSound* self = Instance();
  if (!self) {
    Play(sound::SoundId::Coin, 1, 0, sound::CoinPitch(amount));
    return;
  }
  if (auto clink = self->coins_.Offer(amount, self->time().realtimeMicros)) self->Clink(*clink);
}

void GameSound::Clink(const CoinLimiter::Clink& clink) {
  // One payment plays at factor 1, three at 1.2, and four or more at 1.3.
  Play(sound::SoundId::Coin, ClinkVolume(clink.payments), 0, sound::CoinPitch(clink.amount));
}

void GameSound::Update() {
  if (!coins_.waiting()) return;
  // Due empties the pending payments before Audible is asked, so a clink that falls due in silence
  // is dropped, not sounded late.
  if (auto clink = coins_.Due(time().realtimeMicros)) {
    if (Audible()) Clink(*clink);
  }
}

void GameSound::Ambience(sound::SoundId id, float level) {
  platform::SoundOutput* out = Output();
  if (!out) return;
  // Silence is sent as volume 0 instead of returning early, so a loop already playing does not
  // keep its old level.
  float volume = Audible() ? std::clamp(level, 0.0f, 1.0f) * sound::Info(id).volume : 0.0f;
  out->Loop(sound::ToInt(id), volume);
}

void GameSound::SwitchChanged() {
  if (Stats::getInstanse().sound == 1) return;  // the ambience comes back by itself next frame
  if (platform::SoundOutput* out = Output()) out->StopAll();
}
