/*
 * Plays one simulated hour through the sim command and compares its CSV report byte for byte with
 * a file kept in the test folder. When they differ, Difference splits both texts into rows and
 * cells, so that the failure names the changed columns instead of printing two whole files.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/CliRunner.h"
#include "support/FileBytes.h"

namespace {

// An empty last part is dropped: "1,2," gives two parts, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// Names every cell that differs, row by row: "at 600 s: money 4124 -> 4200".
std::string Difference(const std::string& golden, const std::string& now) {
  std::vector<std::string> a = Split(golden, '\n'), b = Split(now, '\n');
  std::vector<std::string> header = a.empty() ? std::vector<std::string>{} : Split(a[0], ',');
  std::ostringstream out;
  // Runs to the longer of the two, so rows that were added or lost show up against "(no row)".
  for (size_t row = 0; row < std::max(a.size(), b.size()); ++row) {
    std::string was = row < a.size() ? a[row] : "(no row)";
    std::string is = row < b.size() ? b[row] : "(no row)";
    if (was == is) continue;
    std::vector<std::string> x = Split(was, ','), y = Split(is, ',');
    // Cells are compared one by one only when both rows are as wide as the golden header;
    // otherwise x[c], y[c] or header[c] could be read past the end. A changed header is printed
    // whole.
    if (row == 0 || x.size() != y.size() || x.size() != header.size()) {
      out << "  line " << row + 1 << ": '" << was << "' -> '" << is << "'\n";
      continue;
    }
    out << "  at " << x[0] << " s:";
    for (size_t c = 1; c < x.size(); ++c)
      if (x[c] != y[c]) out << " " << header[c] << " " << x[c] << " -> " << y[c] << ";";
    out << "\n";
  }
  return out.str();
}

// The quick player's first hour with seed 7, pinned: a change of balance, timing or taps shows
// here even when every unit test still passes. Regenerate with scripts/golden when it is meant.
TEST(GoldenRunTest, TapperHourMatchesThePinnedReport) {
  std::filesystem::path golden =
      std::filesystem::path(THERMAE_TESTS_DIR) / "golden" / "tapper-seed7-1h.csv";
  std::filesystem::path report = std::filesystem::temp_directory_path() /
                                 ("thermae-golden-" + std::to_string(::getpid()) + ".csv");
  testsupport::CliRun run = testsupport::RunArgs(
      {"sim", "--hours", "1", "--bot", "tapper", "--seed", "7", "--report", report.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string now = testsupport::FileBytes(report), expected = testsupport::FileBytes(golden);
  // Removed before the assertions below, so a failed comparison leaves no report behind; the text
  // is already in memory.
  std::filesystem::remove(report);
  // Stops here when there is nothing to compare with, rather than list every row as new.
  ASSERT_FALSE(expected.empty()) << "missing " << golden;
  EXPECT_EQ(now, expected) << "the golden run changed (" << golden.string() << "):\n"
                           << Difference(expected, now)
                           << "if the change is meant, run scripts/golden and commit the file";
}

}  // namespace
