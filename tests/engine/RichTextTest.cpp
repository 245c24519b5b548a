/*
 * Checks how rich text is split into styled runs, reduced to plain text, and how colour names and
 * hex codes are read. Most cases are table rows compared with the full list of expected runs, so
 * an extra split or a missed merge fails as surely as a wrong style. Tags that are unknown or
 * malformed must survive as literal text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RichText.h"

using namespace engine;

namespace {

// Unlike any colour the tags below set, so a run that wrongly keeps or loses the base colour shows
// up.
constexpr Color kBase{0.1f, 0.2f, 0.3f, 1};
constexpr int kSize = 20;
constexpr Color kRed{1, 0, 0, 1};

using Run = RichText::Run;

// A run that no tag has touched: base colour and size, neither bold nor italic.
Run Plain(std::string text) { return {std::move(text), kBase, kSize, false, false}; }
Run Styled(std::string text, Color c, int size = kSize, bool bold = false, bool italic = false) {
  return {std::move(text), c, size, bold, italic};
}

// The runs are expected in text order, with neighbours of equal style already merged; empty input
// gives no runs.
struct Case {
  const char* input;
  std::vector<Run> runs;
};

TEST(RichTextTest, ParsesTagsAndKeepsMalformedOnesAsText) {
  // The alpha byte 80 is hexadecimal for 128, hence 128 / 255.
  const Color halfGreen{0, 1, 0, 128 / 255.0f};
  const Color orange{1, 165 / 255.0f, 0, 1};
  // Among the rows: colour names ignore case and may be quoted, a closing tag without an opening
  // one is text, and sizes must be positive numbers that fit. In "1 <<b>2</b>" the first bracket
  // stays text while the second still opens a tag.
  const Case cases[] = {
      {"", {}},
      {"plain", {Plain("plain")}},
      {"a<color=#FF0000>b</color>c", {Plain("a"), Styled("b", kRed), Plain("c")}},
      {"<color=#00ff0080>x</color>", {Styled("x", halfGreen)}},
      {"<color=#f00>x</color>", {Styled("x", kRed)}},
      {"<color=orange>x</color>", {Styled("x", orange)}},
      {"<color=\"RED\">x</color>", {Styled("x", kRed)}},
      {"<size=32>big</size>", {Styled("big", kBase, 32)}},
      {"<b>bold</b> <i>it</i>",
       {Styled("bold", kBase, kSize, true), Plain(" "), Styled("it", kBase, kSize, false, true)}},
      // Nesting: the inner colour wins and the outer one comes back.
      {"<color=red>r<color=#0000FF>b</color>r</color>",
       {Styled("r", kRed), Styled("b", {0, 0, 1, 1}), Styled("r", kRed)}},
      {"<b><size=40>A<color=red>B</color></size>C</b>",
       {Styled("A", kBase, 40, true), Styled("B", kRed, 40, true),
        Styled("C", kBase, kSize, true)}},
      // An unclosed tag lasts to the end.
      {"<color=red>open", {Styled("open", kRed)}},
      // Malformed: stays text, and neighbouring runs merge into one.
      {"<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
      {"<color=#12345>x", {Plain("<color=#12345>x")}},
      {"<color=mauve>x", {Plain("<color=mauve>x")}},
      {"<size=0>x<size=-3>y<size=ab>z<size=99999999999>",
       {Plain("<size=0>x<size=-3>y<size=ab>z<size=99999999999>")}},
      {"</b>x</color></size>", {Plain("</b>x</color></size>")}},
      {"<u>x</u> <color = red>", {Plain("<u>x</u> <color = red>")}},
      {"a < b and c > d", {Plain("a < b and c > d")}},
      {"1 <<b>2</b>", {Plain("1 <"), Styled("2", kBase, kSize, true)}},
      {"tail <", {Plain("tail <")}},
      // Tags that change nothing leave one run.
      {"a<b></b>b", {Plain("ab")}},
  };
  for (const Case& c : cases) {
    // Names the input in a failure message, since all rows share one assertion.
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RichText::Parse(c.input, kBase, kSize), c.runs);
  }
}

TEST(RichTextTest, BaseBoldAndPlainText) {
  auto runs = RichText::Parse("a<b>b</b>", kBase, kSize, true);
  // The base is already bold, so the tag changes nothing and both letters share one run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].bold);
  // Known tags vanish, while the unknown <x> and the line break are kept.
  EXPECT_EQ(RichText::PlainText("<color=#E0E0E0><size=32>━━</size></color>\nApp: <b>v1</b> <x>"),
            "━━\nApp: v1 <x>");
}

TEST(RichTextTest, ParsesColours) {
  struct ColourCase {
    const char* text;
    bool ok;
    Color colour;
  };
  // Short forms double each digit: #F70 reads as FF7700, and 77 is 119. A fourth or eighth digit
  // group is alpha, so the 8 in #F708 becomes 88, or 136. Without the # sign, hex digits are taken
  // as a name and fail.
  const ColourCase cases[] = {
      {"#FF7F00", true, {1, 127 / 255.0f, 0, 1}},
      {"#ff7f0040", true, {1, 127 / 255.0f, 0, 64 / 255.0f}},
      {"#F70", true, {1, 119 / 255.0f, 0, 1}},
      {"#F708", true, {1, 119 / 255.0f, 0, 136 / 255.0f}},
      {"grey", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"Gray", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"black", true, {0, 0, 0, 1}},
      {"white", true, {1, 1, 1, 1}},
      {"yellow", true, {1, 1, 0, 1}},
      {"green", true, {0, 128 / 255.0f, 0, 1}},
      {"", false, {}},
      {"#", false, {}},
      {"#12", false, {}},
      {"#1234567", false, {}},
      {"FF0000", false, {}},
      {"#FF00 0", false, {}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = RichText::ParseColour(c.text);
    // Stops here on a mismatch, so the dereference below only happens when a colour was returned.
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*parsed, c.colour);
    }
  }
}

}  // namespace
