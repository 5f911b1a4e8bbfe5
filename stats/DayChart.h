#pragma once
// Progress by day: the share of decisions right each day under a standard, all time.
#include <QChartView>

#include "engine/Play.h"

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace bj {

struct Figures;

class DayChart : public QChartView {
  Q_OBJECT

 public:
  explicit DayChart(QWidget* parent = nullptr);

  void Show(const Figures& f, Standard s);
  // The points shown: x the day's noon (ms since 1970, local time), y the percentage right.
  QList<QPointF> Points() const;

 private:
  QLineSeries* line_ = nullptr;
  QDateTimeAxis* x_ = nullptr;
  QValueAxis* y_ = nullptr;
};

}  // namespace bj
