#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/Math.h"

// Number texts and whole-number conversions, in one fixed culture: full stop as the decimal
// separator, comma as the group separator (written by "N" only, never read), "-" as the sign,
// "Infinity" / "-Infinity" / "NaN" for the special values. Every number the game shows, saves or
// logs goes through here, so that saved texts read back as they were written and displays agree
// with saves. Pure functions: no locale, no global state.
namespace engine {

// --- General form ("G") --------------------------------------------------------------------
// The shortest decimal text of the value rounded to `significantDigits` significant digits
// (15 for double, 7 for float by default): no trailing zeros, no group separators, exponent form
// ("1E+15", "1.23456789012346E+15", "1E-05") when the decimal exponent is at least
// `significantDigits` or below -4. Rounding is exact on the binary value; an exact tie goes away
// from zero. -0 is written "0".
std::string FormatGeneral(double value, int significantDigits = 15);
std::string FormatGeneral(float value, int significantDigits = 7);

// --- Standard numeric format texts -----------------------------------------------------------
// A letter and an optional precision of up to two digits:
//   G[n]  general form (n = 0 or none: 15 digits for double, 7 for float, all digits for ints)
//   N[n]  grouped fixed point, n decimals (default 2): "N0" of 1234.567 is "1,235"
//   F[n]  fixed point without groups, n decimals (default 2)
//   E[n]  scientific, n decimals (default 6), exponent of at least three digits: "1.23E+004"
//   R     (floating point) shortest of 15 or 17 digits that reads back to the same value
//   D[n]  (integers) at least n digits, zero padded: "D3" of -5 is "-005"
//   X[n]  (integers) upper-case hex, at least n digits; "x" lower case. Negative values are
//         written as their two's complement of the argument's width ("X2" of -1 is "FFFFFFFF").
// N, F and E round halves away from zero; for floating point they round the 15-digit (7 for float)
// general digits, so a displayed value agrees with the text it was saved as. An empty format is
// "G". An unknown format (or one that does not apply to the type) logs one warning line and
// falls back to "G".
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(int value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);

// The default text of a value in a "{0}" slot: ints in decimal, floats in the 7-digit general
// form (1.5 -> "1.5", 0.1f -> "0.1", 1E+07f -> "1E+07"), doubles in the 15-digit form, bools as
// "True" / "False".
std::string ToText(int value);
std::string ToText(int64_t value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(bool value);

// "{0:X2}": at least two upper-case hex digits.
std::string FormatHex2(int value);
// "#RRGGBB" from a colour's red, green and blue: each channel (clamped to 0..1, NaN as 0) times
// 255 in single precision, truncated toward zero. Alpha is ignored. (1, 0.5, 0) -> "#FF7F00".
std::string ColorToHex(Color color);

// --- Parsing ---------------------------------------------------------------------------------
// Decimal texts: optional leading/trailing white space (space, tab, CR, LF, VT, FF), an optional
// sign, digits with an optional fraction (".5" and "5." are numbers), an optional exponent
// ("1E+15", "1e-05"), or "Infinity" / "-Infinity" / "NaN" in any letter case. No group
// separators, no hex. Correctly rounded to the target type. A text that is not such a number,
// or whose value is beyond the type's range, gives no value; a value too small for the type reads
// as zero of its sign.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// Whole numbers: optional white space around an optional sign and decimal digits; no value when
// the text is not one or does not fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// --- Rounding and conversion -----------------------------------------------------------------
// Nearest whole number, halves to the even neighbour, computed in the argument's own precision
// (the float overload never widens). Independent of the floating-point rounding mode.
float RoundToEven(float value);
double RoundToEven(double value);
// The same rounding to an int. Beyond the int range the result saturates at its ends; NaN is 0.
int RoundToInt(float value);
int RoundToInt(double value);
// Truncation toward zero (a cast to an integer), saturating at the ends of the range; NaN is 0.
int TruncateToInt(float value);
int TruncateToInt(double value);
int64_t TruncateToInt64(double value);

// The "{0}" text of whichever value a variant of numbers, bools and texts holds (a text as is).
template <class... Ts>
std::string ToText(const std::variant<Ts...>& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return v;
        else
          return ToText(v);
      },
      value);
}

// ASCII case-insensitive equality (tag and header names).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
