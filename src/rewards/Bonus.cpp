/*
 * Moves a bonus between waiting, offered and running, driven by the frame times its controller
 * passes in. SetNewDelay starts a wait, TryShow counts it down and calls Show, and TryHide shrinks
 * the offer's ring until a new wait is drawn. Activate ends the offer and starts or extends the
 * running time, which TickActive counts down to the deactivate action.
 */
#include "rewards/Bonus.h"

#include "ads/ShowAds.h"
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "rewards/BonusController.h"
#include "state/CacheUtil.h"

void Bonus::SetOpen(const engine::Ref<engine::Animator>& animator, bool open) {
  if (engine::Animator* a = animator.Get()) a->SetBool("isOpen", open);
}

void Bonus::Activate(float time) {
  isActive = true;
  if (owner) owner->BoostsChanged();
  SetNewDelay();
  if (time == 0) time = defaultActiveTime;
  // Time left is kept: 20 seconds remaining plus a default of 60 gives 80.
  activeTime += time;
  SetOpen(timeAnimator, true);
  SetOpen(showAnimator, false);
  UpdateTimeText();
  if (activateAction) activateAction();
}

void Bonus::LoadState() {
  isActive = CacheUtil::Get(saveString + "isActive", false);
  if (owner) owner->BoostsChanged();
  activeTime = CacheUtil::Get(saveString + "activeTime", 0.0f);
  if (isActive) {
    SetOpen(timeAnimator, true);
    UpdateTimeText();
  }
}

void Bonus::SaveState() const {
  CacheUtil::Set(saveString + "isActive", isActive);
  CacheUtil::Set(saveString + "activeTime", activeTime);
}

void Bonus::SetNewDelay() {
  isShowing = false;
  showingTime = defaultShowTime;
  float lo = newDelay.x, hi = newDelay.y;
  delayToShow = owner ? owner->random().Range(lo, hi) : lo;
}

void Bonus::TickActive(float time) {
  activeTime -= time;
  if (activeTime > 0) {
    UpdateTimeText();
    return;
  }
  isActive = false;
  if (owner) owner->BoostsChanged();
  SetOpen(timeAnimator, false);
  activeTime = 0;
  if (deactivateAction) deactivateAction();
}

void Bonus::TryShow(float time) {
  if (!ShowAds::IsRewardAdReady()) {
    SetOpen(showAnimator, false);
    return;
  }
  // The wait also shrinks while the bonus runs, but stands still while no advertisement is ready;
  // an overdue offer can appear as soon as the running time ends.
  delayToShow -= time;
  if (delayToShow <= 0 && !isActive) Show();
}

void Bonus::TryHide(float time) {
  if (showingTime - time <= 0) {
    SetNewDelay();
    return;
  }
  showingTime -= time;
  if (engine::Image* ring = circleSlider.Get()) ring->SetFillAmount(showingTime / defaultShowTime);
}

void Bonus::Show() {
  // Must come before isShowing is set, since it clears that flag; it also refills showingTime to
  // match the full ring.
  SetNewDelay();
  isShowing = true;
  if (engine::Image* ring = circleSlider.Get()) ring->SetFillAmount(1);
  SetOpen(showAnimator, true);
}

void Bonus::UpdateTimeText() {
  if (engine::Text* t = timeText.Get())
    t->text = engine::TimeSpan::MinutesSecondsText(static_cast<int>(activeTime));
}

void Bonus::UpdateAnimators() {
  SetOpen(showAnimator, isShowing);
  if (timeAnimator) SetOpen(timeAnimator, isActive);
}
