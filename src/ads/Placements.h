#pragma once

#include <string>
#include <string_view>

// The placement names the game passes with its advertisement requests. Rewarded placements come
// first, then the interstitial ones; two are patterns with a number in them.
struct Placements {
  // Rewarded.
  static constexpr std::string_view kOfflineReward = "offline_reward";
  static constexpr std::string_view kFlyBonus = "fly_bonus";
  // The daily reward ×2 and the advertised level jump.
  static constexpr std::string_view kAdsOpenFloor = "ads_open_floor";
  static constexpr std::string_view kRouletteAdsFreeSpin = "roulette_ads_free_spin";
  static constexpr std::string_view kRouletteAdsTakeX2Reward = "roulette_ads_take_x2_reward";
  static constexpr std::string_view kLevelUpReward = "level_up_reward";
  static constexpr std::string_view kAdsUpgradeEntry = "ads_upgrade_entry";
  static constexpr std::string_view kAdsUpgradeTips = "ads_upgrade_tips";
  static constexpr std::string_view kAdsUpgradeCapacity = "ads_upgrade_capacity";
  static constexpr std::string_view kAdsUpgradeSpaEntry = "ads_upgrade_spa_entry";
  static constexpr std::string_view kAdsUpgradeSpaTips = "ads_upgrade_spa_tips";
  // "time_reward_ads_take_x2_{0}", gift number from 1.
  static constexpr std::string_view kTimeRewardAdsTakeX2Pattern = "time_reward_ads_take_x2_{0}";
  // "house_{0}_ads_double_take_profit", {0} the house counted from 1 (house 0 doubles at 1).
  static constexpr std::string_view kHouseAdsDoubleTakeProfitPattern =
      "house_{0}_ads_double_take_profit";
  // The location bonus offers name their placements in the scene, one per bonus.

  // Interstitial.
  static constexpr std::string_view kFloorUpgradeClosed = "floor_upgrade_closed";
  // The capacity upgrade and a newly opened floor.
  static constexpr std::string_view kOpenFloor = "open_floor";
  static constexpr std::string_view kLevelUpClosed = "level_up_closed";
  static constexpr std::string_view kSpaUpgradeClosed = "spa_upgrade_closed";

  // "time_reward_ads_take_x2_3" for gift 3.
  static std::string TimeRewardAdsTakeX2(int giftNumber);
  // "house_1_ads_double_take_profit" for the number 1, which names house 0 (houseId + 1).
  static std::string HouseAdsDoubleTakeProfit(int houseNumber);
};
