#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The designer's tools around `thermae sim`: many seeds at once, charts of a report and the
// comparison of two reports. Each returns the exit status (0 done, 1 a run, a report or the chart
// failed, with one line on `err` for each problem).

struct ManyRunsOptions {
  int runs = 1;
  uint64_t firstSeed = 1;
  // The sim's own arguments for every run, without --seed, --report, --chart and --runs (those
  // are set per run).
  std::vector<std::string> simArgs;
  std::string reportPath;  // the put-together report; empty: none
  std::string chartPath;   // its chart; empty: none
  std::string title;       // the chart's
  // The program to start for each run; empty: this one.
  std::string program;
};

// Runs seeds firstSeed, firstSeed + 1, ... as child processes of this program, as many at once as
// there are cores (and memory), then prints, for every progress row, the median of each column
// over the runs and its 10th-90th percentile band; writes them as a report and a chart when
// asked. Child processes, not threads: the game's record, store wrappers and run statics are
// process-wide, so one process holds one game.
int RunManySims(const ManyRunsOptions& options, std::ostream& out, std::ostream& err);

// The chart of one report file.
int ChartReport(const std::string& reportPath, const std::string& chartPath,
                const std::string& title, std::ostream& out, std::ostream& err);

// Overlays two reports: prints, for each column both have, its values at the last time both
// reach and the change from A to B, and draws both on one chart when `chartPath` is given.
int CompareReports(const std::string& a, const std::string& b, const std::string& chartPath,
                   std::ostream& out, std::ostream& err);

// The arguments of `thermae sim ...` (argv without the program) without the options the many-runs
// driver sets per run: --seed, --report, --chart and --runs, in both "--opt VALUE" and
// "--opt=VALUE" forms.
std::vector<std::string> SimArgsForRuns(const std::vector<std::string>& args);

// "greedy player, 24 h, seed 7" or "greedy player, 24 h, 8 runs (seeds 7 to 14)".
std::string SimTitle(const std::string& bot, double seconds, uint64_t seed, int runs);

}  // namespace app
