#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scene/ScriptedPlayer.h"

class stageController;

namespace scene {

class GameWorld;

// Sits through an advertisement (the test screen off phones, a simulated phone's overlay, looked
// for once a second as a player notices it) and closes it; accepts a phone's consent window.
class CloseAdScreens : public BotBehaviour {
 public:
  static constexpr double kOverlayLookInterval = 1.0;
  bool Act(const BotTurn& turn) override;

 private:
  double nextOverlayLook_ = 0;
  std::vector<engine::Ref<engine::GameObject>> adButtons_;  // the test screens' close buttons
};

// Takes every reward panel as it is, once the panel has settled: the level-up reward, the new
// floor's announcement, a house's bank and the offline earnings.
class TakePlainRewards : public BotBehaviour {
 public:
  bool Act(const BotTurn& turn) override;

 private:
  PanelWatch levelUp_, announcement_, house_, offline_;
};

// Picks a house when the map is open (it opens by itself when the second house is reached, and
// must then be answered): the house `choose` names, by default the one on screen.
class PickHouseOnMap : public BotBehaviour {
 public:
  explicit PickHouseOnMap(std::function<int()> choose = {}) : choose_(std::move(choose)) {}
  bool Act(const BotTurn& turn) override;

 private:
  std::function<int()> choose_;
  PanelWatch map_;
};

// Serves the floors of the house on screen, going round them so that none is left waiting:
// sends the head of a queue on an unstaffed floor, else hurries a treatment. Nothing while a
// panel dims the screen.
class ServeFloors : public BotBehaviour {
 public:
  bool Act(const BotTurn& turn) override;

 private:
  // The points at which to tap what `pick` chose on a floor (several points of one thing), or none.
  using Pick = std::function<std::vector<engine::Vector3>(stageController&)>;
  bool TapFirst(const BotTurn& turn, const Pick& pick);
  size_t cursor_ = 0;
};

// A quick player for the headless runner and the tests: five taps a second, as a thumb gives them.
// It closes advertisements, takes every reward as it is, answers the map with the house it is on,
// sends the heads of the queues and hurries treatments. It never buys anything.
class TapperBot : public ScriptedPlayer {
 public:
  explicit TapperBot(GameWorld& world);
};

}  // namespace scene
