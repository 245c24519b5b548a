/*
 * Sells the upgrades of each floor through one shared panel. OpenStagePanel chooses the floor, and
 * ShowStagePanel copies its levels, limit and prices from Stats into members that ButtonLoop reads
 * each frame, while the panel is open, to label and enable the buttons. A purchase works on Stats
 * itself, stores the changed keys, then calls ShowStagePanel again so that the copies match.
 * Advertised purchases pass through ShowRewarded and end in the same purchase methods with isAds
 * true, which skips the payment. stageChoosen ties the steps together: a purchase applies to the
 * floor chosen last.
 */
#include "upgrades/UpgradeController.h"

#include "ads/Placements.h"
#include "ads/RewardedCall.h"
#include "ads/ShowAds.h"
#include "economy/GameController.h"
#include "economy/SpaHooks.h"
#include "economy/Utility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "floors/stageController.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "ui/ElementState.h"

namespace {

using element::SetInteractable;
using element::SetShown;
using element::SetText;

// The advertised button of an upgrade below its limit: offered on the levels the remote rhythm
// selects, usable while a rewarded advertisement is ready; hidden at the limit.
void AdsButton(const engine::Ref<engine::Button>& ref, bool belowLimit, int level) {
  GameController* gc = GameController::instance();
  // Without a GameController the rhythm cannot be asked, so the button is hidden.
  bool offered = belowLimit && gc && gc->IsAdsUpgrade(level, false);
  SetShown(ref, offered);
  if (offered) SetInteractable(ref, ShowAds::IsRewardAdReady());
}

// Prices as the button checks read them: doubles; a damaged text is never affordable.
double Price(const std::string& text) { return amount::Parse(text).value_or(1e308); }
// For display only: a damaged price is formatted as 0 here, while the checks read the same text
// through Price.
std::string PriceLabel(const std::string& text) {
  return Utility::FormatAmount(amount::Parse(text).value_or(0));
}
// A damaged balance counts as 0, so it meets no positive price.
double Money() { return amount::Parse(Stats::getInstanse().money).value_or(0); }

// Every step of the multiplier: 0.1 off in single precision while it is above its floor.
float Lowered(float coof) { return coof - 0.1f; }

}  // namespace

void UpgradeController::Start() {
  Register(*this);
  AnnounceDebug("UpgradeController");
  // The listeners keep a Ref instead of a raw pointer, so a click that comes after the controller
  // is gone finds null and does nothing.
  engine::Ref<UpgradeController> self(this);
  auto wire = [&self](const engine::Ref<engine::Button>& ref, void (UpgradeController::*fn)()) {
    if (engine::Button* b = ref.Get())
      b->onClick.AddListener([self, fn] {
        if (UpgradeController* u = self.Get()) (u->*fn)();
      });
  };
  wire(adsEntryFeeUp, &UpgradeController::AdsUpgradeEntry);
  wire(adsPersonnelUp, &UpgradeController::AdsUpgradePersonell);
  wire(adsCapacityUp, &UpgradeController::AdsUpgradeCapacity);
}

stageController* UpgradeController::Floor(int stage) const {
  // An index outside the list and an unbound entry both give null, so callers test the result
  // before using it.
  if (stage < 0 || stage >= static_cast<int>(stageControllers.size())) return nullptr;
  return stageControllers[static_cast<size_t>(stage)].Get();
}

bool UpgradeController::IsPanelOpen() const {
  engine::Animator* panel = stageUpgradeAnimator.Get();
  // The animator's bool is the only record of the open state; without an animator the panel counts
  // as closed.
  return panel && panel->GetBool("isOpen");
}

void UpgradeController::OpenStagePanel(int stage) {
  DebugLine("OpenStagePanel");
  // Stored before the range check: after an invalid stage the purchase methods, which repeat the
  // check, do nothing instead of charging for the floor shown earlier.
  stageChoosen = stage;
  if (stage < 0 || stage >= Stats::kFloors) return;
  if (stage == 0) {
    // Opening the first floor's panel moves the tutorial to its upgrade steps from any step.
    if (TutorialSteps* t = TutorialSteps::instance()) {
      if (t->step == 2 && t->isTutor)
        t->step = 3;
      else if (t->step != 2)
        t->step = 3;
    }
  }
  ShowStagePanel(stage, CapacityLimit(stage));
}

void UpgradeController::ShowStagePanel(int n, int limit) {
  const Stats& s = Stats::getInstanse();
  // at() throws on a bad index, so callers check n against kFloors first.
  const Stats::Floor& f = s.stages.at(static_cast<size_t>(n));
  if (engine::Text* t = titleText.Get()) t->text = f.Title;
  // The fee the floor charges, in single precision as the floor computes it.
  float base = amount::ParseSingle(f.Fee).value_or(0);
  float bonus = base * 0.01f;
  // Both percentages are added before they scale the base: a fee of 100 with 10 from the floor and
  // 10 from the spa gives 1 * 20 = 20, shown as 120.
  bonus = (f.FeePercent + s.spaEntryFeePercent) * bonus;
  float fee = engine::RoundToEven(base + bonus);
  SetText(entryFeeValue, engine::FormatGeneral(fee) + " COINS");
  SetText(capacityValue, std::to_string(f.Capacity));
  SetText(maxCapacityValue, std::string("/").append(std::to_string(limit)).append(" CUSTOMERS"));
  // The floor's own tips only: the spa-wide tips percentage is added by the floor when it pays.
  float tip = fee * 0.01f;
  // Taken from the rounded fee, not from the base: a fee of 120 with 10 percent tips shows 12.
  tip = engine::RoundToEven(tip * f.TipsPercent);
  SetText(personnelValue, engine::FormatGeneral(tip) + " COINS PER TIP");
  // Set before the loop is started, because ButtonLoop ends as soon as it finds the panel closed.
  if (engine::Animator* panel = stageUpgradeAnimator.Get()) panel->SetBool("isOpen", true);
  // The button checks read these copies and not Stats, so whatever changes the floor's values must
  // come through here again.
  maxCap = limit;
  cap = f.Capacity;
  EntryFeeLvl = f.UpgradeLvl;
  tipsLvl = f.TipsLvl;
  EntryPriceValue = f.FeePrice;
  tipsPriceValue = f.TipsPrice;
  capPriceValue = f.CapacityPrice;
  // One loop does the work of the copies a refresh would start: they all did the same.
  if (!IsTaskRunning(loop_)) loop_ = StartTask(ButtonLoop());
  Utility::isActive = true;
  Utility::MediumVibrate();
}

bool UpgradeController::CanBuyEntryFee() const {
  // The price must be strictly below the balance: 100 coins do not buy at 100. Level 29 may still
  // buy and reaches the limit of 30.
  return Price(EntryPriceValue) < Money() && EntryFeeLvl < kMaxLevel;
}

bool UpgradeController::CanBuyPersonnel() const {
  return Price(tipsPriceValue) < Money() && tipsLvl < kMaxLevel;
}

bool UpgradeController::CanBuyCapacity() const {
  // Unlike the other two, money equal to the price suffices.
  return cap < maxCap && Price(capPriceValue) <= Money();
}

engine::Task UpgradeController::ButtonLoop() {
  // Ends by itself once the panel closes. If the panel is reopened before that check, the running
  // loop simply goes on and no second one is started.
  while (IsPanelOpen()) {
    ButtonPass();
    co_await engine::NextFrame();
  }
}

void UpgradeController::ButtonPass() {
  if (engine::Image* icon = tipsUpImage.Get()) {
    // At level 1 the next purchase hires the employee, hence the plus; from level 2 on it only
    // raises tips, hence the arrow.
    const std::string& look = tipsLvl < 2 ? plusSprite : arrowSprite;
    if (icon->sprite != look) icon->sprite = look;
  }
  SetInteractable(entryFeeUp, CanBuyEntryFee());
  SetText(entryFeePrice, EntryFeeLvl >= kMaxLevel ? "MAX" : PriceLabel(EntryPriceValue));
  SetInteractable(personnelUp, CanBuyPersonnel());
  SetText(personnelPrice, tipsLvl >= kMaxLevel ? "MAX" : PriceLabel(tipsPriceValue));
  if (cap < maxCap) {
    SetInteractable(capacityUp, CanBuyCapacity());
    // The label passes through single precision while CanBuyCapacity compares doubles, so a large
    // price can show slightly off: 16777217 becomes 16777216.
    float shown = amount::ParseSingle(capPriceValue).value_or(0);
    SetText(capacityPrice, Utility::FormatAmount(static_cast<double>(shown)));
  } else {
    SetInteractable(capacityUp, false);
    SetText(capacityPrice, "MAX");
  }
  AdsButton(adsEntryFeeUp, EntryFeeLvl < kMaxLevel, EntryFeeLvl);
  AdsButton(adsPersonnelUp, tipsLvl < kMaxLevel, tipsLvl);
  // The rhythm is asked with the number of places here, not with a separate upgrade level.
  AdsButton(adsCapacityUp, cap < maxCap, cap);
}

// Applies one fee upgrade to the chosen floor. It tests neither balance nor level itself;
// CanBuyEntryFee holds those conditions. An advertised purchase raises the level and the next
// price just as a paid one does.
void UpgradeController::UpgradeEntryFee(bool isAds) {
  DebugLine("UpgradeEntryFee");
  int n = stageChoosen;
  if (n < 0 || n >= Stats::kFloors) return;
  Stats& s = Stats::getInstanse();
  Stats::Floor& f = s.stage(n);
  double price = amount::ParseOr(f.FeePrice, 0, "feePrice");
  double m = amount::ParseOr(s.money, 0, "money");
  f.FeePercent += f.FeePercentAdd;
  // Uses the coefficient as it stood before this purchase, so this must precede the lowering. A
  // price of 100 at 1.5 becomes about 150 with 1.4 left, and the purchase after that makes it
  // about 210.
  double next = price * static_cast<double>(f.FeePriceCoof);
  // Compared in double precision: 1.3 − 0.1 gives 1.1999998, just below 1.2, where it stays.
  if (static_cast<double>(f.FeePriceCoof) > 1.2) f.FeePriceCoof = Lowered(f.FeePriceCoof);
  f.UpgradeLvl += 1;
  f.FeePrice = amount::Format(next);
  // Both numbers were read before FeePrice was overwritten, so the player pays the price that was
  // on the button.
  if (!isAds) s.money = amount::Format(m - price);
  PrefsStore::SetFloat(statkeys::FeePriceCoof(n), f.FeePriceCoof);
  PrefsStore::SetFloat(statkeys::FeePercent(n), f.FeePercent);
  PrefsStore::SetString("money", s.money);
  PrefsStore::SetString(statkeys::FeePrice(n), f.FeePrice);
  PrefsStore::SetInt(statkeys::UpgradeLvl(n), f.UpgradeLvl);
  PrefsStore::Save();
  Utility::LightVibrate();
  // Refills the panel's copies, so the next button pass judges the new price and level.
  ShowStagePanel(n, CapacityLimit(n));
}

void UpgradeController::UpgradePersoneel(bool isAds) {
  DebugLine("UpgradePersoneel");
  int n = stageChoosen;
  if (n < 0 || n >= Stats::kFloors) return;
  Stats& s = Stats::getInstanse();
  Stats::Floor& f = s.stage(n);
  // Must be tested before TipsLvl rises below; only the purchase made at level 1 creates the
  // employee.
  if (f.TipsLvl == 1)
    if (stageController* floor = Floor(n)) floor->CreateEmployer();
  // Moves the tutorial only when it is running at step 3, so later purchases on the first floor do
  // not set it back.
  if (n == 0)
    if (TutorialSteps* t = TutorialSteps::RunningAt(3)) t->step = 4;
  double price = amount::ParseOr(f.TipsPrice, 0, "tipsPrice");
  double m = amount::ParseOr(s.money, 0, "money");
  f.TipsPercent += f.TipsPercentAdd;
  // As with the fee, the old coefficient prices the next level and is lowered only afterwards.
  double next = price * static_cast<double>(f.TipsPriceCoof);
  if (static_cast<double>(f.TipsPriceCoof) > 1.2) f.TipsPriceCoof = Lowered(f.TipsPriceCoof);
  f.TipsLvl += 1;
  if (!isAds) s.money = amount::Format(m - price);
  f.TipsPrice = amount::Format(next);
  PrefsStore::SetFloat(statkeys::TipsPriceCoof(n), f.TipsPriceCoof);
  PrefsStore::SetFloat(statkeys::TipsPercent(n), f.TipsPercent);
  PrefsStore::SetString(statkeys::TipsPrice(n), f.TipsPrice);
  PrefsStore::SetInt(statkeys::TipsLvl(n), f.TipsLvl);
  PrefsStore::SetString("money", s.money);
  PrefsStore::Save();
  Utility::LightVibrate();
  ShowStagePanel(n, CapacityLimit(n));
}

// Adds one place to the chosen floor and prices the next. The limit is not tested here but in
// CanBuyCapacity. The floor object is told last, after Stats and the stored keys have changed.
void UpgradeController::UpgradeCapacity(bool isAds) {
  DebugLine("UpgradeCapacity");
  int n = stageChoosen;
  if (n < 0 || n >= Stats::kFloors) return;
  ads::ShowRequestedInterstitial(Placements::kOpenFloor);
  if (n == 0)
    if (TutorialSteps* t = TutorialSteps::RunningAt(4)) t->step = 5;
  Stats& s = Stats::getInstanse();
  Stats::Floor& f = s.stage(n);
  double price = amount::ParseOr(f.CapacityPrice, 0, "capacityPrice");
  double m = amount::ParseOr(s.money, 0, "money");
  f.Capacity += 1;
  // At 1000 with a coefficient of 1.7 the next price is about 1700; the coefficient then drops
  // just below 1.6 and stays, so the one after is about 2720.
  double next = price * static_cast<double>(f.CapCoof);
  // Compared in single precision: 1.7 − 0.1 gives 1.5999999, below 1.6, where it stays.
  if (f.CapCoof > 1.6f) f.CapCoof = Lowered(f.CapCoof);
  f.CapacityLvl += 1;
  // The number of places the player may open grows together with the capacity; the place itself is
  // not opened here.
  f.PlacesCanBeOpened += 1;
  f.CapacityPrice = amount::Format(next);
  if (!isAds) s.money = amount::Format(m - price);
  PrefsStore::SetString("money", s.money);
  PrefsStore::SetInt(statkeys::Capacity(n), f.Capacity);
  PrefsStore::SetString(statkeys::CapacityPrice(n), f.CapacityPrice);
  PrefsStore::SetInt(statkeys::PlacesCanBeOpened(n), f.PlacesCanBeOpened);
  PrefsStore::SetInt(statkeys::CapacityLvl(n), f.CapacityLvl);
  PrefsStore::SetFloat(statkeys::CapCoof(n), f.CapCoof);
  PrefsStore::Save();
  Utility::LightVibrate();
  ShowStagePanel(n, CapacityLimit(n));
  // The floor still holds the count before this purchase: the index of the place now openable.
  if (stageController* floor = Floor(n)) floor->ShowAddButton();
}

void UpgradeController::ShowRewarded(std::string_view placement,
                                     void (UpgradeController::*onResult)(bool)) {
  // When no advertisement can be shown, only a debug line is written and nothing is bought.
  // Otherwise the purchase depends on the result handed to onResult.
  if (!ads::ShowRewardedFor(*this, placement, onResult))
    DebugLine("no rewarded advertisement to show");
}

void UpgradeController::AdsUpgradeEntry() {
  DebugLine("AdsUpgradeEntry");
  ShowRewarded(Placements::kAdsUpgradeEntry, &UpgradeController::IsAdsUpgradeEntry);
}

void UpgradeController::AdsUpgradePersonell() {
  DebugLine("AdsUpgradePersonell");
  ShowRewarded(Placements::kAdsUpgradeTips, &UpgradeController::IsAdsUpgradePersonell);
}

void UpgradeController::AdsUpgradeCapacity() {
  DebugLine("AdsUpgradeCapacity");
  ShowRewarded(Placements::kAdsUpgradeCapacity, &UpgradeController::IsAdsUpgradeCapacityl);
}

// Receives the outcome of the advertisement; only a true result leads to the purchase, and a false
// one changes neither Stats nor the stored keys.
void UpgradeController::IsAdsUpgradeEntry(bool isTrue) {
  if (!isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  UpgradeEntryFee(true);
}

void UpgradeController::IsAdsUpgradePersonell(bool isTrue) {
  if (!isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  UpgradePersoneel(true);
}

void UpgradeController::IsAdsUpgradeCapacityl(bool isTrue) {
  if (!isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  UpgradeCapacity(true);
}

void UpgradeController::CloseStageUpgradePanel() {
  DebugLine("CloseStageUpgradePanel");
  // Clearing the bool also stops ButtonLoop at its next check.
  if (engine::Animator* panel = stageUpgradeAnimator.Get()) panel->SetBool("isOpen", false);
  Utility::isActive = false;
  // Closing at the tutorial's close step moves it on; closing at any other step ends it.
  if (TutorialSteps* t = TutorialSteps::instance()) {
    // Closing at step 3, for example, jumps to 8, while step 5 leads to 6 when isTutor is set.
    if (t->step == 5 && t->isTutor)
      t->step = 6;
    else if (t->step != 5)
      t->step = 8;
  }
  ads::ShowRequestedInterstitial(Placements::kFloorUpgradeClosed);
}
