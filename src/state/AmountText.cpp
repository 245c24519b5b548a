#include "state/AmountText.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/Log.h"
#include "engine/LogText.h"
#include "engine/NumberFormat.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"

namespace amount {
namespace {

// The largest amount of fifteen digits that reads back: the largest double rounded toward zero.
constexpr std::string_view kLargestText = "1.79769313486231E+308";

}  // namespace

const Notations kShortNotation = {"",   "k",  "M",  "B",  "T",  "Qa", "Qi", "Sx",
                                  "Sp", "Oc", "No", "Dc", "U",  "D",  "a",  "j",
                                  "aa", "jj", "!",  "!!", "ss", "dd", "nn"};

std::string FormatEveryThirdPower(const Notations& notations, double target,
                                  std::string_view lowDecimalFormat, int maxValue, int minValue,
                                  bool autoFormat) {
  (void)autoFormat;
  if (target < static_cast<double>(maxValue)) return engine::FormatNumber(target, lowDecimalFormat);
  double value = target / 1000;
  size_t i = 1;
  // The loop's test rounds in single precision, halves to even. It ends at the table's end at
  // the latest: an infinite amount never rounds below `minValue`.
  while (i < notations.size() &&
         engine::RoundToEven(static_cast<float>(value)) >= static_cast<float>(minValue)) {
    value /= 1000;
    ++i;
  }
  if (i >= notations.size()) return {};
  return engine::FormatNumber(value, lowDecimalFormat) + notations[i];
}

std::string FormatShort(double target) {
  return FormatEveryThirdPower(kShortNotation, target, "N0", 1000000, 100000, false);
}

std::string Format(double value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  std::string text = engine::FormatGeneral(value);
  // Fifteen digits of the largest doubles round up past the largest double, and such a text does
  // not read back; those amounts are written rounded toward zero instead.
  if (!Parse(text)) return value < 0 ? "-" + std::string(kLargestText) : std::string(kLargestText);
  return text;
}

std::string FormatExp(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  return engine::FormatGeneral(value);  // seven digits of a float never round past its range
}

std::string FormatInteger(double value) {
  double whole = std::trunc(value);
  if (!std::isfinite(whole)) return "0";
  if (std::fabs(whole) < 1e15) return std::to_string(static_cast<long long>(whole));
  // Plain digits at any size: an exponent form would not read back as a whole number.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

std::optional<double> Parse(std::string_view text) {
  std::optional<double> v = engine::ParseDouble(text);
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<float> ParseSingle(std::string_view text) {
  std::optional<float> v = engine::ParseFloat(text);
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

bool IsIntegerText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

namespace {

// Built by appending: GCC 12 at -O3 misreads a literal added to a temporary as an overlapping copy.
void WarnNotANumber(std::string_view what, std::string_view text, std::string_view kind,
                    const std::string& fallback) {
  std::string message = engine::Quoted(what);
  message.append(" holds ").append(engine::Quoted(text));
  message.append(", which is not ").append(kind).append("; using ").append(fallback);
  engine::Log::Warning(message);
}

}  // namespace

double ParseOr(std::string_view text, double fallback, std::string_view what) {
  if (auto v = Parse(text)) return *v;
  WarnNotANumber(what, text, "a finite number", Format(fallback));
  return fallback;
}

float ParseSingleOr(std::string_view text, float fallback, std::string_view what) {
  if (auto v = ParseSingle(text)) return *v;
  WarnNotANumber(what, text, "a finite single-precision number", FormatExp(fallback));
  return fallback;
}

void AddMoney(double delta, bool flush) {
  Stats& s = Stats::getInstanse();
  double m = ParseOr(s.money, 0, "money");
  s.money = Format(m + delta);
  PrefsStore::SetString("money", s.money);
  if (flush) PrefsStore::Save();
}

}  // namespace amount
