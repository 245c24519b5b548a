#include "state/CoinLimiter.h"

#include <cmath>

std::optional<CoinLimiter::Clink> CoinLimiter::Offer(double amount, int64_t nowMicros) {
  if (std::isfinite(amount) && amount > 0) pendingAmount_ += amount;
  ++pendingPayments_;
  return Due(nowMicros);
}

std::optional<CoinLimiter::Clink> CoinLimiter::Due(int64_t nowMicros) {
  if (pendingPayments_ == 0) return std::nullopt;
  // A clock that went back (a new scene) must not hold the coins back for ever.
  if (last_ && nowMicros >= *last_ && nowMicros - *last_ < kGapMicros) return std::nullopt;
  return Sound(nowMicros);
}

std::optional<CoinLimiter::Clink> CoinLimiter::Sound(int64_t nowMicros) {
  Clink c{pendingAmount_, pendingPayments_};
  pendingAmount_ = 0;
  pendingPayments_ = 0;
  last_ = nowMicros;
  return c;
}
