/*
 * Drives the daily reward window: its buttons, the day cards, the count-down and the button that
 * opens it. Claims go through DailyRewardManager::GetReward, directly for the plain reward or
 * after a rewarded advertisement for the doubled one. The claim buttons close the window first,
 * and RefreshInfo redraws it from the manager's state at the next opening. While it is open,
 * Update watches for the next day and triggers the redraw.
 */
#include "rewards/DailyRewardPanel.h"

#include <algorithm>
#include <string>

#include "ads/Placements.h"
#include "ads/RemoteConfig.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "platform/Haptics.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/RewardAd.h"
#include "rewards/TimeManager.h"
#include "state/Stats.h"
#include "ui/ElementState.h"

namespace {

using element::Bind;
using element::SetShown;
using element::Shown;

void SetBool(const engine::Ref<engine::Animator>& a, bool value) {
  if (engine::Animator* animator = a.Get()) animator->SetBool("IsShow", value);
}

// Gives null for an index past the list as well as for an unset reference, so a card with missing
// parts is drawn with what it has.
template <class T>
T* At(std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

std::string Two(int v) { return std::string(v < 10 ? "0" : "").append(engine::ToText(v)); }

}  // namespace

void DailyRewardPanel::Awake() {
  if (!panelAnimator) panelAnimator = gameObject().GetComponent<engine::Animator>();
  ButtonsSetup();
}

void DailyRewardPanel::ButtonsSetup() {
  // The handlers hold a Ref instead of a bare pointer and check it at each press, so a press after
  // the panel is gone does nothing.
  engine::Ref<DailyRewardPanel> self(this);
  Bind(closeButton, [self] {
    if (DailyRewardPanel* p = self.Get()) p->ClosePanel();
  });
  Bind(openDailyRewardPanelButton, [self] {
    if (DailyRewardPanel* p = self.Get()) p->OpenPanel();
  });
  Bind(getRewardButton, [self] {
    DailyRewardPanel* p = self.Get();
    if (!p) return;
    p->ClosePanel();
    if (DailyRewardManager* m = DailyRewardManager::Instance()) m->GetReward(1);
    SetBool(p->openButtonAnimator, false);
  });
  Bind(getRewardX2Button, [self] {
    if (DailyRewardPanel* p = self.Get()) p->TakeX2();
  });
}

void DailyRewardPanel::TakeX2() {
  ClosePanel();
  engine::Ref<DailyRewardPanel> self(this);
  RewardAd::Show(
      *this, Placements::kAdsOpenFloor,
      [self](bool ok) {
        if (DailyRewardPanel* p = self.Get()) p->IsAdsReward(ok);
      },
      "Report Score failed");
  SetBool(openButtonAnimator, false);
}

void DailyRewardPanel::IsAdsReward(bool _isTrue) {
  // canGetReward is untouched, so the same day can still be claimed when the panel is opened
  // again.
  if (!_isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  if (DailyRewardManager* m = DailyRewardManager::Instance()) m->GetReward(2);
}

void DailyRewardPanel::OpenPanel() {
  // Straight from the haptics library: this tap does not follow the vibration setting.
  if (auto* haptics = scene().Service<platform::Haptics>())
    haptics->Tap(platform::Haptics::Kind::Light);
  if (engine::Button* take = getRewardButton.Get())
    if (auto* a = take->gameObject().GetComponent<engine::Animator>()) a->SetBool("IsShow", true);
  SetBool(panelAnimator, true);
  panelIsOpen = true;
  RefreshInfo();
}

void DailyRewardPanel::ClosePanel() {
  SetBool(panelAnimator, false);
  if (engine::Button* take = getRewardButton.Get()) {
    if (auto* a = take->gameObject().GetComponent<engine::Animator>()) a->SetBool("IsShow", false);
    // Stays off until RefreshInfo shows it again for a claimable day.
    take->gameObject().SetActive(false);
  }
  panelIsOpen = false;
}

// Splits the cards by the claims made: with n at 2, the first two read "TAKEN", the third "TODAY"
// if it can be claimed and "DAY 3" otherwise, and later ones show their day number.
void DailyRewardPanel::RefreshInfo() {
  DailyRewardManager* m = DailyRewardManager::Instance();
  if (!m) return;
  int n = m->dailyRewardDaysCount;
  // Bounded by the table as well, since bonuses is indexed directly below.
  int days = std::min<int>(kDays, static_cast<int>(m->bonuses.size()));
  auto tint = [](auto* c, engine::Color color) {
    if (c) c->color = color;
  };
  for (int i = 0; i < days; ++i) {
    const BonusDescription& day = m->bonuses[static_cast<size_t>(i)];
    engine::Image* icon = nullptr;
    if (i < static_cast<int>(rewardIconImages.size())) {
      auto& icons = rewardIconImages[static_cast<size_t>(i)];
      for (int k = 0; k < kIcons; ++k) {
        engine::Image* image = icons[static_cast<size_t>(k)].Get();
        // The icon slots follow the numeric order of BonusType, so a changed order or a new kind
        // must be matched in each card's icon list.
        bool chosen = k == static_cast<int>(day.type);
        if (image) image->gameObject().SetActive(chosen);
        if (chosen) icon = image;
      }
    }
    engine::Image* bg = At(dailyGOs, i);
    engine::Image* now = At(dailyNowGOs, i);
    engine::Text* label = At(dayTexts, i);
    engine::Text* value = At(valueTexts, i);
    bool taken = i < n;
    engine::Color color = taken ? colorOff : colorOn;
    if (label) label->text = taken ? "TAKEN" : "DAY " + engine::ToText(i + 1);
    // Both backgrounds are reset first, so a card that was today's at the last redraw returns to
    // its normal look.
    if (bg) bg->gameObject().SetActive(true);
    if (now) now->gameObject().SetActive(false);
    tint(bg, color);
    tint(label, color);
    tint(value, color);
    tint(icon, color);
    if (value) {
      if (day.type == BonusType::Money) {
        float amount = RemoteConfig::remoteData.moneyRewardMultiply *
                       BonusDescription::MoneyBase() * day.effect;
        value->text = Utility::FormatAmount(static_cast<double>(amount));
      } else {
        bool seconds = day.type == BonusType::Boost || day.type == BonusType::AutoClick;
        value->text = engine::ToText(day.effect) + " " + (seconds ? "sec" : "");
      }
    }
    if (i == n && m->canGetReward) {
      if (label) label->text = "TODAY";
      if (bg) bg->gameObject().SetActive(false);
      if (now) now->gameObject().SetActive(true);
    }
  }
  SetShown(getRewardButton, m->canGetReward);
  SetShown(getRewardX2Button, m->canGetReward);
  SetShown(infoPanel, !m->canGetReward);
}

void DailyRewardPanel::TryActivateOpenButton() {
  // The check ends for good once the level has been reached, so the button is not hidden again
  // here.
  if (isCheckDisabled) return;
  bool unlocked = Stats::getInstanse().lvl >= RemoteConfig::remoteData.startDailyLevel;
  SetShown(openButtonRoot, unlocked);
  if (unlocked) isCheckDisabled = true;
}

void DailyRewardPanel::Update() {
  DailyRewardManager* m = DailyRewardManager::Instance();
  if (!m) return;
  if (engine::Animator* a = openButtonAnimator.Get())
    a->SetBool("IsShow", m->canGetReward ? !a->GetBool("IsShow") : false);
  TryActivateOpenButton();
  if (!panelIsOpen) return;
  if (Shown(getRewardX2Button))
    if (engine::Button* x2 = getRewardX2Button.Get()) x2->interactable = Utility::ButtonAvailable();
  TimeManager* tm = TimeManager::Instance();
  bool netTime = tm && tm->HasNetTime();
  // Without network time the count-down keeps its last text.
  if (netTime && Shown(timer)) {
    // A difference of 3 hours, 4 minutes and 5 seconds reads 03:04:05.
    engine::TimeSpan left = TimeManager::DailyReward::GetCurrentTimeDifference();
    if (engine::Text* t = timer.Get())
      t->text = Two(left.Hours()) + ":" + Two(left.Minutes()) + ":" + Two(left.Seconds());
  }
  // Takes two frames: when the 24 hours are over, the branch below only raises the flag, and the
  // next frame finds the doubled button still hidden and redraws. RefreshInfo shows that button,
  // which stops further redraws.
  if (m->canGetReward && !Shown(getRewardX2Button)) {
    RefreshInfo();
  } else if (!m->canGetReward && m->dailyRewardDaysCount < m->maxDay && netTime &&
             TimeManager::DailyReward::Is24HoursLeft()) {
    m->canGetReward = true;
  }
}
