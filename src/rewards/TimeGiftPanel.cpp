/*
 * Drives a row of timed gifts from start to payout. Initialize hides everything and waits for
 * network time; AfterNetworkTime then restarts or restores the row, lays out the gifts and enables
 * Update. About once a second Update checks the stored opening moment and brings up the take
 * buttons, whose handlers lead through Taken to GoToNextGift, which stores the next moment and
 * saves. currentGiftId decides which gift is taken, current or closed, while isGiftOpened and
 * isRewardButtonsShown keep Update and the button methods from repeating their work.
 */
#include "rewards/TimeGiftPanel.h"

#include "ads/Placements.h"
#include "ads/RemoteConfig.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "rewards/PanelShadow.h"
#include "rewards/RewardAd.h"
#include "rewards/SteppedActions.h"
#include "rewards/TakeButtons.h"
#include "rewards/TimeManager.h"
#include "state/CacheUtil.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"
#include "ui/ElementState.h"

using engine::TimeSpan;

namespace {

using element::SetShown;
using element::SetText;

int StartLevel() { return RemoteConfig::remoteData.startTimeGiftLevel; }

}  // namespace

// --- one gift -----------------------------------------------------------------------------------

TimeSpan TimeGiftPanel::Reward::Wait() const {
  return TimeSpan(availableHour, availableMin, availableSec);
}

// Compares id with the shared currentGiftId, which must therefore be loaded first. With
// currentGiftId 2, gifts 0 and 1 come out taken, 2 is current, and 3 and 4 stay closed.
void TimeGiftPanel::Reward::Init(int id, const std::vector<std::string>& iconSprites) {
  size_t i = static_cast<size_t>(iconEnum);
  if (engine::Image* image = icon.Get(); image && i < iconSprites.size())
    image->sprite = iconSprites[i];
  giftId = id;
  SetTexts();
  if (giftId < currentGiftId) {
    SetTaken();
    return;
  }
  state = giftId == currentGiftId ? State::OpenedCausePrevOpened : State::ClosedCausePrevNotOpened;
  SetShown(timer, true);
  SetShown(activeGO, giftId == currentGiftId);
  SetShown(takenGO, false);
  // The label is the full wait in minutes, without the seconds: 1 h 30 min reads "90 min".
  SetText(timer, engine::ToText(availableHour * 60 + availableMin) + " min");
}

// ShowPanel calls this again at each opening, so the money amount is the one valid then rather
// than at layout.
void TimeGiftPanel::Reward::SetTexts() {
  switch (bonusDescription.type) {
    case BonusType::Money:
      SetText(effectText, Utility::FormatAmount(BonusDescription::GetMoneyRewardValue()));
      break;
    case BonusType::Boost:
    case BonusType::AutoClick:
      SetText(effectText, engine::ToText(static_cast<int>(bonusDescription.effect)) + " sec");
      break;
    default:
      SetText(effectText, engine::ToText(static_cast<int>(bonusDescription.effect)) + " ");
      break;
  }
}

void TimeGiftPanel::Reward::SetTaken() {
  state = State::Taken;
  SetShown(takenGO, true);
  SetShown(timer, false);
  SetShown(activeGO, false);
}

void TimeGiftPanel::Reward::SetCurrent() {
  SetShown(timer, true);
  SetShown(activeGO, true);
  SetShown(takenGO, false);
  state = State::OpenedCausePrevOpened;
}

// --- the panel ----------------------------------------------------------------------------------

void TimeGiftPanel::Initialize() {
  currentGiftId = CacheUtil::Get(statkeys::kCurrentGiftId, 0);
  // Set to true first because HideTakeRewardButtons returns at once when the flag is false and
  // would leave the buttons as the scene has them.
  isRewardButtonsShown = true;
  HideTakeRewardButtons();
  SetPanelShown(false);
  isGiftOpened = false;
  if (engine::Button* b = takeButton.Get()) b->interactable = false;
  SetShown(sideButtonPanel, false);
  SetEnabled(false);
  engine::Ref<TimeGiftPanel> self(this);
  // This has to come last: when network time is already there, AfterNetworkTime runs inside this
  // call and enables the panel, which a later SetEnabled(false) would undo. The wait runs on the
  // SteppedActions object, so disabling this component does not end it.
  SteppedActions::WaitForConditionAndDoAction(
      [self] {
        TimeManager* t = TimeManager::Instance();
        return self && t && t->internetTime.has_value();
      },
      [self] {
        if (TimeGiftPanel* p = self.Get()) p->AfterNetworkTime();
      });
}

void TimeGiftPanel::AfterNetworkTime() {
  TimeManager* tm = TimeManager::Instance();
  if (!tm) return;
  if (rewards.size() < static_cast<size_t>(kGifts)) {
    engine::Log::Error("TimeGiftPanel: the scene gives " + std::to_string(rewards.size()) +
                       " gifts, five are needed; the time gift stays closed");
    return;
  }
  bool reset = false;
  // A missing key needs its own branch, since IsNetDateReached answers false for it and the first
  // run would never start the row.
  if (!TimeManager::IsDateExist(hours24key)) {
    engine::Log::Info("DateExist: False");
    reset = true;
  } else {
    engine::Log::Info("DateExist: True");
    reset = tm->IsNetDateReached(hours24key);
    engine::Log::Info(std::string("IsNetDateReached: ") + (reset ? "True" : "False"));
  }
  if (reset) {
    // The coming local midnight.
    engine::DateTime now = tm->DeviceNow();
    // A start at 15:20 stores the midnight 8 h 40 min ahead; later starts before it keep the row
    // and the running wait.
    TimeManager::SetAvailableExactTime(hours24key, now.Date() + TimeSpan(1, 0, 0, 0));
    currentGiftId = 0;
    CacheUtil::Set(statkeys::kCurrentGiftId, currentGiftId);
    SetCounterAvailableIn(rewards[0]);
    PrefsStore::Save();
  }
  currentGiftId = CacheUtil::Get(statkeys::kCurrentGiftId, 0);
  for (size_t i = 0; i < rewards.size(); ++i) rewards[i].Init(static_cast<int>(i), icons);
  if (currentGiftId >= kGifts) SetShown(noMoreGiftsGO, true);
  // At this point only the side button appears; when the level is reached during the run, Update
  // also opens the panel.
  if (Stats::getInstanse().lvl >= StartLevel()) ActivateGame();
  if (engine::Button* close = closeButton.Get()) {
    close->onClick.RemoveAllListeners();
    engine::Ref<TimeGiftPanel> self(this);
    close->onClick.AddListener([self] {
      if (TimeGiftPanel* p = self.Get()) p->ClosePanel();
    });
  }
  initialized_ = true;
  SetEnabled(true);
}

void TimeGiftPanel::SetPanelShown(bool shown) {
  if (UIManager* ui = UIManager::Instance()) ui->timeGiftPanel.SetPanelActive(shown, false);
}

void TimeGiftPanel::SetCounterAvailableIn(const Reward& reward) {
  if (TimeManager* tm = TimeManager::Instance())
    tm->SetAvailableIn(nextTimeGiftKey, reward.Wait(), true);
  isGiftOpened = false;
}

void TimeGiftPanel::ActivateGame() {
  isGameAvailbalbe = true;
  SetShown(sideButtonPanel, true);
  if (engine::Button* open = sideOpenButton.Get()) {
    open->onClick.RemoveAllListeners();
    engine::Ref<TimeGiftPanel> self(this);
    open->onClick.AddListener([self] {
      if (TimeGiftPanel* p = self.Get()) p->ShowPanel();
    });
  }
}

void TimeGiftPanel::ShowPanel() {
  UIManager* ui = UIManager::Instance();
  PanelShadow::On(ui ? ui->timeGiftPanel.current.Get() : nullptr);
  SetPanelShown(true);
  isPanelOpened = true;
  for (Reward& r : rewards) r.SetTexts();
  // The buttons follow the gift's state at once rather than at the next second's update.
  timeSkip = 0;
}

void TimeGiftPanel::ClosePanel() {
  PanelShadow::Off();
  SetPanelShown(false);
  isPanelOpened = false;
}

void TimeGiftPanel::Update() {
  float now = time().time;
  if (now < timeSkip) return;
  // A pass at 10.3 s allows the next at 11.3 s. It is set before the checks below, so a pass that
  // ends early also waits its second.
  timeSkip = now + 1;
  TimeManager* tm = TimeManager::Instance();
  if (!tm) return;
  if (!isGameAvailbalbe) {
    if (Stats::getInstanse().lvl < StartLevel()) return;
    ActivateGame();
    ShowPanel();
  }
  SetText(panelTimer, tm->GetDifference(nextTimeGiftKey).ToString());
  if (currentGiftId > kGifts - 1) {
    SetText(sideCounter, "DONE");
    return;
  }
  if (isGiftOpened) return;
  if (tm->IsLocalDateReached(nextTimeGiftKey)) {
    if (isPanelOpened) ShowTakeRewardButtons();
    SetText(sideCounter, "READY");
    if (engine::Button* b = takeButton.Get()) b->interactable = true;
    engine::Ref<TimeGiftPanel> self(this);
    if (engine::Button* b = takeButton.Get()) {
      // This branch repeats every second while the gift waits, so without the clearing one press
      // would call Take several times.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([self] {
        if (TimeGiftPanel* p = self.Get()) p->Take();
      });
    }
    if (engine::Button* b = takeX2Button.Get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([self] {
        if (TimeGiftPanel* p = self.Get()) p->TakeX2();
      });
    }
    return;
  }
  SetText(sideCounter, tm->GetDifference(nextTimeGiftKey).ToString());
  if (isPanelOpened) HideTakeRewardButtons();
}

void TimeGiftPanel::ShowTakeRewardButtons() {
  // Only the first call after a hide goes on; otherwise each second would hide the plain button
  // again and start another delay.
  if (isRewardButtonsShown) return;
  engine::Log::Info("ShowTakeRewardButtons()");
  isRewardButtonsShown = true;
  TakeButtons::OfferDoubledFirst(*this, &TimeGiftPanel::takeX2Button, &TimeGiftPanel::takeButton);
}

void TimeGiftPanel::HideTakeRewardButtons() {
  if (!isRewardButtonsShown) return;
  engine::Log::Info("HideTakeRewardButtons()");
  // If this happens within the two-second delay, the pending action finds the doubled button
  // hidden and leaves the plain one hidden too.
  isRewardButtonsShown = false;
  SetShown(takeX2Button, false);
  SetShown(takeButton, false);
}

void TimeGiftPanel::Take() {
  Taken(1);
  if (engine::Button* b = takeButton.Get()) {
    b->interactable = false;
    b->onClick.RemoveAllListeners();
  }
}

void TimeGiftPanel::TakeX2() {
  engine::Ref<TimeGiftPanel> self(this);
  std::string placement = Placements::TimeRewardAdsTakeX2(currentGiftId + 1);
  RewardAd::Show(
      *this, placement,
      [self](bool rewarded) {
        TimeGiftPanel* p = self.Get();
        if (!p) return;
        if (!rewarded) {
          engine::Log::Info("Error get time reward");
          return;
        }
        p->Taken(2);
        if (engine::Button* b = p->takeX2Button.Get()) {
          b->interactable = false;
          b->onClick.RemoveAllListeners();
        }
      },
      "Error get time reward");
}

void TimeGiftPanel::Taken(int times) {
  if (currentGiftId < 0 || currentGiftId >= static_cast<int>(rewards.size())) return;
  Reward& gift = rewards[static_cast<size_t>(currentGiftId)];
  gift.SetTaken();
  // Doubling means applying the bonus twice: if Apply returns 500 each time, times 2 adds 1000 to
  // moneyPaid.
  for (int i = 0; i < times; ++i) moneyPaid += gift.bonusDescription.Apply();
  // Must precede GoToNextGift, which clears the flag through SetCounterAvailableIn; set
  // afterwards, it would stop Update before it could offer the next gift.
  isGiftOpened = true;
  GoToNextGift();
  // The buttons are hidden by now, but the flag must be cleared too, or ShowTakeRewardButtons
  // would return early for the next gift.
  HideTakeRewardButtons();
}

void TimeGiftPanel::GoToNextGift() {
  SetShown(takeButton, false);
  SetShown(takeX2Button, false);
  currentGiftId += 1;
  CacheUtil::Set(statkeys::kCurrentGiftId, currentGiftId);
  // After gift 4 the id becomes 5: no new wait is stored and Update shows DONE from then on.
  if (currentGiftId < kGifts && currentGiftId < static_cast<int>(rewards.size())) {
    SetShown(noMoreGiftsGO, false);
    Reward& next = rewards[static_cast<size_t>(currentGiftId)];
    next.SetCurrent();
    SetCounterAvailableIn(next);
  } else {
    SetShown(noMoreGiftsGO, true);
  }
  // A taken gift is saved at once, so that a game killed afterwards cannot pay it again.
  PrefsStore::Save();
}

void TimeGiftPanel::Test() {
  if (TimeManager* tm = TimeManager::Instance())
    tm->SaveWithCurrentTime(nextTimeGiftKey, TimeSpan(0, 0, 5));
}
