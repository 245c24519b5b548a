#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What a bonus or a reward entry gives: running time for the boost or the auto-tapper, a wave of
// star visitors, money, or roulette spins.
enum class BonusType : int32_t { Boost = 0, AutoClick = 1, Vip = 2, Money = 3, FreeSpin = 4 };

// "Boost", "AutoClick", "Vip", "Money", "FreeSpin" (the tables' names).
std::optional<BonusType> ParseBonusType(std::string_view name);
std::string_view BonusTypeName(BonusType type);
