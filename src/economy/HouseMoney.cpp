#include "economy/HouseMoney.h"

#include <string>

#include "engine/Log.h"
#include "state/AmountText.h"
#include "state/CacheUtil.h"
#include "state/StatsKeys.h"

void HouseMoney::InitSingleton() {
  moneyInHouse.clear();
  for (int i = 0; i < housesCount; ++i)
    moneyInHouse.push_back(CacheUtil::Get(statkeys::HouseMoney(i), 0.0));
}

void HouseMoney::TryAddProfit(int id, double money) {
  if (id == currentHouseId) {
    amount::AddMoney(money, false);
    return;
  }
  if (id < 0 || id >= static_cast<int>(moneyInHouse.size())) {
    // A floor of a house the scene does not have: its coins go nowhere rather than anywhere.
    engine::Log::Warning("HouseMoney: no bank for house " + std::to_string(id));
    return;
  }
  moneyInHouse[static_cast<size_t>(id)] += money;
}

void HouseMoney::OnApplicationQuit() {
  for (int i = 0; i < static_cast<int>(moneyInHouse.size()); ++i)
    CacheUtil::Set(statkeys::HouseMoney(i), moneyInHouse[static_cast<size_t>(i)]);
}
