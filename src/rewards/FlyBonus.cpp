/*
 * Runs two clocks in turn: flyTimer counts the wait between flights and inFlyTimer the flight
 * itself, with isFly choosing which one moves. A tap leads through OpenPanel, which fixes both
 * amounts, to DoubleReward, the advertisement and IsFlyDoubleReward; Reward then pays and opens
 * the card. The amounts live in fields, so OpenPanel has to run before either way of paying.
 */
#include "rewards/FlyBonus.h"

#include <cmath>

#include "ads/Placements.h"
#include "ads/RemoteConfig.h"
#include "ads/ShowAds.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/RectTransform.h"
#include "rewards/PanelShadow.h"
#include "rewards/RewardAd.h"
#include "state/AmountText.h"
#include "state/Stats.h"
#include "ui/ElementState.h"

using element::Bind;

void FlyBonus::Start() {
  flyTime = RemoteConfig::remoteData.floatingRVFrequency;
  engine::Ref<FlyBonus> self(this);
  Bind(openPanelButton.Get(), [self] {
    if (FlyBonus* f = self.Get()) f->OpenPanel();
  });
  Bind(dReward.Get(), [self] {
    if (FlyBonus* f = self.Get()) f->DoubleReward();
  });
  Bind(closePanelButton.Get(), [self] {
    if (FlyBonus* f = self.Get()) f->TakeReward();
  });
  Bind(rewardCardClose.Get(), [self] {
    if (FlyBonus* f = self.Get()) f->CloseRewardCard();
  });
  if (engine::GameObject* o = flyBonus.Get()) o->SetActive(false);
}

void FlyBonus::Update() {
  float dt = time().deltaTime;
  // flyTimer stands still during a flight, so the wait counts from the flight's end: a 90 s wait
  // and a 10 s flight put starts about 100 s apart.
  if (isFly) {
    inFlyTimer += dt;
    Place();
    if (inFlyTimer > inFlyTime) {
      if (engine::GameObject* o = flyBonus.Get()) o->SetActive(false);
      isFly = false;
      inFlyTimer = 0;
    }
    return;
  }
  flyTimer += dt;
  if (flyTimer > flyTime) {
    if (ShowAds::IsRewardAdReady())
      if (engine::GameObject* o = flyBonus.Get()) o->SetActive(true);
    isFly = true;
    flyTimer = 0;
    Place();
  }
}

void FlyBonus::Place() {
  engine::GameObject* o = flyBonus.Get();
  engine::RectTransform* rt = o ? o->rectTransform() : nullptr;
  if (!rt) return;
  // A flight time of zero or less keeps the object at the start of the path instead of dividing by
  // it. With the default path and f = 1/6 the sine's argument is π/2, so the point (60, 193.3) is
  // raised by 60 to about 253.3.
  float f = inFlyTime > 0 ? engine::math::Clamp01(inFlyTimer / inFlyTime) : 0;
  engine::Vector2 p = pathFrom + (pathTo - pathFrom) * f;
  p.y += waveHeight * std::sin(2.0f * 3.14159265f * waves * f);
  rt->SetAnchoredPosition(p);
}

void FlyBonus::OpenPanel() {
  if (engine::GameObject* o = flyBonus.Get()) o->SetActive(false);
  isFly = false;
  inFlyTimer = 0;
  // A target of 250 gives a base of 10; with a coefficient of 1.5 the plain reward is 15 and the
  // doubled one 30.
  float target = amount::ParseSingleOr(Stats::getInstanse().ExpToLvl, 100, "expToLvl");
  float base = engine::RoundToEven(target * 0.01f * 4.0f);
  reward = static_cast<double>(RemoteConfig::remoteData.flyBonusCoef * base);
  doubleReward = reward + reward;
  DoubleReward();
}

void FlyBonus::DoubleReward() {
  RewardAd::Show(
      *this, Placements::kFlyBonus, [this](bool ok) { IsFlyDoubleReward(ok); },
      "Report Score failed");
}

void FlyBonus::IsFlyDoubleReward(bool _isTrue) {
  if (!_isTrue) {
    engine::Log::Info("Report Score failed");
    return;
  }
  Reward(doubleReward);
}

void FlyBonus::TakeReward() { Reward(reward); }

void FlyBonus::Reward(double rew) {
  Utility::LightVibrate();
  amount::AddMoney(rew, true);
  moneyPaid += rew;
  if (engine::Animator* card = rewardCard.Get()) {
    if (engine::Text* t = rewardCardAmount.Get())
      t->text = std::string("+").append(Utility::FormatAmount(rew));
    if (engine::GameObject* x2 = rewardCardDouble.Get()) x2->SetActive(false);
    card->SetBool("IsShow", true);
    PanelShadow::On(&card->gameObject());
    cardOpen_ = true;
  }
}

void FlyBonus::CloseRewardCard() {
  if (engine::Animator* card = rewardCard.Get()) card->SetBool("IsShow", false);
  // The shadow is shared with other panels, so it is lifted only if this card turned it on.
  if (cardOpen_) PanelShadow::Off();
  cardOpen_ = false;
}
