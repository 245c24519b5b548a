#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"

// The banks of the two houses. Coins earned in the house whose income goes straight to money
// (`currentHouseId`, the house on screen) go to the player's money; coins earned in the other
// house collect in that house's bank, in memory, until the bank is paid out. The banks are read
// at creation and written when the application quits. A found singleton.
class HouseMoney : public engine::Component, public engine::FoundSingleton<HouseMoney> {
 public:
  int currentHouseId = 0;  // -1 while the map is open: all income collects in the banks
  int housesCount = 2;
  std::vector<double> moneyInHouse;

  // A payment for house `id`.
  void TryAddProfit(int id, double money);

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton();
  void OnApplicationQuit() override;
};
