/*
 * Pays rewards into the player's money and opens or closes the panels that offer them.
 * AddRewardForAds ties these together: the ad's result callback pays through
 * AddRewardToCurrentMoney and then closes the panel through HideRewardPanel, while an unrewarded
 * ad only leaves a log line.
 */
#include "ads/RewardHelper.h"

#include "ads/MyMaxMediation.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "sdk/AdController.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "state/AmountText.h"
#include "state/GameSound.h"
#include "state/PlayerFeedback.h"
#include "state/PrefsStore.h"

bool RewardHelper::IsRewardAdAvailable() { return MyMaxMediation::CheckIfAdIsReady(); }

void RewardHelper::ShowRewardPanel(engine::Animator* rewardPanelAnimator) {
  // Set even when no animator is given, so the flag follows the call and not the panel.
  feedback::overlayActive = true;
  if (rewardPanelAnimator) rewardPanelAnimator->SetBool("isOpen", true);
}

void RewardHelper::HideRewardPanel(engine::Animator* rewardPanelAnimator) {
  feedback::overlayActive = false;
  if (rewardPanelAnimator) rewardPanelAnimator->SetBool("isOpen", false);
}

void RewardHelper::AddRewardForAds(double reward, std::string_view spaceKey,
                                   engine::Animator* panelToHide) {
  VeltrixAgent* agent = Veltrix::Agent();
  AdController* ads = agent ? agent->Ads.Get() : nullptr;
  // The result can come after the panel is gone, so the callback holds a Ref and asks it again
  // before use.
  engine::Ref<engine::Animator> panel = panelToHide;
  bool started = ads && ads->ShowRewardAd(
                            [reward, panel](bool rewarded) {
                              if (!rewarded) {
                                engine::Log::Info("Report Score failed");
                                return;
                              }
                              AddRewardToCurrentMoney(reward);
                              // Without a panel HideRewardPanel is not called at all, so
                              // overlayActive keeps its value.
                              if (engine::Animator* a = panel.Get()) HideRewardPanel(a);
                            },
                            spaceKey);
  if (!started) engine::Log::Info("Report Score failed");
}

void RewardHelper::AddRewardToCurrentMoney(double rew) {
  feedback::LightVibrate();
  GameSound::Coin(rew);
  amount::AddMoney(rew, true);
}

double RewardHelper::GetCurrentMoney() {
  return amount::ParseOr(PrefsStore::GetString("money", "0"), 0, "money");
}

std::string RewardHelper::GetStringFromDouble(double d) { return amount::FormatShort(d); }
