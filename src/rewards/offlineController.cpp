/*
 * Works out what the time away has earned and pays it once. Awake loads the stored times and the
 * current clock, and Start has GetReward decide on the offer a second later. The offer is paid by
 * TakeReward or by the advertisement's callback, both through Reward; the shared isOpen flag,
 * cleared there, keeps the second of them from paying. FixedUpdate passes the same flag to the
 * panel's animator.
 */
#include "rewards/offlineController.h"

#include <algorithm>

#include "ads/Placements.h"
#include "ads/RewardedCall.h"
#include "economy/GameController.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/StatsKeys.h"

double offlineController::DateToTimeUnix(const engine::DateTime& dateTime) {
  return engine::DateTime::GameClockSeconds(dateTime);
}

void offlineController::Awake() {
  isOpen = false;
  pastCloseTime =
      PrefsStore::HasKey(statkeys::kCloseTime) ? PrefsStore::GetInt(statkeys::kCloseTime) : 0;
  clockMark_ = PrefsStore::GetInt(statkeys::kOfflineClockMark, 0);
  // Without a clock service nowTime stays 0, which cannot lie 601 seconds after a stored arrival,
  // so no offer follows.
  if (auto* clock = scene().Service<platform::Clock>())
    nowTime = engine::DateTime::GameClockStamp(clock->LocalNow());
}

void offlineController::Start() {
  engine::Ref<offlineController> self(this);
  // The call goes through a Ref, so it does nothing if the component is gone by then.
  Invoke(1, [self] {
    if (offlineController* o = self.Get()) o->GetReward();
  });
}

void offlineController::GetReward() {
  // The latest moment seen so far; it only rises, whatever the device clock says.
  int32_t mark = std::max({clockMark_, pastCloseTime, nowTime});
  // Stored before the early returns below, so a start without an offer raises the mark too.
  // clockMark_ itself keeps the earlier value: measured from the new mark, which is at least
  // nowTime, the time away could never be above zero.
  if (mark != clockMark_) {
    PrefsStore::SetInt(statkeys::kOfflineClockMark, mark);
    PrefsStore::Save();
  }
  if (pastCloseTime == 0) return;
  int64_t from = std::max(pastCloseTime, clockMark_);
  // Subtracted in 64 bits so that distant stamps cannot overflow. 20000 seconds away are cut to
  // 18000, which gives 300 minutes below.
  int64_t away = std::min<int64_t>(int64_t{nowTime} - from, kMaximumAway);
  // Holds seconds when no offer is made; with an offer it is overwritten with whole minutes, 5000
  // seconds becoming 83.
  timeToReward = static_cast<int32_t>(away);
  // Negative when the device clock was set back: no offer, and the stored arrival stays.
  if (away < kMinimumAway) return;
  pastCloseTime = 0;
  timeToReward = static_cast<int32_t>(away / 60);
  // Cleared and saved before the panel opens, so an offer left untaken is not made again at the
  // next start.
  PrefsStore::SetInt(statkeys::kCloseTime, 0);
  PrefsStore::Save();
  GameController* gc = GameController::instance();
  // Without a GameController the amount is 0, but the panel still opens.
  reward = (gc ? gc->profitInSec : 0) * timeToReward;
  doubleReward = reward + reward;
  offered_ = true;
  isOpen = true;
  Utility::isActive = true;
  if (engine::Text* t = offlineReward.Get()) t->text = Utility::FormatAmount(reward);
}

void offlineController::Update() {
  if (engine::Button* b = dReward.Get()) b->interactable = Utility::ButtonAvailable();
}

void offlineController::FixedUpdate() {
  if (engine::Animator* panel = offlinePanel.Get()) panel->SetBool("isOpen", isOpen);
}

void offlineController::TakeReward() {
  // Only an open offer pays: a second press while the panel closes pays nothing.
  if (!isOpen) return;
  Reward(reward);
  // Reward does not touch this flag, so each paying path clears what GetReward set.
  Utility::isActive = false;
}

void offlineController::DoubleReward() {
  // Nothing is paid here; the money depends on the result passed to the callback.
  if (!ads::ShowRewardedFor(*this, Placements::kOfflineReward,
                            &offlineController::IsOfflineDoubleReward))
    engine::Log::Info("offlineController: no rewarded advertisement to show");
}

void offlineController::IsOfflineDoubleReward(bool _isTrue) {
  if (!_isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  if (!isOpen) return;  // the plain offer was taken meanwhile
  Reward(doubleReward);
  Utility::isActive = false;
}

void offlineController::Reward(double rew) {
  Utility::LightVibrate();
  amount::AddMoney(rew, true);
  // Both paying paths test this flag, so clearing it is what makes the offer single-use.
  isOpen = false;
  if (engine::Animator* panel = offlinePanel.Get()) panel->SetBool("isOpen", false);
}
