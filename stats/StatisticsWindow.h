#pragma once
// "Statistics": this session and all time side by side under a grading standard the player
// picks (at first the one he grades by), where the mistakes are on the chart, the last mistakes,
// the share right by day, the chart of the money won and given away, and the count practice. It
// reads the history and shows it; it plays nothing.
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "engine/Play.h"
#include "stats/ChartLine.h"
#include "stats/DecisionText.h"
#include "stats/StatsFigures.h"
#include "stats/StatsModel.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QTableWidget;
class QGridLayout;
class QValueAxis;

namespace bj {

class DayChart;
class HistoryStore;
class MistakeGrid;

class StatisticsWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::size_t kMistakesShown = 50;

  explicit StatisticsWindow(HistoryStore& store, QWidget* parent = nullptr);

  // Shows the history: read in full when the window is not on the screen yet, brought up to
  // date with the rounds and answers recorded since when it is.
  void Refresh();
  // "Clear history": asks first; forgets every round and answer when the player agrees.
  void ClearHistory();

  // The text a row shows in a column ("rounds", "won", ...; column 0 this session, 1 all time).
  QString Figure(const QString& row, int column) const;

  // The standard the decisions are shown graded by.
  void SetStandard(Standard s);
  Standard ShownStandard() const { return standard_; }

 private:
  void AddRow(QGridLayout* grid, const QString& key, const QString& caption);
  void ShowFigures(int column, const Figures& f, const PracticeFigures& practice);
  void SetFigure(const QString& key, int column, const QString& text);
  void ShowChart(const std::vector<RunningPoint>& running);
  void AddPoint(const RunningPoint& p);
  void AddToChart(const std::vector<RunningPoint>& added);
  void SetAxes();
  void ShowMistakes();
  void ShowStandard();

  HistoryStore& store_;
  StatsModel model_;
  Standard standard_ = Standard::Chart;
  QComboBox* standards_ = nullptr;
  QLabel* summary_ = nullptr;      // the chosen standard's share right and cost, all time
  QLabel* threeShares_ = nullptr;  // the share right under each standard
  QLabel* unanswered_ = nullptr;
  MistakeGrid* grid_ = nullptr;
  DayChart* days_ = nullptr;
  QHash<QString, std::array<QLabel*, 2>> values_;  // a row's value in each column
  QChartView* chart_ = nullptr;
  QLineSeries* won_ = nullptr;
  QLineSeries* givenAway_ = nullptr;
  QValueAxis* x_ = nullptr;
  QValueAxis* y_ = nullptr;
  ChartLine wonLine_;
  ChartLine givenAwayLine_;
  int rounds_ = 0;  // on the chart
  double low_ = 0;  // the lowest and highest dollars on it
  double high_ = 1;
  QTableWidget* mistakes_ = nullptr;
  QLabel* historyNote_ = nullptr;
};

}  // namespace bj
