/*
 * Thins a growing line to the first, lowest, highest and last point of each run. Add extends the
 * last run or starts another, and Regroup merges the runs into longer ones once the capacity is
 * reached. Points rebuilds its cached list in full after a regrouping, otherwise only the last
 * run's tail.
 */
#include "stats/ChartLine.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bj {

namespace {

// `b`'s points taken into `a`, the run just before it; the earlier extreme on a tie.
void Join(ChartLine::Run& a, const ChartLine::Run& b) {
  if (b.low.y() < a.low.y()) a.low = b.low;
  if (b.high.y() > a.high.y()) a.high = b.high;
  a.last = b.last;
}

// The points runs of `perRun` take before they grow longer.
qsizetype Capacity(qsizetype perRun) {
  return perRun == 1 ? ChartLine::kAllKept : ChartLine::kMaxRuns * perRun;
}

}  // namespace

qsizetype ChartLine::RunLength(qsizetype count) {
  if (count <= kAllKept) return 1;
  // 2,050 points give 8, since 512 runs of 2 or 4 hold only 1,024 or 2,048.
  qsizetype perRun = 2;
  while (count > kMaxRuns * perRun) perRun *= 2;
  return perRun;
}

void ChartLine::Add(double y) {
  const QPointF p(static_cast<double>(count_), y);
  if (count_ == capacity_) Regroup(RunLength(count_ + 1));
  if (count_ % perRun_ == 0) {
    // While stale, points_ and lastRunAt_ do not match the runs, so they are left for Points to
    // rebuild.
    if (!stale_ && !runs_.empty()) {
      // The run before is final: drawn now, and the new one after it.
      points_.resize(lastRunAt_);
      AppendRun(runs_.back());
      lastRunAt_ = points_.size();
    }
    runs_.push_back({p, p, p, p});
  } else {
    Join(runs_.back(), {p, p, p, p});
  }
  lastStale_ = true;
  ++count_;
}

const QList<QPointF>& ChartLine::Points() const {
  if (stale_) {
    points_.clear();
    for (const Run& run : runs_) {
      lastRunAt_ = points_.size();
      AppendRun(run);
    }
  } else if (lastStale_ && !runs_.empty()) {
    points_.resize(lastRunAt_);
    AppendRun(runs_.back());
  }
  stale_ = lastStale_ = false;
  return points_;
}

qsizetype ChartLine::Settled() const {
  Points();
  return lastRunAt_;
}

void ChartLine::Regroup(qsizetype perRun) {
  std::vector<Run> merged;
  merged.reserve(static_cast<std::size_t>(count_ / perRun + 1));
  for (const Run& run : runs_) {
    // The new length is a multiple of the old, so each old run falls whole into one new run: at
    // length 8, x 2048 goes to run 256.
    const auto at = static_cast<qsizetype>(run.first.x()) / perRun;
    if (!merged.empty() && static_cast<qsizetype>(merged.back().first.x()) / perRun == at) {
      Join(merged.back(), run);
    } else {
      merged.push_back(run);
    }
  }
  runs_ = std::move(merged);
  perRun_ = perRun;
  capacity_ = Capacity(perRun);
  stale_ = true;
}

void ChartLine::AppendRun(const Run& run) const {
  std::array<QPointF, 4> points{run.first, run.low, run.high, run.last};
  // Points with the same x are the same point, so their order after the sort does not matter and
  // the repeats are dropped.
  std::sort(points.begin(), points.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0 || points[i].x() != points[i - 1].x()) points_.append(points[i]);
  }
}

}  // namespace bj
