/*
 * Writes numbers as text by format code, reads them back, and rounds floats to whole numbers. For
 * formatting, a code is read into a FormatCode, the value becomes a rounded string of decimal
 * digits with a scale, and one of the layout functions places the point, zeros, commas and
 * exponent. Parsing checks the text against its own grammar before the library converts it, and
 * reports bad input as an empty optional. Apart from warnings to the log nothing is shared between
 * calls, and the layouts expect NaN and infinities to have been dealt with before them.
 */
#include "engine/NumberFormat.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <version>

// The web toolchain's standard library has no floating-point to_chars/from_chars: there the
// exact digits come from fmt (header-only) and parsing from the C library, which both round
// correctly, so every format gives the same text on both.
#if !defined(__cpp_lib_to_chars)
#define THERMAE_FLOAT_CHARS_FALLBACK 1
#define FMT_HEADER_ONLY
#include <fmt/format.h>
#endif

#include "engine/Log.h"

namespace engine {

namespace {

// Enough digits for the exact decimal expansion of any double (767 significant digits at most).
constexpr int kExactDigits = 780;
// The largest precision two digits can express, which is what ReadFormat accepts. The buffer in
// RoundedDigits is sized from it, so FormatGeneral cuts larger requests down to it.
constexpr int kMaxPrecision = 99;
constexpr int kDoublePrecision = 15;
// FormatFloating also tells a float from a double by comparing with this value, so it must differ
// from kDoublePrecision.
constexpr int kFloatPrecision = 7;

// A decimal value: 0.d1d2d3... x 10^scale, digits without leading zeros; empty digits is zero.
struct Digits {
  // For example, 123.45 is "12345" with scale 3, and 0.0012 is "12" with scale -2.
  std::string digits;
  int scale = 0;
  bool negative = false;
};

// The scale stays as it is while digits remain, so 1200 becomes "12" with scale 4 and the layouts
// put the zeros back.
void StripTrailingZeros(Digits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.scale = 0;
    d.negative = false;  // a value that rounds to zero is written without a sign
  }
}

// `value` in scientific form with `precision` digits after the point, correctly rounded.
char* ScientificChars(char* first, char* last, double value, int precision) {
#ifdef THERMAE_FLOAT_CHARS_FALLBACK
  auto r = fmt::format_to_n(first, static_cast<size_t>(last - first), "{:.{}e}", value, precision);
  return r.out;
#else
  return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
#endif
}

// Reads a decimal number that our grammar has already checked, as from_chars(general) does:
// result_out_of_range when it is too large or too small for the type.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#ifdef THERMAE_FLOAT_CHARS_FALLBACK
  // The C functions need a terminated string, which the range given here need not be.
  std::string text(first, last);
  char* end = nullptr;
  // strtof and strtod leave errno alone on success, so an old ERANGE would look like a failure of
  // this call.
  errno = 0;
  T read = 0;
  // A float is read directly: going through double would round twice and could end on a
  // neighbouring float.
  if constexpr (std::is_same_v<T, float>)
    read = std::strtof(text.c_str(), &end);
  else
    read = std::strtod(text.c_str(), &end);
  const char* ptr = first + (end - text.c_str());
  // ERANGE alone is not enough, as the C library may also set it for a subnormal result, which is
  // a usable value.
  if (errno == ERANGE && (read == 0 || std::isinf(read)))
    return {ptr, std::errc::result_out_of_range};
  value = read;
  return {ptr, std::errc()};
#else
  return std::from_chars(first, last, value, std::chars_format::general);
#endif
}

// Splits the output of to_chars(scientific), "d.ddde+XX", into digits and scale.
void ReadScientific(const char* first, const char* last, Digits& out) {
  out.digits.clear();
  const char* p = first;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') out.digits.push_back(*p);
  int exponent = 0;
  if (p != last) {
    ++p;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // from_chars takes no leading '+', which is why the sign is read by hand above.
    std::from_chars(p, last, exponent);
    if (negative) exponent = -exponent;
  }
  // The text has one digit before the point and Digits has none, hence the one more: "1.25e+02"
  // gives "125" with scale 3, that is 0.125 x 10^3.
  out.scale = exponent + 1;
}

// Keeps `count` significant digits, rounding the digit string half away from zero.
void RoundDigits(Digits& d, int count) {
  int n = static_cast<int>(d.digits.size());
  if (count >= n) {
    StripTrailingZeros(d);
    return;
  }
  // With count 0 the first digit alone decides between zero and one unit: 0.6 to no decimals
  // becomes 1, 0.4 becomes 0. A negative count means the value is below a tenth of that unit. An
  // empty string does not reach digits[0], because count 0 has already met count >= n.
  if (count < 0 || (count == 0 && d.digits[0] < '5')) {
    d.digits.clear();
    StripTrailingZeros(d);
    return;
  }
  bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up) {
    // Carries through trailing nines, which become zeros and are simply dropped: "1299" to three
    // digits is cut to "129" and ends as "13". When all are nines, "999" to two digits becomes "1"
    // with the scale one higher, 1000.
    int i = count;
    while (i > 0 && d.digits[i - 1] == '9') --i;
    if (i == 0) {
      d.digits.assign(1, '1');  // `= "1"` trips GCC 12's -Wrestrict at -O3
      d.scale += 1;
    } else {
      d.digits.resize(i);
      d.digits[i - 1] += 1;
    }
  }
  StripTrailingZeros(d);
}

// The finite `value` rounded to `precision` significant digits, exactly on its binary value, an
// exact tie away from zero.
Digits RoundedDigits(double value, int precision) {
  Digits d;
  // Negative zero compares equal too, so it is written as a plain "0".
  if (value == 0) return d;
  d.negative = value < 0;
  double magnitude = std::fabs(value);
  // One digit more than needed, correctly rounded: unless that digit is a 5, rounding it once
  // more gives the correctly rounded result. A 5 may hide a tie or a value just below one, so
  // then the exact expansion decides.
  char buf[kMaxPrecision + 16];
  // Scientific form with `precision` digits after the point has precision + 1 digits in all, the
  // extra one being the digit to round on.
  ReadScientific(buf, ScientificChars(buf, buf + sizeof buf, magnitude, precision), d);
  if (d.digits.back() == '5') {
    // For example, 0.15 is stored slightly below 0.15. To one digit, the short form "15" would
    // round up to 0.2, while the exact expansion starts "1499" and rightly gives 0.1.
    std::string exact(kExactDigits + 16, '\0');
    char* e = ScientificChars(exact.data(), exact.data() + exact.size(), magnitude, kExactDigits);
    ReadScientific(exact.data(), e, d);
  }
  RoundDigits(d, precision);
  return d;
}

// Exact digits of an integer magnitude.
Digits IntegerDigits(uint64_t magnitude, bool negative) {
  Digits d;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  d.digits.assign(buf, r.ptr);
  // Taken before the zeros are stripped, so it is the count of digits in the integer: 1200 gives
  // 4. Zero ends with no digits and scale 0.
  d.scale = static_cast<int>(d.digits.size());
  d.negative = negative;
  StripTrailingZeros(d);
  return d;
}

// The sign is written for positive exponents too, and minDigits pads but does not cut: 5 with two
// digits gives "E+05", 308 gives "E+308".
void AppendExponent(std::string& s, int exponent, char letter, int minDigits) {
  s += letter;
  s += exponent < 0 ? '-' : '+';
  std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(e.size()) < minDigits) s.append(minDigits - e.size(), '0');
  s += e;
}

std::string GeneralText(const Digits& d, int maxDigits, char expLetter) {
  std::string s;
  if (d.negative) s += '-';
  int digPos = d.scale;
  bool scientific = false;
  if (!d.digits.empty() && (digPos > maxDigits || digPos < -3)) {
    digPos = 1;
    scientific = true;
  }
  size_t i = 0, n = d.digits.size();
  if (digPos > 0) {
    // Digits that have run out before the point are written as zeros: "12" with scale 4 gives
    // "1200".
    for (int k = 0; k < digPos; ++k) s += i < n ? d.digits[i++] : '0';
  } else {
    s += '0';
  }
  if (i < n || digPos < 0) {
    s += '.';
    for (; digPos < 0; ++digPos) s += '0';
    while (i < n) s += d.digits[i++];
  }
  if (scientific) AppendExponent(s, d.scale - 1, expLetter, 2);
  return s;
}

// Takes its own copy of the digits, since rounding changes them.
std::string FixedText(Digits d, int decimals, bool grouped) {
  // Digits before the point plus decimals gives the count to keep. The scale must be read after
  // this step, because a carry can raise it: 9.99 with one decimal becomes "1" with scale 2 and
  // prints "10.0".
  RoundDigits(d, d.scale + decimals);
  std::string s;
  if (d.negative) s += '-';
  int digPos = d.scale;
  size_t i = 0, n = d.digits.size();
  if (digPos > 0) {
    for (int k = 0; k < digPos; ++k) {
      // digPos - k is the number of whole digits still to come, so 1234567 gets its commas with
      // six and three left. k > 0 keeps a comma from leading a number like 123456.
      if (grouped && k > 0 && (digPos - k) % 3 == 0) s += ',';
      s += i < n ? d.digits[i++] : '0';
    }
  } else {
    s += '0';
  }
  if (decimals > 0) {
    s += '.';
    for (int k = 0; k < decimals; ++k) {
      // A negative scale means zeros right after the point: 0.05 is "5" with scale -1, so one zero
      // comes before the 5.
      if (digPos < 0) {
        s += '0';
        ++digPos;
      } else {
        s += i < n ? d.digits[i++] : '0';
      }
    }
  }
  return s;
}

std::string ScientificText(Digits d, int decimals, char expLetter) {
  // One digit stands before the point: 1234.5 with two decimals keeps "123" and gives "1.23E+003".
  RoundDigits(d, decimals + 1);
  std::string s;
  if (d.negative) s += '-';
  size_t i = 0, n = d.digits.size();
  s += i < n ? d.digits[i++] : '0';
  if (decimals > 0) {
    s += '.';
    for (int k = 0; k < decimals; ++k) s += i < n ? d.digits[i++] : '0';
  }
  // Zero has scale 0, which would otherwise print as exponent -1.
  AppendExponent(s, d.digits.empty() ? 0 : d.scale - 1, expLetter, 3);
  return s;
}

std::string HexText(uint64_t bits, int minDigits, bool upper) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  // Runs at least once, so zero gives "0" rather than nothing. A minDigits of -1 adds no padding.
  do {
    s.insert(s.begin(), alphabet[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
  return s;
}

// The default object is the general form without a precision. Keeping -1 apart from 0 matters: "F"
// writes two decimals, "F0" none.
struct FormatCode {
  char letter = 'G';   // upper case
  bool lower = false;  // the letter was written in lower case
  int precision = -1;  // none given
};

// An empty format is the general form; nullopt means the text is no known code. "f2" gives letter
// F, lower set and precision 2.
std::optional<FormatCode> ReadFormat(std::string_view format) {
  FormatCode code;
  if (format.empty()) return code;
  char c = format[0];
  bool lower = c >= 'a' && c <= 'z';
  char upper = lower ? static_cast<char>(c - 'a' + 'A') : c;
  if (std::string_view("GNFERDX").find(upper) == std::string_view::npos) return std::nullopt;
  // One letter and at most two digits, which also keeps the precision within kMaxPrecision.
  if (format.size() > 3) return std::nullopt;
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char d : format.substr(1)) {
      if (d < '0' || d > '9') return std::nullopt;
      precision = precision * 10 + (d - '0');
    }
  }
  code.letter = upper;
  code.lower = lower;
  code.precision = precision;
  return code;
}

// Turns an unusable format into a logged warning and the default code, so the caller still writes
// the number.
FormatCode Fallback(std::string_view format, const char* type) {
  Log::Warning("Number format \"" + std::string(format) + "\" does not apply to " + type +
               "; writing the general form");
  return FormatCode{};
}

// Must come before any digit work: the library spells these values with letters, which
// ReadScientific would take for digits.
std::optional<std::string> SpecialText(double value) {
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  return std::nullopt;
}

std::string FormatFloating(double value, std::string_view format, int defaultPrecision,
                           const char* type) {
  std::optional<FormatCode> read = ReadFormat(format);
  FormatCode code = read ? *read : Fallback(format, type);
  // These two codes are for integers. The format is checked before the value, so a wrong one is
  // logged for a NaN as well.
  if (code.letter == 'D' || code.letter == 'X') code = Fallback(format, type);
  if (auto special = SpecialText(value)) return *special;
  char expLetter = code.lower ? 'e' : 'E';
  switch (code.letter) {
    case 'N':
      // Rounds to the type's own precision first and to the decimals after, so digits past it are
      // zeros: the float 123456792 with "F0" gives "123456800".
      return FixedText(RoundedDigits(value, defaultPrecision),
                       code.precision < 0 ? 2 : code.precision, true);
    case 'F':
      return FixedText(RoundedDigits(value, defaultPrecision),
                       code.precision < 0 ? 2 : code.precision, false);
    case 'E':
      return ScientificText(RoundedDigits(value, defaultPrecision),
                            code.precision < 0 ? 6 : code.precision, expLetter);
    // Uses the short form when it reads back as the same value, otherwise 9 digits for a float or
    // 17 for a double, enough to identify any value of the type. One third as a float fails with
    // 0.3333333 and is written 0.333333343.
    case 'R': {
      Digits shortForm = RoundedDigits(value, defaultPrecision);
      std::string text = GeneralText(shortForm, defaultPrecision, expLetter);
      std::optional<double> back = ParseDouble(text);
      // A short form that fails to parse compares unequal, which is wanted: the largest double
      // rounded to 15 digits is out of range and so gets the long form.
      bool same = defaultPrecision == kFloatPrecision
                      ? ParseFloat(text) == static_cast<float>(value)
                      : back == value;
      if (same) return text;
      int longPrecision = defaultPrecision == kFloatPrecision ? 9 : 17;
      return GeneralText(RoundedDigits(value, longPrecision), longPrecision, expLetter);
    }
    default: {
      // "G0" means the same as "G".
      int precision = code.precision <= 0 ? defaultPrecision : code.precision;
      return GeneralText(RoundedDigits(value, precision), precision, expLetter);
    }
  }
}

// Magnitude and sign serve the decimal forms, `bits` the hexadecimal one, which shows the two's
// complement pattern at the width the caller chose.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits,
                          std::string_view format) {
  std::optional<FormatCode> read = ReadFormat(format);
  FormatCode code = read ? *read : Fallback(format, "an integer");
  if (code.letter == 'R') code = Fallback(format, "an integer");
  Digits d = IntegerDigits(magnitude, negative);
  int allDigits = d.scale;
  switch (code.letter) {
    case 'D': {
      std::string s = std::to_string(magnitude);
      // Padding goes in before the sign, so -42 with "D5" is "-00042".
      if (code.precision > static_cast<int>(s.size())) s.insert(0, code.precision - s.size(), '0');
      return negative ? "-" + s : s;
    }
    case 'X':
      return HexText(bits, code.precision, !code.lower);
    case 'N':
      return FixedText(d, code.precision < 0 ? 2 : code.precision, true);
    case 'F':
      return FixedText(d, code.precision < 0 ? 2 : code.precision, false);
    case 'E':
      return ScientificText(d, code.precision < 0 ? 6 : code.precision, code.lower ? 'e' : 'E');
    default: {
      // With the integer's full digit count as the limit, the general form does not turn
      // scientific. Zero has scale 0, hence the minimum of 1.
      if (code.precision <= 0) return GeneralText(d, allDigits < 1 ? 1 : allDigits, 'E');
      // A given precision can turn it scientific: 1234 with "G2" keeps "12", and its scale 4
      // exceeds 2, giving "1.2E+03".
      RoundDigits(d, code.precision);
      return GeneralText(d, code.precision, code.lower ? 'e' : 'E');
    }
  }
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters by hand, so the C locale has no say in how numbers are read.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  // The sign is taken off here and applied at the end, as from_chars accepts no '+'. A second sign
  // is then not a digit and fails the grammar, and "-0" reads as negative zero.
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoreCase(text, "Infinity"))
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<T>::quiet_NaN();

  // Our own grammar first: the library parser also takes "inf", "nan(...)" and other spellings.
  size_t p = 0, n = text.size();
  bool anyNonZero = false;
  int magnitude = 0;  // decimal exponent of the first non-zero digit, for range errors
  bool seenNonZero = false;
  int digits = 0;
  // Leading zeros do not count toward the magnitude: "0012.5" gives 2, and in the loop below
  // "0.001" gives -2.
  for (; p < n && IsDigit(text[p]); ++p, ++digits) {
    if (text[p] != '0') seenNonZero = anyNonZero = true;
    if (seenNonZero) ++magnitude;
  }
  if (p < n && text[p] == '.') {
    ++p;
    for (; p < n && IsDigit(text[p]); ++p, ++digits) {
      if (text[p] != '0') anyNonZero = true;
      if (!anyNonZero) --magnitude;
    }
  }
  // One digit on either side of the point is enough: ".5" and "5." are numbers, "." is not.
  if (digits == 0) return std::nullopt;
  if (p < n && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    bool expNegative = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) expNegative = text[p++] == '-';
    if (p == n || !IsDigit(text[p])) return std::nullopt;
    int exponent = 0;
    // Stops growing once it reaches 100000, so a long exponent cannot overflow the int, yet still
    // consumes the remaining digits.
    for (; p < n && IsDigit(text[p]); ++p)
      if (exponent < 100000) exponent = exponent * 10 + (text[p] - '0');
    magnitude += expNegative ? -exponent : exponent;
  }
  if (p != n) return std::nullopt;

  T value = 0;
  // A zero mantissa skips the library, so "0e999999" is zero whatever its exponent.
  if (anyNonZero) {
    auto r = FloatFromChars(text.data(), text.data() + n, value);
    if (r.ec == std::errc::result_out_of_range) {
      // The library reports both directions with one error, and the magnitude tells them apart:
      // "1e400" gives 401 and is refused, "1e-400" gives -399 and becomes zero.
      if (magnitude > 0) return std::nullopt;  // too large for the type
      value = 0;                               // too small: reads as zero
    } else if (r.ec != std::errc() || r.ptr != text.data() + n) {
      return std::nullopt;
    }
  }
  return negative ? -value : value;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trim(text);
  size_t start = 0;
  if (!text.empty() && text[0] == '+') start = 1;
  // from_chars reads '-' itself but not '+', so a plus is skipped and a minus left in place. After
  // a plus, a minus is no longer allowed: "+-5" fails.
  size_t digitsFrom = start + (start == 0 && !text.empty() && text[0] == '-' ? 1 : 0);
  if (digitsFrom >= text.size()) return std::nullopt;
  for (size_t i = digitsFrom; i < text.size(); ++i)
    if (!IsDigit(text[i])) return std::nullopt;
  T value = 0;
  auto r = std::from_chars(text.data() + start, text.data() + text.size(), value);
  // A number outside the type's range is refused, not wrapped or clamped.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Working on the magnitude treats both
// signs alike, and copysign turns -0.4 into -0.
template <class T>
T RoundHalfEven(T value, T wholeFrom) {
  if (!std::isfinite(value)) return value;
  T magnitude = std::fabs(value);
  if (magnitude >= wholeFrom) return value;  // every value this large is whole
  T floor = std::floor(magnitude);
  T fraction = magnitude - floor;  // exact below wholeFrom
  T result = floor;
  if (fraction > T(0.5) || (fraction == T(0.5) && std::fmod(floor, T(2)) != 0)) result = floor + 1;
  return std::copysign(result, value);
}

template <class Int, class T>
Int SaturatingWhole(T whole) {
  if (std::isnan(whole)) return 0;
  // Both limits of a two's complement type are powers of two, so exact in any float type.
  const T upper = -static_cast<T>(std::numeric_limits<Int>::min());
  const T lower = static_cast<T>(std::numeric_limits<Int>::min());
  // Here upper is one past the largest Int, so >= is needed, while lower itself still fits. Both
  // tests must precede the cast, which is undefined for values out of range.
  if (whole >= upper) return std::numeric_limits<Int>::max();
  if (whole < lower) return std::numeric_limits<Int>::min();
  return static_cast<Int>(whole);
}

}  // namespace

std::string FormatGeneral(double value, int significantDigits) {
  if (auto special = SpecialText(value)) return *special;
  int precision = significantDigits <= 0
                      ? kDoublePrecision
                      : (significantDigits > kMaxPrecision ? kMaxPrecision : significantDigits);
  return GeneralText(RoundedDigits(value, precision), precision, 'E');
}

// Widening to double is exact but shows the float's error in later digits; the default of seven
// hides it, so 0.1f prints "0.1".
std::string FormatGeneral(float value, int significantDigits) {
  return FormatGeneral(static_cast<double>(value),
                       significantDigits <= 0 ? kFloatPrecision : significantDigits);
}

std::string FormatNumber(double value, std::string_view format) {
  return FormatFloating(value, format, kDoublePrecision, "a double");
}

std::string FormatNumber(float value, std::string_view format) {
  return FormatFloating(static_cast<double>(value), format, kFloatPrecision, "a float");
}

std::string FormatNumber(int value, std::string_view format) {
  // Negated as unsigned, since the lowest int has no positive counterpart in its own type: it
  // gives 2147483648.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value))
                                 : static_cast<uint64_t>(value);
  // Through uint32_t, so -1 with "X" is eight F's, not sixteen.
  return FormatInteger(magnitude, value < 0, static_cast<uint32_t>(value), format);
}

std::string FormatNumber(int64_t value, std::string_view format) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FormatInteger(magnitude, value < 0, static_cast<uint64_t>(value), format);
}

std::string ToText(int value) { return std::to_string(value); }
std::string ToText(int64_t value) { return std::to_string(value); }
std::string ToText(float value) { return FormatGeneral(value); }
std::string ToText(double value) { return FormatGeneral(value); }
std::string ToText(bool value) { return value ? "True" : "False"; }

// Two digits is a minimum: 10 gives "0A", but 256 gives "100" and -1 all eight digits.
std::string FormatHex2(int value) { return FormatNumber(value, "X2"); }

std::string ColorToHex(Color color) {
  // Out-of-range channels would give negative or three-digit hex and break a colour tag.
  auto channel = [](float c) {
    // Clamp would pass a NaN on, so it is replaced by 0 first.
    float clamped = std::isnan(c) ? 0.0f : math::Clamp(c, 0.0f, 1.0f);
    // Cuts rather than rounds: 0.5 gives 127.5, then 127, written "7F". Alpha is not written.
    return FormatHex2(TruncateToInt(clamped * 255.0f));
  };
  std::string hex = "#";
  hex += channel(color.r);
  hex += channel(color.g);
  hex += channel(color.b);
  return hex;
}

// The grammar has no group separators, so "1,234.50" as written by the "N" format does not read
// back.
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }

// From 2^23 on, a float has no fraction bits left; for the double below the same holds from 2^52.
float RoundToEven(float value) { return RoundHalfEven(value, 8388608.0f); }
double RoundToEven(double value) { return RoundHalfEven(value, 4503599627370496.0); }

// Values beyond int stop at its limits: 3e9 gives 2147483647, and a NaN gives 0.
int RoundToInt(float value) { return SaturatingWhole<int>(RoundToEven(value)); }
int RoundToInt(double value) { return SaturatingWhole<int>(RoundToEven(value)); }
// Drops the fraction toward zero, so -1.7 gives -1.
int TruncateToInt(float value) { return SaturatingWhole<int>(std::trunc(value)); }
int TruncateToInt(double value) { return SaturatingWhole<int>(std::trunc(value)); }
int64_t TruncateToInt64(double value) { return SaturatingWhole<int64_t>(std::trunc(value)); }

// Unlike the helper used for parsing, this one follows the C locale. The casts are needed because
// tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace engine
