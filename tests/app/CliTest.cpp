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
       "thermae play: --platform: 'pc' is not one of desktop, android-sim, ios-sim\n"},
      {{"--platform", "windows"},
       "thermae: --platform: 'windows' is not one of desktop, android-sim, ios-sim\n"},
      {{"play", "--frames", "-3"}, "thermae play: --frames: '-3' must be 0 or more\n"},
      {{"play", "--frames", "1.5"}, "thermae play: --frames: '1.5' is not a whole number\n"},
      {{"play", "--frames", "99999999999999999999"},
       "thermae play: --frames: '99999999999999999999' is too large\n"},
      {{"sim", "--bot", "lazy"}, "thermae sim: --bot: 'lazy' is not one of idle, tapper\n"},
      {{"shot", "--after", "1", "--out", "f.png", "--floor", "12"},
       "thermae shot: --floor: '12' must be from 0 to 11\n"},
      {{"save", "frob"}, "thermae save: unknown subcommand 'frob'\n"},
      {{"sound"}, "thermae sound: give --list, or a sound's NAME and --out F.wav\n"},
      {{"sound", "coin"}, "thermae sound: give --list, or a sound's NAME and --out F.wav\n"},
      {{"sound", "--list", "coin"}, "thermae sound: --list excludes NAME\n"},
      {{"sound", "kazoo", "--out", "/nonexistent/k.wav"},
       "thermae sound: no sound called 'kazoo' (see thermae sound --list)\n"},
  };
  for (const Case& c : cases) {
    CliRun r = RunArgs(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.line);
  }
}

// The options every subcommand takes may also stand before it.
TEST(CliTest, SharedOptionsBeforeTheSubcommand) {
  CliRun seeded = RunArgs({"--seed", "5", "sim", "--seconds", "0.5"});
  EXPECT_EQ(seeded.status, 0) << seeded.err;
  EXPECT_EQ(seeded.err, "");
  // They are not ignored there: a missing save before the subcommand is the run's problem.
  CliRun missing = RunArgs({"--save", "/nonexistent/thermae/none.db", "sim", "--seconds", "0.5"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "thermae sim: --save: no save file at '/nonexistent/thermae/none.db'\n");
  CliRun platform = RunArgs({"--platform", "windows", "sim", "--seconds", "0.5"});
  EXPECT_EQ(platform.status, 2);
  EXPECT_EQ(platform.err,
            "thermae sim: --platform: 'windows' is not one of desktop, android-sim, ios-sim\n");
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

}  // namespace
