#pragma once
// A line of one point per round, reduced to the points that draw it the same. The rounds are
// taken in runs of a power of two, at most kMaxRuns of them; of each run only its first, its
// lowest, its highest and its last point are kept, in their order, so the line still passes
// through every extreme. A run spans at most a 1,024th of the axis (under a pixel on a chart
// up to 1,024 pixels wide), so the line drawn covers the same pixels but for the shading of
// its edges; up to kMaxRuns points every point is kept and nothing changes at all.
#include <QList>
#include <QPointF>
#include <vector>

namespace bj {

class ChartLine {
 public:
  static constexpr qsizetype kMaxRuns = 2048;

  // The next point, at x = the number of points before it.
  void Add(double y);
  // The points to draw.
  const QList<QPointF>& Points() const { return points_; }

 private:
  struct Run {
    QPointF first, low, high, last;
  };
  void Rebuild();
  void AppendRun(const Run& run);

  qsizetype count_ = 0;    // points added
  qsizetype perRun_ = 1;   // points per run
  std::vector<Run> runs_;  // the last one may still grow
  QList<QPointF> points_;
  qsizetype lastRunAt_ = 0;  // where the last run's points start in points_
};

}  // namespace bj
