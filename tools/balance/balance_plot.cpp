/*
 * Turns a recording into one tall PNG: DrawCurves makes the image, stacks the panels and hands
 * each a list of series, a series being a name and a function that picks one value from a sample.
 * A panel scans its series for the value range, paints the frame and then the curves, so the
 * vertical scale follows its own data while the time axis is shared. NaN means no value and breaks
 * a curve. Ticks and the shaded band are added after a panel's curves.
 */
#include "balance_plot.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace balance {

namespace {

// The plot area is 1600 - 90 - 190 = 1320 pixels wide. Panels start 250 + 60 = 310 pixels apart,
// the gap holding the ticks, the hour labels and the next title.
constexpr int kWidth = 1600;
constexpr int kPanelHeight = 250;
constexpr int kLeft = 90;
constexpr int kRight = 190;  // room for the legend
constexpr int kTop = 40;
constexpr int kGap = 60;
// Sets the image height, 40 + 5 * 310 + 10 = 1600, so it has to change together with the panels
// made in DrawCurves.
constexpr int kPanels = 5;

struct Colour {
  double r, g, b;
};
// Series take these in order and start again after the last, while Milestones picks by fixed
// index, so a new order changes the ticks as well.
constexpr Colour kColours[] = {{0.85, 0.6, 0.05}, {0.2, 0.45, 0.85}, {0.85, 0.25, 0.2}, {0.35, 0.65, 0.3},
                               {0.55, 0.35, 0.75}, {0.4, 0.4, 0.4},   {0.1, 0.7, 0.75}};

struct Series {
  std::string name;
  std::function<double(const Sample&)> value;  // NaN: no point
};

// One chart with its own vertical scale. Draw has to come before Band: it sets lo_ and hi_, on
// which Y depends, and its background would cover a band painted earlier. The cairo context is
// borrowed and must outlive the panel.
class Panel {
 public:
  Panel(cairo_t* cr, int index, double maxX, std::string title, bool logScale)
      : cr_(cr), y0_(kTop + index * (kPanelHeight + kGap)), maxX_(maxX), title_(std::move(title)), log_(logScale) {}

  void Draw(const Recording& r, const std::vector<Series>& series) {
    // A linear axis starts from the range 0 to 1 and only widens, so it always includes zero. A
    // log axis starts inside out, so that the first usable value sets both ends.
    double lo = log_ ? 1e300 : 0.0, hi = log_ ? -1e300 : 1.0;
    for (const auto& s : series)
      for (const Sample& sample : r.samples) {
        const double v = s.value(sample);
        if (!std::isfinite(v) || (log_ && v <= 0.0)) continue;
        const double y = log_ ? std::log10(v) : v;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      }
    // The range is still inside out when no sample had a positive finite value; the empty panel
    // then gets a plain one.
    if (lo > hi) lo = 0.0, hi = 1.0;
    // Widens to whole decades: gold from 50 to 20000 is 1.7 to 4.3 in log10 and gives an axis from
    // 1 to 5.
    if (log_) lo = std::floor(lo), hi = std::ceil(hi);
    // If every value is exactly 100, both ends are 2; the added decade keeps Y from dividing by
    // zero.
    if (hi - lo < 1e-9) hi = lo + 1.0;
    lo_ = lo;
    hi_ = hi;
    Frame(r);
    for (std::size_t i = 0; i < series.size(); ++i) Line(r, series[i], kColours[i % std::size(kColours)], i);
  }

  void Band(double from, double to) {
    if (!log_) return;
    // Pixel rows grow downwards, so the larger value gives the upper edge. Both edges are limited
    // to the panel, since the band may reach past the range of the data.
    const double a = Y(std::log10(to)), b = Y(std::log10(from));
    cairo_set_source_rgba(cr_, 0.3, 0.7, 0.3, 0.15);
    cairo_rectangle(cr_, kLeft, std::max<double>(a, y0_), kWidth - kLeft - kRight, std::min<double>(b, y0_ + kPanelHeight) - std::max<double>(a, y0_));
    cairo_fill(cr_);
  }

  void Milestones(const Recording& r) {
    for (const Milestone& m : r.milestones) {
      const double x = X(m.activeSeconds);
      // Kinds not named here, such as "achievement" and "reward", share the last colour. Level
      // ticks are 8 pixels long and the others 16, so the rarer kinds stand out.
      const Colour c = m.kind == "level"     ? kColours[0]
                       : m.kind == "element" ? kColours[2]
                       : m.kind == "league"  ? kColours[4]
                       : m.kind == "trinket" ? kColours[3]
                                             : kColours[1];
      cairo_set_source_rgb(cr_, c.r, c.g, c.b);
      cairo_move_to(cr_, x, y0_ + kPanelHeight + 2);
      cairo_line_to(cr_, x, y0_ + kPanelHeight + (m.kind == "level" ? 10 : 18));
      cairo_stroke(cr_);
    }
  }

 private:
  // Maps 0 to the left edge at 90 and maxX_ to the right edge at 1410.
  double X(double activeSeconds) const { return kLeft + (kWidth - kLeft - kRight) * activeSeconds / maxX_; }
  // Expects a value already in axis units, so callers on a log panel pass the log10. lo_ lands on
  // the bottom edge and hi_ on the top.
  double Y(double v) const { return y0_ + kPanelHeight - kPanelHeight * (v - lo_) / (hi_ - lo_); }

  void Frame(const Recording& r) {
    cairo_set_source_rgb(cr_, 0.97, 0.97, 0.95);
    cairo_rectangle(cr_, kLeft, y0_, kWidth - kLeft - kRight, kPanelHeight);
    cairo_fill(cr_);
    // Day boundaries.
    cairo_set_line_width(cr_, 1.0);
    // No day is -1, so the first sample gets a line too.
    int day = -1;
    for (const Sample& s : r.samples)
      if (s.day != day) {
        day = s.day;
        cairo_set_source_rgba(cr_, 0.5, 0.5, 0.6, 0.35);
        cairo_move_to(cr_, X(s.activeSeconds), y0_);
        cairo_line_to(cr_, X(s.activeSeconds), y0_ + kPanelHeight);
        cairo_stroke(cr_);
      }
    cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr_, 15.0);
    cairo_move_to(cr_, kLeft, y0_ - 8);
    cairo_show_text(cr_, title_.c_str());
    cairo_set_font_size(cr_, 12.0);
    // Whole decades on a log scale, quarters otherwise.
    const double yStep = log_ ? std::max(1.0, std::ceil((hi_ - lo_) / 6.0)) : (hi_ - lo_) / 4.0;
    // The small allowance keeps the topmost label when repeated adding overshoots hi_ by a
    // rounding error. On a log axis of 8 decades the step is 2, which keeps the labels few.
    for (double v = lo_; v <= hi_ + 1e-9; v += yStep) {
      const std::string label = log_ ? fmt::format("{:g}", std::pow(10.0, v)) : fmt::format("{:.4g}", v);
      cairo_move_to(cr_, 8, Y(v) + 4);
      cairo_show_text(cr_, label.c_str());
    }
    const double hours = maxX_ / 3600.0;
    // The label step grows with the run: 5 hours are marked every half hour, 10 hours every hour.
    const double step = hours > 20 ? 2.0 : hours > 6 ? 1.0 : hours > 2 ? 0.5 : 0.1;
    for (double h = 0; h <= hours; h += step) {
      cairo_move_to(cr_, X(h * 3600.0) - 8, y0_ + kPanelHeight + 32);
      cairo_show_text(cr_, fmt::format("{:.4g}h", h).c_str());
    }
    cairo_rectangle(cr_, kLeft, y0_, kWidth - kLeft - kRight, kPanelHeight);
    cairo_stroke(cr_);
  }

  void Line(const Recording& r, const Series& s, Colour c, std::size_t index) {
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_set_line_width(cr_, 1.6);
    // Tells whether the previous sample gave a point. After a gap the line starts anew with a
    // move, so missing values are not bridged.
    bool down = false;
    for (const Sample& sample : r.samples) {
      const double v = s.value(sample);
      const bool ok = std::isfinite(v) && (!log_ || v > 0.0);
      if (!ok) {
        down = false;
        continue;
      }
      // The time away between two sessions shows as a step of the line.
      const double x = X(sample.activeSeconds), y = Y(log_ ? std::log10(v) : v);
      if (down)
        cairo_line_to(cr_, x, y);
      else
        cairo_move_to(cr_, x, y);
      down = true;
    }
    cairo_stroke(cr_);
    cairo_set_font_size(cr_, 13.0);
    // The name is written in the colour still set for the curve, 18 pixels below the one before,
    // and so serves as the legend.
    cairo_move_to(cr_, kWidth - kRight + 12, y0_ + 18 + 18 * static_cast<double>(index));
    cairo_show_text(cr_, s.name.c_str());
  }

  cairo_t* cr_;
  double y0_;
  double maxX_;
  std::string title_;
  bool log_;
  double lo_ = 0.0, hi_ = 1.0;
};

// A missing statistic gives NaN and not 0, so it leaves a gap where a zero would draw a false
// line.
double Stat(const Sample& s, const std::string& name) {
  const auto it = s.stats.find(name);
  return it == s.stats.end() ? NAN : it->second;
}

}  // namespace

bool DrawCurves(const Recording& r, const std::string& pngPath) {
  if (r.samples.empty()) return false;
  const int height = kTop + kPanels * (kPanelHeight + kGap) + 10;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The floor of one minute keeps X from dividing by zero when the only sample is at time 0. The
  // last sample is taken as the latest.
  const double maxX = std::max(60.0, r.samples.back().activeSeconds);

  Panel gold(cr, 0, maxX, "Gold and income per second (log) - ticks: milestones", true);
  gold.Draw(r, {{"gold", [](const Sample& s) { return s.gold; }},
                {"income/s", [](const Sample& s) { return s.income; }}});
  gold.Milestones(r);

  Panel levels(cr, 1, maxX, "Highest level reached per element (1-based)", false);
  std::vector<Series> levelSeries;
  for (const char* element : {"Grass", "Water", "Fire", "Wind"})
    levelSeries.push_back({element, [name = std::string("Max") + element + "CreatureLevel"](const Sample& s) {
                             // The statistic is 0-based, so 6 is drawn as 7. NaN fails the
                             // comparison as well, so a missing statistic and level 0 both leave
                             // no point.
                             const double v = Stat(s, name);
                             return v > 0.0 ? v + 1.0 : NAN;
                           }});
  levels.Draw(r, levelSeries);

  Panel progress(cr, 2, maxX, "Elements, league, upgrades at MAX, trinket levels, goal steps, battles", false);
  progress.Draw(r, {{"elements", [](const Sample& s) { return double(s.elementsUnlocked); }},
                    {"upgrades at MAX", [](const Sample& s) { return double(s.upgradesAtMax); }},
                    {"trinket levels", [](const Sample& s) { return double(s.trinketLevels); }},
                    {"goal steps", [](const Sample& s) { return double(s.achievementSteps); }},
                    {"battles won", [](const Sample& s) { return Stat(s, "BattlesWon"); }},
                    {"battles lost", [](const Sample& s) { return Stat(s, "BattlesLost"); }},
                    {"league", [](const Sample& s) { return s.league > 0 ? double(s.league) : NAN; }}});

  Panel prices(cr, 3, maxX, "Cheapest and dearest upgrade not at MAX, in minutes of income (log; band 1-30 min)", true);
  // The negative sign for nothing left to buy becomes NaN, so the curve stops there.
  prices.Draw(r, {{"cheapest", [](const Sample& s) { return s.cheapestMinutes > 0 ? s.cheapestMinutes : NAN; }},
                  {"dearest", [](const Sample& s) { return s.dearestMinutes > 0 ? s.dearestMinutes : NAN; }}});
  prices.Band(1.0, 30.0);

  Panel gems(cr, 4, maxX, "Gems held", false);
  gems.Draw(r, {{"gems", [](const Sample& s) { return s.gems; }}});

  cairo_destroy(cr);
  // The result is taken before the surface is released, and a failed write is reported as false.
  const bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace balance
