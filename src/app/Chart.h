#pragma once

#include <string>
#include <vector>

#include "app/Report.h"

namespace app {

// One axis of a chart panel: its range, its scale and the ticks it labels.
struct ChartAxis {
  double min = 0;
  double max = 1;
  bool log = false;  // log10 scale; min and max are then powers of ten
  // On a log axis, the share of the height kept below min for values of 0 (labelled "0"), so
  // that a zero is not read as the lowest decade.
  double zeroStrip = 0;
  std::vector<double> ticks;
  std::vector<std::string> labels;

  // Where a value lies from min (0) to max (1), clamped; on a log axis values of 0 or less sit
  // at the bottom, under the zero strip if there is one.
  double Fraction(double value) const;
};

// A linear axis from lo to hi widened to round steps of 1, 2 or 5 times a power of ten, with
// about `targetTicks` ticks; `whole` keeps steps of at least 1 (levels, floors).
ChartAxis LinearAxis(double lo, double hi, int targetTicks = 5, bool whole = false);
// A log axis over the decades that hold the positive values from lo to hi, labelled "1", "10",
// "100", "1k" ... in the game's amount suffixes, every decade or every few when there are many.
// `zero`: some values are 0, and get a strip of their own at the bottom.
ChartAxis LogAxis(double lo, double hi, bool zero = false);
// Game time from 0 to `seconds`, ticked every round number of minutes or hours ("0:30", "6 h").
ChartAxis TimeAxis(double seconds);

// A chart of the game's progress against game time, one panel per quantity the reports have:
// level, money (log scale), the income figure (log), floors open, the house banks (log), reward
// income (log), offline earnings (log), upgrades bought and bonus time. Columns are read by their
// header names; ones the chart does not know are left out. A report of many runs draws its
// median as the line and its 10th-90th percentile band shaded behind it. With two reports (a
// comparison) each has its colour, named in the legend.
struct ChartOptions {
  std::string title;
  std::vector<Report> reports;  // one, or two to compare
  int width = 1600;
};

// The titles of the panels the chart draws for these reports, in order.
std::vector<std::string> ChartPanels(const std::vector<Report>& reports);

// Draws the chart with the project's painter and fonts and writes it as a PNG. False with one
// line in `problem` when there is nothing to draw, the fonts are missing or the file cannot be
// written (no partial file is left).
bool DrawChart(const ChartOptions& options, const std::string& path, std::string& problem);

}  // namespace app
