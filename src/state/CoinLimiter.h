#pragma once

#include <cstdint>
#include <optional>

// Paces the coin sound: a busy spa pays many times a second (fees, tips, star visitors, staff on
// every floor), and a clink for each would be a wall of noise. At most one clink sounds per
// kGapMicros; payments that arrive in between wait and are merged into the next clink, which then
// sounds for their sum (and says how many it stands for). Pure: the caller gives the time.
class CoinLimiter {
 public:
  static constexpr int64_t kGapMicros = 150000;  // at most about six and a half clinks a second

  struct Clink {
    double amount;
    int payments;
  };

  // A payment at `nowMicros`: the clink to sound now, or nothing when it waits to be merged.
  std::optional<Clink> Offer(double amount, int64_t nowMicros);
  // The merged clink whose time has come, if any; called every frame.
  std::optional<Clink> Due(int64_t nowMicros);
  bool waiting() const { return pendingPayments_ > 0; }

 private:
  std::optional<Clink> Sound(int64_t nowMicros);

  std::optional<int64_t> last_;
  double pendingAmount_ = 0;
  int pendingPayments_ = 0;
};
