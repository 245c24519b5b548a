/*
 * Exercises the command line through RunArgs, which hands back status, output and error text, and
 * the simulation directly through app::RunSim where exact figures matter. Bad usage must give
 * status 2 and exactly one line on the error output, while a problem met by the run itself gives
 * status 1. The report tests have the sim write a CSV file, then read back its header and first
 * row with ReadReport, which deletes the file. The simulated runs advance game time by fixed
 * frames, so long spans can be tested quickly.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Cli.h"
#include "app/Sim.h"
#include "support/CliRunner.h"

namespace {

using testsupport::CliRun;
using testsupport::RunArgs;

// The header and the first row of the report the sim wrote to `path`, which is removed after.
struct ReportStart {
  std::string header, row;
};
ReportStart ReadReport(const std::string& path) {
  ReportStart r;
  {
    // The inner block closes the file before it is removed below. If the file is missing, both
    // texts stay empty and the callers' header check fails.
    std::ifstream in(path);
    std::getline(in, r.header);
    std::getline(in, r.row);
  }
  std::remove(path.c_str());
  return r;
}
// Eleven columns. The tests below also count the cells and the commas of a row and read cells by
// index, so a column added or moved here needs those numbers changed too.
constexpr const char* kReportHeader =
    "seconds,level,money,income,floors,upgrades,bank0,bank1,offline,bonusActive,rewardIncome";

// The whole error text is compared, final newline included, so a usage text or a second message
// after the line would fail as well. The two time limits are the same span: 8760 hours times 3600
// is 31536000 seconds, or 365 days.
TEST(CliTest, BadUsageIsOneLineNamingTheProblemAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"bogus"}, "thermae: unknown subcommand 'bogus'\n"},
      {{"sim", "--frob"}, "thermae sim: unknown option '--frob'\n"},
      {{"sim", "--seconds", "soon"},
       "thermae sim: --seconds: 'soon' is not a number from 0 to 31536000\n"},
      {{"sim"}, "thermae sim: give --seconds or --hours\n"},
      {{"sim", "--seconds", "1", "--hours", "1"}, "thermae sim: --seconds excludes --hours\n"},
      {{"play", "--platform", "pc"},
       "thermae play: --platform: 'pc' is not one of desktop, android-sim, ios-sim\n"},
      {{"--platform", "windows"},
       "thermae: --platform: 'windows' is not one of desktop, android-sim, ios-sim\n"},
      {{"play", "--frames", "-3"}, "thermae play: --frames: '-3' must be 0 or more\n"},
      {{"play", "--frames", "1.5"}, "thermae play: --frames: '1.5' is not a whole number\n"},
      {{"play", "--frames", "99999999999999999999"},
       "thermae play: --frames: '99999999999999999999' must be at most 1000000000\n"},
      {{"sim", "--bot", "lazy"}, "thermae sim: --bot: 'lazy' is not one of idle, tapper, greedy\n"},
      {{"shot", "--after", "1", "--out", "f.png", "--floor", "12"},
       "thermae shot: --floor: '12' must be at most 11\n"},
      {{"save", "frob"}, "thermae save: unknown subcommand 'frob'\n"},
      {{"sound"}, "thermae sound: give --list, or a sound's NAME and --out F.wav\n"},
      {{"sound", "coin"}, "thermae sound: give --list, or a sound's NAME and --out F.wav\n"},
      {{"sound", "--list", "coin"}, "thermae sound: --list excludes NAME\n"},
      {{"sound", "kazoo", "--out", "/nonexistent/k.wav"},
       "thermae sound: no sound called 'kazoo' (see thermae sound --list)\n"},
      {{"events"}, "thermae events: FILE is required\n"},
      {{"shot", "--after", "1", "--out", "x.png", "--debug-window", "logs"},
       "thermae shot: --debug-window: 'logs' is not one of info, ads, analytics, remote\n"},
      // Every number has its range: past it a run would overflow its clock and run nothing.
      {{"sim", "--hours", "1e12"}, "thermae sim: --hours: '1e12' is not a number from 0 to 8760\n"},
      {{"sim", "--seconds", "1e300"},
       "thermae sim: --seconds: '1e300' is not a number from 0 to 31536000\n"},
      {{"sim", "--seconds", "Infinity"},
       "thermae sim: --seconds: 'Infinity' is not a number from 0 to 31536000\n"},
      {{"sim", "--seconds", "-1"},
       "thermae sim: --seconds: '-1' is not a number from 0 to 31536000\n"},
      {{"shot", "--after", "1e300", "--out", "f.png"},
       "thermae shot: --after: '1e300' is not a number from 0 to 31536000\n"},
      {{"play", "--frames", "1e3"}, "thermae play: --frames: '1e3' is not a whole number\n"},
      {{"sim", "--seconds", "1", "--away", "-1"},
       "thermae sim: --away: '-1' is not a number from 0 to 8760\n"},
      {{"sim", "--seconds", "1", "--ads", "sometimes"},
       "thermae sim: --ads: 'sometimes' is not one of never, always\n"},
      {{"sim", "--seconds", "1", "--clock", "+2"},
       "thermae sim: --clock: '+2' is not offset=HOURS (a number of hours, at most 8760 either "
       "way)\n"},
      {{"play", "--time-server", "http://time.example.org/"},
       "thermae play: --time-server: 'http://time.example.org/' is plain http: the time is read "
       "over https only (plain http only to this machine)\n"},
  };
  for (const Case& c : cases) {
    CliRun r = RunArgs(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.line);
  }
}

// One seed is one number: values that would wrap or round to another are refused.
TEST(CliTest, SeedsArePlainWholeNumbers) {
  const std::string kRange = " is not a whole number from 0 to 18446744073709551615\n";
  // The first text is one past the largest 64-bit unsigned number, 18446744073709551615. The
  // others are spellings a lenient parser might take: an exponent, a sign, a fraction, a leading
  // blank, or nothing.
  for (const char* seed : {"18446744073709551616", "1e23", "-1", "+1", "1.0", " 7", ""}) {
    CliRun r = RunArgs({"sim", "--seconds", "1", "--seed", seed});
    EXPECT_EQ(r.status, 2) << seed;
    EXPECT_EQ(r.err, std::string("thermae sim: --seed: '") + seed + "'" + kRange);
  }
  // The largest seed is accepted. Zero seconds is within the option's range, so the run checks the
  // seed without playing any time.
  CliRun r = RunArgs({"sim", "--seconds", "0", "--seed", "18446744073709551615"});
  EXPECT_EQ(r.status, 0) << r.err;
}

// The options every subcommand takes may also stand before it.
TEST(CliTest, SharedOptionsBeforeTheSubcommand) {
  CliRun seeded = RunArgs({"--seed", "5", "sim", "--seconds", "0.5"});
  EXPECT_EQ(seeded.status, 0) << seeded.err;
  EXPECT_EQ(seeded.err, "");
  // They are not ignored there: a missing save before the subcommand is the run's problem.
  CliRun missing = RunArgs({"--save", "/nonexistent/thermae/none.db", "sim", "--seconds", "0.5"});
  // Status 1 and not 2: the arguments were well formed, and it was the run that could not find its
  // save.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "thermae sim: --save: no save file at '/nonexistent/thermae/none.db'\n");
  CliRun platform = RunArgs({"--platform", "windows", "sim", "--seconds", "0.5"});
  EXPECT_EQ(platform.status, 2);
  // The message names sim although the option stands before it; with no subcommand given, the same
  // mistake is reported under plain "thermae", as in the table above.
  EXPECT_EQ(platform.err,
            "thermae sim: --platform: 'windows' is not one of desktop, android-sim, ios-sim\n");
}

TEST(CliTest, HelpExitsZeroAndNamesTheRanges) {
  CliRun r = RunArgs({"sim", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--seconds"), std::string::npos);
  // The help has to show the same limits that the error messages quote, so a range changed in one
  // place shows up here.
  for (const char* range :
       {"NUMBER 0 to 31536000", "NUMBER 0 to 8760", "INTEGER 0 to 18446744073709551615"})
    EXPECT_NE(r.out.find(range), std::string::npos) << range << "\n" << r.out;
  r = RunArgs({"shot", "--help"});
  EXPECT_NE(r.out.find("each side from 1 to 4096"), std::string::npos) << r.out;
}

TEST(CliTest, SimRunsFixedFramesAndReportsSteps) {
  std::ostringstream out;
  // Frames and fixed steps run at different rates: 2 s at 60 frames a second is 120 frames, while
  // 100 fixed steps in 2 s make each step 0.02 s long.
  app::SimResult r = app::RunSim({2.0, 1, 60}, out);
  EXPECT_EQ(r.frames, 120);
  EXPECT_EQ(r.fixedSteps, 100);
  EXPECT_EQ(out.str(), "frames: 120, fixed steps: 100, game time: 2 s\n");
}

// The idle player's spa fills its queue in the first seconds and then stands: coming back an
// hour later finds the income figure times the sixty whole minutes since the last arrival.
TEST(CliTest, AwayRestartsTheGameLaterAndReportsTheOfflineOffer) {
  app::SimOptions options{60, 1, 60};
  options.awayHours = 1;
  std::ostringstream out;
  app::SimResult r = app::RunSim(options, out);
  ASSERT_EQ(r.rows.size(), 1u);
  const app::SimRow& back = r.rows.back();
  // Game time adds up the 60 s played first, the hour away as 3600 s, and the seconds played after
  // the return.
  EXPECT_DOUBLE_EQ(back.gameSeconds, 60 + 3600 + app::SimOptions::kAwaySeconds);
  // The income of 20 a minute times the 60 whole minutes away gives an offer of 1200.
  EXPECT_DOUBLE_EQ(back.offline, 20.0 * 60);
  EXPECT_DOUBLE_EQ(back.income, 20);
  EXPECT_NE(out.str().find("back after 1 h away:"), std::string::npos);
}

TEST(CliTest, TheGreedyPlayersReportCountsUpgradesAndBanks) {
  std::string path = ::testing::TempDir() + "thermae-greedy-report.csv";
  CliRun r = RunArgs({"sim", "--seconds", "600", "--bot", "greedy", "--report", path});
  ASSERT_EQ(r.status, 0) << r.err;
  auto [header, row] = ReadReport(path);
  EXPECT_EQ(header, kReportHeader);
  std::vector<std::string> cells;
  std::istringstream cellsIn(row);
  // Splits the row at its commas. getline gives no cell after a trailing comma, so a row with an
  // empty last column would come out one short and fail the count below.
  for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 11u) << row;
  // ReadReport returns only the first data row; its time of 600 shows that this is the state at
  // the end of the ten minutes.
  EXPECT_EQ(cells[0], "600");
  EXPECT_GT(std::stoi(cells[5]), 5) << "upgrades bought in ten minutes";
}

// The report's last two columns: the game time a bonus ran and the money the rewards paid. A
// player who watches advertisements has both, and a device clock set ahead changes nothing that
// network time decides.
TEST(CliTest, SimReportsBonusTimeAndRewardIncome) {
  // Plays one ten-minute tapper run and returns its last row. extra holds names and values in
  // turn, read two at a time: {"ads", "always", "clock", "5"} sets the advertisements and then the
  // clock offset in hours. An empty list keeps the defaults.
  auto run = [](std::vector<std::string> extra) {
    app::SimOptions o(600, 3, 60);
    o.bot = "tapper";
    // The interval equals the length of the run, which is why one row is expected.
    o.reportEverySeconds = 600;
    for (size_t i = 0; i + 1 < extra.size(); i += 2) {
      if (extra[i] == "ads") o.ads = extra[i + 1];
      if (extra[i] == "clock") o.clockOffsetHours = std::stod(extra[i + 1]);
    }
    std::ostringstream out;
    app::SimResult r = app::RunSim(o, out);
    EXPECT_EQ(r.rows.size(), 1u);
    // EXPECT_EQ does not stop the lambda, and back() on an empty vector is undefined, so a run
    // without rows gives a blank row.
    return r.rows.empty() ? app::SimRow{} : r.rows.back();
  };
  app::SimRow never = run({});
  app::SimRow always = run({"ads", "always"});
  app::SimRow ahead = run({"ads", "always", "clock", "5"});
  EXPECT_GT(never.rewardIncome, 0);  // the daily reward, taken plainly
  EXPECT_GT(always.rewardIncome, never.rewardIncome);
  // More than a third of the 600 seconds must have run under a bonus.
  EXPECT_GT(always.bonusSeconds, 200);
  EXPECT_GT(always.bonusSeconds, never.bonusSeconds);
  // With the device clock five hours ahead the rewards must still pay; the amount is not compared
  // with the unshifted run's.
  EXPECT_GT(ahead.rewardIncome, 0);

  std::string path = ::testing::TempDir() + "thermae-rewards-report.csv";
  // The same choices through the command line, this time with an offset that is negative and not a
  // whole number of hours.
  CliRun r = RunArgs({"sim", "--seconds", "600", "--bot", "tapper", "--ads", "always", "--clock",
                      "offset=-1.5", "--report", path});
  ASSERT_EQ(r.status, 0) << r.err;
  auto [header, row] = ReadReport(path);
  EXPECT_EQ(header, kReportHeader);
  // Ten commas separate the eleven columns.
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 10);
  EXPECT_NE(r.out.find(" rewards "), std::string::npos);
}

}  // namespace
