/*
 * Passes a light or medium tap on to the active scene's haptics service; with vibration off, no
 * active scene or no such service, the request is dropped silently.
 */
#include "state/PlayerFeedback.h"

#include "engine/Scene.h"
#include "platform/Haptics.h"
#include "state/Stats.h"

namespace feedback {
namespace {

void Vibrate(platform::Haptics::Kind kind) {
  if (Stats::getInstanse().vibrate != 1) return;
  engine::Scene* scene = engine::Scene::Active();
  if (auto* haptics = scene ? scene->Service<platform::Haptics>() : nullptr) haptics->Tap(kind);
}

}  // namespace

void LightVibrate() { Vibrate(platform::Haptics::Kind::Light); }

void MediumVibrate() { Vibrate(platform::Haptics::Kind::Medium); }

}  // namespace feedback
