#pragma once

#include <cstdint>

namespace engine {

// Seeded random numbers (xoshiro128**, seeded through splitmix64), the same sequence on every
// machine for the same seed. Floats are uniform with both ends included; ints run from the lower
// bound up to but excluding the upper one.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t NextUInt();

  // A float in [minInclusive, maxInclusive]; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [0, 1], both ends included.
  float Value();

 private:
  uint32_t s_[4];
};

}  // namespace engine
