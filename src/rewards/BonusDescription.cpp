/*
 * Pays out one reward entry by kind, as DailyRewardManager::GetReward does for a claimed day:
 * running time goes to BonusController's bonuses, money through amount::AddMoney and spins to the
 * roulette. Money is the only kind that can return anything but 0.
 */
#include "rewards/BonusDescription.h"

#include <algorithm>

#include "ads/RemoteConfig.h"
#include "economy/LocationScript.h"
#include "engine/NumberFormat.h"
#include "rewards/BonusController.h"
#include "rewards/RouletteGame.h"
#include "state/AmountText.h"
#include "state/Stats.h"

float BonusDescription::MoneyBase() {
  float target = amount::ParseSingleOr(Stats::getInstanse().ExpToLvl, 100, "expToLvl");
  // Targets of 25 and 35 both land on a half: 2.5 becomes 2 and 3.5 becomes 4.
  return engine::RoundToEven(target / 10.0f);
}

double BonusDescription::GetMoneyRewardValue() {
  return static_cast<double>(RemoteConfig::remoteData.moneyRewardMultiply * MoneyBase());
}

double BonusDescription::Apply(float multi) const {
  switch (type) {
    case BonusType::Boost:
    case BonusType::AutoClick: {
      BonusController* bc = BonusController::instance();
      if (!bc) return 0;
      // Negative house ids count as house 0, while an id past the list gives nothing.
      int house = std::clamp(LocationScript::HouseId, 0, 1000);
      if (house >= static_cast<int>(bc->houses.size())) return 0;
      for (Bonus& b : bc->houses[static_cast<size_t>(house)].bonuses)
        if (b.bonusType == type) b.Activate(effect * multi);
      return 0;
    }
    case BonusType::Money: {
      float pay = RemoteConfig::remoteData.moneyRewardMultiply * MoneyBase() * multi;
      amount::AddMoney(static_cast<double>(pay), true);
      return static_cast<double>(pay);
    }
    case BonusType::FreeSpin:
      // The fraction is cut off: an effect of 3 at a multi of 1.5 gives 4 spins.
      if (RouletteGame* roulette = RouletteGame::Instance())
        roulette->freeSpin.Add(static_cast<int>(effect * multi));
      return 0;
    case BonusType::Vip:
      return 0;
  }
  return 0;
}
