/*
 * Covers simulations repeated over several seeds, their charts and the comparison of two reports.
 * The central test does the work twice: the program runs three seeds at once, then the test runs
 * the same seeds singly, combines their reports itself and expects the same text. The others check
 * the arguments passed on to each run, the titles, a failing run and which files remain.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Report.h"
#include "app/SimTools.h"
#include "app/TempFolder.h"
#include "support/CliRunner.h"
#include "support/ProgramRunner.h"

namespace {

using testsupport::RunArgs;
using testsupport::RunProgram;

TEST(SimToolsTest, RunsLeaveOutTheOptionsSetPerRun) {
  // Options that differ from run to run are dropped in both spellings: "--runs 8" goes together
  // with its value, and "--seed=7" as one argument. The others keep their order.
  EXPECT_EQ(app::SimArgsForRuns({"sim", "--hours", "24", "--runs", "8", "--seed=7", "--bot",
                                 "greedy", "--chart", "day.png", "--report=r.csv"}),
            (std::vector<std::string>{"sim", "--hours", "24", "--bot", "greedy"}));
  // The last seed is the first plus the number of runs less one: 7 + 8 - 1 = 14. 86400 s is shown
  // as 24 h and 5400 s as 1.5 h, while 1200 s stays in seconds.
  EXPECT_EQ(app::SimTitle("greedy", 86400, 7, 8), "greedy player, 24 h, 8 runs (seeds 7 to 14)");
  EXPECT_EQ(app::SimTitle("tapper", 1200, 1, 1), "tapper player, 1200 s, seed 1");
  EXPECT_EQ(app::SimTitle("idle", 5400, 3, 1), "idle player, 1.5 h, seed 3");
}

TEST(SimToolsTest, ManySeedsGiveTheMedianAndBandOfTheirOwnRuns) {
  app::TempFolder folder;
  std::string together = folder.path() + "/runs.csv", chart = folder.path() + "/runs.png";
  testsupport::ProgramRun many =
      RunProgram({"sim", "--seconds", "1200", "--bot", "tapper", "--runs", "3", "--seed", "5",
                  "--report", together, "--chart", chart});
  ASSERT_EQ(many.status, 0) << many.err;
  EXPECT_NE(many.out.find("3 runs (seeds 5 to 7)"), std::string::npos) << many.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(chart));

  // The same seeds one by one, put together here.
  std::vector<app::Report> single;
  for (int seed : {5, 6, 7}) {
    std::string path = folder.path() + "/seed" + std::to_string(seed) + ".csv";
    auto run = RunArgs({"sim", "--seconds", "1200", "--bot", "tapper", "--seed",
                        std::to_string(seed), "--report", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string problem;
    auto r = app::ReadReport(path, problem);
    // Has to be an ASSERT, as the result is dereferenced on the next line.
    ASSERT_TRUE(r) << problem;
    single.push_back(*r);
  }
  std::string problem;
  // The aggregate made here holds full doubles, while the other report has been through a file.
  // They are therefore compared as report text, where both are rounded alike.
  auto want = app::AggregateRuns(single, problem);
  auto got = app::ReadReport(together, problem);
  ASSERT_TRUE(want && got) << problem;
  // As the report writes them (15 significant digits).
  EXPECT_EQ(app::ReportText(*got), app::ReportText(*want));
}

TEST(SimToolsTest, AFailedRunFailsTheWholeAndSaysWhyOnce) {
  app::TempFolder folder;
  std::string missing = folder.path() + "/none.db";
  testsupport::ProgramRun r = RunProgram({"sim", "--seconds", "60", "--runs", "3", "--save",
                                          missing, "--chart", folder.path() + "/c.png"});
  EXPECT_EQ(r.status, 1);
  std::string line = "thermae sim: --save: no save file at '" + missing + "'\n";
  // Has to be an ASSERT: if the line were missing, the search below would find nothing either and
  // would pass.
  ASSERT_NE(r.err.find(line), std::string::npos) << r.err;
  // Searches again from one character past the first hit, so a second copy of the line fails the
  // test although three runs were asked for.
  EXPECT_EQ(r.err.find(line, r.err.find(line) + 1), std::string::npos) << r.err;
  // No --seed was given, so the runs start at seed 1.
  EXPECT_NE(r.err.find("the run of seed 1 failed (status 1)"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/c.png"));
}

TEST(SimToolsTest, ASingleRunChartsItsOwnReport) {
  app::TempFolder folder;
  std::string chart = folder.path() + "/one.png";
  auto r = RunArgs({"sim", "--seconds", "1200", "--chart", chart});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("chart: " + chart), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(chart));
  // Only the chart is left: the report it was drawn from was temporary.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SimToolsTest, ComparingTwoReportsShowsTheChange) {
  app::TempFolder folder;
  std::string a = folder.path() + "/before.csv", b = folder.path() + "/after.csv";
  app::Report r;
  r.columns = {"seconds", "level", "money", "onlyInA"};
  r.rows = {{600, 2, 1000, 1}, {1200, 3, 2000, 1}, {1800, 4, 3000, 1}};
  std::string problem;
  ASSERT_TRUE(app::WriteReport(r, a, problem));
  // The second report has its columns in another order, lacks onlyInA and ends at 1200 s. Columns
  // therefore have to be matched by name, and the comparison has to use the last time that both
  // reports have, 1200 s or 0:20:00, leaving out the first one's row at 1800 s.
  r.columns = {"seconds", "money", "level"};
  r.rows = {{600, 1500, 2}, {1200, 2500, 4}};
  ASSERT_TRUE(app::WriteReport(r, b, problem));
  std::string chart = folder.path() + "/cmp.png";
  auto run = RunArgs({"sim", "--compare", a, b, "--chart", chart});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("at 0:20:00 of game time:"), std::string::npos) << run.out;
  // At 1200 s the level goes from 3 to 4, a change of 1/3 or +33.3 %, and the money from 2000 to
  // 2500, which is +25 %.
  EXPECT_NE(run.out.find("level          A 3                  B 4                  +33.3 %"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("money          A 2000               B 2500               +25 %"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("onlyInA"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(chart));

  auto bad = RunArgs({"sim", "--compare", a, folder.path() + "/missing.csv"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "thermae sim: --compare: cannot read the report '" + folder.path() + "/missing.csv'\n");
  // Options that cannot be combined are a usage error with status 2, unlike the unreadable report
  // above, which gives 1.
  auto both = RunArgs({"sim", "--compare", a, b, "--runs", "2"});
  EXPECT_EQ(both.status, 2);
}

}  // namespace
