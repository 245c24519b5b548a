#pragma once

#include <string>
#include <string_view>

namespace engine {
class Animator;
}

// Static helpers of the reward panels: opening and closing them over the dimming overlay, paying
// a reward into the saved money, and paying one for a rewarded advertisement.
class RewardHelper {
 public:
  static bool IsRewardAdAvailable();
  static void ShowRewardPanel(engine::Animator* rewardPanelAnimator);
  static void HideRewardPanel(engine::Animator* rewardPanelAnimator);
  // A rewarded ad at placement `spaceKey`; on success pays `reward` and hides the panel, if given.
  static void AddRewardForAds(double reward, std::string_view spaceKey,
                              engine::Animator* panelToHide);
  static void AddRewardToCurrentMoney(double rew);
  static double GetCurrentMoney();
  static std::string GetStringFromDouble(double d);
};
