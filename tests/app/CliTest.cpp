#include <algorithm>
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

TEST(CliTest, BadUsageIsOneLineNamingTheProblemAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"bogus"}, "thermae: unknown subcommand 'bogus'\n"},
      {{"sim", "--frob"}, "thermae sim: unknown option '--frob'\n"},
      {{"sim", "--seconds", "soon"},
       "thermae sim: --seconds: 'soon' is not a number of at least 0\n"},
      {{"sim"}, "thermae sim: give --seconds or --hours\n"},
      {{"sim", "--seconds", "1", "--hours", "1"}, "thermae sim: --seconds excludes --hours\n"},
      {{"play", "--platform", "pc"},
       "thermae play: --platform: pc not in {desktop,android-sim,ios-sim}\n"},
      {{"save", "frob"}, "thermae save: unknown subcommand 'frob'\n"},
      {{"sim", "--seconds", "1", "--ads", "sometimes"},
       "thermae sim: --ads: sometimes not in {never,always}\n"},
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

TEST(CliTest, HelpExitsZero) {
  CliRun r = RunArgs({"sim", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--seconds"), std::string::npos);
}

TEST(CliTest, SimRunsFixedFramesAndReportsSteps) {
  std::ostringstream out;
  app::SimResult r = app::RunSim({2.0, 1, 60}, out);
  EXPECT_EQ(r.frames, 120);
  EXPECT_EQ(r.fixedSteps, 100);
  EXPECT_EQ(out.str(), "frames: 120, fixed steps: 100, game time: 2 s\n");
}

// The report's last two columns: the game time a bonus ran and the money the rewards paid. A
// player who watches advertisements has both, and a device clock set ahead changes nothing that
// network time decides.
TEST(CliTest, SimReportsBonusTimeAndRewardIncome) {
  auto run = [](std::vector<std::string> extra) {
    app::SimOptions o(600, 3, 60);
    o.bot = "tapper";
    o.reportEverySeconds = 600;
    for (size_t i = 0; i + 1 < extra.size(); i += 2) {
      if (extra[i] == "ads") o.ads = extra[i + 1];
      if (extra[i] == "clock") o.clockOffsetHours = std::stod(extra[i + 1]);
    }
    std::ostringstream out;
    app::SimResult r = app::RunSim(o, out);
    EXPECT_EQ(r.rows.size(), 1u);
    return r.rows.empty() ? app::SimRow{} : r.rows.back();
  };
  app::SimRow never = run({});
  app::SimRow always = run({"ads", "always"});
  app::SimRow ahead = run({"ads", "always", "clock", "5"});
  EXPECT_GT(never.rewardIncome, 0);  // the daily reward, taken plainly
  EXPECT_GT(always.rewardIncome, never.rewardIncome);
  EXPECT_GT(always.bonusSeconds, 200);
  EXPECT_GT(always.bonusSeconds, never.bonusSeconds);
  EXPECT_GT(ahead.rewardIncome, 0);

  std::string path = ::testing::TempDir() + "thermae-rewards-report.csv";
  CliRun r = RunArgs({"sim", "--seconds", "600", "--bot", "tapper", "--ads", "always", "--clock",
                      "offset=-1.5", "--report", path});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream csv(path);
  std::string header, row;
  std::getline(csv, header);
  std::getline(csv, row);
  EXPECT_EQ(header, "seconds,level,money,income,floors,bonusActive,rewardIncome");
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 6);
  EXPECT_NE(r.out.find(" rewards "), std::string::npos);
}

}  // namespace
