#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class stageController;

namespace scene {

class GameWorld;

// A quick player for the headless runner and the tests: five taps a second, as a thumb gives them.
// It accepts a phone's consent window, sits through an advertisement (the test screen off phones,
// a simulated phone's overlay) and closes it, then takes an open level-up reward or floor
// announcement (after letting the panel settle), then sends the head of a queue, then hurries a
// treatment, going round the open floors so that none is left waiting. It plays only by tapping the
// screen and the world.
class TapperBot {
 public:
  static constexpr double kTapInterval = 0.2;
  static constexpr double kPanelSettle = 0.6;
  // How often it looks again when there was nothing to tap.
  static constexpr double kLookInterval = 0.05;
  // How often it looks for a simulated phone's advertisement overlay.
  static constexpr double kOverlayLookInterval = 1.0;

  explicit TapperBot(GameWorld& world) : world_(world) {}

  // Call once per frame, after the frame; returns whether it tapped.
  bool Act();

 private:
  bool TapButton(engine::GameObject* panel, const char* buttonName);
  bool CloseTestAd(double now);
  bool TakeOpenPanel(double now);
  std::vector<stageController*> OpenFloors() const;
  // Taps the point `pick` finds on the first floor that has one, going round the floors.
  bool TapFirst(const std::function<std::optional<engine::Vector3>(stageController&)>& pick);
  bool SendHead();
  bool HurryTreatment();

  GameWorld& world_;
  double nextTap_ = 0;
  double panelSince_ = -1;
  double nextOverlayLook_ = 0;
  size_t cursor_ = 0;
  std::vector<engine::Ref<engine::GameObject>> adButtons_;  // the test screens' close buttons
};

}  // namespace scene
