#pragma once
// "Statistics": this session and all time side by side, the chart of the money won and given
// away, the last mistakes and the count practice. It reads the history and shows it; it plays
// nothing.
#include <QString>
#include <QWidget>
#include <array>

#include "stats/StatsFigures.h"

class QChartView;
class QLabel;
class QTableWidget;
class QGridLayout;

namespace bj {

class HistoryStore;

class StatisticsWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::size_t kMistakesShown = 50;

  explicit StatisticsWindow(HistoryStore& store, QWidget* parent = nullptr);

  // Reads the history again and shows it.
  void Refresh();
  // "Clear history": asks first; forgets every round and answer when the player agrees.
  void ClearHistory();

  // The text a row shows in a column ("rounds", "won", ...; column 0 this session, 1 all time).
  QString Figure(const QString& row, int column) const;

 private:
  void AddRow(QGridLayout* grid, const QString& key, const QString& caption);
  void ShowFigures(int column, const Figures& f, const PracticeFigures& practice);
  void SetFigure(const QString& key, int column, const QString& text);
  void ShowChart(const std::vector<RoundSummary>& rounds);
  void ShowMistakes(const std::vector<RoundSummary>& rounds);

  HistoryStore& store_;
  QChartView* chart_ = nullptr;
  QTableWidget* mistakes_ = nullptr;
  QLabel* historyNote_ = nullptr;
};

// How the statistics name a play and a hand.
QString PlayName(Play play);
QString HandText(const Decision& d);
QString CardText(int rank);

}  // namespace bj
