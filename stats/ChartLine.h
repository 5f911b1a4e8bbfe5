#pragma once
// A line of one point per round, reduced to the points that draw it the same. Up to kAllKept
// points every point is kept and nothing changes at all. Beyond, the rounds are taken in runs
// of a power of two, at most kMaxRuns of them; of each run only its first, its lowest, its
// highest and its last point are kept, in their order, so the line still passes through every
// extreme. A run spans at most a 256th of the axis (two or three pixels on the window's chart),
// and a long line stays at most 4 * kMaxRuns points: the chart lays a line out again in full
// whenever a point of it changes, which happens at each round.
#include <QList>
#include <QPointF>
#include <vector>

namespace bj {

class ChartLine {
 public:
  static constexpr qsizetype kAllKept = 2049;  // the start and 2,048 rounds
  static constexpr qsizetype kMaxRuns = 512;

  // A run's points (the same point more than once in a run of one or two).
  struct Run {
    QPointF first, low, high, last;
  };

  // The points in a run of a line of `count` points.
  static qsizetype RunLength(qsizetype count);

  // The next point, at x = the number of points before it.
  void Add(double y);
  // The points to draw.
  const QList<QPointF>& Points() const;
  // The points before this one stay as they are while the runs keep their length.
  qsizetype Settled() const;
  qsizetype PerRun() const { return perRun_; }

 private:
  void Regroup(qsizetype perRun);
  void AppendRun(const Run& run) const;

  qsizetype count_ = 0;            // points added
  qsizetype perRun_ = 1;           // points per run
  qsizetype capacity_ = kAllKept;  // points the runs take before they grow longer
  std::vector<Run> runs_;          // the last one may still grow
  // The points, made when asked for: a line read in full is added to point by point.
  mutable QList<QPointF> points_;
  mutable qsizetype lastRunAt_ = 0;  // where the last run's points start in points_
  mutable bool stale_ = false;       // points_ holds runs that were regrouped since
  mutable bool lastStale_ = false;   // the last run changed since points_ was made
};

}  // namespace bj
