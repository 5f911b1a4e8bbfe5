#include "stats/ChartLine.h"

#include <algorithm>
#include <array>

namespace bj {

void ChartLine::Add(double y) {
  const QPointF p(static_cast<double>(count_), y);
  if (count_ % perRun_ == 0) {
    if (static_cast<qsizetype>(runs_.size()) == kMaxRuns) {
      // Twice as many points per run: each pair of runs becomes one.
      std::vector<Run> merged;
      merged.reserve(runs_.size() / 2);
      for (std::size_t i = 0; i + 1 < runs_.size(); i += 2) {
        const Run& a = runs_[i];
        const Run& b = runs_[i + 1];
        merged.push_back({a.first, b.low.y() < a.low.y() ? b.low : a.low,
                          b.high.y() > a.high.y() ? b.high : a.high, b.last});
      }
      runs_ = std::move(merged);
      perRun_ *= 2;
      Rebuild();
    }
  }
  if (count_ % perRun_ == 0) {
    runs_.push_back({p, p, p, p});
    lastRunAt_ = points_.size();
  } else {
    Run& run = runs_.back();
    if (y < run.low.y()) run.low = p;
    if (y > run.high.y()) run.high = p;
    run.last = p;
    points_.resize(lastRunAt_);
  }
  ++count_;
  AppendRun(runs_.back());
}

void ChartLine::AppendRun(const Run& run) {
  std::array<QPointF, 4> points{run.first, run.low, run.high, run.last};
  std::sort(points.begin(), points.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0 || points[i].x() != points[i - 1].x()) points_.append(points[i]);
  }
}

void ChartLine::Rebuild() {
  points_.clear();
  for (const Run& run : runs_) {
    lastRunAt_ = points_.size();
    AppendRun(run);
  }
}

}  // namespace bj
