#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A progress report as `thermae sim --report` writes it: a header of column names, then one row
// of numbers per progress moment ("seconds" first). Columns are found by their header names, so
// a report with more or fewer columns than this build writes still reads; amount texts
// ("1.23456789012346E+15") read as numbers. A report of many runs (`--runs`) holds, for each
// column X but the time, the median as X and the 10th and 90th percentiles as X_p10 and X_p90.
struct Report {
  std::string name;  // what the chart's legend calls it (the file name, or a run's description)
  std::vector<std::string> columns;
  std::vector<std::vector<double>> rows;  // rows[i][j]: column j of row i

  // The index of the named column, or -1.
  int Column(std::string_view column) const;
  // Whether the column carries a 10th-90th percentile band (X_p10 and X_p90).
  bool HasBand(std::string_view column) const;
};

// Reads a report; none, with one line naming the file and what is wrong in `problem`, for a file
// that cannot be read, an empty one, a header without "seconds", a row of another length than the
// header or a cell that is not a number.
std::optional<Report> ReadReport(const std::string& path, std::string& problem);
// The same from text already read; `path` only names it in the problem.
std::optional<Report> ParseReport(std::string_view text, const std::string& path,
                                  std::string& problem);

// The report as CSV text, numbers in the general 15-digit form.
std::string ReportText(const Report& report);
// Writes it through a temporary file beside it; false with one line in `problem`.
bool WriteReport(const Report& report, const std::string& path, std::string& problem);

// The p-th percentile (0 to 100) of the values, interpolating linearly between the two nearest
// ranks (so the 50th of an even count is the mean of the middle two); NaN values are left out.
// NaN when none is left.
double Percentile(std::vector<double> values, double p);

// Many runs of the same length as one report: the time column of the first run, and for every
// other column of the first run its median and its 10th-90th percentile band over the runs, row
// by row. None, with one line in `problem`, when the runs do not have the same rows and columns.
std::optional<Report> AggregateRuns(const std::vector<Report>& runs, std::string& problem);

}  // namespace app
