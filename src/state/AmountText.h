#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Amount texts: money, prices, house banks and the level reward are decimal texts of a double in
// the general 15-digit form; "exp" is a float in the 7-digit form; "expToLvl" is plain digits.
// Every change of the player's coins goes through AddMoney.
namespace amount {

// Every text the formatters write reads back with Parse: an infinite value is written as the
// largest finite amount of its sign, NaN as "0", and the few largest doubles, whose fifteen
// digits would round past the largest double, as "1.79769313486231E+308".
std::string Format(double value);         // "4242.69994676113", "1E+15"
std::string FormatExp(float value);       // "1.234568E+07"
std::string FormatInteger(double value);  // "1163"; plain digits at any size, the fraction cut
// A finite amount, or none: texts that are not numbers, "Infinity", "NaN" and values beyond the
// type's range are damaged values.
std::optional<double> Parse(std::string_view text);
std::optional<float> ParseSingle(
    std::string_view text);  // parsed as a float, as single-precision readers do
bool IsIntegerText(std::string_view text);

// Reads an amount text the game itself wrote; a damaged text (one Parse refuses) reads as
// `fallback` with a logged warning naming `what`, so a damaged value never stops the game.
double ParseOr(std::string_view text, double fallback, std::string_view what);
float ParseSingleOr(std::string_view text, float fallback, std::string_view what);

// The amount as the screens show it: below `maxValue` in `lowDecimalFormat`, above it divided
// by 1000 until it rounds below `minValue`, with the suffix of that power from `notations`
// ("1.5M"). Empty when the amount needs more suffixes than `notations` has. `autoFormat` is
// accepted for the callers' sake; the game always passes false.
using Notations = std::array<std::string, 23>;
extern const Notations kShortNotation;  // "", "k", "M", "B", "T", "Qa", ...
std::string FormatEveryThirdPower(const Notations& notations, double target,
                                  std::string_view lowDecimalFormat, int maxValue, int minValue,
                                  bool autoFormat);
// The game's arguments: kShortNotation, "N0", 1000000, 100000, false.
std::string FormatShort(double target);

// The money pattern: parse "money", add `delta` (negative to spend), format, assign the field,
// write the key, and flush when asked.
void AddMoney(double delta, bool flush);

}  // namespace amount
