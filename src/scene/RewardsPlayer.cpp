/*
 * Plays the reward panels by sending taps to the world's input, at the centre of the button
 * chosen. Act goes through the panel looks in a fixed order and stops at the first that taps or
 * asks to wait, so a panel in front is dealt with before anything behind it. The looks share one
 * settle timer and one waiting flag, which only work because a single look is in charge at a time.
 * Advertisement screens are handled apart, by CloseAdScreen, and the money totals are read
 * straight from the reward singletons.
 */
#include "scene/RewardsPlayer.h"

#include <string>

#include "economy/Utility.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "rewards/BonusController.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/FlyBonus.h"
#include "rewards/RouletteGame.h"
#include "rewards/TimeGiftPanel.h"
#include "rewards/TimeManager.h"
#include "scene/GameWorld.h"

namespace scene {
namespace {

// Says nothing about whether the object can be pressed, which lets GiftPanel tell a ×2 button that
// is on screen from one that is ready.
template <class T>
bool Shown(const engine::Ref<T>& ref) {
  const T* t = ref.Get();
  return t && t->gameObject().activeInHierarchy();
}

bool Usable(const engine::Ref<engine::Button>& ref) {
  const engine::Button* b = ref.Get();
  return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}

}  // namespace

// The match is exact and case-sensitive: "Always" or an empty text gives nullopt, and the caller
// decides what that means.
std::optional<AdsPolicy> ParseAdsPolicy(std::string_view text) {
  if (text == "never") return AdsPolicy::Never;
  if (text == "always") return AdsPolicy::Always;
  return std::nullopt;
}

// True means a tap was sent, not that something answered it. Interactability is not checked here,
// since advertisement screens are tapped as plain objects; Tap adds that check for buttons.
bool RewardsPlayer::TapObject(const engine::GameObject* object) {
  const engine::RectTransform* rt = object ? object->rectTransform() : nullptr;
  if (!rt || !object->activeInHierarchy()) return false;
  world_.input().TapCanvas(rt->CanvasRect().center());
  return true;
}

bool RewardsPlayer::Tap(const engine::Button* button) {
  if (!button || !button->IsInteractable()) return false;
  return TapObject(&button->gameObject());
}

// One timer serves every look, keyed by address alone; the pointer is compared and never read
// through. The first question about a new address starts the timer and gives false: asked first at
// 10.0, the same key gives true from about 10.6. Two stages of one panel therefore need two
// different keys.
bool RewardsPlayer::Settled(const void* what, double now) {
  if (what != settling_) {
    settling_ = what;
    settlingSince_ = now;
    return false;
  }
  return now - settlingSince_ >= kPanelSettle;
}

bool RewardsPlayer::CloseAdScreen(double now) {
  engine::Scene& scene = world_.scene();
  // A simulated phone's advertisement is an overlay made for each showing, looked for once a
  // second, as a player notices it.
  if (now >= nextOverlayLook_) {
    // Set before the search, so a look that finds nothing also uses up its second.
    nextOverlayLook_ = now + kOverlayLookInterval;
    if (engine::GameObject* watch = scene.Find("WatchToEnd")) {
      // Only the card's title tells a rewarded advertisement from an interstitial. If the card,
      // title or text is missing it counts as not rewarded, and WatchToEnd is tapped under either
      // policy.
      bool rewarded = false;
      if (engine::GameObject* card = watch->parent())
        if (engine::GameObject* title = card->FindChild("Title"))
          if (auto* t = title->GetComponent<engine::Text>())
            rewarded = t->text.find("rewarded") != std::string::npos;
      engine::GameObject* target = watch;
      if (rewarded && ads_ == AdsPolicy::Never)
        if (engine::GameObject* early = scene.Find("CloseEarly")) target = early;
      if (TapObject(target)) return true;
    }
  }
  // Off phones an advertisement is a test screen.
  if (testScreens_.empty())
    for (const char* name : {"GN_CloseInter", "GN_CloseTrue", "GN_CloseFalse"})
      for (engine::GameObject* o : scene.FindAllByName(name)) testScreens_.emplace_back(o);
  // Of the two rewarded closes only the one matching the policy passes the filter below;
  // GN_CloseInter passes under both.
  const char* rewardedClose = ads_ == AdsPolicy::Always ? "GN_CloseTrue" : "GN_CloseFalse";
  for (const auto& ref : testScreens_) {
    engine::GameObject* o = ref.Get();
    if (!o || !o->activeInHierarchy()) continue;
    if (o->name() != "GN_CloseInter" && o->name() != rewardedClose) continue;
    if (TapObject(o)) return true;
  }
  return false;
}

// A look that returns false with waiting_ set ends the turn just as a tap does. If a roulette win
// has been up for 0.3 s, RouletteWin waits, and the daily panel and side buttons are not tried
// this frame.
bool RewardsPlayer::Act(double now) {
  // Each look says whether it tapped; one that waits for its panel keeps the later ones from
  // starting something else meanwhile.
  waiting_ = false;
  // Panels drawn on top first.
  for (auto look :
       {&RewardsPlayer::FlyCard, &RewardsPlayer::RouletteWin, &RewardsPlayer::RouletteGamePanel,
        &RewardsPlayer::DailyPanel, &RewardsPlayer::GiftPanel, &RewardsPlayer::OpenSideButtons}) {
    if ((this->*look)(now)) return true;
    if (waiting_) return false;
  }
  // Under Never the flying bonus and the location offers are left alone.
  if (ads_ != AdsPolicy::Always) return false;
  if (CatchFlyBonus(now)) return true;
  if (waiting_) return false;
  return TakeOffer(now);
}

// Returns false so that a look can end with it and still report that nothing was tapped; Act
// clears the flag at its next start.
bool RewardsPlayer::Wait() {
  waiting_ = true;
  return false;
}

bool RewardsPlayer::RouletteWin(double now) {
  RouletteGame* g = RouletteGame::Instance();
  if (!g || !g->winShown()) return false;
  // The key is the ×2 button's member, not the game object, so the win settles separately from the
  // wheel, which uses the spin button as its key.
  if (!Settled(&g->takeX2Button, now)) return Wait();
  if (ads_ == AdsPolicy::Always && Usable(g->takeX2Button)) return Tap(g->takeX2Button.Get());
  if (Usable(g->takeButton)) return Tap(g->takeButton.Get());
  return Wait();  // the plain take shows a moment after the ×2 one
}

bool RewardsPlayer::RouletteGamePanel(double now) {
  RouletteGame* g = RouletteGame::Instance();
  if (!g || !g->isOpened || g->winShown()) return false;
  // A running spin is waited out before the timer is consulted. After a win has been shown the key
  // has changed, so the wheel settles afresh before the next tap.
  if (g->isSpinning || !Settled(&g->spinButton, now)) return Wait();
  // Spins only while free spins remain; otherwise the panel is closed.
  if (g->freeSpin.freeSpins > 0 && Usable(g->spinButton)) return Tap(g->spinButton.Get());
  if (Usable(g->closeButton)) return Tap(g->closeButton.Get());
  return Wait();
}

bool RewardsPlayer::DailyPanel(double now) {
  DailyRewardManager* m = DailyRewardManager::Instance();
  DailyRewardPanel* p = m ? m->dailyRewardPanel.Get() : nullptr;
  if (!p || !p->panelIsOpen) return false;
  if (!Settled(p, now)) return Wait();
  if (m->canGetReward) {
    if (ads_ == AdsPolicy::Always && Usable(p->getRewardX2Button))
      return Tap(p->getRewardX2Button.Get());
    if (Usable(p->getRewardButton)) return Tap(p->getRewardButton.Get());
  }
  // Reached when there is nothing to claim, and also when neither claim button can be pressed.
  if (Usable(p->closeButton)) return Tap(p->closeButton.Get());
  return Wait();
}

bool RewardsPlayer::GiftPanel(double now) {
  TimeGiftPanel* t = TimeGiftPanel::Instance();
  if (!t || !t->isPanelOpened) return false;
  if (!Settled(t, now)) return Wait();
  // Tests Shown rather than Usable: while the ×2 button is on screen the plain take is still to
  // come, so the panel must be waited on and not closed, even under Never.
  if (Shown(t->takeX2Button)) {
    if (ads_ == AdsPolicy::Always && Usable(t->takeX2Button)) return Tap(t->takeX2Button.Get());
    if (Usable(t->takeButton)) return Tap(t->takeButton.Get());
    return Wait();  // the plain take shows two seconds after the ×2 one
  }
  if (Usable(t->takeButton)) return Tap(t->takeButton.Get());
  if (Usable(t->closeButton)) return Tap(t->closeButton.Get());
  return Wait();
}

bool RewardsPlayer::FlyCard(double now) {
  FlyBonus* f = FlyBonus::Instance();
  if (!f || !f->rewardCardOpen()) return false;
  if (!Settled(f, now)) return Wait();
  if (Usable(f->rewardCardClose)) return Tap(f->rewardCardClose.Get());
  return Wait();
}

bool RewardsPlayer::OpenSideButtons(double now) {
  (void)now;
  if (Utility::isActive) return false;  // a panel is open over the side buttons
  // The daily panel: when its button asks for attention, or when the next day has come (its
  // count-down said when), which the panel itself finds once it is open.
  DailyRewardManager* m = DailyRewardManager::Instance();
  // Opening on the 24-hour test alone is limited by the day count: with a maxDay of 7, a count of
  // 6 may open the panel but a count of 7 opens it only if canGetReward is set.
  if (DailyRewardPanel* p = m ? m->dailyRewardPanel.Get() : nullptr;
      p && !p->panelIsOpen && Usable(p->openDailyRewardPanelButton) &&
      (m->canGetReward ||
       (m->dailyRewardDaysCount < m->maxDay && TimeManager::DailyReward::Is24HoursLeft())))
    return Tap(p->openDailyRewardPanelButton.Get());
  TimeGiftPanel* t = TimeGiftPanel::Instance();
  if (t && t->isGameAvailbalbe && !t->isPanelOpened && t->sideCounter &&
      t->sideCounter->text == "READY" && Usable(t->sideOpenButton))
    return Tap(t->sideOpenButton.Get());
  // Requiring a free spin matches RouletteGamePanel, which closes the wheel at zero spins; without
  // it the two would open and close the panel in turn.
  RouletteGame* g = RouletteGame::Instance();
  if (g && g->isRouletteAvailable && !g->isOpened && g->freeSpin.freeSpins > 0 &&
      Usable(g->sideOpenButton))
    return Tap(g->sideOpenButton.Get());
  return false;
}

bool RewardsPlayer::CatchFlyBonus(double now) {
  (void)now;
  FlyBonus* f = FlyBonus::Instance();
  // No settling here: the bonus is tapped on the first turn it is seen flying. Tap itself turns
  // down a missing or disabled button.
  if (!f || Utility::isActive || !f->isFly || !f->flyBonus || !f->flyBonus->activeInHierarchy())
    return false;
  return Tap(f->openPanelButton.Get());
}

bool RewardsPlayer::TakeOffer(double now) {
  BonusController* bc = BonusController::instance();
  if (!bc || Utility::isActive) return false;
  for (LocationBonuses& house : bc->houses) {
    if (!house.isVisible) continue;
    for (Bonus& b : house.bonuses) {
      if (!b.isShowing || !Usable(b.button)) continue;
      // The first usable offer holds the turn until it settles; keying on the bonus restarts the
      // wait when a different offer comes first.
      if (!Settled(&b, now)) return Wait();
      return Tap(b.button.Get());
    }
  }
  return false;
}

// Reads the running counters afresh on each call and keeps nothing; a feature that does not exist
// adds zero.
RewardTotals CurrentRewardTotals() {
  RewardTotals totals;
  if (BonusController* bc = BonusController::instance())
    totals.bonusSeconds = bc->bonusSecondsActive;
  if (FlyBonus* f = FlyBonus::Instance()) totals.rewardIncome += f->moneyPaid;
  if (DailyRewardManager* m = DailyRewardManager::Instance()) totals.rewardIncome += m->moneyPaid;
  if (TimeGiftPanel* t = TimeGiftPanel::Instance()) totals.rewardIncome += t->moneyPaid;
  if (RouletteGame* g = RouletteGame::Instance()) totals.rewardIncome += g->moneyPaid;
  return totals;
}

}  // namespace scene
