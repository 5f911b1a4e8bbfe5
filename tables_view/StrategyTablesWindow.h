#pragma once
// frmProb: basic-strategy tables as colour-coded grids, one column per dealer up-card, green
// where drawing, doubling or splitting is the better play, with the rules the tables belong
// to. It only shows and prints what it is given; its Exit leads back to the table.
#include <QMainWindow>
#include <QPoint>
#include <array>

#include "files/ProbTables.h"
#include "rules/Rules.h"
#include "tables_view/StrategySheet.h"

class QLabel;

namespace bj {

class PictureBox;
class StrategyGridBox;

class StrategyTablesWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The load step: builds the boxes, empty, and places the window. It stays hidden until the
  // first DrawStrategyTables.
  explicit StrategyTablesWindow(QWidget* parent = nullptr);

  // Shows the window and paints every chart from `record`, and the rules summary from the
  // rules stored in it; nothing of an earlier call stays.
  void DrawStrategyTables(ProbTables record);
  // The same, and when the record's rules are not `inPlay`, one line above the charts says
  // so.
  void DrawStrategyTables(ProbTables record, const Rules& inPlay);
  // The record last drawn; all zeros before the first.
  const ProbTables& Shown() const { return shown_; }
  // What the window shows, as data: what is printed and read out.
  StrategySheet Sheet() const;

  // The designed place, or the top left corner of a screen shorter than 9000 twips.
  static QPoint TopLeftFor(int screenHeightTwips);

 signals:
  // E&xit: the table screen is wanted; this window stays open behind it.
  void tableRequested();

 private:
  struct Group {
    QLabel* heading = nullptr;
    PictureBox* corner = nullptr;
    PictureBox* title = nullptr;
    PictureBox* labels = nullptr;
    StrategyGridBox* grid = nullptr;
  };
  static constexpr int kChartCount = 5;

  void BuildGroup(int chart, QWidget* body);
  void PaintChart(int chart);
  SheetChart SheetChartOf(int chart) const;
  void PaintRules();
  void AskAndPrint();

  void ShowMismatch(const QString& line);

  ProbTables shown_;
  QString mismatch_;
  QLabel* lblMismatch_ = nullptr;
  std::array<Group, kChartCount> groups_{};
  PictureBox* picRules_ = nullptr;
  PictureBox* picRule2_ = nullptr;
};

}  // namespace bj
