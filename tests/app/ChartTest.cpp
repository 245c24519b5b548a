/*
 * Tests the chart's axes on their own, then whole charts drawn to PNG files. The axis tests
 * compare tick labels and the fraction of the axis at which a value lands. The drawing tests feed
 * synthetic reports from Sample to ChartPanels, which names the panels, and to DrawChart, which
 * writes a picture or returns false with a one-line problem. Pictures are judged by size and by
 * the number of coloured pixels, not compared with stored images.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/Chart.h"
#include "app/TempFolder.h"

namespace {

using app::Report;

// The axis widens the range outward to round steps: -30 to 70 takes steps of 20 and so runs from
// -40 to 80. A range of no width, 3 to 3, still gets a step, to 4, so that Fraction has a span to
// divide by.
TEST(ChartAxisTest, LinearAxesTakeRoundSteps) {
  struct Case {
    double lo, hi;
    bool whole;
    std::vector<std::string> labels;
  } cases[] = {
      {0, 14, true, {"0", "5", "10", "15"}},
      {0, 2, true, {"0", "1", "2"}},
      {0, 0.9, false, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {3, 3, true, {"3", "4"}},
      {0, 1234567, false, {"0", "500k", "1M", "1.5M"}},
      {-30, 70, false, {"-40", "-20", "0", "20", "40", "60", "80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
    app::ChartAxis axis = app::LinearAxis(c.lo, c.hi, 5, c.whole);
    EXPECT_EQ(axis.labels, c.labels);
    EXPECT_LE(axis.min, c.lo);
    EXPECT_GE(axis.max, c.hi);
    EXPECT_EQ(axis.Fraction(axis.min), 0);
    EXPECT_EQ(axis.Fraction(axis.max), 1);
  }
}

// The tick density follows the number of decades. 20 to 48 lies in the one decade from 10 to 100
// and gets ticks at 2 and 5 as well; 4124 to 107733 widens to 1k to 1M with a tick a decade;
// fifteen decades get a tick every third.
TEST(ChartAxisTest, LogAxesSpanWholeDecadesInTheGamesSuffixes) {
  struct Case {
    double lo, hi;
    std::vector<std::string> labels;
  } cases[] = {
      {20, 48, {"10", "20", "50", "100"}},
      {4124, 107733, {"1k", "10k", "100k", "1M"}},
      {1, 1e15, {"1", "1k", "1M", "1B", "1T", "1Qa"}},
      {0, 0, {"1", "2", "5", "10"}},  // nothing positive: one decade from 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hi);
    app::ChartAxis axis = app::LogAxis(c.lo, c.hi);
    EXPECT_TRUE(axis.log);
    EXPECT_EQ(axis.labels, c.labels);
  }
  app::ChartAxis axis = app::LogAxis(10, 1000);
  // In powers of ten the axis runs from 1 to 3 and the value is at 2, so (2 - 1) / (3 - 1) = 0.5.
  EXPECT_DOUBLE_EQ(axis.Fraction(100), 0.5);
  EXPECT_EQ(axis.Fraction(0), 0);  // zero and below sit at the bottom
  EXPECT_EQ(axis.Fraction(-5), 0);
  EXPECT_EQ(axis.Fraction(1e9), 1);
  // With zeros among the values, they sit in a strip of their own below the lowest decade.
  app::ChartAxis zeros = app::LogAxis(10, 1e4, true);
  EXPECT_EQ(zeros.labels, (std::vector<std::string>{"0", "10", "100", "1k", "10k"}));
  EXPECT_EQ(zeros.Fraction(0), 0);
  // The strip for zeros takes more than a twentieth of the axis, so a zero is seen apart from the
  // lowest decade.
  EXPECT_GT(zeros.Fraction(10), 0.05);
  EXPECT_DOUBLE_EQ(zeros.Fraction(1), zeros.Fraction(10));  // below the lowest decade: not zero
  EXPECT_DOUBLE_EQ(zeros.Fraction(1e4), 1);
}

// The step grows with the span: 5 minutes for 20 minutes, 15 minutes for 2 hours, 3 hours for a
// day, 12 hours for three days. The label style changes with it, from 0:05 to 3 h.
TEST(ChartAxisTest, TimeTicksAreRoundMinutesOrHours) {
  struct Case {
    double seconds;
    std::vector<std::string> labels;
  } cases[] = {
      {1200, {"0", "0:05", "0:10", "0:15", "0:20"}},
      {7200, {"0", "0:15", "0:30", "0:45", "1:00", "1:15", "1:30", "1:45", "2:00"}},
      {86400, {"0", "3 h", "6 h", "9 h", "12 h", "15 h", "18 h", "21 h", "24 h"}},
      {72 * 3600, {"0", "12 h", "24 h", "36 h", "48 h", "60 h", "72 h"}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::TimeAxis(c.seconds).labels, c.labels) << c.seconds;
}

// Makes 24 rows ten minutes apart, four hours in all. With bands, the money gets a low column at
// half its value and a high one at three times it; scale stretches the money and its bands only.
Report Sample(bool bands, double scale = 1) {
  Report r;
  r.name = "sample";
  r.columns = {"seconds", "level", "money", "floors", "bank0", "bank1", "futureColumn"};
  if (bands) r.columns.insert(r.columns.end(), {"money_p10", "money_p90"});
  for (int i = 1; i <= 24; ++i) {
    // The cells must stand in the order of the columns above. i / 3 and i / 12 are integer
    // divisions, so level and floors climb in whole steps: row 7 has level 1 + 2 = 3. The second
    // bank stays at 0 up to row 12.
    std::vector<double> row{i * 600.0,
                            1.0 + i / 3,
                            100.0 * i * i * scale,
                            1.0 + i / 12,
                            50.0 * i,
                            i > 12 ? 10.0 * i : 0,
                            1};
    if (bands) row.insert(row.end(), {50.0 * i * i * scale, 300.0 * i * i * scale});
    r.rows.push_back(row);
  }
  return r;
}

TEST(ChartTest, DrawsAPanelForEachKnownColumnFoundByName) {
  // Seven columns give four panels: the time column and the unknown one get none, and the two
  // banks share one.
  EXPECT_EQ(app::ChartPanels({Sample(false)}),
            (std::vector<std::string>{"Level", "Money", "Floors open", "House banks"}));
  Report later = Sample(false);
  // Only the name of the last column changes, not its data, and that is enough to bring up its
  // panel.
  later.columns[6] = "rewardIncome";
  EXPECT_EQ(app::ChartPanels({later}).back(), "Reward income");
  Report unknown;
  unknown.columns = {"seconds", "mood"};
  unknown.rows = {{600, 1}};
  EXPECT_TRUE(app::ChartPanels({unknown}).empty());
}

// Counts the pixels of the picture that are neither the paper nor the backdrop.
int InkedPixels(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  EXPECT_NE(loaded, nullptr) << IMG_GetError();
  if (!loaded) return 0;
  // A PNG may load in another pixel layout; converting to 32 bits lets each pixel be read as one
  // number.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  int inked = 0;
  for (int y = 0; y < png->h; ++y)
    for (int x = 0; x < png->w; ++x) {
      // pitch is the length of a row in bytes and can include padding, so the row offset comes
      // from it and not from the width.
      uint32_t p = static_cast<const uint32_t*>(png->pixels)[y * png->pitch / 4 + x];
      // The mask drops the alpha byte, so only the colour is compared.
      if ((p & 0xffffff) != 0xffffff && (p & 0xffffff) != 0xf4f6f9) ++inked;
    }
  SDL_FreeSurface(png);
  return inked;
}

TEST(ChartTest, WritesAPngAndShadesBands) {
  app::TempFolder folder;
  std::string plain = folder.path() + "/plain.png", banded = folder.path() + "/banded.png";
  std::string problem;
  ASSERT_TRUE(app::DrawChart({"tapper player, 4 h, seed 1", {Sample(false)}}, plain, problem))
      << problem;
  ASSERT_TRUE(app::DrawChart({"tapper player, 4 h, 8 runs", {Sample(true)}}, banded, problem))
      << problem;
  SDL_Surface* png = IMG_Load(plain.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1600);
  EXPECT_EQ(png->h, 96 + 24 + 2 * 320);  // two rows of panels under the header
  SDL_FreeSurface(png);
  // The band covers a good part of the money panel.
  EXPECT_GT(InkedPixels(banded), InkedPixels(plain) + 20000);

  std::string compared = folder.path() + "/compare.png";
  // The second report has three times the money, so its curve does not lie on the first one's.
  ASSERT_TRUE(
      app::DrawChart({"A against B", {Sample(false), Sample(false, 3)}}, compared, problem));
  EXPECT_GT(InkedPixels(compared), InkedPixels(plain));
}

TEST(ChartTest, NothingToDrawOrNowhereToWriteIsOneLine) {
  app::TempFolder folder;
  std::string problem;
  Report unknown;
  unknown.columns = {"seconds", "mood"};
  unknown.rows = {{600, 1}};
  EXPECT_FALSE(app::DrawChart({"t", {unknown}}, folder.path() + "/a.png", problem));
  EXPECT_EQ(problem, "nothing to chart: the report has none of the columns the chart knows");
  Report empty = Sample(false);
  empty.rows.clear();
  EXPECT_FALSE(app::DrawChart({"t", {empty}}, folder.path() + "/b.png", problem));
  EXPECT_EQ(problem, "nothing to chart: the report has no rows");
  std::string missing = folder.path() + "/no/c.png";
  EXPECT_FALSE(app::DrawChart({"t", {Sample(false)}}, missing, problem));
  // Only the start of the message is fixed; the reason after the path may vary.
  EXPECT_EQ(problem.rfind("cannot write '" + missing + "'", 0), 0u) << problem;
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
