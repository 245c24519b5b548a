/*
 * Keeps the button's look in step with whether a rewarded ad is available. OnEnable starts a
 * repeating task and two listeners that all lead to Check, and OnDisable ends all three.
 */
#include "sdk/VXRewardButton.h"

#include "sdk/AdController.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

// With no agent or no ad controller the answer stays false, so the disabled look shows.
void VXRewardButton::Check() {
  bool available = false;
  if (VeltrixAgent* agent = Veltrix::Agent())
    if (AdController* ads = agent->Ads.Get()) available = ads->isAvailableReward();
  if (auto* on = EnableButton.Get()) on->SetActive(available);
  if (auto* off = DisableButton.Get()) off->SetActive(!available);
}

engine::Task VXRewardButton::Repeat() {
  for (;;) {
    Check();
    co_await engine::Seconds(kCheckInterval);
  }
}

void VXRewardButton::OnEnable() {
  repeat_ = StartTask(Repeat());
  internetListener_ = AdController::InternetChanges.AddListener([this](bool) { Check(); });
  availableListener_ =
      AdController::isAvailableRVStaticAction.AddListener([this](bool) { Check(); });
}

// The listeners capture this object and sit in AdController's static events, so they have to go
// before the button does.
void VXRewardButton::OnDisable() {
  StopTask(repeat_);
  AdController::InternetChanges.RemoveListener(internetListener_);
  AdController::isAvailableRVStaticAction.RemoveListener(availableListener_);
  internetListener_ = availableListener_ = 0;
}
