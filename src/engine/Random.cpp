/*
 * Spreads a 64-bit seed over four 32-bit state words and steps them once per draw. NextUInt is the
 * one source that Value and both Range forms build on, so the order of calls decides the results.
 */
#include "engine/Random.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
  // The result uses s_[1] before the state changes, and t below needs that same old value.
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  // This form lands exactly on both ends at t = 0 and t = 1.
  float v = minInclusive * (1.0f - t) + maxInclusive * t;
  // Rounding can carry v slightly past a bound; the clamp needs the bounds sorted.
  float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns without drawing, so the sequence stays where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // 64-bit, since the span can exceed an int. For span 10, 2^32 % 10 is 6, so the limit is
  // 4294967290 and the top 6 values are drawn again.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do r = NextUInt();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

}  // namespace engine
