/*
 * Turns CSV text into a Report and back, and folds several runs into one report with percentile
 * bands. ReadReport loads a file and hands its text to ParseReport, which takes the first
 * non-blank line as the header and makes each later one a row of numbers. AggregateRuns relies on
 * the shape the parser enforces, time in column 0 and rows as wide as the header, and calls
 * Percentile for each remaining cell. Failures come back as an empty optional or false, with the
 * reason in `problem`.
 */
#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "engine/NumberFormat.h"

namespace app {
namespace {

constexpr const char* kTime = "seconds";
// Reports are a few thousand rows at most; a file far larger is not one.
constexpr size_t kMaxReportBytes = size_t{64} << 20;

// The views point into `line`, so the cells are valid only as long as the text behind it. There is
// no quoting: "a,,b" gives three cells with an empty one in the middle, "1,2," ends in an empty
// third cell, and an empty line would give one empty cell.
std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    // At the last cell `comma` is npos, so the length is huge and substr cuts it at the end of the
    // line.
    cells.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

// Makes a bad cell fit for a one-line message: cut to 40 bytes, with control characters replaced
// so that it cannot break the line.
std::string Shown(std::string_view cell) {
  std::string s(cell.substr(0, 40));
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return cell.size() > 40 ? s + "..." : s;
}

}  // namespace

// With duplicate names the leftmost column wins.
int Report::Column(std::string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == column) return static_cast<int>(i);
  return -1;
}

bool Report::HasBand(std::string_view column) const {
  std::string c(column);
  return Column(c + "_p10") >= 0 && Column(c + "_p90") >= 0;
}

std::optional<Report> ParseReport(std::string_view text, const std::string& path,
                                  std::string& problem) {
  Report report;
  report.name = path;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    // A last line without a newline is still read, and a newline at the very end adds no further
    // row.
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    // Counted before blank lines are skipped, so a row's problem names the line as an editor
    // numbers it.
    ++lineNumber;
    // Drops the carriage return of Windows line ends, which would otherwise stick to the last cell
    // or column name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string_view> cells = SplitCells(line);
    if (report.columns.empty()) {
      for (std::string_view c : cells) {
        if (c.empty()) {
          problem = "'" + path + "' line 1: a column without a name";
          return std::nullopt;
        }
        report.columns.emplace_back(c);
      }
      // Not 0 covers both a missing time column (-1) and one that stands further right;
      // AggregateRuns reads the time from column 0 without looking it up.
      if (report.Column(kTime) != 0) {
        problem = "'" + path + "' is not a report: its header does not start with \"seconds\"";
        return std::nullopt;
      }
      continue;
    }
    // Equal widths are what allow `report.columns[i]` below, and later indexing of any row by a
    // header position.
    if (cells.size() != report.columns.size()) {
      problem = "'" + path + "' line " + std::to_string(lineNumber) + ": " +
                std::to_string(cells.size()) + " cells, the header names " +
                std::to_string(report.columns.size());
      return std::nullopt;
    }
    std::vector<double> row;
    row.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      std::optional<double> v = engine::ParseDouble(cells[i]);
      if (!v) {
        problem = "'" + path + "' line " + std::to_string(lineNumber) + ", column " +
                  report.columns[i] + ": '" + Shown(cells[i]) + "' is not a number";
        return std::nullopt;
      }
      row.push_back(*v);
    }
    report.rows.push_back(std::move(row));
  }
  if (report.columns.empty()) {
    problem = "'" + path + "' is empty";
    return std::nullopt;
  }
  return report;
}

std::optional<Report> ReadReport(const std::string& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot read the report '" + path + "'";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last, partly filled read sets the fail state but still delivers bytes, so gcount decides
  // whether there is something left to append.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each block, so memory use passes the limit by at most one buffer.
    if (text.size() > kMaxReportBytes) {
      problem = "'" + path + "' is too large to be a report";
      return std::nullopt;
    }
  }
  // The loop ends the same way at the end of the file and on a device error; only bad() tells them
  // apart, and without it a truncated report could be parsed as a whole one.
  if (in.bad()) {
    problem = "cannot read the report '" + path + "'";
    return std::nullopt;
  }
  return ParseReport(text, path, problem);
}

// Names are written as they are, without quotes, so a column name must not contain a comma or a
// line break if ParseReport is to read the text back.
std::string ReportText(const Report& report) {
  std::string out;
  for (size_t i = 0; i < report.columns.size(); ++i) out += (i ? "," : "") + report.columns[i];
  out += "\n";
  for (const auto& row : report.rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) out += ',';
      out += engine::FormatGeneral(row[i]);
    }
    out += "\n";
  }
  return out;
}

bool WriteReport(const Report& report, const std::string& path, std::string& problem) {
  std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ReportText(report);
    // Closing flushes the buffered bytes, so a full disk shows in the stream state tested next and
    // not after the rename.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      problem = "cannot write the report '" + path + "'";
      return false;
    }
  }
  // On POSIX the rename replaces an older report in one step, so a reader finds the old text or
  // the new, not half of either.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    problem = "cannot write the report '" + path + "'";
    return false;
  }
  return true;
}

// Takes its own copy, since it erases and sorts. For {10, 20, 30, 40} and p = 50 the rank is 0.5 *
// 3 = 1.5, halfway between 20 and 30, so 25; for p = 10 it is 0.3, which gives 13.
double Percentile(std::vector<double> values, double p) {
  // A cell that is not a number has no rank.
  std::erase_if(values, [](double v) { return std::isnan(v); });
  // Must come before the rank: size() - 1 would wrap around on an empty vector.
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
  size_t below = static_cast<size_t>(std::floor(rank));
  size_t above = std::min(below + 1, values.size() - 1);
  double frac = rank - static_cast<double>(below);
  // An exact rank needs no neighbour, and skipping the sum keeps an infinite neighbour from
  // turning it into NaN (0 * infinity).
  if (frac == 0) return values[below];
  return values[below] + frac * (values[above] - values[below]);
}

std::optional<Report> AggregateRuns(const std::vector<Report>& runs, std::string& problem) {
  if (runs.empty()) {
    problem = "no runs to put together";
    return std::nullopt;
  }
  const Report& first = runs.front();
  // Checks every run before anything is built, since the loops below index all runs by the first
  // one's rows and columns.
  for (const Report& r : runs) {
    if (r.columns != first.columns) {
      problem = "'" + r.name + "' has other columns than '" + first.name + "'";
      return std::nullopt;
    }
    if (r.rows.size() != first.rows.size()) {
      problem = "'" + r.name + "' has " + std::to_string(r.rows.size()) + " rows, '" + first.name +
                "' " + std::to_string(first.rows.size());
      return std::nullopt;
    }
    for (size_t i = 0; i < r.rows.size(); ++i)
      if (r.rows[i][0] != first.rows[i][0]) {
        problem = "'" + r.name + "' row " + std::to_string(i + 1) + " is at another time than '" +
                  first.name + "'";
        return std::nullopt;
      }
  }
  Report out;
  out.columns.push_back(kTime);
  for (size_t c = 1; c < first.columns.size(); ++c) {
    out.columns.push_back(first.columns[c]);
    out.columns.push_back(first.columns[c] + "_p10");
    out.columns.push_back(first.columns[c] + "_p90");
  }
  // One buffer reused for every cell; Percentile sorts a copy, so the three calls see the same
  // values. Runs with 4, 8 and 6 in a cell give the median 6, p10 4.4 (rank 0.2) and p90 7.6 (rank
  // 1.8).
  std::vector<double> values(runs.size());
  for (size_t i = 0; i < first.rows.size(); ++i) {
    std::vector<double> row{first.rows[i][0]};
    for (size_t c = 1; c < first.columns.size(); ++c) {
      for (size_t r = 0; r < runs.size(); ++r) values[r] = runs[r].rows[i][c];
      row.push_back(Percentile(values, 50));
      row.push_back(Percentile(values, 10));
      row.push_back(Percentile(values, 90));
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace app
