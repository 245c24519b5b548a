#pragma once

#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "scene/RewardsPlayer.h"
#include "scene/ScriptedPlayer.h"

class spaUpgradeController;

namespace scene {

class GameWorld;

// One purchase a player could make now.
struct Purchase {
  enum class Kind { EntryFee, Personnel, Capacity, SpaEntryFee, SpaTips };
  Kind kind = Kind::EntryFee;
  int floor = -1;  // the floor of a floor upgrade; -1 for the spa's
  double price = 0;
  // Coins more per round of treatments (every open place serving once) the purchase brings.
  double gain = 0;
  int house() const;
};

// The affordable purchase with the best return per coin, hiring staff first (an employee sends
// the visitors by himself), or none. Floor upgrades of either house are considered; the spa's
// upgrades raise every open floor. The guards are the panels' own (a floor's entry fee and
// personnel need more money than the price, its capacity and the spa upgrades as much).
std::optional<Purchase> BestPurchase();

// What the greedy player's behaviours share: the house it means to go to next.
struct GreedyPlan {
  int wantHouse = -1;  // -1: no move wanted
  double lastMove = -1e9;
  int lastHouse = 0;  // the house it was in at the last look
};

// Buys the best purchase it can afford (every few seconds, or again while a panel it opened is
// still open), following the tutorial's hands while they show; a floor upgrade in the other house
// asks for a move there.
class ShopUpgrades : public BotBehaviour {
 public:
  static constexpr double kShopInterval = 3;
  explicit ShopUpgrades(std::shared_ptr<GreedyPlan> plan) : plan_(std::move(plan)) {}
  bool Act(const BotTurn& turn) override;

 private:
  bool InFloorPanel(const BotTurn& turn);
  bool InSpaPanel(const BotTurn& turn);
  spaUpgradeController* Spa(const BotTurn& turn);
  std::shared_ptr<GreedyPlan> plan_;
  engine::Ref<spaUpgradeController> spa_;
  PanelWatch floorPanel_, spaPanel_;
  double nextLook_ = 0;
};

// Opens every place a capacity purchase made openable on the floors on screen (its "+").
class OpenNewPlaces : public BotBehaviour {
 public:
  bool Act(const BotTurn& turn) override;
};

// Once the second house is open, moves to the other house to collect its bank every
// kVisitInterval seconds (when there is something in it) or when a purchase there is wanted,
// staying at least kMinStay seconds in a house.
class VisitHouses : public BotBehaviour {
 public:
  static constexpr double kVisitInterval = 600;
  static constexpr double kMinStay = 60;
  explicit VisitHouses(std::shared_ptr<GreedyPlan> plan) : plan_(std::move(plan)) {}
  bool Act(const BotTurn& turn) override;

 private:
  std::shared_ptr<GreedyPlan> plan_;
};

// A player who taps like the tapper and, as a sensible player would, buys the upgrade with the
// best return it can afford, hires staff, opens places, takes every plain reward and moves between
// the houses to collect their banks (going to the second house when it opens).
class GreedyBot : public ScriptedPlayer {
 public:
  explicit GreedyBot(GameWorld& world, AdsPolicy ads = AdsPolicy::Never);

 private:
  std::shared_ptr<GreedyPlan> plan_;
};

}  // namespace scene
