/*
 * Tests how CSV reports are parsed, written and read back, how percentiles are computed, and how
 * several runs are merged into medians with 10th and 90th percentile bands. Parsing works on text
 * with a name used only in messages, so most cases need no file. The merging test relies on the
 * interpolation that the percentile test pins down, so a change to that rule shows in both.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Report.h"
#include "app/TempFolder.h"

namespace {

using app::Report;

TEST(ReportTest, ReadsColumnsByTheirNamesWhateverTheirOrderAndCount) {
  std::string problem;
  // The header ends in a carriage return and a blank line stands between the rows; neither may end
  // up in a name or count as a row.
  auto r = app::ParseReport(
      "seconds,money,level,someday\r\n600,1.23456789012346E+15,3,7\n\n1200,0,4,-2\n", "r.csv",
      problem);
  ASSERT_TRUE(r) << problem;
  EXPECT_EQ(r->Column("level"), 2);
  // A name that isn't in the header gives -1, so callers must check before they use the result as
  // an index.
  EXPECT_EQ(r->Column("floors"), -1);
  ASSERT_EQ(r->rows.size(), 2u);
  EXPECT_DOUBLE_EQ(r->rows[0][1], 1.23456789012346e15);
  EXPECT_EQ(r->rows[1][3], -2);
  EXPECT_FALSE(r->HasBand("money"));
}

TEST(ReportTest, ProblemsAreOneLineNamingTheFile) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"", "'r.csv' is empty"},
      {"\n\n", "'r.csv' is empty"},
      {"level,seconds\n1,2\n",
       "'r.csv' is not a report: its header does not start with \"seconds\""},
      {"seconds,,level\n", "'r.csv' line 1: a column without a name"},
      {"seconds,level\n600,1\n1200\n", "'r.csv' line 3: 1 cells, the header names 2"},
      {"seconds,level\n600,1,2\n", "'r.csv' line 2: 3 cells, the header names 2"},
      {"seconds,level\n600,abc\n", "'r.csv' line 2, column level: 'abc' is not a number"},
      {"seconds,level\n600,\n", "'r.csv' line 2, column level: '' is not a number"},
      {"seconds,level\n600,1\x01\n", "'r.csv' line 2, column level: '1?' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_FALSE(app::ParseReport(c.text, "r.csv", problem));
    EXPECT_EQ(problem, c.problem);
  }
  std::string problem;
  EXPECT_FALSE(app::ReadReport("/nonexistent/r.csv", problem));
  EXPECT_EQ(problem, "cannot read the report '/nonexistent/r.csv'");
}

TEST(ReportTest, WritesWhatItReads) {
  app::TempFolder folder;
  Report r;
  r.columns = {"seconds", "level", "money"};
  // The long fraction tests precision: the rows read back are compared with ==, so the written
  // text must carry enough digits to give the same double.
  r.rows = {{600, 2, 4242.69994676113}, {1200, 3, 1e15}};
  std::string path = folder.path() + "/r.csv", problem;
  ASSERT_TRUE(app::WriteReport(r, path, problem)) << problem;
  // No .part file may remain beside the report once the write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  auto back = app::ReadReport(path, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->columns, r.columns);
  EXPECT_EQ(back->rows, r.rows);
  EXPECT_FALSE(app::WriteReport(r, folder.path() + "/none/r.csv", problem));
}

TEST(ReportTest, PercentilesInterpolateBetweenRanks) {
  // The rank is p / 100 * (n - 1), counted from 0 in the sorted values. For 10 over eight values
  // that is 0.7, a point between 1 and 2, so 1.7; for 90 it is 6.3, so 7.3. The input needn't be
  // sorted, and NAN entries are left out before counting.
  struct Case {
    std::vector<double> values;
    double p, want;
  } cases[] = {
      {{5}, 10, 5},
      {{3, 1, 2}, 50, 2},
      {{4, 1, 3, 2}, 50, 2.5},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 10, 1.7},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 90, 7.3},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 0, 1},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 100, 8},
      {{NAN, 1, 3}, 50, 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(app::Percentile(c.values, c.p), c.want, 1e-12);
  // With no values, or none but NAN, the result is NaN. It needs isnan, because NaN doesn't equal
  // itself.
  EXPECT_TRUE(std::isnan(app::Percentile({}, 50)));
  EXPECT_TRUE(std::isnan(app::Percentile({NAN}, 50)));
}

TEST(ReportTest, RunsBecomeMediansAndBandsRowByRow) {
  std::vector<Report> runs;
  // The last run is an outlier on purpose: the median level is 3 where the mean would be 4. The
  // 10th percentile has rank 0.4, giving 1 + 0.4 = 1.4, and the 90th has rank 3.6, giving 4 + 0.6
  // * 6 = 7.6.
  for (double k : {1.0, 2.0, 3.0, 4.0, 10.0}) {
    Report r;
    r.name = "run " + std::to_string(static_cast<int>(k));
    r.columns = {"seconds", "level", "money"};
    r.rows = {{600, k, k * 100}, {1200, k + 1, k * 200}};
    runs.push_back(r);
  }
  std::string problem;
  auto together = app::AggregateRuns(runs, problem);
  ASSERT_TRUE(together) << problem;
  EXPECT_EQ(together->columns,
            (std::vector<std::string>{"seconds", "level", "level_p10", "level_p90", "money",
                                      "money_p10", "money_p90"}));
  ASSERT_EQ(together->rows.size(), 2u);
  EXPECT_EQ(together->rows[0][0], 600);
  EXPECT_EQ(together->rows[0][1], 3);             // median level
  EXPECT_NEAR(together->rows[0][2], 1.4, 1e-12);  // 10th percentile
  EXPECT_NEAR(together->rows[0][3], 7.6, 1e-12);  // 90th percentile
  EXPECT_EQ(together->rows[1][4], 600);           // median money
  EXPECT_TRUE(together->HasBand("money"));

  // Damages the third run in a fresh copy each time, so the cases don't affect one another. The
  // first run is the one the others are measured against, which is why both names appear in the
  // messages.
  auto differ = [&](auto change, const char* want) {
    std::vector<Report> bad = runs;
    change(bad[2]);
    std::string why;
    EXPECT_FALSE(app::AggregateRuns(bad, why));
    EXPECT_EQ(why, want);
  };
  differ([](Report& r) { r.columns[2] = "cash"; }, "'run 3' has other columns than 'run 1'");
  differ([](Report& r) { r.rows.pop_back(); }, "'run 3' has 1 rows, 'run 1' 2");
  differ([](Report& r) { r.rows[1][0] = 1300; }, "'run 3' row 2 is at another time than 'run 1'");
  // With no runs there are no columns to take over, so the merge is refused instead of giving an
  // empty report.
  EXPECT_FALSE(app::AggregateRuns({}, problem));
}

}  // namespace
