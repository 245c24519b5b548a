#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"

// The banks of the two houses. Coins earned in the house whose income goes straight to money
// (`currentHouseId`, the house on screen) go to the player's money; coins earned in the other
// house collect in that house's bank, in memory, until the player switches to that house: then
// the payout panel offers the bank, plain or doubled for a rewarded advertisement. While the map is
// open all income collects in the banks. The banks are read at creation and written when paid
// out, when the application pauses (on a phone the usual end of an app is being killed in the
// background) and when it quits. A found singleton.
class HouseMoney : public engine::Component, public engine::FoundSingleton<HouseMoney> {
 public:
  int currentHouseId = 0;  // -1 while the map is open: all income collects in the banks
  int housesCount = 2;
  std::vector<double> moneyInHouse;

  // A payment for house `id`.
  void TryAddProfit(int id, double money);
  // Switches the income to house `id` and offers its bank when there is something in it.
  void ShowProfit(int id);
  // Pays `value` into money and empties bank `id`; closes the payout panel.
  void TakeReward(int id, double value);
  // The payout panel's double button: a rewarded advertisement, then twice the offer.
  void DoubleReward(int id, double reward);
  // Whether the payout panel is offering a bank now.
  bool offerOpen() const { return offerOpen_; }
  // The bank of house `id`; 0 for a house the list does not have.
  double Bank(int id) const;

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SaveBanks();
  bool HasBank(int id) const { return id >= 0 && id < static_cast<int>(moneyInHouse.size()); }

  bool offerOpen_ = false;
  int offer_ = 0;  // counts the offers, so a late answer to an old one pays nothing
};
