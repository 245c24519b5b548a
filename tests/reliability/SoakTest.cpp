// 72 game hours of the greedy player in one run at full speed: its resident memory, sampled every
// game hour, stays within 5 % of what it was after the first hour, and it logs no error.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/ChildProcess.h"
#include "app/TempFolder.h"
#include "reliability/Reliability.h"

namespace {

using reliability::FileBytes;
using reliability::Lines;

// The process's resident set in bytes, or 0 once it has gone.
double Resident(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// "25:00:00   level ..." is the row at 25 game hours: 25. Other lines: -1.
int WholeHour(const std::string& line) {
  size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0 || line.compare(colon, 7, ":00:00 ") != 0) return -1;
  for (size_t i = 0; i < colon; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return -1;
  return std::stoi(line.substr(0, colon));
}

TEST(SoakTest, SeventyTwoGameHoursOfTheGreedyPlayerKeepMemoryFlatAndLogNoError) {
  const int kHours = reliability::kShort ? 1 : 72;
  app::TempFolder folder("thermae-soak");
  std::string out = folder.path() + "/out", err = folder.path() + "/err";
  app::ChildProcess sim;
  std::string error;
  auto started = std::chrono::steady_clock::now();
  // Ten game minutes past the last hour, so that the game is still running when that hour's row
  // comes and its memory is read (the sim writes each row out as it prints it).
  ASSERT_TRUE(sim.Start(
      THERMAE_EXE,
      {"sim", "--seconds", std::to_string(kHours * 3600 + 600), "--bot", "greedy", "--seed", "7"},
      out, err, error))
      << error;

  // The rows come every 10 game minutes; at each whole hour the memory is read.
  std::vector<double> resident(static_cast<size_t>(kHours) + 1, 0);
  size_t seen = 0;
  for (;;) {
    std::vector<std::string> lines = Lines(FileBytes(out));
    bool done = false;
    for (; seen < lines.size(); ++seen) {
      if (lines[seen].rfind("frames: ", 0) == 0) done = true;
      int hour = WholeHour(lines[seen]);
      if (hour >= 1 && hour <= kHours && resident[static_cast<size_t>(hour)] == 0)
        resident[static_cast<size_t>(hour)] = Resident(sim.pid());
    }
    if (done) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Resident(sim.pid()) == 0 && FileBytes(out).find("frames: ") == std::string::npos) break;
  }
  int status = sim.Wait();
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(status, 0) << FileBytes(err);

  int errors = 0;
  for (const std::string& line : Lines(FileBytes(err)))
    if (line.rfind("error: ", 0) == 0) {
      ++errors;
      ADD_FAILURE() << line;
    }
  double first = resident[1], low = first, high = first;
  for (int h = 1; h <= kHours; ++h) {
    double r = resident[static_cast<size_t>(h)];
    ASSERT_GT(r, 0) << "no sample at hour " << h;
    low = std::min(low, r);
    high = std::max(high, r);
  }
  double last = resident.back();
  std::cout << "reliability: soak " << kHours << " game hours of the greedy player in "
            << static_cast<int>(seconds) << " s; resident memory after 1 h " << first / 1e6
            << " MB, lowest " << low / 1e6 << " MB, highest " << high / 1e6 << " MB, after "
            << kHours << " h " << last / 1e6 << " MB (" << (high - first) / first * 100
            << " % above the first hour); " << errors << " error lines\n";
  if (!reliability::kShort) {
    // The sanitizers' shadow memory is not the game's: only the release build measures it.
    EXPECT_LE(high, first * 1.05) << "memory grew by more than 5 % after the first hour";
    EXPECT_GE(low, first * 0.95) << "memory fell by more than 5 % after the first hour";
  }
}

}  // namespace
