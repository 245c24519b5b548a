#include "state/AmountText.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"

namespace amount {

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
  // The loop's test rounds in single precision, halves to even.
  while (engine::RoundToEven(static_cast<float>(value)) >= static_cast<float>(minValue)) {
    value /= 1000;
    ++i;
  }
  if (i >= notations.size()) return {};
  return engine::FormatNumber(value, lowDecimalFormat) + notations[i];
}

std::string FormatShort(double target) {
  return FormatEveryThirdPower(kShortNotation, target, "N0", 1000000, 100000, false);
}

std::string Format(double value) { return engine::FormatGeneral(value); }

std::string FormatExp(float value) { return engine::FormatGeneral(value); }

std::string FormatInteger(double value) {
  double whole = std::trunc(value);
  if (!std::isfinite(whole)) return "0";
  if (std::fabs(whole) < 1e15) return std::to_string(static_cast<long long>(whole));
  // Plain digits at any size: an exponent form would not read back as a whole number.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  return buf;
}

std::optional<double> Parse(std::string_view text) { return engine::ParseDouble(text); }

std::optional<float> ParseSingle(std::string_view text) { return engine::ParseFloat(text); }

bool IsIntegerText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

namespace {

void WarnNotANumber(std::string_view what, std::string_view text, const std::string& fallback) {
  std::string message = "\"";
  message.append(what).append("\" holds \"").append(text);
  message.append("\", which is not a number; using ").append(fallback);
  engine::Log::Warning(message);
}

}  // namespace

double ParseOr(std::string_view text, double fallback, std::string_view what) {
  if (auto v = Parse(text)) return *v;
  WarnNotANumber(what, text, Format(fallback));
  return fallback;
}

float ParseSingleOr(std::string_view text, float fallback, std::string_view what) {
  if (auto v = ParseSingle(text)) return *v;
  WarnNotANumber(what, text, FormatExp(fallback));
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
