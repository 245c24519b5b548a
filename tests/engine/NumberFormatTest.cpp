/*
 * Pins the exact results of turning numbers into text, text into numbers, and fractions into whole
 * numbers, mostly as tables of input and expected output run through a loop. Two rounding rules
 * live side by side: the text formats take halves away from zero, while the rounding functions
 * take them to the even neighbour. Failure differs too: a parser returns an empty optional for
 * text it cannot represent, a conversion to an integer saturates, and an unknown format falls back
 * to the general form and logs a line.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/NumberFormat.h"

using namespace engine;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The plain form covers decimal exponents from -4 to 14: 0.0001 and 999999999999999 stay plain,
// while 0.00001 and 1e15 switch to an exponent of at least two digits. The choice is made after
// rounding to 15 digits, which is why 9.999999999999999e14 already reads 1E+15. Negative zero
// loses its sign here.
TEST(NumberFormatTest, GeneralDoubleHasFifteenDigitsAndExponentFormOutsideItsRange) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      // A price times a single-precision multiplier carries the multiplier's rounding error.
      {2233.0 * static_cast<double>(1.9f), "4242.69994676113"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {999999999999999.0, "999999999999999"},
      {123456789012345.0, "123456789012345"},
      {0.5, "0.5"},
      {-3, "-3"},
      {100, "100"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {-2.0 / 3, "-0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.000123, "0.000123"},
      {1e-300, "1E-300"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {5e-324, "4.94065645841247E-324"},
      {9.999999999999999e14, "1E+15"},         // rounding up carries into a new digit
      {100000000000000.5, "100000000000001"},  // an exact tie goes away from zero
      {-100000000000000.5, "-100000000000001"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {kNaN, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
  EXPECT_EQ(ToText(2.5), "2.5");
}

// The float form switches to an exponent at 1e7, where the double form waits until 1e15, so
// 9999999 is the last whole number written plainly.
TEST(NumberFormatTest, GeneralFloatHasSevenDigits) {
  // A multiplier lowered by 0.1 eight times in single precision drifts below 1.2 ...
  float drifted = 2.0f;
  for (int i = 0; i < 8; ++i) drifted -= 0.1f;
  // Without a real drift the last row of the table would only repeat the plain 1.2 case and prove
  // nothing about the rounding to seven digits.
  ASSERT_NE(drifted, 1.2f);
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {12.5f, "12.5"},
      {10.0f, "10"},
      {-0.5f, "-0.5"},
      {0.0001f, "0.0001"},
      {1e-5f, "1E-05"},
      {3.4028235e38f, "3.402823E+38"},
      {1234568.5f, "1234569"},  // exact tie, away from zero
      {drifted, "1.2"},         // ... and is still written 1.2
  };
  for (const Case& c : cases) {
    // The argument must reach the float overload. Widened to double, 0.1f would show its error
    // within 15 digits, as 0.100000001490116.
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
    EXPECT_EQ(ToText(c.value), c.text) << c.text;
  }
}

TEST(NumberFormatTest, WrittenTextsReadBackAsWritten) {
  // The fixed seed gives the same sequence of engine values on each run, so a failure can be
  // repeated.
  std::mt19937_64 rng(20180202);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // These exponents cross both ends of the plain form, in float and in double, and keep each
  // magnitude near or below 1e21, so the narrowing to float below never overflows.
  std::uniform_int_distribution<int> exponent(-12, 20);
  for (int i = 0; i < 20000; ++i) {
    double v = mantissa(rng) * std::pow(10.0, exponent(rng)) * (i % 2 ? -1 : 1);
    std::string text = FormatGeneral(v);
    std::optional<double> back = ParseDouble(text);
    ASSERT_TRUE(back) << text;
    // The text is stable: reading and writing again changes nothing.
    ASSERT_EQ(FormatGeneral(*back), text);
    // A value that already has at most 15 digits comes back exactly.
    ASSERT_EQ(ParseDouble(FormatGeneral(*back)), *back) << text;

    float f = static_cast<float>(v);
    std::string fText = FormatGeneral(f);
    std::optional<float> fBack = ParseFloat(fText);
    ASSERT_TRUE(fBack) << fText;
    ASSERT_EQ(FormatGeneral(*fBack), fText);
    ASSERT_EQ(ParseFloat(FormatGeneral(*fBack)), *fBack) << fText;
  }
  // Where the format cannot hold the value, the loss is the rounding to its digits.
  EXPECT_EQ(ParseDouble(FormatGeneral(1234567890123456.0)), 1234567890123460.0);
  // Seven digits turn 12345678 into 1.234568E+07, which reads back as 12345680.
  EXPECT_EQ(ParseFloat(FormatGeneral(12345678.0f)), 12345680.0f);
  EXPECT_EQ(ParseDouble(FormatGeneral(4242.69994676113)), 4242.69994676113);
}

// Accepted are surrounding white space, a leading sign, a missing digit group on one side of the
// point, and the word for infinity in either case. A value too small for a double becomes zero and
// still counts as parsed.
TEST(NumberFormatTest, ParsesDecimalTextsInTheFixedCulture) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"42", 42},
      {"-3", -3},
      {"+7", 7},
      {"  1.5  ", 1.5},
      {"\t2\r\n", 2},
      {"1E+15", 1e15},
      {"1.23456789012346E+15", 1.23456789012346e15},
      {"1e-05", 1e-5},
      {"4242.69994676113", 4242.69994676113},
      {".5", 0.5},
      {"5.", 5},
      {"007", 7},
      {"0.1", 0.1},
      {"1e-400", 0},                          // too small: zero
      {"4.9E-324", 4.9406564584124654e-324},  // the smallest subnormal
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"Infinity", kInf},
      {"-Infinity", -kInf},
      {"infinity", kInf},
  };
  for (const Case& c : cases) {
    std::optional<double> v = ParseDouble(c.text);
    ASSERT_TRUE(v) << c.text;
    // The comparison is exact, so a parser that accumulates rounding error digit by digit would
    // fail here even if it were off by a single unit in the last place.
    EXPECT_EQ(*v, c.value) << c.text;
  }
  // The sign bit is tested directly because -0.0 == 0.0 holds, so an equality check would miss a
  // lost sign.
  EXPECT_TRUE(std::signbit(*ParseDouble("-0")));
  // NaN is unequal even to itself, so it cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
  EXPECT_TRUE(std::isnan(*ParseFloat(" nan ")));
}

// The whole text has to be a number: trailing characters, group commas, hex and non-ASCII digits
// are all refused. Overflow such as 1e400 gives no value, unlike underflow, which gives zero.
// "inf" is refused although "Infinity" parses.
TEST(NumberFormatTest, TextsThatAreNotNumbersGiveNoValue) {
  const char* texts[] = {"",       " ",   "abc",   "1,234", "1.2.3",    "--1",   "+-1",
                         "1e",     "e5",  ".",     "-",     "1 2",      "0x1A",  "inf",
                         "nan(1)", "1e+", "12abc", "1_000", "١",        "1e400", "-1e400",
                         "1.5f",   "(1)", "1-",    "∞",     "Infinityx"};
  for (const char* t : texts) {
    EXPECT_FALSE(ParseDouble(t)) << t;
    EXPECT_FALSE(ParseFloat(t)) << t;
  }
  // The explicit length keeps the NUL byte in the view. Built from the pointer alone, the view
  // would end before it and hold a valid "1".
  EXPECT_FALSE(ParseDouble(std::string_view("1\0", 2)));
  EXPECT_FALSE(ParseFloat("3.5e38"));  // beyond the float range
  EXPECT_EQ(ParseFloat("3.4e38"), 3.4e38f);
}

// Both ends of the integer range parse, and one step beyond, such as 2147483648, gives no value
// instead of saturating as the conversions from double do. A fraction or exponent is refused even
// when the value is whole, as in 1.0 and 1e3.
TEST(NumberFormatTest, ParsesWholeNumbers) {
  EXPECT_EQ(ParseInt("100"), 100);
  EXPECT_EQ(ParseInt(" -42 "), -42);
  EXPECT_EQ(ParseInt("+5"), 5);
  EXPECT_EQ(ParseInt("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(ParseInt64("784887151000"), 784887151000);
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  for (const char* t : {"", "-", "+", "+-5", "1.0", "1e3", "2147483648", "12 3", "0x10", "abc"})
    EXPECT_FALSE(ParseInt(t)) << t;
  EXPECT_FALSE(ParseInt64("9223372036854775808"));
}

// Rounding happens in two steps, first to 15 digits and then to a whole number. So
// 0.49999999999999994 becomes 0.5 and then 1, although it lies below one half. A negative value
// that rounds to zero drops its minus, as -0.4 shows.
TEST(NumberFormatTest, GroupedWholeNumbersRoundHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1234567.0 / 1000, "1,235"},
      {99999, "99,999"},
      {999999, "999,999"},
      {1234567, "1,234,567"},
      {0, "0"},
      {-5, "-5"},
      {0.5, "1"},
      {1.5, "2"},
      {2.5, "3"},
      {-2.5, "-3"},
      {-0.4, "0"},
      {99999.999, "100,000"},
      {1e15, "1,000,000,000,000,000"},
      {1e20, "100,000,000,000,000,000,000"},
      // Rounded from its 15-digit text, the way it is saved: shown as 1 like the text "0.5".
      {0.49999999999999994, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, "N0"), c.text) << c.value;
  EXPECT_EQ(FormatNumber(1234567, "N0"), "1,234,567");
  EXPECT_EQ(FormatNumber(-1234567, "N0"), "-1,234,567");
}

// N without a precision means two decimals. E writes at least three exponent digits, where G
// writes at least two, and the case of the format letter carries over to the output. G3 turns
// 12345 into 1.23E+04 because its five whole digits exceed the three allowed. R goes past 15
// digits only when needed: 0.1 + 0.2 cut to 0.3 would read back as a different double.
TEST(NumberFormatTest, OtherStandardFormats) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {1234.5, "N2", "1,234.50"},
      {1234.5, "N", "1,234.50"},
      {0.001, "N2", "0.00"},
      {2.345, "F2", "2.35"},  // 2.34499999999999997 is 2.345 at 15 digits
      {1234.5, "F0", "1235"},
      {0.05, "F1", "0.1"},
      {12345.678, "E2", "1.23E+004"},
      {0, "E2", "0.00E+000"},
      {-0.00012, "e3", "-1.200e-004"},
      {12345, "G3", "1.23E+04"},
      {0.5, "G", "0.5"},
      {0.5, "", "0.5"},
      {1.0 / 3, "G17", "0.33333333333333331"},
      {0.1, "R", "0.1"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format;
  EXPECT_EQ(FormatNumber(1.5f, "N0"), "2");
  // R has to work in single precision: the same value widened to double would need
  // 0.10000000149011612 to read back.
  EXPECT_EQ(FormatNumber(0.1f, "R"), "0.1");
}

// The precision of D and X is a minimum digit count: shorter values are padded with zeros and
// longer ones are never cut. The minus is not counted, so -5 with D3 is -005. Hex shows the two's
// complement bits, so -1 fills the width of its type: 8 digits for int, 16 for int64_t.
TEST(NumberFormatTest, IntegerFormats) {
  struct Case {
    int value;
    const char* format;
    const char* text;
  } cases[] = {
      {5, "D3", "005"},       {-5, "D3", "-005"}, {12345, "D3", "12345"},   {255, "X2", "FF"},
      {10, "X2", "0A"},       {0, "X2", "00"},    {4095, "X2", "FFF"},      {255, "x4", "00ff"},
      {-1, "X2", "FFFFFFFF"}, {42, "G", "42"},    {12345, "G2", "1.2E+04"}, {7, "F1", "7.0"},
      {1000, "", "1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format;
  EXPECT_EQ(FormatNumber(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  // The smallest int64_t has no positive counterpart, so code that negates the value before
  // writing its digits would overflow on this one.
  EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min(), "D"), "-9223372036854775808");
  EXPECT_EQ(FormatHex2(127), "7F");
}

TEST(NumberFormatTest, UnknownFormatsWarnAndWriteTheGeneralForm) {
  LogCapture log;
  EXPECT_EQ(FormatNumber(1234.5, "Q"), "1234.5");
  EXPECT_EQ(FormatNumber(1234.5, "0.00"), "1234.5");
  EXPECT_EQ(FormatNumber(1234.5, "N100"), "1234.5");
  EXPECT_EQ(FormatNumber(1234.5, "X2"), "1234.5");  // hex is for integers
  EXPECT_EQ(FormatNumber(12, "R"), "12");
  // One line for each of the five calls above, including the integer one: R is refused for
  // integers just as X is for doubles.
  EXPECT_EQ(log.lines().size(), 5u);
  EXPECT_TRUE(log.ContainsSubstring("\"0.00\""));
}

// The near-half and large rows catch the shortcut of adding 0.5 and taking the floor. In float,
// 0.49999997 + 0.5 rounds up to 1, and 8388609 + 0.5 rounds up to 8388610, though neither input
// should move.
TEST(NumberFormatTest, RoundingHalvesToEvenInEachPrecision) {
  struct FloatCase {
    float value, rounded;
  } floats[] = {
      {0.5f, 0},     {1.5f, 2},   {2.5f, 2},          {-2.5f, -2},    {3.5f, 4},
      {234.5f, 234}, {5.5f, 6},   {16.5f, 16},        {27.5f, 28},    {0.49999997f, 0},
      {2.4f, 2},     {-2.6f, -3}, {8388609, 8388609}, {1e30f, 1e30f},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(RoundToEven(c.value), c.rounded) << c.value;
  struct DoubleCase {
    double value, rounded;
  } doubles[] = {
      {2.5, 2},
      {3.5, 4},
      {-3.5, -4},
      {0.49999999999999994, 0},
      {4503599627370497.0, 4503599627370497.0},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(RoundToEven(c.value), c.rounded) << c.value;
  // Rounding keeps the sign of a negative value that becomes zero, which a comparison with 0 would
  // not show.
  EXPECT_TRUE(std::signbit(RoundToEven(-0.4f)));
  EXPECT_TRUE(std::isnan(RoundToEven(std::nanf(""))));
}

// Casting an out-of-range or NaN floating value to an integer is undefined in C++, so these
// functions must settle such values before the cast: they clamp to the nearest limit and turn NaN
// into 0.
TEST(NumberFormatTest, WholeNumberConversionsSaturateAndMapNaNToZero) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(RoundToInt(-3.5), -4);
  EXPECT_EQ(RoundToInt(1e10f), kMax);
  EXPECT_EQ(RoundToInt(-1e10f), kMin);
  EXPECT_EQ(RoundToInt(2147483647.4), kMax);
  EXPECT_EQ(RoundToInt(2147483647.5), kMax);  // would be 2^31
  EXPECT_EQ(RoundToInt(std::nanf("")), 0);
  EXPECT_EQ(TruncateToInt(125.9f), 125);
  EXPECT_EQ(TruncateToInt(-2.9f), -2);
  // Dropping the fraction gives exactly -2147483648, which still fits.
  EXPECT_EQ(TruncateToInt(-2147483648.9), kMin);
  EXPECT_EQ(TruncateToInt(1e300), kMax);
  EXPECT_EQ(TruncateToInt(kNaN), 0);
  EXPECT_EQ(TruncateToInt64(1e19), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TruncateToInt64(-1e19), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(TruncateToInt64(-784887151000.7), -784887151000);
}

// Each channel is limited to 0..1, multiplied by 255 and truncated: 0.5 gives 127.5, so 127 or 7F,
// where rounding would give 80. In the same way 0.999 gives 254.745, so FE. A NaN channel becomes
// 00.
TEST(NumberFormatTest, ColoursBecomeHexWithTruncatedChannels) {
  struct Case {
    Color color;
    const char* hex;
  } cases[] = {
      {{1, 0.5f, 0}, "#FF7F00"},
      {{0.999f, 0.5f, 0.2f}, "#FE7F33"},
      {{0, 0, 0, 0}, "#000000"},
      {{1, 1, 1, 0.5f}, "#FFFFFF"},               // alpha ignored
      {{1.5f, -0.2f, std::nanf("")}, "#FF0000"},  // out of range stays two digits a channel
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToHex(c.color), c.hex) << c.hex;
}

// The argument's type picks the form: a bool is written as a capitalised word, not as 1 or 0, and
// a float with a whole value gets no decimal point, so 20.0f * 4 reads 80.
TEST(NumberFormatTest, DefaultTextsOfSlots) {
  EXPECT_EQ(ToText(42), "42");
  EXPECT_EQ(ToText(-7), "-7");
  EXPECT_EQ(ToText(int64_t{784887151000}), "784887151000");
  EXPECT_EQ(ToText(1.5f), "1.5");
  EXPECT_EQ(ToText(0.1f), "0.1");
  EXPECT_EQ(ToText(1e7f), "1E+07");
  EXPECT_EQ(ToText(20.0f * 4), "80");
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
}
