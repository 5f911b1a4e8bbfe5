#include "stats/DayChart.h"

#include <QChart>
#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "stats/StandardFigures.h"

namespace bj {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

double NoonOf(int64_t day) {
  const QDate date = QDate(1970, 1, 1).addDays(day);
  return static_cast<double>(QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch());
}

}  // namespace

// The view takes the chart from the start: one made by the view alone and replaced by
// setChart would be left to leak.
DayChart::DayChart(QWidget* parent) : QChartView(new QChart, parent) {
  setObjectName(QStringLiteral("chtDays"));
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(300, 200);
  QChart* chart = this->chart();
  chart->legend()->hide();
  line_ = new QLineSeries(chart);
  line_->setPointsVisible(true);  // a single day is a point
  chart->addSeries(line_);
  x_ = new QDateTimeAxis(chart);
  x_->setFormat(QStringLiteral("MMM d"));
  x_->setTitleText(QStringLiteral("Day"));
  y_ = new QValueAxis(chart);
  y_->setTitleText(QStringLiteral("% right"));
  y_->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(x_, Qt::AlignBottom);
  chart->addAxis(y_, Qt::AlignLeft);
  line_->attachAxis(x_);
  line_->attachAxis(y_);
}

void DayChart::Show(const Figures& f, Standard s) {
  QList<QPointF> points;
  double low = 100;
  for (const DayFigures& d : ByDay(f, s)) {
    if (d.grades.decisions == 0) continue;
    points.append({NoonOf(d.day), d.grades.PercentCorrect()});
    low = std::min(low, d.grades.PercentCorrect());
  }
  chart()->setTitle(QStringLiteral("Decisions right by day"));
  // Set only where it changed: a change lays the chart out again, and rounds end often.
  if (line_->points() != points) line_->replace(points);
  const double first =
      points.isEmpty()
          ? NoonOf(QDate::currentDate().toJulianDay() - QDate(1970, 1, 1).toJulianDay())
          : points.front().x();
  const double last = points.isEmpty() ? first : points.back().x();
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first) - kDayMs);
  const QDateTime to = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last) + kDayMs);
  if (x_->min() != from || x_->max() != to) x_->setRange(from, to);
  const int days = static_cast<int>((last - first) / kDayMs) + 3;
  const int ticks = std::clamp(days, 3, 8);
  if (x_->tickCount() != ticks) x_->setTickCount(ticks);
  // From the nearest ten below the worst day, so that the differences show.
  const double bottom = std::max(0.0, std::floor(low / 10) * 10 - (low >= 10 ? 10 : 0));
  if (y_->min() != bottom || y_->max() != 100) y_->setRange(bottom, 100);
  const int yTicks = static_cast<int>((100 - bottom) / 10) + 1;  // at every ten
  if (y_->tickCount() != yTicks) y_->setTickCount(yTicks);
}

QList<QPointF> DayChart::Points() const { return line_->points(); }

}  // namespace bj
