#pragma once
// frmProb: basic-strategy tables as colour-coded grids, one column per dealer up-card, green
// where drawing, doubling, splitting or surrendering is the better play, with the index plays
// as numbers in the cells and the rules the tables belong to. It shows and prints the stored
// tables it is given, with the late-surrender chart and the index plays worked out for their
// rules; its Exit leads back to the table.
#include <QMainWindow>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>

#include "engine/ChartPlay.h"
#include "engine/IndexPlays.h"
#include "engine/Method.h"
#include "files/ProbTables.h"
#include "rules/Rules.h"
#include "tables_view/StrategySheet.h"

class QLabel;

namespace bj {

class IndexPlaysJob;
class PictureBox;
class StrategyGridBox;

// Where the charts beyond the stored tables come from, for the tables' rules: the surrender
// chart and insurance (quick, asked on the user-interface thread) and the index plays (about
// a second, asked on a worker thread).
struct StrategySources {
  std::function<Charts(const Rules&)> charts;
  std::function<IndexPlays(const Rules&)> indexPlays;
  // The same by the exact method, for exact tables; where not given, the classic ones serve.
  std::function<Charts(const Rules&)> exactCharts = {};
  std::function<IndexPlays(const Rules&)> exactIndexPlays = {};
};
// The engine's: CalcCharts on an engine of its own, and ComputeIndexPlays; by the exact method
// CalcExactChartsFrom and ComputeIndexPlays by it.
StrategySources EngineStrategySources();

class StrategyTablesWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The load step: builds the boxes, empty, and places the window. It stays hidden until the
  // first DrawStrategyTables.
  explicit StrategyTablesWindow(QWidget* parent = nullptr,
                                StrategySources sources = EngineStrategySources());

  // Shows the window and paints every chart from `record`, and the rules summary from the
  // rules stored in it; nothing of an earlier call stays.
  void DrawStrategyTables(ProbTables record);
  // The same, and when the record's rules are not `inPlay`, one line above the charts says
  // so.
  void DrawStrategyTables(ProbTables record, const Rules& inPlay);
  // The same for tables made by `method`: exact tables say so at the head of that line, which
  // they always show; classic ones are drawn as above.
  void DrawStrategyTables(ProbTables record, const Rules& inPlay, Method method);
  // The record last drawn; all zeros before the first.
  const ProbTables& Shown() const { return shown_; }
  // What the window shows, as data: what is printed and read out.
  StrategySheet Sheet() const;
  // Whether the index plays of the tables shown are still being worked out.
  bool IndexPlaysPending() const;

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
  static constexpr int kChartCount = 6;

  void BuildGroup(int chart, QWidget* body);
  void PaintAll();
  void PaintChart(int chart);
  SheetChart SheetChartOf(int chart) const;
  QStringList IndexKeyLines(const std::vector<SheetChart>& charts) const;
  QString InsuranceText() const;
  void PaintRules();
  void AskAndPrint();
  void WorkOutIndexPlays(const Rules& rules);
  void TakeIndexPlays(const IndexPlays& plays);

  void ShowMismatch(const QString& line);

  void Draw(ProbTables record, Method method);

  StrategySources sources_;
  ProbTables shown_;
  bool drawn_ = false;  // DrawStrategyTables has been called
  // The record's tables, and the surrender chart and insurance worked out for its rules.
  Charts charts_;
  // Whether the record's rules are ones the engine can work with (an empty record's are not).
  bool usable_ = false;
  // The index plays for the rules shown, once worked out; the rules last asked for.
  std::optional<IndexPlays> index_;
  TableRules indexRules_;
  Method method_ = Method::Classic;  // the method of the tables shown
  Method indexMethod_ = Method::Classic;
  IndexPlaysJob* indexJob_ = nullptr;
  QString mismatch_;
  QLabel* lblMismatch_ = nullptr;
  int mismatchHeight_ = 0;  // what the line adds to the window's height
  std::array<Group, kChartCount> groups_{};
  PictureBox* picRules_ = nullptr;
  PictureBox* picRule2_ = nullptr;
  PictureBox* picIndex_ = nullptr;
  PictureBox* picInsure_ = nullptr;
};

}  // namespace bj
