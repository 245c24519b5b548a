#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scene/RewardsPlayer.h"

class stageController;

namespace scene {

class GameWorld;

// A quick player for the headless runner and the tests: five taps a second, as a thumb gives them.
// It deals with an advertisement screen first (watched to the end or closed early, as its ads
// policy says), then takes an open level-up reward or floor announcement (after letting the panel
// settle), then plays the reward features (RewardsPlayer: daily rewards, gifts, free spins, and
// with ads the flying bonus and the bonus offers), then sends the head of a queue, then hurries a
// treatment, going round the open floors so that none is left waiting; it taps a visitor or a
// place where no button lies over it. It plays only by tapping the screen and the world.
class TapperBot {
 public:
  static constexpr double kTapInterval = 0.2;
  static constexpr double kPanelSettle = 0.6;
  // How often it looks again when there was nothing to tap.
  static constexpr double kLookInterval = 0.05;
  explicit TapperBot(GameWorld& world, AdsPolicy ads = AdsPolicy::Never)
      : world_(world), rewards_(world, ads) {}

  // Call once per frame, after the frame; returns whether it tapped.
  bool Act();

 private:
  bool TapButton(engine::GameObject* panel, const char* buttonName);
  bool TakeOpenPanel(double now);
  std::vector<stageController*> OpenFloors() const;
  // Taps the first of the points `pick` finds that the interface does not cover, on the first
  // floor that has one, going round the floors.
  bool TapFirst(const std::function<std::vector<engine::Vector3>(stageController&)>& pick);
  bool SendHead();
  bool HurryTreatment();

  GameWorld& world_;
  double nextTap_ = 0;
  double panelSince_ = -1;
  size_t cursor_ = 0;
  RewardsPlayer rewards_;
};

}  // namespace scene
