/*
 * Checks the TrueType reader against a table of sizes and text widths measured with the desktop
 * font library. Load reads an installed DejaVu file into bytes and parses it; the tests then
 * compare SizeAt and Width with the table, check the pen positions Width reports, and feed in data
 * that is no font. The DejaVu files must be present on the machine.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/TrueTypeMetrics.h"

namespace {

// What the desktop's font library (SDL_ttf 2.20 on FreeType, as `thermae shot` draws) measured
// for these fonts: ascent, descent, height and line skip, and the width of each text below.
const char* const kTexts[] = {"0",         "1000",     "LEVEL 30", "HOT TUBS", "MUD BATHS",
                              "Level up!", "$12.5K",   "AV To",    "jij",      "Watch to the end",
                              "1.23E+15",  "x\xc3\xa9"};
// One row per font and pixel size. `font` indexes kFonts, and widths[i] belongs to kTexts[i], so a
// text added, removed or moved there needs the same change in every row, in the array size and in
// the loop bound.
struct Measured {
  int font, pixelSize;
  // In pixels, ordered ascent, descent, height, line skip. Descent is negative, below the
  // baseline. Height is not always ascent minus descent: at 31 px, 29 + 7 is 36 but the height is
  // 37.
  web::TrueTypeMetrics::Size size;
  int widths[12];
};
const Measured kDesktop[] = {
    {0, 9, {9, -2, 11, 11}, {6, 24, 43, 48, 56, 44, 34, 27, 10, 83, 47, 11}},
    {0, 17, {16, -4, 20, 20}, {11, 44, 79, 86, 103, 78, 61, 49, 16, 146, 85, 20}},
    {0, 31, {29, -7, 37, 37}, {20, 80, 145, 159, 188, 144, 111, 90, 28, 270, 156, 37}},
    {0, 50, {47, -11, 59, 59}, {32, 128, 234, 258, 304, 234, 178, 146, 43, 436, 250, 61}},
    {0, 101, {94, -23, 118, 118}, {64, 256, 469, 519, 611, 468, 357, 294, 86, 876, 501, 122}},
    {1, 9, {9, -2, 11, 11}, {6, 24, 46, 51, 60, 46, 35, 29, 10, 84, 47, 12}},
    {1, 17, {16, -4, 20, 20}, {12, 48, 89, 97, 115, 90, 68, 56, 19, 166, 92, 23}},
    {1, 31, {29, -7, 37, 37}, {22, 88, 161, 176, 210, 162, 125, 101, 35, 302, 169, 41}},
    {1, 50, {47, -11, 59, 59}, {35, 140, 258, 285, 339, 262, 200, 163, 53, 488, 270, 66}},
    {1, 101, {94, -23, 118, 118}, {70, 280, 519, 576, 684, 528, 400, 329, 109, 983, 542, 134}},
    {2, 9, {9, -2, 11, 11}, {6, 24, 43, 48, 56, 44, 34, 28, 11, 83, 47, 12}},
    {2, 17, {16, -4, 20, 20}, {11, 44, 79, 86, 103, 78, 62, 50, 17, 146, 85, 21}},
    {2, 31, {29, -7, 37, 37}, {20, 80, 145, 159, 188, 144, 113, 92, 31, 270, 156, 38}},
    {2, 50, {47, -11, 59, 59}, {32, 128, 234, 258, 304, 234, 181, 149, 48, 436, 250, 63}},
    {2, 101, {94, -23, 118, 118}, {64, 256, 469, 519, 611, 468, 361, 300, 96, 877, 501, 125}},
};

const char* const kFonts[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"};

// A file that can't be opened yields no bytes, and Load returns null for those, so callers assert
// on the pointer before using it.
std::unique_ptr<web::TrueTypeMetrics> Load(const char* file) {
  std::ifstream in(std::string("/usr/share/fonts/truetype/dejavu/") + file, std::ios::binary);
  return web::TrueTypeMetrics::Load({std::istreambuf_iterator<char>(in), {}});
}

TEST(TrueTypeMetricsTest, MeasuresAsTheDesktopFontLibrary) {
  for (const Measured& m : kDesktop) {
    auto font = Load(kFonts[m.font]);
    // A failed assert leaves the whole test, so the remaining rows go unchecked.
    ASSERT_TRUE(font) << kFonts[m.font];
    web::TrueTypeMetrics::Size s = font->SizeAt(m.pixelSize);
    SCOPED_TRACE(std::string(kFonts[m.font]) + " at " + std::to_string(m.pixelSize) + " px");
    EXPECT_EQ(s.ascent, m.size.ascent);
    EXPECT_EQ(s.descent, m.size.descent);
    EXPECT_EQ(s.height, m.size.height);
    EXPECT_EQ(s.lineSkip, m.size.lineSkip);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(font->Width(kTexts[i], m.pixelSize), m.widths[i]) << kTexts[i];
  }
}

TEST(TrueTypeMetricsTest, PensAreWholePixelsFromTheInkLeftEdge) {
  auto font = Load(kFonts[0]);
  ASSERT_TRUE(font);
  std::vector<int> pens;
  int width = font->Width("jij", 50, &pens);
  ASSERT_EQ(pens.size(), 3u);
  // 'j' reaches left of its pen, so the first pen sits inside the run's picture.
  EXPECT_GT(pens[0], 0);
  // Advance26 counts in 64ths of a pixel; the division drops the fraction, so the second pen lands
  // on a whole pixel.
  EXPECT_EQ(pens[1] - pens[0], font->Advance26('j', 50) / 64);
  EXPECT_LE(pens[2], width);
}

TEST(TrueTypeMetricsTest, RefusesWhatIsNoFont) {
  EXPECT_FALSE(web::TrueTypeMetrics::Load({}));
  // 64 zero bytes: input that isn't empty but holds no font must give null too.
  EXPECT_FALSE(web::TrueTypeMetrics::Load(std::vector<unsigned char>(64, 0)));
  auto font = Load(kFonts[0]);
  ASSERT_TRUE(font);
  // Broken UTF-8 measures as the replacement character, never past the text.
  EXPECT_GT(font->Width("\xff\xc3", 20), 0);
}

}  // namespace
