/*
 * Turns a spin into a prize in stages: Spin draws rolledValue and locks the buttons, Update eases
 * the wheel until AdvanceWheel passes the target, OnEvent_EndOfSpin shows the win card, and Take
 * or TakeX2 pays through CollectWin and AddReward. rolledValue links the stages, being the index
 * of both the sector and its prize, so slots and bonuses must keep the same order. Beside this,
 * FreeSpin keeps the count and a due date that Update checks once network time is there.
 */
#include "rewards/RouletteGame.h"

#include <algorithm>
#include <functional>

#include "ads/Placements.h"
#include "ads/RemoteConfig.h"
#include "ads/ShowAds.h"
#include "economy/UIManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "rewards/PanelShadow.h"
#include "rewards/RewardAd.h"
#include "rewards/RouletteFreeSlot.h"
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

using element::Bind;
using element::SetInteractable;
using element::SetShown;

// A button's action: `fn` on the roulette while it lives.
std::function<void()> Call(RouletteGame* game, void (RouletteGame::*fn)()) {
  // Holding a Ref rather than the pointer makes a click after the roulette is gone do nothing.
  engine::Ref<RouletteGame> self(game);
  return [self, fn] {
    if (RouletteGame* g = self.Get()) (g->*fn)();
  };
}

int StartLevel() { return RemoteConfig::remoteData.startRouletteLevel; }

TimeManager* Clock() { return TimeManager::Instance(); }

}  // namespace

// --- the free-spin clock ------------------------------------------------------------------------

TimeSpan RouletteGame::FreeSpin::Period() const { return TimeSpan(hoursToNew, 0, secondsToNew); }

void RouletteGame::FreeSpin::Save() const {
  CacheUtil::Set(statkeys::kFreeSpinsCount, freeSpins);
  PrefsStore::Save();
}

// A date already stored is kept, so activating again does not restart a wait in progress.
void RouletteGame::FreeSpin::Activate() {
  isActive = true;
  if (!TimeManager::IsDateExist(statkeys::kFreeSpin))
    if (TimeManager* t = Clock()) t->SetAvailableIn(statkeys::kFreeSpin, Period(), true);
}

bool RouletteGame::FreeSpin::IsReached() const {
  TimeManager* t = Clock();
  return freeSpins < maxFreeSpins && TimeManager::IsDateExist(statkeys::kFreeSpin) && t &&
         t->IsNetDateReached(statkeys::kFreeSpin);
}

void RouletteGame::FreeSpin::AddFreeSpin() {
  engine::Log::Info("AddFreeSpin");
  freeSpins += 1;
  // From the due moment, not from now: spins missed while away come one a frame.
  if (TimeManager* t = Clock()) t->SetAvailableIn(statkeys::kFreeSpin, Period(), false);
  Save();
}

// The cap is tested before the count drops. With 5 spins and a cap of 3, each of the next three
// spends resets the date, so the wait counts from the one that goes from 3 to 2.
void RouletteGame::FreeSpin::ConsumeFreeSpin() {
  // At the cap the clock stood still; it starts again from now.
  if (freeSpins >= maxFreeSpins)
    if (TimeManager* t = Clock()) t->SetAvailableIn(statkeys::kFreeSpin, Period(), true);
  freeSpins -= 1;
  Save();
}

TimeSpan RouletteGame::FreeSpin::GetTimeToReward() const {
  if (freeSpins >= maxFreeSpins) return TimeSpan::Zero();
  TimeManager* t = Clock();
  return t ? t->GetDifference(statkeys::kFreeSpin) : TimeSpan::Zero();
}

void RouletteGame::FreeSpin::Add(int spins) {
  freeSpins += spins;
  Save();
}

// --- the roulette -------------------------------------------------------------------------------

void RouletteGame::Initialize() {
  AnnounceDebug("RouletteGame");
  SetGamePanel(false);
  SetWinPanel(false);
  Bind(sideOpenButton, Call(this, &RouletteGame::ShowPanel));
  Bind(closeButton, Call(this, &RouletteGame::ClosePanel));
  Bind(spinButton, Call(this, &RouletteGame::FreeSpinButton));
  Bind(adsSpinButton, Call(this, &RouletteGame::AdsSpin));
  Bind(takeButton, Call(this, &RouletteGame::Take));
  Bind(takeX2Button, Call(this, &RouletteGame::TakeX2));
  freeSpin.freeSpins = CacheUtil::Get(statkeys::kFreeSpinsCount, 1);
  if (Stats::getInstanse().lvl >= StartLevel()) isRouletteAvailable = true;
  if (isRouletteAvailable) {
    SetSideButtons(true);
    StartClockWhenNetworkTime();
  } else {
    SetSideButtons(false);
  }
  initialized_ = true;
  SetEnabled(true);
}

// Until network time arrives isActive stays unset, which keeps UpdateRouletteTimerText from
// granting spins or writing a time.
void RouletteGame::StartClockWhenNetworkTime() {
  engine::Ref<RouletteGame> self(this);
  SteppedActions::WaitForConditionAndDoAction(
      [self] {
        TimeManager* t = Clock();
        return self && t && t->HasNetTime();
      },
      [self] {
        if (RouletteGame* g = self.Get()) g->freeSpin.Activate();
      });
}

void RouletteGame::SetGamePanel(bool shown) {
  if (UIManager* ui = UIManager::Instance()) ui->rouletteGamePanel.SetPanelActive(shown, false);
}

void RouletteGame::SetWinPanel(bool shown) {
  // Kept here as well as in the panel, as Take, TakeX2 and the advertisement's callback use it to
  // tell whether a prize is still waiting.
  winShown_ = shown;
  if (UIManager* ui = UIManager::Instance()) ui->rouletteWinPanel.SetPanelActive(shown, false);
}

void RouletteGame::SetSideButtons(bool shown) { SetShown(sideButtons, shown); }

void RouletteGame::ShowPanel() {
  DebugLine("ShowPanel");
  UIManager* ui = UIManager::Instance();
  PanelShadow::On(ui ? ui->rouletteGamePanel.current.Get() : nullptr);
  SetGamePanel(true);
  // Sectors are filled at each opening, so the money amounts are worked out anew.
  FillBonusValues();
  isOpened = true;
}

void RouletteGame::ClosePanel() {
  PanelShadow::Off();
  SetGamePanel(false);
  isOpened = false;
}

void RouletteGame::FillBonusValues() {
  for (size_t i = 0; i < slots.size() && i < bonuses.size(); ++i)
    if (RouletteFreeSlot* slot = slots[i].Get()) slot->SetType(bonuses[i]);
}

void RouletteGame::Spin() {
  DebugLine("Spin");
  // The upper bound is exclusive: 10 or 11 turns here, and slots 0 to 5 below.
  int turns = random().Range(10, 12);
  rolledValue = random().Range(0, 6);
  rotation = static_cast<float>(rolledValue * 60 + turns * 360);
  isSpinning = true;
  // The close button stays locked until CollectWin, so it cannot close the panel with a prize
  // still unpaid.
  SetInteractable(closeButton, false);
  SetInteractable(spinButton, false);
  SetInteractable(adsSpinButton, false);
}

void RouletteGame::FreeSpinButton() {
  if (isSpinning || freeSpin.freeSpins <= 0) return;
  freeSpin.ConsumeFreeSpin();
  Spin();
}

void RouletteGame::AdsSpin() {
  if (isSpinning) return;
  RewardAd::Show(
      *this, Placements::kRouletteAdsFreeSpin,
      [this](bool rewarded) {
        if (rewarded)
          Spin();
        else
          engine::Log::Info("Error get free spin");
      },
      "Error get free spin");
}

void RouletteGame::SetWheelAngle(float z) {
  if (engine::GameObject* wheel = spinnerTr.Get()) wheel->transform().SetLocalRotationZ(z);
}

// rotation falls towards the target. Slot 2 with 10 turns starts at 3720 and ends at 240; at the
// default speeds a first frame of 0.02 s moves it by 3480 × 0.024 = 83.5 degrees. Easing alone
// would slow down without ever passing the target, so minRotationSpeed sets the least step; it
// takes over in about the last 100 degrees and ends the spin.
void RouletteGame::AdvanceWheel(float dt) {
  float target = 360.0f - 60.0f * static_cast<float>(rolledValue);
  float fraction = std::min(1.0f, dt * rotationSpeed1);
  float eased = rotation - (rotation + (target - rotation) * fraction);
  float step = std::max(eased, dt * minRotationSpeed);
  float next = rotation - step;
  if (next < target) {
    rotation = target;
    isSpinning = false;
    OnEvent_EndOfSpin();
    return;
  }
  rotation = next;
  SetWheelAngle(next);
}

void RouletteGame::OnEvent_EndOfSpin() {
  DebugLine("OnEvent_EndOfSpin");
  UIManager* ui = UIManager::Instance();
  SetGamePanel(false);
  SetWinPanel(true);
  PanelShadow::On(ui ? ui->rouletteWinPanel.current.Get() : nullptr);
  if (rolledValue >= 0 && rolledValue < static_cast<int>(slots.size()))
    if (RouletteFreeSlot* slot = slots[static_cast<size_t>(rolledValue)].Get()) slot->Choose(*this);
  SetInteractable(spinButton, true);
  SetInteractable(adsSpinButton, true);
  TakeButtons::OfferDoubledFirst(*this, &RouletteGame::takeX2Button, &RouletteGame::takeButton);
}

void RouletteGame::Take() {
  DebugLine("rouletteTakeRewardButton");
  if (!winShown_) return;
  CollectWin(false);
}

void RouletteGame::TakeX2() {
  DebugLine("rouletteTakeX2RewardButton");
  if (!winShown_) return;
  RewardAd::Show(
      *this, Placements::kRouletteAdsTakeX2Reward,
      [this](bool rewarded) {
        if (!rewarded) {
          engine::Log::Info("Error get free spin");
          return;
        }
        // The win may have been taken plainly while the advertisement was pending; CollectWin
        // clears winShown_, so the same prize is not paid again here.
        if (winShown_) CollectWin(true);
      },
      "Error get free spin");
}

void RouletteGame::CollectWin(bool doubled) {
  UIManager* ui = UIManager::Instance();
  SetGamePanel(true);
  SetWinPanel(false);
  PanelShadow::On(ui ? ui->rouletteGamePanel.current.Get() : nullptr);
  AddReward(doubled);
  SetInteractable(closeButton, true);
}

void RouletteGame::AddReward(bool isX2) {
  DebugLine("AddReward " + engine::ToText(rolledValue) + " " + (isX2 ? "True" : "False"));
  if (rolledValue < 0 || rolledValue >= static_cast<int>(bonuses.size())) return;
  const BonusDescription& prize = bonuses[static_cast<size_t>(rolledValue)];
  // Doubling is a second Apply rather than a factor, so it needs no knowledge of the prize type;
  // moneyPaid gathers what both calls return.
  moneyPaid += prize.Apply();
  if (isX2) moneyPaid += prize.Apply();
}

void RouletteGame::UpdateRouletteTimerText() {
  if (!freeSpin.isActive) return;
  if (freeSpin.IsReached()) freeSpin.AddFreeSpin();
  if (engine::Text* t = rouletteNextFreeSpinText.Get()) {
    engine::TimeSpan left = freeSpin.GetTimeToReward();
    // Without timerMade_, a first reading of zero, as at the cap, would match the initial tick
    // count and leave the text empty.
    if (!timerMade_ || left.Ticks() != timerTicks_) {
      timerTicks_ = left.Ticks();
      timerText_ = left.ToString();
      timerMade_ = true;
    }
    if (t->text != timerText_) t->text = timerText_;
  }
}

void RouletteGame::Update() {
  // Reaching the level during play opens the panel by itself, once; a roulette already available
  // at start only shows its side button.
  if (!isRouletteAvailable) {
    if (Stats::getInstanse().lvl < StartLevel()) return;
    isRouletteAvailable = true;
    SetSideButtons(true);
    StartClockWhenNetworkTime();
    ShowPanel();
  }
  // The timer runs first so that a spin granted in this frame is already counted for the buttons
  // below.
  UpdateRouletteTimerText();
  if (isSpinning) AdvanceWheel(time().deltaTime);
  if (!isOpened) return;
  bool spins = freeSpin.freeSpins > 0;
  // Set again each frame while open, since an advertisement's readiness can change and
  // OnEvent_EndOfSpin enables both buttons regardless.
  SetInteractable(adsSpinButton, !isSpinning && ShowAds::IsRewardAdReady());
  SetInteractable(spinButton, !isSpinning && spins);
  if (engine::Text* t = spinText.Get())
    t->text = "FREE SPIN (" + engine::ToText(freeSpin.freeSpins) + ")";
  SetShown(spinButton, spins);
  SetShown(noSpinsButton, !spins);
}
