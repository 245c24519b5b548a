/*
 * Runs the bonuses of the houses from one per-frame loop and turns a watched advertisement into
 * its reward. Start links each bonus to this controller, restores its saved state and wires its
 * button; a press goes to TakeOffer, and the advertisement's result comes back to OnOfferResult,
 * which starts the running time or a star wave. The callbacks address a bonus by house and index,
 * so both lists must keep their order once Start has run.
 */
#include "rewards/BonusController.h"

#include <algorithm>
#include <string>

#include "economy/Utility.h"
#include "engine/Log.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "rewards/AutoTapBoost.h"
#include "rewards/RewardAd.h"
#include "state/Stats.h"

bool BonusController::IsBoosted(const stageController* sc) const {
  if (!sc) return false;
  for (const LocationBonuses& h : houses)
    if (h.IsBonusActive(BonusType::Boost, sc->stage)) return true;
  return false;
}

void BonusController::Start() {
  engine::RegisteredSingleton<BonusController>::Register(*this);
  RegisterBoosts();
  AnnounceDebug("BonusController");
  for (size_t h = 0; h < houses.size(); ++h) {
    houses[h].InitHouseId(static_cast<int>(h));
    for (size_t i = 0; i < houses[h].bonuses.size(); ++i) {
      InitBonus(h, i);
      // Drawn after InitBonus has set the owner: the random wait needs the owner's generator, and
      // without it the lower bound would be used. It also keeps an offer from being due on the
      // first frame, with delayToShow still at 0.
      houses[h].bonuses[i].SetNewDelay();
    }
  }
}

void BonusController::InitBonus(size_t house, size_t index) {
  Bonus& b = houses[house].bonuses[index];
  b.owner = this;
  // The owner must be set first, because LoadState reports the restored flag through it.
  b.LoadState();
  if (b.bonusType == BonusType::AutoClick) {
    int from = b.affectFrom, to = b.affectTo;
    b.activateAction = [from, to] {
      if (AutoTapBoost* a = AutoTapBoost::Instance()) a->BoostOn(from, to);
    };
    b.deactivateAction = [from, to] {
      if (AutoTapBoost* a = AutoTapBoost::Instance()) a->BoostOff(from, to);
    };
    // A running auto-tapper restored from the save taps from the first frame.
    if (b.isActive) b.activateAction();
  }
  if (engine::Button* button = b.button.Get()) {
    button->onClick.RemoveAllListeners();
    engine::Ref<BonusController> self(this);
    button->onClick.AddListener([self, house, index] {
      if (BonusController* c = self.Get()) c->TakeOffer(house, index);
    });
  }
}

void BonusController::TakeOffer(size_t house, size_t index) {
  if (house >= houses.size() || index >= houses[house].bonuses.size()) return;
  const Bonus& b = houses[house].bonuses[index];
  DebugLine("TakeOffer " + b.saveString);
  RewardAd::Show(
      *this, b.veltrixPlacement,
      [this, house, index](bool rewarded) { OnOfferResult(house, index, rewarded); },
      "Report Score failed");
}

void BonusController::OnOfferResult(size_t house, size_t index, bool rewarded) {
  if (house >= houses.size() || index >= houses[house].bonuses.size()) return;
  // Without a reward the bonus is left as it was, so an offer still showing keeps counting down in
  // Update.
  if (!rewarded) {
    engine::Log::Info("Report Score failed");
    return;
  }
  Bonus& b = houses[house].bonuses[index];
  Utility::LightVibrate();
  if (engine::Animator* offer = b.showAnimator.Get()) offer->SetBool("isOpen", false);
  switch (b.bonusType) {
    case BonusType::Boost:
    case BonusType::AutoClick:
      b.Activate(0);
      break;
    case BonusType::Vip:
      StartStarWave(b);
      // A wave has no running time, so the offer is ended here rather than by Activate.
      b.SetNewDelay();
      if (engine::Animator* offer = b.showAnimator.Get()) offer->SetBool("isOpen", false);
      if (b.activateAction) b.activateAction();
      break;
    case BonusType::Money:
    case BonusType::FreeSpin:
      break;
  }
}

void BonusController::StartStarWave(const Bonus& b) {
  // Keeps the wave on a floor of this bonus: with a range of 5 to 9, a last open stage of 3 gives
  // 5 and 12 gives 9. affectFrom must not exceed affectTo, which std::clamp requires.
  int floor = std::clamp(Stats::getInstanse().lastOpenStage, b.affectFrom, b.affectTo);
  stageController* sc = floor >= 0 && floor < static_cast<int>(stageControllers.size())
                            ? stageControllers[static_cast<size_t>(floor)].Get()
                            : nullptr;
  if (!sc) {
    engine::Log::Warning("BonusController: no floor " + std::to_string(floor) +
                         " for the star wave");
    return;
  }
  DebugLine("StartStarWave " + std::to_string(floor));
  sc->charNum = 0;
  sc->isVip = true;
  for (auto& ref : sc->places)
    if (spaController* place = ref.Get()) place->EndWash();
}

void BonusController::Update() {
  float dt = time().deltaTime;
  bool running = false;
  for (LocationBonuses& h : houses) {
    h.SetVisible(h.isSelected());
    for (Bonus& b : h.bonuses) {
      if (b.isShowing) b.TryHide(dt);
      if (b.isActive) b.TickActive(dt);
      if (!b.isShowing) b.TryShow(dt);
      // Read after TickActive, so the frame in which a bonus runs out is not counted for it;
      // several running at once still add dt only once.
      running = running || (b.isActive && b.bonusType != BonusType::Vip);
    }
  }
  if (running) bonusSecondsActive += static_cast<double>(dt);
}

void BonusController::SaveAll() const {
  for (const LocationBonuses& h : houses)
    for (const Bonus& b : h.bonuses) b.SaveState();
}

// Phones end a paused game without a quit, so the running bonuses are saved at every pause too
// (the store writes them out with its own pause save right after).
void BonusController::OnApplicationPause(bool paused) {
  if (paused) SaveAll();
}

void BonusController::OnApplicationQuit() { SaveAll(); }
