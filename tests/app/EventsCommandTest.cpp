/*
 * Runs the events command on recorded JSON lines and compares the table, the totals line and the
 * error lines with exact text. Most tests go through RunArgs, so argument parsing and the exit
 * status are covered too; the follow test calls app::RunEvents directly, because it needs a
 * callback that changes the file while the command is reading it. The last test has the sim
 * command write the file that the events command then reads. Each test that makes a file removes
 * it at its end.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/EventsCommand.h"
#include "engine/Log.h"
#include "support/CliRunner.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliRun;
using testsupport::RunArgs;

// Builds a path without creating anything. The process id and the running test's name keep apart
// tests that ask for the same name, as several here do with events.jsonl. It must be called from
// inside a test, since current_test_info() is null elsewhere.
fs::path TempFile(const std::string& name) {
  return fs::temp_directory_path() /
         ("thermae-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

// A final newline adds no empty row, while blank lines in between are kept: "a\n\nb\n" gives three
// rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const char* const kRecorded[] = {
    R"({"call":"Initialize","service":"social","time":"2020-01-01T00:00:00.000Z"})",
    R"({"call":"LogEvent","name":"VX_Level_Start","parameters":[["Level_Number","3"],["AB","Default"]],"service":"analytics","time":"2020-01-01T00:01:01.466Z"})",
    R"({"call":"LogAppEvent","name":"VX_Level_Start","parameters":{"AB":"Group B, test","Level_Number":3},"service":"social","time":"2020-01-01T00:01:01.466Z","valueToSum":0.0})",
    R"({"call":"SendEvent","name":"af_ad_watch","service":"attribution","time":"2020-01-01T00:01:02.283Z"})",
    R"(not json at all)",
    "",
    R"({"name":"VX_Odd","parameters":[]})",
    R"({"call":"LogEvent","name":"VX_Shop\u001b[31m","parameters":[],"service":"analytics"})",
};

TEST(EventsCommandTest, ARecordedFileIsATableAndBadLinesAreNamedAndSkipped) {
  fs::path file = TempFile("events.jsonl");
  {
    // The inner scope closes the stream, so that every line is on disk before the command opens
    // the file.
    std::ofstream out(file);
    for (const char* line : kRecorded) out << line << "\n";
  }
  CliRun r = RunArgs({"events", file.string()});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> rows = Lines(r.out);
  // A header, four events and the totals line. This has to be an ASSERT, because the checks below
  // index up to rows[5].
  ASSERT_EQ(rows.size(), 6u) << r.out;
  EXPECT_EQ(rows[0].rfind("time (UTC)", 0), 0u);
  EXPECT_EQ(rows[1],
            "2020-01-01 00:01:01.466  analytics    VX_Level_Start                 "
            "Level_Number=3, AB=Default");
  // A value that holds a comma is quoted, so it can't be taken for two parameters. valueToSum
  // comes after the parameters, and 0.0 prints as 0.
  EXPECT_EQ(rows[2],
            "2020-01-01 00:01:01.466  social       VX_Level_Start                 "
            "AB=\"Group B, test\", Level_Number=3, valueToSum=0");
  EXPECT_EQ(rows[3], "2020-01-01 00:01:02.283  attribution  af_ad_watch");
  EXPECT_EQ(rows[4], "-                        analytics    \"VX_Shop\\u001b[31m\"")
      << "control characters never reach the terminal";
  EXPECT_EQ(rows[5], "4 events, 1 other call (--all lists them), 2 lines skipped");
  std::string name = file.string();
  EXPECT_EQ(r.err, "thermae events: " + name + ":5: not a JSON object; skipped\n" +
                       "thermae events: " + name +
                       ":7: not a recorded call (it needs the texts \"service\" and \"call\"); "
                       "skipped\n");

  // With --all the Initialize call takes the first row, in brackets, and the totals line drops its
  // hint about the option.
  CliRun all = RunArgs({"events", "--all", file.string()});
  EXPECT_EQ(Lines(all.out)[1], "2020-01-01 00:00:00.000  social       [Initialize]");
  EXPECT_EQ(Lines(all.out).back(), "4 events, 1 other call, 2 lines skipped");
  fs::remove(file);
}

TEST(EventsCommandTest, AFileThatCannotBeReadIsOneLineAndStatusOne) {
  // The second path exists but is a folder, so a check for existence alone would not be enough.
  for (std::string path :
       {std::string("/nonexistent-dir/events.jsonl"), fs::temp_directory_path().string()}) {
    CliRun r = RunArgs({"events", path});
    EXPECT_EQ(r.status, 1) << path;
    EXPECT_EQ(r.err, "thermae events: cannot read '" + path + "'\n");
  }
}

// --follow waits for the file, prints each line once its newline is written, and starts over
// when the file is made anew.
TEST(EventsCommandTest, FollowingAGrowingFile) {
  fs::path file = TempFile("events.jsonl");
  fs::remove(file);
  const std::string event =
      R"({"call":"SendEvent","name":"af_ad_watch","service":"attribution","time":"2020-01-01T00:00:05.000Z"})";
  int look = 0;
  // Call 1 leaves the file missing, which brings the waiting message. Call 2 writes one whole line
  // and 20 characters of the next, call 3 completes that line, call 4 replaces the file with a
  // single line, and call 5 returns false to end the run.
  auto step = [&] {
    switch (++look) {
      case 2:
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the command looks again.
        std::ofstream(file) << event << "\n" << event.substr(0, 20);
        break;
      case 3:
        std::ofstream(file, std::ios::app) << event.substr(20) << "\n";
        break;
      case 4:
        std::ofstream(file) << event << "\n";  // a new run of the game: the file starts again
        break;
      default:
        break;
    }
    return look < 5;
  };
  app::EventsOptions options;
  options.path = file.string();
  options.follow = true;
  options.pollMillis = 1;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunEvents(options, out, err, step), 0);
  std::vector<std::string> rows = Lines(out.str());
  ASSERT_EQ(rows.size(), 5u) << out.str();
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(rows[static_cast<size_t>(i)], "2020-01-01 00:00:05.000  attribution  af_ad_watch");
  EXPECT_EQ(rows[4], "3 events");
  EXPECT_EQ(err.str(), "thermae events: waiting for '" + file.string() + "'\n" +
                           "thermae events: '" + file.string() +
                           "' was started anew; reading it from the top\n");
  fs::remove(file);
}

// What a publisher does to check a build's event plan: play a fresh install on a simulated
// phone to level 3, then read the plan.
TEST(EventsCommandTest, APhoneRunPlayedToLevelThreeReadsAsItsEventPlan) {
  fs::path file = TempFile("events.jsonl");
  fs::remove(file);
  engine::LogCapture quiet;
  CliRun sim = RunArgs({"sim", "--platform", "android-sim", "--events", file.string(), "--bot",
                        "tapper", "--seconds", "75"});
  ASSERT_EQ(sim.status, 0) << sim.err;
  CliRun r = RunArgs({"events", file.string()});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> names;
  std::string lastStart;
  for (const std::string& row : Lines(r.out)) {
    // The time takes 23 characters and two spaces follow, so the service starts at 25. The min
    // keeps substr from throwing on a shorter row.
    std::istringstream cells(row.substr(std::min<size_t>(row.size(), 25)));
    std::string service, name, parameters;
    // A row without parameters makes getline fail and leaves the string empty.
    cells >> service >> name >> std::ws;
    std::getline(cells, parameters);
    if (service != "analytics") continue;
    names.push_back(name);
    // Overwritten at each start, so it ends as the last one of the whole run. If the bot reached
    // level 4 within the 75 seconds, the check on Level_Number=3 would fail.
    if (name == "VX_Level_Start") lastStart = parameters;
  }
  const std::vector<std::string> plan = {
      "VX_InstallerPlace", "VX_First_Open",  "VX_Session_Start",
      "VX_Level_Complete", "VX_Level_Start", "VX_RatingRequest_Android_done",
      "VX_Level_Complete", "VX_Level_Start",
  };
  // Guards begin() + plan.size() below from passing the end. Further events after the plan are
  // allowed.
  ASSERT_GE(names.size(), plan.size()) << r.out;
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + plan.size()), plan) << r.out;
  EXPECT_EQ(lastStart, "Level_Number=3, AB=Default");
  EXPECT_NE(r.out.find("social       VX_Session_Start"), std::string::npos)
      << "the social SDK's app events are listed too";
  fs::remove(file);
}

}  // namespace
