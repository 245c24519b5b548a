// Amount texts and number parsing: every reader ends on any text, and every amount it accepts is
// written back as a text that reads to the same value; the display formats end; whole numbers
// read back exactly.
#include <cmath>

#include "engine/NumberFormat.h"
#include "fuzz/FuzzSupport.h"
#include "state/AmountText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  if (std::optional<double> v = amount::Parse(text)) {
    fuzz::Require(std::isfinite(*v));
    std::optional<double> back = amount::Parse(amount::Format(*v));
    fuzz::Require(back && (*back == *v || std::fabs(*back - *v) <= std::fabs(*v) * 1e-14));
    (void)amount::FormatShort(*v);
    (void)amount::FormatInteger(*v);
  }
  if (std::optional<float> f = amount::ParseSingle(text)) {
    fuzz::Require(std::isfinite(*f));
    std::optional<float> back = amount::ParseSingle(amount::FormatExp(*f));
    fuzz::Require(back.has_value());
  }
  (void)amount::IsIntegerText(text);
  // The general formats keep 15 and 7 digits, as the game's runtime writes them: they end, and
  // read back to a number (or, at the very ends of the range, to none).
  if (std::optional<double> d = engine::ParseDouble(text))
    (void)engine::ParseDouble(engine::ToText(*d));
  if (std::optional<float> f = engine::ParseFloat(text))
    (void)engine::ParseFloat(engine::ToText(*f));
  if (std::optional<int> i = engine::ParseInt(text))
    fuzz::Require(engine::ParseInt(engine::ToText(*i)) == *i);
  if (std::optional<int64_t> i = engine::ParseInt64(text))
    fuzz::Require(engine::ParseInt64(engine::ToText(*i)) == *i);
  return 0;
}
