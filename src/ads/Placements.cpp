#include "ads/Placements.h"

std::string Placements::TimeRewardAdsTakeX2(int giftNumber) {
  return "time_reward_ads_take_x2_" + std::to_string(giftNumber);
}

std::string Placements::HouseAdsDoubleTakeProfit(int houseId) {
  return "house_" + std::to_string(houseId) + "_ads_double_take_profit";
}
