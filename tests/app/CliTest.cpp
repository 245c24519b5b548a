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
      {{"sound"}, "thermae sound: give --list, or a sound's NAME and --out F.wav\n"},
      {{"sound", "coin"}, "thermae sound: give --list, or a sound's NAME and --out F.wav\n"},
      {{"sound", "--list", "coin"}, "thermae sound: --list excludes NAME\n"},
      {{"sound", "kazoo", "--out", "/nonexistent/k.wav"},
       "thermae sound: no sound called 'kazoo' (see thermae sound --list)\n"},
      {{"events"}, "thermae events: FILE is required\n"},
      {{"shot", "--after", "1", "--out", "x.png", "--debug-window", "logs"},
       "thermae shot: --debug-window: logs not in {info,ads,analytics,remote}\n"},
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

}  // namespace
