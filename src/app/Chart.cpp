/*
 * Draws one or more reports as a picture of line charts, two panels to a row, and writes it as a
 * PNG. DrawChart checks that there is something to draw, loads the fonts and runs ChartDrawer,
 * which picks its panels from the Quantities table, computes one time axis for all of them and
 * lets each panel build its own value axis. Shapes go to the painter at once, while texts wait in
 * labels_ and are drawn on the finished pixels, so text lies above the shapes.
 */
#include "app/Chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "art/Painter.h"
#include "art/Rgba.h"
#include "art/Shape.h"
#include "backends/LabelPainter.h"
#include "engine/NumberFormat.h"
#include "platform/Renderer.h"
#include "state/AmountText.h"

namespace app {
namespace {

using Align = platform::LabelPainter::Align;

// What the chart knows how to draw: a panel per quantity, from the columns of that name.
struct Quantity {
  const char* title;
  std::vector<const char*> columns;
  std::vector<const char*> names;  // of the columns, when a panel draws more than one
  bool log = false;
  bool whole = false;  // counted things: ticks at whole numbers
  double unit = 1;     // the column's values are divided by this
};

// Panels appear in this order. Where `names` is filled it must follow the order of `columns`,
// since the key in Panel picks each sample's colour and dashes by the index of the name.
const std::vector<Quantity>& Quantities() {
  static const std::vector<Quantity> kQuantities = {
      {"Level", {"level"}, {}, false, true, 1},
      {"Money", {"money"}, {}, true, false, 1},
      {"Income figure", {"income"}, {}, true, false, 1},
      {"Floors open", {"floors"}, {}, false, true, 1},
      {"House banks", {"bank0", "bank1"}, {"house 1", "house 2"}, true, false, 1},
      {"Reward income", {"rewardIncome"}, {}, true, false, 1},
      {"Offline earnings", {"offline"}, {}, true, false, 1},
      {"Upgrades bought", {"upgrades"}, {}, false, true, 1},
      {"Bonus time (hours)", {"bonusActive"}, {}, false, false, 3600},
  };
  return kQuantities;
}

// One matching column in one report is enough, so a panel may appear although another report adds
// no line to it.
bool Drawn(const Quantity& q, const std::vector<Report>& reports) {
  for (const Report& r : reports)
    for (const char* c : q.columns)
      if (r.Column(c) >= 0) return true;
  return false;
}

// A round step near `raw`: 1, 2 or 5 times a power of ten.
double NiceStep(double raw) {
  // The negated comparison catches NaN as well as 0 and negative numbers, for which the logarithm
  // gives no usable power.
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double m = raw / power;
  // Rounds up, so the step is not smaller than asked: 37 has power 10 and m 3.7, giving 50, and 7
  // gives 10.
  double nice = m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10;
  return nice * power;
}

// Short labels for tick values: "0", "2.5", "40", "1.5k", "20M".
std::string ShortNumber(double v) {
  if (v == 0) return "0";
  double a = std::fabs(v);
  if (a < 1000) {
    std::string s = engine::FormatGeneral(std::round(v * 1000) / 1000, 6);
    return s;
  }
  // The group counts thousands: 20,000,000 has a log10 of about 7.3, a third of that is 2.4, so
  // the group is 2 and the scaled value 20. Past the last suffix the number is written without
  // one.
  int group = static_cast<int>(std::floor(std::log10(a) / 3));
  if (group >= static_cast<int>(amount::kShortNotation.size())) return engine::FormatGeneral(v, 3);
  double scaled = v / std::pow(1000.0, group);
  return engine::FormatGeneral(std::round(scaled * 100) / 100, 6) +
         amount::kShortNotation[static_cast<size_t>(group)];
}

// The step chooses the form for the whole axis: 5400 s at a step of 900 reads "1:30", and 7200 s
// at a step of 3600 reads "2 h".
std::string HoursLabel(double seconds, double stepSeconds) {
  int64_t total = std::llround(seconds);
  if (total == 0) return "0";
  if (stepSeconds < 3600) {
    int64_t minutes = total / 60;
    std::string mm = std::to_string(minutes % 60);
    if (mm.size() < 2) mm = "0" + mm;
    return std::to_string(minutes / 60) + ":" + mm;
  }
  return engine::FormatGeneral(static_cast<double>(total) / 3600, 6) + " h";
}

// Pixel rectangle.
struct Area {
  float x = 0, y = 0, w = 0, h = 0;
};

struct Series {
  std::vector<double> time, value, low, high;  // low/high empty: no band
};

// Reads one column divided by `unit`. A report without the column gives an empty series, which
// Panel skips. The band needs both percentile columns, so low and high are either both empty or
// both as long as value.
Series SeriesOf(const Report& r, const std::string& column, double unit) {
  Series s;
  int c = r.Column(column);
  if (c < 0) return s;
  int lo = r.Column(column + "_p10"), hi = r.Column(column + "_p90");
  bool band = lo >= 0 && hi >= 0;
  for (const auto& row : r.rows) {
    // The first cell of a row is taken as its time, here and in Draw.
    s.time.push_back(row[0]);
    s.value.push_back(row[static_cast<size_t>(c)] / unit);
    if (band) {
      s.low.push_back(row[static_cast<size_t>(lo)] / unit);
      s.high.push_back(row[static_cast<size_t>(hi)] / unit);
    }
  }
  return s;
}

constexpr art::Rgba kInk = art::Hex(0x22303c);
constexpr art::Rgba kMuted = art::Hex(0x5b6b7a);
constexpr art::Rgba kGrid = art::Hex(0xe3e8ee);
constexpr art::Rgba kAxis = art::Hex(0x9aa8b6);
constexpr art::Rgba kPaper = art::Hex(0xffffff);
constexpr art::Rgba kBackdrop = art::Hex(0xf4f6f9);

// Colours repeat after four reports: index 4 looks like index 0.
art::Rgba ReportColour(size_t index) {
  static constexpr art::Rgba kColours[] = {art::Hex(0x2b6cb0), art::Hex(0xdd6b20),
                                           art::Hex(0x2f855a), art::Hex(0x805ad5)};
  return kColours[index % 4];
}

// Strokes the polyline, dashed when asked, segment by segment so that each fill covers only
// its own small box.
void StrokeLine(art::Painter& painter, const std::vector<art::Vec2>& points, art::Rgba colour,
                float width, bool dashed) {
  constexpr float kDash = 9, kGap = 6;
  // Carried over from segment to segment, so a line of many short segments still shows dashes
  // instead of starting a new one at each point.
  float phase = 0;  // distance into the current dash pattern
  for (size_t i = 1; i < points.size(); ++i) {
    art::Vec2 a = points[i - 1], b = points[i];
    if (!dashed) {
      painter.Fill(art::Stroke(a, b, width), colour);
      continue;
    }
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    float at = 0;
    // Two equal points have length 0 and skip the loop, so nothing is divided by that length.
    while (at < length) {
      // With a dash of 9 and a gap of 6, a phase of 20 is 5 into the pattern: inside the dash,
      // with 4 left to draw.
      float inPattern = std::fmod(phase, kDash + kGap);
      float left = inPattern < kDash ? kDash - inPattern : kDash + kGap - inPattern;
      float step = std::min(left, length - at);
      if (inPattern < kDash && step > 0.01f) {
        art::Vec2 p{a.x + dx * at / length, a.y + dy * at / length};
        art::Vec2 q{a.x + dx * (at + step) / length, a.y + dy * (at + step) / length};
        painter.Fill(art::Stroke(p, q, width), colour);
      }
      at += step;
      phase += step;
    }
  }
}

struct Label {
  std::string text;
  float x, y;
  int size;
  art::Rgba colour;
  Align align;
  bool bold;
  bool upright;
};

// Holds references to the options and fonts, so both must outlive it. Meant for one Draw per
// object, since labels_ is not emptied and a second call would add to the first one's texts.
class ChartDrawer {
 public:
  ChartDrawer(const ChartOptions& options, platform::LabelPainter& fonts)
      : options_(options), fonts_(fonts) {}

  art::Pixels Draw() {
    std::vector<const Quantity*> panels;
    for (const Quantity& q : Quantities())
      if (Drawn(q, options_.reports)) panels.push_back(&q);

    const int width = std::max(options_.width, 640);
    constexpr int kColumns = 2;
    constexpr float kMargin = 24, kGap = 20, kHeader = 96, kPanelHeight = 300;
    // Rounded up: five panels take 6 / 2 = 3 rows, and the picture is then 96 + 24 + 3 * 320 =
    // 1080 high.
    int rows = static_cast<int>((panels.size() + kColumns - 1) / kColumns);
    int height = static_cast<int>(kHeader + kMargin + rows * (kPanelHeight + kGap));
    art::Painter painter(width, height);
    painter.Fill(art::RoundRect(0, 0, painter.w(), painter.h(), 0), kBackdrop);

    Header(painter, static_cast<float>(width), kMargin);

    // The longest report sets the time axis, so equal places in two panels mean equal game times
    // and a shorter report ends before the right edge.
    double maxTime = 0;
    for (const Report& r : options_.reports)
      for (const auto& row : r.rows) maxTime = std::max(maxTime, row[0]);
    ChartAxis time = TimeAxis(maxTime);

    float panelW = (static_cast<float>(width) - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
    for (size_t i = 0; i < panels.size(); ++i) {
      // Panels fill row by row: index 3 goes to the second column of the second row.
      float x = kMargin + static_cast<float>(i % kColumns) * (panelW + kGap);
      float y = kHeader + static_cast<float>(i / kColumns) * (kPanelHeight + kGap);
      Panel(painter, *panels[i], time, {x, y, panelW, kPanelHeight});
    }

    art::Pixels pixels = painter.Finish();
    for (const Label& l : labels_)
      fonts_.Draw(pixels, l.text, l.x, l.y, l.size, l.colour, l.align, l.bold, l.upright);
    return pixels;
  }

 private:
  void Text(std::string text, float x, float y, int size, art::Rgba colour,
            Align align = Align::Left, bool bold = false, bool upright = false) {
    labels_.push_back({std::move(text), x, y, size, colour, align, bold, upright});
  }

  void Header(art::Painter& painter, float width, float margin) {
    Text(options_.title, margin, 34, 26, kInk, Align::Left, true);
    // The legend: one swatch per report, then how bands read.
    float x = margin;
    const float y = 72;
    bool bands = false;
    const bool several = options_.reports.size() > 1;
    for (size_t i = 0; i < options_.reports.size(); ++i) {
      const Report& r = options_.reports[i];
      for (const std::string& c : r.columns)
        if (r.HasBand(c)) bands = true;
      if (!several) continue;  // the title names it
      painter.Fill(art::Stroke(art::Vec2{x, y}, art::Vec2{x + 26, y}, 4), ReportColour(i));
      x += 34;
      Text(r.name, x, y, 16, kInk);
      // Moves past the measured width of the name, so the next swatch does not run into it.
      x += static_cast<float>(fonts_.Width(r.name, 16)) + 28;
    }
    if (bands) {
      painter.Fill(art::RoundRect(x, y - 9, 26, 18, 3), art::WithAlpha(ReportColour(0), 0.22f));
      x += 34;
      Text("line: median of the runs; shaded: 10th to 90th percentile", x, y, 16, kMuted);
    }
    (void)width;
  }

  void Panel(art::Painter& painter, const Quantity& q, const ChartAxis& time, Area area) {
    painter.Fill(art::RoundRect(area.x, area.y, area.w, area.h, 8), kPaper);
    Text(q.title, area.x + 16, area.y + 20, 18, kInk, Align::Left, true);
    // A panel of several columns tells them apart by colour in a chart of one report, and by
    // dashes when the colours already name the reports being compared.
    const bool several = options_.reports.size() > 1;
    auto colourOf = [&](size_t report, size_t column) {
      // With a single report, column 0 takes the first colour and a later column the third.
      return several ? ReportColour(report) : ReportColour(column == 0 ? 0 : 2);
    };
    if (q.columns.size() > 1) {
      // The key, right-aligned: a sample of each column's line, then its name.
      float x = area.x + area.w - 16;
      const float y = area.y + 20;
      // Laid out from the right edge leftwards, hence last name first. The test comes before the
      // decrement, so the unsigned index handles 0 and then stops.
      for (size_t i = q.names.size(); i-- > 0;) {
        x -= static_cast<float>(fonts_.Width(q.names[i], 14));
        Text(q.names[i], x, y, 14, kMuted);
        // Room for the 24 pixel sample and 6 pixels between it and the name.
        x -= 30;
        StrokeLine(painter, {{x, y}, {x + 24, y}}, several ? kMuted : colourOf(0, i), 2.5f,
                   several && i > 0);
        x -= 18;
      }
    }
    // The margins hold the value labels on the left, the title above, and the time labels with
    // their caption below.
    Area plot{area.x + 78, area.y + 42, area.w - 78 - 22, area.h - 42 - 40};

    // Every series of the panel, and the range they need.
    struct Drawn {
      Series series;
      art::Rgba colour;
      bool dashed;
    };
    std::vector<Drawn> drawn;
    // Starts as a reversed range: the first usable value sets both ends, and without one lo <= hi
    // stays false, which is what `nothing` tests.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    bool zero = false;
    for (size_t r = 0; r < options_.reports.size(); ++r)
      for (size_t c = 0; c < q.columns.size(); ++c) {
        Series s = SeriesOf(options_.reports[r], q.columns[c], q.unit);
        if (s.time.empty()) continue;
        // Band edges count towards the range too, so the shading fits in the plot along with the
        // line.
        for (const auto* values : {&s.value, &s.low, &s.high})
          for (double v : *values) {
            if (!std::isfinite(v)) continue;
            // A logarithm has no place for 0 or less, so such values only ask LogAxis for its zero
            // strip and leave the range alone.
            if (q.log && v <= 0) {
              zero = true;
              continue;
            }
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        drawn.push_back({std::move(s), colourOf(r, c), several && c > 0});
      }
    bool nothing = !(lo <= hi);
    // Gives the axis a usable range when there are no values: the log case becomes 1 to 10, the
    // linear one 0 to 1.
    if (nothing) lo = hi = q.log ? 1 : 0;
    // A linear axis starts at 0 unless a value lies below it, so values between 40 and 50 are not
    // stretched over the full height.
    ChartAxis axis = q.log ? LogAxis(lo, hi, zero) : LinearAxis(std::min(lo, 0.0), hi, 5, q.whole);

    auto px = [&](double t) { return plot.x + static_cast<float>(time.Fraction(t)) * plot.w; };
    // Pixel rows count downwards, so the fraction is measured up from the plot's bottom edge.
    auto py = [&](double v) {
      return plot.y + plot.h - static_cast<float>(axis.Fraction(v)) * plot.h;
    };

    // Grid and ticks.
    for (size_t i = 0; i < axis.ticks.size(); ++i) {
      float y = py(axis.ticks[i]);
      painter.Fill(art::RoundRect(plot.x, std::round(y) - 0.5f, plot.w, 1, 0), kGrid);
      Text(axis.labels[i], plot.x - 8, y, 14, kMuted, Align::Right);
    }
    for (size_t i = 0; i < time.ticks.size(); ++i) {
      float x = px(time.ticks[i]);
      painter.Fill(art::RoundRect(std::round(x) - 0.5f, plot.y, 1, plot.h, 0), kGrid);
      Text(time.labels[i], x, plot.y + plot.h + 16, 14, kMuted, Align::Centre);
    }
    painter.Fill(art::RoundRect(plot.x - 1, plot.y, 1.5f, plot.h, 0), kAxis);
    painter.Fill(art::RoundRect(plot.x - 1, plot.y + plot.h, plot.w + 1, 1.5f, 0), kAxis);
    Text("game time", plot.x + plot.w, plot.y + plot.h + 32, 13, kMuted, Align::Right);
    if (nothing && !drawn.empty())
      Text(q.log ? "none yet: every value is 0" : "no values", plot.x + plot.w / 2,
           plot.y + plot.h / 2, 16, kMuted, Align::Centre);

    // Bands first, one pixel column at a time so that neighbouring columns never overlap, then
    // the lines over them.
    for (const Drawn& d : drawn) {
      if (d.series.low.empty()) continue;
      // Lighter for a dashed column, whose band can lie over the band of the same report's first
      // column in the same colour.
      art::Rgba shade = art::WithAlpha(d.colour, d.dashed ? 0.12f : 0.2f);
      Band(painter, d.series, plot, time, axis, shade);
    }
    for (const Drawn& d : drawn) {
      std::vector<art::Vec2> points;
      for (size_t i = 0; i < d.series.time.size(); ++i)
        points.push_back({px(d.series.time[i]), py(d.series.value[i])});
      // A single row has no segment to stroke, so it is shown as a dot.
      if (points.size() == 1) {
        painter.Fill(art::Circle(points[0], 3), d.colour);
        continue;
      }
      StrokeLine(painter, points, d.colour, 2.5f, d.dashed);
    }
  }

  // Shades the area between the low and high values. The rows must be in time order: the first and
  // last are taken as the ends, and `seg` only moves forward while x grows.
  static void Band(art::Painter& painter, const Series& s, Area plot, const ChartAxis& time,
                   const ChartAxis& axis, art::Rgba shade) {
    if (s.time.size() < 2) return;
    int x0 = static_cast<int>(std::floor(plot.x)),
        x1 = static_cast<int>(std::ceil(plot.x + plot.w));
    size_t seg = 1;
    for (int x = x0; x < x1; ++x) {
      // The middle of the pixel column, turned back into a time; this is the inverse of px in
      // Panel.
      double f = (x + 0.5 - plot.x) / plot.w;
      double t = time.min + f * (time.max - time.min);
      if (t < s.time.front() || t > s.time.back()) continue;
      while (seg + 1 < s.time.size() && s.time[seg] < t) ++seg;
      double span = s.time[seg] - s.time[seg - 1];
      // Two rows with the same time give 0 here instead of a division by zero.
      double k = span > 0 ? (t - s.time[seg - 1]) / span : 0;
      // Interpolated on screen, as the line between the two rows is drawn.
      auto at = [&](const std::vector<double>& v) {
        // On a log axis, the middle between 10 and 1000 lies at 100, where the line passes;
        // interpolating the values themselves would give 505.
        double a = axis.Fraction(v[seg - 1]), b = axis.Fraction(v[seg]);
        return plot.y + plot.h - static_cast<float>(a + k * (b - a)) * plot.h;
      };
      float top = at(s.high), bottom = at(s.low);
      if (top > bottom) std::swap(top, bottom);
      // At least one pixel high, so a band whose two edges coincide still leaves a mark.
      bottom = std::max(bottom, top + 1);
      painter.Fill(art::RoundRect(static_cast<float>(x), top, 1, bottom - top, 0), shade);
    }
  }

  const ChartOptions& options_;
  platform::LabelPainter& fonts_;
  std::vector<Label> labels_;
};

}  // namespace

// Places a value between 0 and 1 along the axis; values outside it go to the nearer end. On a log
// axis with a zero strip of 0.1 running from 1 to 1000, the value 10 gives 0.1 + 0.9 / 3 = 0.4,
// and 0 gives 0.
double ChartAxis::Fraction(double value) const {
  double f;
  if (log) {
    if (!(value > 0)) return 0;
    f = (std::log10(value) - std::log10(min)) / (std::log10(max) - std::log10(min));
    // A positive value below min stops at the top of the strip, so it is not mistaken for 0.
    f = zeroStrip + (1 - zeroStrip) * std::max(f, 0.0);
  } else {
    f = (value - min) / (max - min);
  }
  // Tested before the clamp, whose comparisons would not stop a NaN from reaching the pixel
  // positions.
  if (std::isnan(f)) return 0;
  return std::clamp(f, 0.0, 1.0);
}

// Widens the range to whole steps so that both ends carry a tick: 0 to 37 with a target of 5 asks
// for 7.4, gets a step of 10 and becomes 0 to 40.
ChartAxis LinearAxis(double lo, double hi, int targetTicks, bool whole) {
  ChartAxis axis;
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
  if (lo > hi) std::swap(lo, hi);
  // A range of a single value is given some length, or Fraction would divide by zero.
  if (hi == lo) hi = lo + (whole ? 1 : std::max(1.0, std::fabs(lo)));
  double step = NiceStep((hi - lo) / std::max(1, targetTicks));
  // For counts from 0 to 2 the step would be 0.5, and it is raised to 1.
  if (whole) step = std::max(step, 1.0);
  axis.min = std::floor(lo / step) * step;
  axis.max = std::ceil(hi / step) * step;
  // Ticks are multiplied out from a whole count and not summed, so rounding errors do not pile up
  // or drop the last tick.
  int count = static_cast<int>(std::llround((axis.max - axis.min) / step));
  for (int i = 0; i <= count; ++i) {
    double v = axis.min + i * step;
    // A rounding remainder near 0 becomes 0 itself, which ShortNumber tests for exactly.
    if (std::fabs(v) < step * 1e-9) v = 0;
    axis.ticks.push_back(v);
    axis.labels.push_back(ShortNumber(v));
  }
  return axis;
}

// Spans whole powers of ten: values from 30 to 4000 give an axis from 10 to 10000. With `zero` the
// lowest tenth is set apart for values of 0 or less and has its own tick.
ChartAxis LogAxis(double lo, double hi, bool zero) {
  ChartAxis axis;
  axis.log = true;
  if (zero) {
    axis.zeroStrip = 0.1;
    axis.ticks.push_back(0);
    axis.labels.push_back("0");
  }
  if (!(lo > 0) || !std::isfinite(lo)) lo = 1;
  if (!(hi > 0) || !std::isfinite(hi)) hi = lo;
  if (lo > hi) std::swap(lo, hi);
  int a = static_cast<int>(std::floor(std::log10(lo)));
  int b = static_cast<int>(std::ceil(std::log10(hi)));
  // Equal ends on a power of ten, such as 100 and 100, would leave an axis without length, so one
  // decade is added.
  if (b <= a) b = a + 1;
  axis.min = std::pow(10.0, a);
  axis.max = std::pow(10.0, b);
  // At most seven labels: every decade, or every second, third... of them; over one or two
  // decades also 2 and 5 times each.
  int every = (b - a + 6) / 7;
  for (int e = a; e <= b; ++e) {
    // Over 12 decades `every` is 18 / 7 = 2, so every second power is labelled, counted from the
    // bottom.
    if ((e - a) % every != 0) continue;
    double v = std::pow(10.0, e);
    for (double m : {1.0, 2.0, 5.0}) {
      // The top power gets no 2 and 5, which would lie beyond max. From 1 to 100 the ticks are 1,
      // 2, 5, 10, 20, 50 and 100.
      if (m > 1 && (b - a > 2 || e == b)) break;
      axis.ticks.push_back(v * m);
      axis.labels.push_back(ShortNumber(v * m));
    }
  }
  return axis;
}

// Takes the shortest listed step that needs at most eight intervals. For 10000 s, 900 would need
// 11.1 and 1800 needs 5.6, so the axis runs to 10800 with a tick each half hour.
ChartAxis TimeAxis(double seconds) {
  ChartAxis axis;
  // Without a usable time the axis covers ten minutes, which keeps max above min.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 600;
  static constexpr double kSteps[] = {60,     300,    600,     900,    1800,  3600,
                                      7200,   10800,  21600,   43200,  86400, 172800,
                                      259200, 604800, 1209600, 2592000};
  // Stands when even this longest step needs more than eight intervals; the axis then has more
  // ticks.
  double step = kSteps[std::size(kSteps) - 1];
  for (double s : kSteps)
    if (seconds / s <= 8) {
      step = s;
      break;
    }
  axis.min = 0;
  axis.max = std::ceil(seconds / step) * step;
  // Half a step of slack lets the last tick in without relying on two doubles being equal.
  for (double t = 0; t <= axis.max + step / 2; t += step) {
    axis.ticks.push_back(t);
    axis.labels.push_back(HoursLabel(t, step));
  }
  return axis;
}

// Uses the same test as ChartDrawer::Draw, so the titles returned match the panels drawn, in the
// same order.
std::vector<std::string> ChartPanels(const std::vector<Report>& reports) {
  std::vector<std::string> titles;
  for (const Quantity& q : Quantities())
    if (Drawn(q, reports)) titles.push_back(q.title);
  return titles;
}

// On failure returns false with the reason in `problem`; on success `problem` is left as it was.
// Both checks of the reports come before the fonts are loaded.
bool DrawChart(const ChartOptions& options, const std::string& path, std::string& problem) {
  if (ChartPanels(options.reports).empty()) {
    problem = "nothing to chart: the report has none of the columns the chart knows";
    return false;
  }
  // Known columns alone are not enough, since a report can have them and hold no rows. One report
  // with rows is sufficient.
  bool anyRows = false;
  for (const Report& r : options.reports) anyRows = anyRows || !r.rows.empty();
  if (!anyRows) {
    problem = "nothing to chart: the report has no rows";
    return false;
  }
  std::string error;
  std::unique_ptr<platform::LabelPainter> fonts =
      platform::LabelPainter::Create(platform::RenderOptions{}.fontDirectory, &error);
  if (!fonts) {
    problem = "cannot draw the chart: " + error;
    return false;
  }
  ChartDrawer drawer(options, *fonts);
  art::Pixels pixels = drawer.Draw();
  if (!platform::WritePng(pixels, path, &error)) {
    problem = error;
    return false;
  }
  return true;
}

}  // namespace app
