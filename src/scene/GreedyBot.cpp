/*
 * Plays the game with a rule for spending: purchases are rated by the coins they add per coin
 * paid, and the bot taps its way to the best affordable one. ShopUpgrades asks BestPurchase again
 * at each decision, opens the matching panel, buys there and closes it. A purchase in the other
 * house becomes a wish in the shared GreedyPlan, which VisitHouses turns into a tap on the map
 * button and the map behaviour into the choice of a house. An Act call ends with its first
 * successful tap, so longer actions span several calls.
 */
#include "scene/GreedyBot.h"

#include "ads/RemoteConfig.h"
#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "economy/SpaHooks.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Animator.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "floors/stageController.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/AmountText.h"
#include "state/Stats.h"
#include "upgrades/UpgradeController.h"
#include "upgrades/spaUpgradeController.h"

namespace scene {
namespace {

constexpr double kNever = 1e308;

// Text that doesn't parse gets a price no ordinary sum of money reaches, so the money tests reject
// it.
double Price(const std::string& text) { return amount::Parse(text).value_or(kNever); }

// What one round of treatments on a floor brings, as the purchases change it.
struct FloorValue {
  double base = 0, fee = 0, tipRate = 0;
  int places = 0;
  bool staffed = false;

  explicit FloorValue(int n) {
    const Stats& s = Stats::getInstanse();
    const Stats::Floor& f = s.stages.at(static_cast<size_t>(n));
    base = amount::Parse(f.Fee).value_or(0);
    // The floor's and the spa's percentages are added before they are applied: base 100 with 20
    // and 5 gives a fee of 125, not 126.
    fee = base * (1 + static_cast<double>(f.FeePercent + s.spaEntryFeePercent) / 100);
    tipRate = static_cast<double>(f.TipsPercent + s.spaTipsPercent) / 100;
    places = f.PlacesOpened;
    // Level 1 is a floor without an employee, whose tips count as zero in Tips(); hiring raises
    // the level above 1.
    staffed = f.TipsLvl > 1;
  }
  double Tips() const { return staffed ? tipRate : 0; }
};

stageController* FloorController(int n) {
  GameController* gc = GameController::instance();
  if (!gc || n < 0 || n >= static_cast<int>(gc->stageControllers.size())) return nullptr;
  return gc->stageControllers[static_cast<size_t>(n)].Get();
}

}  // namespace

int Purchase::house() const {
  stageController* sc = FloorController(floor);
  return sc ? sc->houseId : -1;
}

std::optional<Purchase> BestPurchase() {
  const Stats& s = Stats::getInstanse();
  double money = amount::Parse(s.money).value_or(0);
  std::optional<Purchase> best;
  auto consider = [&](Purchase p) {
    // Written as a negation so that a NaN gain is dropped along with zero and negative ones.
    if (!(p.gain > 0)) return;
    // Gain per coin decides, and the lower price breaks a tie: 50 for 1000 (0.05) beats 90 for
    // 2000 (0.045).
    if (!best || p.gain / p.price > best->gain / best->price ||
        (p.gain / p.price == best->gain / best->price && p.price < best->price))
      best = p;
  };
  double spaEntryGain = 0, spaTipsGain = 0;
  // The next spa step is valued at 10 points while the percentage is still 0 and at 1 point
  // afterwards; for tips it is 5 and 1.
  float entryStep = s.spaEntryFeePercent == 0 ? 10 : 1;
  float tipsStep = s.spaTipsPercent == 0 ? 5 : 1;
  for (int n = 0; n < Stats::kFloors; ++n) {
    const Stats::Floor& f = s.stages[static_cast<size_t>(n)];
    if (f.PlacesOpened <= 0 || !FloorController(n)) continue;
    FloorValue v(n);
    // The step applies to the base, not to the raised fee: 3 places, base 100, a 10-point step and
    // tips of 0.1 bring 3 * 100 * 0.1 * 1.1 = 33.
    spaEntryGain += v.places * v.base * entryStep / 100 * (1 + v.Tips());
    if (v.staffed) spaTipsGain += v.places * v.fee * tipsStep / 100;
    double price = Price(f.FeePrice);
    if (f.UpgradeLvl < UpgradeController::kMaxLevel && price < money)
      consider({Purchase::Kind::EntryFee, n, price,
                v.places * v.base * static_cast<double>(f.FeePercentAdd) / 100 * (1 + v.Tips())});
    price = Price(f.TipsPrice);
    if (f.TipsLvl < UpgradeController::kMaxLevel && price < money) {
      // The first purchase hires the employee, who sends the visitors by himself: worth more
      // than any percentage.
      double gain = v.staffed ? v.places * v.fee * static_cast<double>(f.TipsPercentAdd) / 100
                              : 3 * v.places * v.fee;
      // With 2 places at a fee of 125, hiring counts as 750 a round, while a later step of 5
      // points counts as 12.5.
      consider({Purchase::Kind::Personnel, n, price, gain});
    }
    price = Price(f.CapacityPrice);
    // Capacity is valued as a single further place, so the gain is one fee with its tips, not a
    // multiple of the open places.
    if (f.Capacity < UpgradeController::CapacityLimit(n) && price <= money)
      consider({Purchase::Kind::Capacity, n, price, v.fee * (1 + v.Tips())});
  }
  // The spa sums are complete only after the loop; with no open floor they are zero and consider
  // drops both purchases.
  double price = Price(s.spaEntryFeePrice);
  if (price <= money) consider({Purchase::Kind::SpaEntryFee, -1, price, spaEntryGain});
  price = Price(s.spaTipsPrice);
  if (price <= money) consider({Purchase::Kind::SpaTips, -1, price, spaTipsGain});
  return best;
}

spaUpgradeController* ShopUpgrades::Spa(const BotTurn& turn) {
  // Looked up once: the spa upgrades have no accessor of their own.
  if (!spa_) spa_ = turn.world.scene().FindObjectOfType<spaUpgradeController>();
  return spa_.Get();
}

bool ShopUpgrades::InFloorPanel(const BotTurn& turn) {
  UpgradeController* up = UpgradeController::instance();
  UIManager* ui = UIManager::Instance();
  if (!up || !ui) return false;
  GeneratedUI::UpgradePanel& panel = ui->upgradePanel;
  int n = up->stageChoosen;
  // A new player does what the hands show.
  if (n == 0) {
    if (TutorialSteps::RunningAt(3))
      return turn.TapButton(up->CanBuyPersonnel() ? panel.personnelButton.Get()
                                                  : panel.closeButton.Get());
    if (TutorialSteps::RunningAt(4))
      return turn.TapButton(up->CanBuyCapacity() ? panel.capacityUpButton.Get()
                                                 : panel.closeButton.Get());
  }
  // Asked afresh on each call, so the panel stays open for further purchases while this floor
  // still holds the best one.
  std::optional<Purchase> best = BestPurchase();
  if (best && best->floor == n) {
    if (best->kind == Purchase::Kind::EntryFee && up->CanBuyEntryFee())
      return turn.TapButton(panel.entryFeeUpButton.Get());
    if (best->kind == Purchase::Kind::Personnel && up->CanBuyPersonnel())
      return turn.TapButton(panel.personnelButton.Get());
    if (best->kind == Purchase::Kind::Capacity && up->CanBuyCapacity())
      return turn.TapButton(panel.capacityUpButton.Get());
  }
  // Reached when the best purchase lies elsewhere, there is none, or the panel refuses it; closing
  // lets Act look again.
  return turn.TapButton(panel.closeButton.Get());
}

bool ShopUpgrades::InSpaPanel(const BotTurn& turn) {
  spaUpgradeController* spa = Spa(turn);
  UIManager* ui = UIManager::Instance();
  if (!spa || !ui) return false;
  GeneratedUI::SpaUpgradePanel& panel = ui->spaUpgradePanel;
  std::optional<Purchase> best = BestPurchase();
  if (best && best->kind == Purchase::Kind::SpaEntryFee && spa->CanBuyFee())
    return turn.TapButton(panel.reputationButton.Get());
  if (best && best->kind == Purchase::Kind::SpaTips && spa->CanBuyTips())
    return turn.TapButton(panel.mainTenasseButton.Get());
  return turn.TapButton(panel.closeButton.Get());
}

bool ShopUpgrades::Act(const BotTurn& turn) {
  UpgradeController* up = UpgradeController::instance();
  // An open panel is handled before the interval check, so purchases inside it don't wait for
  // kShopInterval.
  if (floorPanel_.Settled(up && up->IsPanelOpen(), turn.now)) return InFloorPanel(turn);
  spaUpgradeController* spa = Spa(turn);
  engine::Animator* spaAnim = spa ? spa->spaPanelAnim.Get() : nullptr;
  if (spaPanel_.Settled(spaAnim && spaAnim->GetBool("isOpen"), turn.now)) return InSpaPanel(turn);
  if (Utility::isActive || turn.now < nextLook_) return false;
  // Set before the outcome is known: a look at 12 s that finds nothing to buy also puts the next
  // one at 15 s.
  nextLook_ = turn.now + kShopInterval;
  if (TutorialSteps::RunningAt(2)) {
    stageController* first = FloorController(0);
    return first && first->upgradeButton &&
           turn.TapWorldElement(&first->upgradeButton->gameObject());
  }
  std::optional<Purchase> best = BestPurchase();
  if (!best) return false;
  if (best->floor < 0) {
    UIManager* ui = UIManager::Instance();
    return ui && turn.TapButton(ui->sideBoostButtonPanel.generalUpButton.Get());
  }
  // The floor is in the other house, so the wish is left for VisitHouses and the call reports no
  // tap.
  if (best->house() != LocationScript::HouseId) {
    plan_->wantHouse = best->house();
    return false;
  }
  stageController* sc = FloorController(best->floor);
  engine::Button* button = sc ? sc->upgradeButton.Get() : nullptr;
  return button && button->IsInteractable() && turn.TapWorldElement(&button->gameObject());
}

bool OpenNewPlaces::Act(const BotTurn& turn) {
  if (Utility::isActive) return false;
  for (stageController* sc : turn.FloorsOnScreen())
    for (auto& ref : sc->addButtons) {
      engine::Button* b = ref.Get();
      if (!b || !b->IsInteractable()) continue;
      auto* look = b->gameObject().GetComponent<engine::Graphic>();
      if (look && look->color.a <= 0) continue;  // faded out: the place is open already
      if (turn.TapWorldElement(&b->gameObject())) return true;
    }
  return false;
}

bool VisitHouses::Act(const BotTurn& turn) {
  LocationScript* location = LocationScript::Instance();
  HouseMoney* banks = HouseMoney::Instance();
  UIManager* ui = UIManager::Instance();
  if (!location || !banks || !ui || location->mapOpen() || Utility::isActive) return false;
  if (Stats::getInstanse().lvl < RemoteConfig::remoteData.openSecondSpaLevel) return false;
  int here = LocationScript::HouseId;
  if (here != plan_->lastHouse) {  // arrived, by its own move or the map's first opening
    plan_->lastHouse = here;
    plan_->lastMove = turn.now;
  }
  if (plan_->wantHouse == here) plan_->wantHouse = -1;
  int other = here == 0 ? 1 : 0;
  bool wanted = plan_->wantHouse == other;
  // With the last move at 1000 s, a filled bank draws the player away from 1600 s on, a wanted
  // purchase already from 1060 s.
  bool collect = banks->Bank(other) > 0 && turn.now - plan_->lastMove >= kVisitInterval;
  if (!(wanted || collect) || turn.now - plan_->lastMove < kMinStay) return false;
  // The move counts from the arrival; a tap that opened no map is simply made again.
  if (!turn.TapButton(ui->sideBoostButtonPanel.openLocationButton.Get())) return false;
  // For a collecting visit the wish arises only here; the map behaviour reads it to choose the
  // house.
  plan_->wantHouse = other;
  return true;
}

GreedyBot::GreedyBot(GameWorld& world, AdsPolicy ads)
    : ScriptedPlayer(world), plan_(std::make_shared<GreedyPlan>()) {
  std::shared_ptr<GreedyPlan> plan = plan_;
  // One rewards player serves both CloseAdScreens and ClaimRewards, so the two work on the same
  // state.
  auto rewards = std::make_shared<RewardsPlayer>(world, ads);
  Add(std::make_unique<CloseAdScreens>(rewards));
  Add(std::make_unique<TakePlainRewards>());
  // The map answered with the house the plan wants; opened by itself at the second house's
  // level (no close element then), with the new house.
  Add(std::make_unique<PickHouseOnMap>([plan] {
    if (plan->wantHouse >= 0) return plan->wantHouse;
    UIManager* ui = UIManager::Instance();
    engine::Image* close = ui ? ui->locationPanel.closePanel.Get() : nullptr;
    // A missing close element doesn't count as forced; the current house is chosen then.
    bool forced = close && !close->gameObject().activeSelf();
    return forced ? 1 : LocationScript::HouseId;
  }));
  Add(std::make_unique<ClaimRewards>(rewards));
  Add(std::make_unique<ShopUpgrades>(plan));
  Add(std::make_unique<OpenNewPlaces>());
  Add(std::make_unique<VisitHouses>(plan));
  Add(std::make_unique<ServeFloors>());
}

}  // namespace scene
