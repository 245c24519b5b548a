#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scene/RewardsPlayer.h"
#include "scene/ScriptedPlayer.h"

class stageController;

namespace scene {

class GameWorld;

// Accepts a phone's consent window (looked for once a second, as a player notices it), and deals
// with an advertisement screen as the rewards player's policy says: a rewarded one is watched to
// the end or closed early, an interstitial is closed.
class CloseAdScreens : public BotBehaviour {
 public:
  static constexpr double kOverlayLookInterval = 1.0;
  explicit CloseAdScreens(std::shared_ptr<RewardsPlayer> rewards) : rewards_(std::move(rewards)) {}
  bool Act(const BotTurn& turn) override;

 private:
  std::shared_ptr<RewardsPlayer> rewards_;
  double nextConsentLook_ = 0;
};

// Uses the reward features (daily rewards, gifts, free spins; with advertisements allowed, the
// flying bonus and the location bonus offers) through the rewards player.
class ClaimRewards : public BotBehaviour {
 public:
  explicit ClaimRewards(std::shared_ptr<RewardsPlayer> rewards) : rewards_(std::move(rewards)) {}
  bool Act(const BotTurn& turn) override { return rewards_->Act(turn.now); }

 private:
  std::shared_ptr<RewardsPlayer> rewards_;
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
// It closes advertisements, takes every reward as it is, claims the daily rewards, gifts and free
// spins (and the advertised offers when `ads` allows), answers the map with the house it is on,
// sends the heads of the queues and hurries treatments. It never buys anything.
class TapperBot : public ScriptedPlayer {
 public:
  explicit TapperBot(GameWorld& world, AdsPolicy ads = AdsPolicy::Never);
};

}  // namespace scene
