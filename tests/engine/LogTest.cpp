/*
 * Checks that captured log lines keep their text, level and order, and that a file sink has
 * written a line out by the time the log call returns.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Log.h"

using namespace engine;

TEST(LogTest, CaptureKeepsLinesExactlyAndInOrder) {
  LogCapture log;
  Log::Info("<color=red>PP.Save()</color>");
  Log::Warning("careful");
  Log::Error("broken");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].text, "<color=red>PP.Save()</color>");
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.Count("broken"), 1u);
  log.Clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, FileSinkAppendsLines) {
  auto path = std::filesystem::temp_directory_path() / "thermae-log-test.txt";
  // A file left by an earlier run could already hold the searched text, since the sink appends,
  // and the test would then pass without a write.
  std::filesystem::remove(path);
  LogCapture quiet;
  ASSERT_TRUE(Log::AddFileSink(path.string()));
  Log::Info("written to the file");
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("written to the file"), std::string::npos);
  EXPECT_FALSE(Log::AddFileSink("/nonexistent-dir/x/log.txt"));
}
