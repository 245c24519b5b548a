/*
 * Runs one simulation under many seeds as child processes and puts their reports together, and
 * also charts or compares report files already on disk. Each run writes its report and its log
 * into a temporary folder, and both are read back only after the started runs have ended. The
 * reports are then combined into one, which feeds the printed bands, the report file and the
 * chart. Problems go to `err` and turn the returned status into 1.
 */
#include "app/SimTools.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/Chart.h"
#include "app/ChildProcess.h"
#include "app/Report.h"
#include "app/TempFolder.h"
#include "engine/NumberFormat.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// What one run of the game may take, for the number of runs started at once.
constexpr int kMegabytesPerRun = 250;

// Rounds to whole seconds before splitting, so 59.6 gives 0:01:00 and not 0:00:60. Hours are
// neither padded nor wrapped into days: 93785 gives 26:03:05.
std::string Clock(double seconds) {
  int64_t t = std::llround(seconds);
  std::ostringstream o;
  o << t / 3600 << ":" << std::setw(2) << std::setfill('0') << (t / 60) % 60 << ":" << std::setw(2)
    << std::setfill('0') << t % 60;
  return o.str();
}

std::string Number(double v) { return engine::FormatGeneral(v, 6); }

// Empty lines are dropped, and a file that cannot be opened gives no lines at all, so a run
// without a log simply has nothing to repeat.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

void PrintBands(const Report& r, std::ostream& out) {
  for (const auto& row : r.rows) {
    out << std::left << std::setw(9) << Clock(row[0]);
    // After the time column the columns come in threes: the value, then the low and high ends of
    // its band. With 7 columns the loop starts triples at 1 and 4. The test adds to `c` instead of
    // subtracting from the unsigned size, which would wrap for a report with fewer than two
    // columns.
    for (size_t c = 1; c + 2 < r.columns.size(); c += 3)
      out << " " << r.columns[c] << " " << Number(row[c]) << " [" << Number(row[c + 1]) << ", "
          << Number(row[c + 2]) << "]";
    out << "\n";
  }
}

std::string FileName(const std::string& path) {
  // A path ending in a slash has no file name part; the whole path is used then, so that the label
  // is not empty.
  std::string name = fs::path(path).filename().string();
  return name.empty() ? path : name;
}

}  // namespace

// From "--seed 7 --report=r.csv --x" only "--x" is left; the kept arguments stay in their order.
std::vector<std::string> SimArgsForRuns(const std::vector<std::string>& args) {
  static const std::set<std::string> kSetPerRun = {"--seed", "--report", "--chart", "--runs"};
  std::vector<std::string> kept;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (kSetPerRun.count(a)) {
      // When the option is the last argument, this steps past the end and the loop just stops.
      ++i;  // its value
      continue;
    }
    // Only the whole text before the first "=" is compared, so "--seed=7" goes but a longer name
    // that merely starts with "--seed" stays.
    size_t eq = a.find('=');
    if (eq != std::string::npos && kSetPerRun.count(a.substr(0, eq))) continue;
    kept.push_back(a);
  }
  return kept;
}

std::string SimTitle(const std::string& bot, double seconds, uint64_t seed, int runs) {
  // Whole hours are written plainly (86400 gives 24 h), other lengths from an hour up in
  // hundredths of an hour (5000 / 36 rounds to 139, so 1.39 h), and shorter ones in seconds.
  std::string length = seconds >= 3600 && std::fmod(seconds, 3600) == 0
                           ? engine::FormatGeneral(seconds / 3600) + " h"
                       : seconds >= 3600
                           ? engine::FormatGeneral(std::round(seconds / 36) / 100) + " h"
                           : engine::FormatGeneral(seconds) + " s";
  std::string title = bot + " player, " + length + ", ";
  if (runs <= 1) return title + "seed " + std::to_string(seed);
  return title + std::to_string(runs) + " runs (seeds " + std::to_string(seed) + " to " +
         std::to_string(seed + static_cast<uint64_t>(runs) - 1) + ")";
}

int RunManySims(const ManyRunsOptions& options, std::ostream& out, std::ostream& err) {
  // Declared before the runs, so it is destroyed after them, and its destructor clears the reports
  // and logs on every way out of the function.
  TempFolder folder("thermae-runs");
  if (folder.path().empty()) {
    err << "thermae sim: --runs: cannot make a temporary folder for the runs\n";
    return 1;
  }
  const std::string program = options.program.empty() ? ChildProcess::SelfPath() : options.program;
  const int parallel = ParallelProcesses(options.runs, kMegabytesPerRun);
  auto started = std::chrono::steady_clock::now();

  struct Run {
    uint64_t seed;
    std::string report, log;
    ChildProcess process;
    int status = -1;
  };
  // Sized once and never grown: `active` holds pointers into this vector, which a reallocation
  // would leave dangling.
  std::vector<Run> runs(static_cast<size_t>(options.runs));
  std::deque<Run*> active;
  bool failed = false;
  // Waits for the run started first, not for whichever ends first, so a later run that is already
  // done keeps its slot until its turn comes. Needs at least one run in `active`.
  auto finishOldest = [&] {
    Run* r = active.front();
    active.pop_front();
    r->status = r->process.Wait();
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    Run& r = runs[i];
    r.seed = options.firstSeed + i;
    std::string stem = folder.path() + "/seed-" + std::to_string(r.seed);
    r.report = stem + ".csv";
    r.log = stem + ".log";
    std::vector<std::string> args = options.simArgs;
    args.insert(args.end(), {"--seed", std::to_string(r.seed), "--report", r.report});
    // Makes room before the next start, so that no more than `parallel` started runs are ever
    // waiting to be collected.
    if (static_cast<int>(active.size()) >= parallel) finishOldest();
    std::string error;
    if (!r.process.Start(program, args, "", r.log, error)) {
      err << "thermae sim: --runs: " << error << "\n";
      // Stops starting more runs but does not return yet: those already started are still waited
      // for below, before the folder they write into is removed.
      failed = true;
      break;
    }
    // Only runs that did start get here, so finishOldest never waits for a process that was not
    // started.
    active.push_back(&r);
  }
  while (!active.empty()) finishOldest();
  if (failed) return 1;

  // What the runs said on their error output, each different line once.
  std::set<std::string> said;
  std::vector<Report> reports;
  // Goes through the runs in seed order, whatever order they ended in, so the messages and the
  // reports passed on come out in the same order each time.
  for (const Run& r : runs) {
    std::vector<std::string> lines = Lines(r.log);
    for (const std::string& line : lines)
      if (said.insert(line).second) err << line << "\n";
    if (r.status != 0) {
      err << "thermae sim: --runs: the run of seed " << r.seed << " failed (status " << r.status
          << ")\n";
      failed = true;
      // Goes on to the next run instead of returning, so that one call tells of every failed seed.
      continue;
    }
    std::string problem;
    std::optional<Report> report = ReadReport(r.report, problem);
    if (!report) {
      err << "thermae sim: --runs: " << problem << "\n";
      failed = true;
      continue;
    }
    report->name = "seed " + std::to_string(r.seed);
    reports.push_back(std::move(*report));
  }
  // One failed run is enough to give no result, since a median over fewer seeds than asked for
  // would look like the full one.
  if (failed) return 1;

  std::string problem;
  std::optional<Report> together = AggregateRuns(reports, problem);
  if (!together) {
    err << "thermae sim: --runs: " << problem << "\n";
    return 1;
  }
  together->name = options.title;
  PrintBands(*together, out);
  // Covers starting and waiting for the runs as well as reading, combining and printing their
  // reports.
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << options.runs << " runs (seeds " << options.firstSeed << " to "
      << options.firstSeed + static_cast<uint64_t>(options.runs) - 1 << "), " << parallel
      << " at a time, in " << engine::FormatGeneral(std::round(seconds * 10) / 10)
      << " s; each row: the median [10th, 90th percentile]\n";

  // A report that cannot be written does not keep the chart from being drawn; the status remembers
  // either failure.
  int status = 0;
  if (!options.reportPath.empty()) {
    if (!WriteReport(*together, options.reportPath, problem)) {
      err << "thermae sim: " << problem << "\n";
      status = 1;
    }
  }
  if (!options.chartPath.empty()) {
    ChartOptions chart;
    chart.title = options.title;
    chart.reports.push_back(*together);
    if (DrawChart(chart, options.chartPath, problem)) {
      out << "chart: " << options.chartPath << "\n";
    } else {
      err << "thermae sim: --chart: " << problem << "\n";
      status = 1;
    }
  }
  return status;
}

int ChartReport(const std::string& reportPath, const std::string& chartPath,
                const std::string& title, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<Report> report = ReadReport(reportPath, problem);
  if (!report) {
    err << "thermae sim: --chart: " << problem << "\n";
    return 1;
  }
  report->name = title;
  ChartOptions chart;
  chart.title = title;
  chart.reports.push_back(std::move(*report));
  if (!DrawChart(chart, chartPath, problem)) {
    err << "thermae sim: --chart: " << problem << "\n";
    return 1;
  }
  out << "chart: " << chartPath << "\n";
  return 0;
}

int CompareReports(const std::string& a, const std::string& b, const std::string& chartPath,
                   std::ostream& out, std::ostream& err) {
  std::vector<Report> reports;
  for (const std::string& path : {a, b}) {
    std::string problem;
    std::optional<Report> report = ReadReport(path, problem);
    if (!report) {
      err << "thermae sim: --compare: " << problem << "\n";
      return 1;
    }
    report->name = FileName(path);
    reports.push_back(std::move(*report));
  }
  // These references stay valid because `reports` is not grown any more, and they see the new
  // names given below.
  const Report& ra = reports[0];
  const Report& rb = reports[1];
  // Files of the same name in two folders would get the same label in the chart, so the full paths
  // and the letters A and B tell them apart.
  if (ra.name == rb.name) {
    reports[0].name = "A: " + a;
    reports[1].name = "B: " + b;
  }
  // The last time both reach, and each one's last row at or before it.
  double endA = ra.rows.empty() ? 0 : ra.rows.back()[0];
  double endB = rb.rows.empty() ? 0 : rb.rows.back()[0];
  double common = std::min(endA, endB);
  // Keeps the last row that is not past the common time, which relies on rows being in time order.
  // If A has rows at 3600 and 7200 and B ends at 5400, the common time is 5400 and A gives its row
  // at 3600. Null when no row is early enough.
  auto rowAt = [common](const Report& r) -> const std::vector<double>* {
    const std::vector<double>* found = nullptr;
    for (const auto& row : r.rows)
      if (row[0] <= common) found = &row;
    return found;
  };
  const std::vector<double>* rowA = rowAt(ra);
  const std::vector<double>* rowB = rowAt(rb);
  out << "A: " << a << "\nB: " << b << "\n";
  if (rowA && rowB) {
    out << "at " << Clock(common) << " of game time:\n";
    for (size_t c = 1; c < ra.columns.size(); ++c) {
      const std::string& name = ra.columns[c];
      // The band ends of a put-together report are left out, so only its middle values are
      // compared.
      if (name.ends_with("_p10") || name.ends_with("_p90")) continue;
      // Columns are matched by name and not by position, so the two reports may order them
      // differently; a column missing from B is skipped.
      int j = rb.Column(name);
      if (j < 0) continue;
      double va = (*rowA)[c], vb = (*rowB)[static_cast<size_t>(j)];
      out << "  " << std::left << std::setw(14) << name << " A " << std::setw(18) << Number(va)
          << " B " << std::setw(18) << Number(vb);
      // No percentage is shown from a zero A or with a value that is not finite. Dividing by the
      // size of A keeps the sign as the direction of the change: from -4 to -3 is +25 %.
      if (va != 0 && std::isfinite(va) && std::isfinite(vb))
        out << " " << (vb >= va ? "+" : "")
            << Number(std::round((vb - va) / std::fabs(va) * 1000) / 10) << " %";
      out << "\n";
    }
  } else {
    out << "the reports have no rows at a common time\n";
  }
  if (chartPath.empty()) return 0;
  ChartOptions chart;
  chart.title = reports[0].name + " against " + reports[1].name;
  chart.reports = reports;
  std::string problem;
  if (!DrawChart(chart, chartPath, problem)) {
    err << "thermae sim: --chart: " << problem << "\n";
    return 1;
  }
  out << "chart: " << chartPath << "\n";
  return 0;
}

}  // namespace app
