/*
 * Pins the quoting of log text: control and non-ASCII bytes become escapes, and text over the
 * limit is cut and followed by its full size.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/LogText.h"

namespace {

TEST(LogTextTest, QuotedEscapesAndShortens) {
  struct Case {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"a\nb\r\tc", "\"a\\nb\\r\\tc\""},
      {"\x1b[2J\x7f", "\"\\x1b[2J\\x7f\""},
      {"caf\xc3\xa9", "\"caf\\xc3\\xa9\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Quoted(c.text), c.quoted);
  // 10 << 20 is 10 × 1,048,576 = 10485760, the size expected after the cut: it counts the whole
  // text, not the four characters kept.
  std::string huge(10 << 20, 'x');
  EXPECT_EQ(engine::Quoted(huge, 4), "\"xxxx...\" (10485760 bytes)");
  EXPECT_EQ(engine::Quoted("abcd", 4), "\"abcd\"") << "exactly the limit is not cut";
}

TEST(LogTextTest, PrintableKeepsPlainTextAsItIs) {
  EXPECT_EQ(engine::Printable("BadToken"), "BadToken");
  EXPECT_EQ(engine::Printable("Bad\nToken"), "\"Bad\\nToken\"");
  EXPECT_EQ(engine::Printable("say \"x\""), "\"say \\\"x\\\"\"");
  EXPECT_EQ(engine::Printable(std::string(100, 'a'), 8), "\"aaaaaaaa...\" (100 bytes)");
}

}  // namespace
