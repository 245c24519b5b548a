#pragma once

#include <string>

#include "rewards/BonusType.h"

// One reward entry of the daily rewards, the time gifts and the roulette: a kind and an effect
// (seconds of running time for the boost and the auto-tapper, a number of spins for free spins;
// a money entry pays the money prize whatever its effect).
struct BonusDescription {
  BonusType type = BonusType::Money;
  float effect = 0;
  std::string unit;  // not used

  // Gives the entry `multi` times over: the boost or auto-tap bonuses of the house on screen run
  // effect × multi seconds longer (0: their own running time); money grows by the money prize ×
  // multi (saved at once); the roulette gains effect × multi free spins. A star wave gives nothing
  // here. Returns the money paid.
  double Apply(float multi = 1) const;
  // The money prize: moneyRewardMultiply × the money base.
  static double GetMoneyRewardValue();
  // The saved experience target over 10, in single precision, rounded halves to even.
  static float MoneyBase();
};
