/*
 * Converts bonus kinds to and from their names by index into one table.
 */
#include "rewards/BonusType.h"

namespace {

// The order must match the enum's values, since the index is cast directly.
constexpr std::string_view kNames[] = {"Boost", "AutoClick", "Vip", "Money", "FreeSpin"};

}  // namespace

std::optional<BonusType> ParseBonusType(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (kNames[i] == name) return static_cast<BonusType>(i);
  return std::nullopt;
}

std::string_view BonusTypeName(BonusType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < 5 ? kNames[i] : std::string_view("?");
}
