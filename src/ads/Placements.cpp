/*
 * Builds the two numbered placement names by joining fixed text and the decimal number.
 */
#include "ads/Placements.h"

std::string Placements::TimeRewardAdsTakeX2(int giftNumber) {
  return "time_reward_ads_take_x2_" + std::to_string(giftNumber);
}

std::string Placements::HouseAdsDoubleTakeProfit(int houseNumber) {
  return "house_" + std::to_string(houseNumber) + "_ads_double_take_profit";
}
