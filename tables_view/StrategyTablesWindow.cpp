#include "tables_view/StrategyTablesWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "engine/Engine.h"
#include "engine/ExactCharts.h"
#include "engine/Valuer.h"
#include "present/Format.h"
#include "rules/RulesSummary.h"
#include "tables_view/IndexPlaysJob.h"
#include "tables_view/IndexWords.h"
#include "tables_view/StrategyGridBox.h"
#include "tables_view/StrategyGrids.h"
#include "tables_view/StrategyPrint.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/PictureBox.h"
#include "widgets/ScreenPlace.h"
#include "widgets/TwipSurface.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

constexpr int kDesignedLeft = 1080;
constexpr int kDesignedTop = 720;
constexpr int kFormWidth = 9600;
// The charts' area (kBodyHeight, below) and room for a menu bar up to 28 pixels high.
constexpr int kFormHeight = 10095;

// Every box, in twips.
constexpr int kGridWidth = 4095;
constexpr int kTitleHeight = 495;
constexpr int kCornerWidth = 495;
constexpr int kPairCornerWidth = 615;
constexpr int kHeadingHeight = 240;
constexpr int kLegendHeight = 240;
constexpr int kGap = 45;

// The grids of a half stand flush on their left edges.
constexpr int kLeftGridX = 675;
constexpr int kRightGridX = kFormWidth - 60 - kGridWidth;

// The right half under the soft double: the key to the index numbers, then the insurance
// line just above the rules summary.
constexpr int kIndexKeyTop = 6510;
constexpr int kIndexKeyHeight = 840;
constexpr int kInsuranceTop = 8505;
constexpr int kRulesTop = 8835;
constexpr int kRulesHeight = 840;
constexpr int kRightTextWidth = 4590;
// The charts' area, which follows the window's size by one factor.
constexpr int kBodyHeight = kRulesTop + kRulesHeight;

// One chart of the screen, described once: its boxes and where they stand, its captions,
// which table it shows and which of its cells are green.
struct ChartDescription {
  const char* heading;
  struct {
    const char* corner;
    const char* title;
    const char* labels;
    const char* grid;
  } names;
  struct {
    int gridX;
    int headingY;
    int cornerWidth;
    int gridHeight;
  } place;
  std::array<const char*, 2> cornerLines;
  std::array<const char*, 2> legend;  // beside the green key, beside the white key
  GridShape shape;
  Chart kind;  // the table shown, and the index plays' chart
  struct {
    int first;  // the rows shown: totals, or pair ranks 1 (A,A) .. 10
    int last;
    // Rows below this total are green whatever is stored: one card cannot bust them. 0: none.
    int alwaysGreenBelow;
    int etc;  // the row labelled "etc."; 0: none
  } rows;
};

// Hard, pairs and late surrender in the left half, one under another; soft, hard double and
// soft double one under another in the right half.
// clang-format off
constexpr std::array<ChartDescription, 6> kCharts{{
    {"Drawing or Standing with a Hard Hand",
     {"picHardPt", "picHardTit", "picHardCnt", "picHard"}, {kLeftGridX, 30, kCornerWidth, 2350},
     {"Your", "Total"}, {"Draw", "Stand"},
     {21, 9, 9, 21, 10, 21}, Chart::Hard, {10, 21, 12, 10}},
    {"Drawing or Standing with a Soft Hand",
     {"picSoftPt", "picSoftTit", "picSoftCnt", "picSoft"}, {kRightGridX, 30, kCornerWidth, 1215},
     {"Your", "Total"}, {"Draw", "Stand"},
     {21, 15, 15, 21, 16, 21}, Chart::Soft, {16, 21, 17, 16}},
    {"Hard Double Down",
     {"picHDblPt", "picHDblTit", "picHDblCnt", "picHdbl"}, {kRightGridX, 2310, kCornerWidth, 615},
     {"Your", "Total"}, {"Double ", "Don't Double"},
     {11, 8, 8, 11, 7, 11}, Chart::HardDouble, {9, 11, 0, 0}},
    {"Soft Double Down",
     {"picSDblPt", "picSDblTit", "picSDblCnt", "picSDbl"}, {kRightGridX, 3990, kCornerWidth, 1215},
     {"Your", "Total"}, {"Double", "Don't Double"},
     {18, 12, 12, 21, 12, 21}, Chart::SoftDouble, {13, 18, 0, 0}},
    {"Pair Splitting",
     {"picSplPt", "picSplTit", "picSplCnt", "picSplit"}, {kLeftGridX, 3445, kPairCornerWidth, 1960},
     {" Your", " Pair"}, {"Split", "Don't Split"},
     {11, 1, 1, 11, 2, 11}, Chart::Pairs, {1, 10, 0, 0}},
    {"Late Surrender",
     {"picSurPt", "picSurTit", "picSurCnt", "picSurr"}, {kLeftGridX, 6510, kCornerWidth, 1215},
     {"Your", "Total"}, {"Surrender", "Don't Surrender"},
     {17, 11, 11, 17, 11, 17}, Chart::Surrender, {kSurrenderLowest, kSurrenderHighest, 0, 0}},
}};
// clang-format on

bool IsPairs(const ChartDescription& chart) { return chart.kind == Chart::Pairs; }

// The letter a cell carries, green first: draw or stand, double or not, split or not,
// surrender or not.
std::array<QChar, 2> CellLetters(const ChartDescription& chart) {
  if (IsPairs(chart)) return {QLatin1Char('P'), QLatin1Char('-')};
  if (chart.kind == Chart::Surrender) return {QLatin1Char('R'), QLatin1Char('-')};
  if (chart.rows.etc != 0) return {QLatin1Char('H'), QLatin1Char('S')};
  return {QLatin1Char('D'), QLatin1Char('-')};
}

// The grid row (spanning row - 1 .. row) of a total or a pair rank.
int GridRow(const ChartDescription& chart, int row) { return IsPairs(chart) ? PairRow(row) : row; }

// The plays a chart's cells name, green first, as words in a sentence: "draw", "stand".
std::array<QString, 2> PlayWords(const ChartDescription& chart) {
  return {QString::fromLatin1(chart.legend[0]).trimmed().toLower(),
          QString::fromLatin1(chart.legend[1]).trimmed().toLower()};
}

// The rules a record's tables belong to, as the engine takes them.
Rules RulesOf(const ProbTables& record) {
  Rules rules;
  record.LoadRulesInto(rules);
  return rules;
}

// A row's label and its print column: totals as "##" at column 2; " A,A" and "10,10" from
// the left edge, the other pairs as "9,9" .. "2,2" at column 2.
std::pair<int, QString> RowLabel(const ChartDescription& chart, int row) {
  if (!IsPairs(chart)) {
    if (row == chart.rows.etc) return {2, QStringLiteral("etc.")};
    return {2, QString::fromStdString(FormatNumber(row, "##"))};
  }
  if (row == 1) return {1, QStringLiteral(" A,A")};
  if (row == 10) return {1, QStringLiteral("10,10")};
  return {2, QStringLiteral("%1,%1").arg(row)};
}

QFont BoxFont() { return SansFont(8.25, true); }

// "" when the record's tables belong to the rules in play; else one line naming each rule
// that differs, the tables' first.
QString MismatchLine(const ProbTables& record, const Rules& inPlay) {
  Rules stored = inPlay;
  record.LoadRulesInto(stored);
  return QString::fromStdString(RulesMismatchLine(stored, inPlay));
}

PictureBox* MakeBox(QWidget* body, const char* name, int left, int top, int width, int height) {
  auto* box = new PictureBox(body);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(BoxFont());
  box->setGeometry(PxRect(left, top, width, height));
  return box;
}

// A legend: a small bordered box, green or white, and its caption.
void MakeLegendKey(QWidget* body, int left, int top, bool green, const char* caption) {
  constexpr int kKeyWidth = 360;
  constexpr int kKeyHeight = 180;
  auto* key = new PictureBox(body);
  key->setGeometry(PxRect(left, top + 30, kKeyWidth, kKeyHeight));
  key->SetScale(0, 0, 1, 1);
  if (green) key->FillBox(0, 0, 1, 1, StrategyGreen());
  key->setAccessibleName(QStringLiteral("%1 key").arg(green ? "green" : "white"));
  auto* label = new QLabel(QString::fromLatin1(caption), body);
  label->setFont(BoxFont());
  // As wide as there is room, right of the key, before the next key or the grid's edge.
  label->setGeometry(PxRect(left + kKeyWidth + 90, top, 1590, kLegendHeight));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

StrategySources EngineStrategySources() {
  return {[](const Rules& rules) {
            Engine engine;
            return CalcCharts(engine, rules);
          },
          [](const Rules& rules) { return ComputeIndexPlays(rules); },
          [](const Rules& rules) {
            Valuer valuer;
            return CalcExactChartsFrom(valuer, rules, FullShoeLess(rules.NumDecks, {}));
          },
          [](const Rules& rules) { return ComputeIndexPlays(rules, Method::Exact, 2); }};
}

StrategyTablesWindow::StrategyTablesWindow(QWidget* parent, StrategySources sources)
    : QMainWindow(parent), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("frmProb"));
  setWindowTitle(QStringLiteral("Basic Strategy"));
  FillBackground(this, Qt::white, Qt::black);

  QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &StrategyTablesWindow::tableRequested);
  QAction* print = menuBar()->addAction(QStringLiteral("&Print Strategy"));
  print->setObjectName(QStringLiteral("mnuPrint"));
  connect(print, &QAction::triggered, this, &StrategyTablesWindow::AskAndPrint);

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("frmProbBody"));
  for (int chart = 0; chart < kChartCount; ++chart) BuildGroup(chart, body);

  picRules_ =
      MakeBox(body, "picRules", kLeftGridX - kPairCornerWidth, kRulesTop, 4500, kRulesHeight);
  picRules_->SetBordered(false);
  picRule2_ = MakeBox(body, "picRule2", kRightGridX - kCornerWidth, kRulesTop, 4500, kRulesHeight);
  picRule2_->SetBordered(false);
  picIndex_ = MakeBox(body, "picIndex", kRightGridX - kCornerWidth, kIndexKeyTop, kRightTextWidth,
                      kIndexKeyHeight);
  picIndex_->SetBordered(false);
  picInsure_ = MakeBox(body, "picInsure", kRightGridX - kCornerWidth, kInsuranceTop,
                       kRightTextWidth, kLegendHeight);
  picInsure_->SetBordered(false);

  indexJob_ = new IndexPlaysJob(sources_.indexPlays, this);
  connect(indexJob_, &IndexPlaysJob::ready, this, &StrategyTablesWindow::TakeIndexPlays);

  // Above the charts, shown only when they belong to other rules than those in play.
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("frmProbPage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  lblMismatch_ = new QLabel(page);
  lblMismatch_->setObjectName(QStringLiteral("lblMismatch"));
  lblMismatch_->setFont(BoxFont());
  lblMismatch_->setContentsMargins(Px(90), Px(45), Px(90), Px(45));
  FillBackground(lblMismatch_, QColor(255, 255, 192), Qt::black);
  lblMismatch_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  lblMismatch_->hide();
  layout->addWidget(lblMismatch_);
  layout->addWidget(body, 1);
  setCentralWidget(page);

  InstallStrategyGridAccessibility();
  // Every box keeps its designed place and size at the designed size and follows a resized
  // window by one factor, so nothing comes to cover anything else.
  auto* surface = new TwipSurface(body, kFormWidth, kBodyHeight);
  surface->SetScale(1.0);
  // What is printed in the boxes is placed by the font's lines and columns: again at each scale.
  connect(surface, &TwipSurface::rescaled, this, [this] {
    if (drawn_) PaintAll();
  });
  // The form's size includes its menu bar; the frame comes on top.
  resize(PxSize(kFormWidth, kFormHeight));
  // Smaller, the small fonts no longer keep to their boxes.
  setMinimumSize(PxSize(kFormWidth * 3 / 4, kFormHeight * 3 / 4));
  move(TopLeftFor(ScreenHeightTwips()));
}

QPoint StrategyTablesWindow::TopLeftFor(int screenHeightTwips) {
  if (screenHeightTwips < kShortScreenTwips) return {0, 0};
  return PxPoint(kDesignedLeft, kDesignedTop);
}

void StrategyTablesWindow::BuildGroup(int chart, QWidget* body) {
  const ChartDescription& c = kCharts[chart];
  const auto& at = c.place;
  Group& g = groups_[chart];
  const int titleY = at.headingY + kHeadingHeight;
  const int gridY = titleY + kTitleHeight;
  const int boxX = at.gridX - at.cornerWidth;

  g.heading = new QLabel(QString::fromLatin1(c.heading), body);
  g.heading->setFont(BoxFont());
  g.heading->setAlignment(Qt::AlignCenter);
  g.heading->setGeometry(PxRect(at.gridX, at.headingY, kGridWidth, kHeadingHeight));

  g.corner = MakeBox(body, c.names.corner, boxX, titleY, at.cornerWidth, kTitleHeight);
  g.title = MakeBox(body, c.names.title, at.gridX, titleY, kGridWidth, kTitleHeight);
  g.labels = MakeBox(body, c.names.labels, boxX, gridY, at.cornerWidth, at.gridHeight);
  g.grid = new StrategyGridBox(body);
  g.grid->setObjectName(QString::fromLatin1(c.names.grid));
  g.grid->setFont(BoxFont());
  g.grid->setGeometry(PxRect(at.gridX, gridY, kGridWidth, at.gridHeight));

  const int legendY = gridY + at.gridHeight + kGap;
  MakeLegendKey(body, at.gridX, legendY, true, c.legend[0]);
  MakeLegendKey(body, at.gridX + 2055, legendY, false, c.legend[1]);
}

void StrategyTablesWindow::DrawStrategyTables(ProbTables record, const Rules& inPlay) {
  DrawStrategyTables(record);
  ShowMismatch(MismatchLine(record, inPlay));
}

void StrategyTablesWindow::DrawStrategyTables(ProbTables record, const Rules& inPlay,
                                              Method method) {
  if (method == Method::Classic) {
    DrawStrategyTables(record, inPlay);
    return;
  }
  Draw(record, Method::Exact);
  const QString mismatch = MismatchLine(record, inPlay);
  ShowMismatch(QStringLiteral("Values: exact") +
               (mismatch.isEmpty() ? QString() : QStringLiteral(".  ") + mismatch));
}

void StrategyTablesWindow::ShowMismatch(const QString& line) {
  mismatch_ = line;
  // One line: cut short where many rules differ; the whole of it is in the tooltip.
  const QMargins margins = lblMismatch_->contentsMargins();
  const int room = width() - margins.left() - margins.right();
  lblMismatch_->setText(lblMismatch_->fontMetrics().elidedText(line, Qt::ElideRight, room));
  lblMismatch_->setToolTip(line);
  lblMismatch_->setAccessibleName(line);
  lblMismatch_->setVisible(!line.isEmpty());
  // The window grows by the line, so the charts keep their size and place.
  const int extra = line.isEmpty() ? 0 : lblMismatch_->sizeHint().height();
  resize(width(), height() - mismatchHeight_ + extra);
  mismatchHeight_ = extra;
}

void StrategyTablesWindow::DrawStrategyTables(ProbTables record) { Draw(record, Method::Classic); }

void StrategyTablesWindow::Draw(ProbTables record, Method method) {
  method_ = method;
  shown_ = record;
  drawn_ = true;
  ShowMismatch(QString());
  show();
  raise();
  activateWindow();

  const Rules rules = RulesOf(shown_);
  usable_ = ProbTablesUsable(shown_);
  charts_ = Charts{};
  charts_.tables = shown_.Tables;
  if (usable_) {
    // The stored tables stay as stored; only what the record does not hold is worked out.
    // The surrender chart and insurance by the tables' own method.
    const bool exact = method_ == Method::Exact && sources_.exactCharts;
    const Charts worked = exact ? sources_.exactCharts(rules) : sources_.charts(rules);
    charts_.surrender = worked.surrender;
    charts_.insurance = worked.insurance;
  }
  WorkOutIndexPlays(rules);
  PaintAll();
}

void StrategyTablesWindow::WorkOutIndexPlays(const Rules& rules) {
  if (!usable_) {
    indexJob_->Drop();
    index_.reset();
    return;
  }
  const TableRules& wanted = rules;
  const Method method =
      method_ == Method::Exact && sources_.exactIndexPlays ? Method::Exact : Method::Classic;
  const bool same = indexRules_ == wanted && indexMethod_ == method;
  if (same && (index_ || indexJob_->Running())) return;
  index_.reset();
  indexRules_ = wanted;
  indexMethod_ = method;
  if (method == Method::Exact) {
    indexJob_->Start(rules, sources_.exactIndexPlays);
  } else {
    indexJob_->Start(rules);
  }
}

void StrategyTablesWindow::TakeIndexPlays(const IndexPlays& plays) {
  index_ = plays;
  index_->rules = RulesOf(shown_);
  PaintAll();
}

bool StrategyTablesWindow::IndexPlaysPending() const { return indexJob_->Running(); }

void StrategyTablesWindow::PaintAll() {
  for (int chart = 0; chart < kChartCount; ++chart) PaintChart(chart);
  PaintRules();
}

void StrategyTablesWindow::PaintChart(int index) {
  const ChartDescription& chart = kCharts[index];
  const Group& g = groups_[index];
  PaintTitle(*g.title);
  PaintCorner(*g.corner, QString::fromLatin1(chart.cornerLines[0]),
              QString::fromLatin1(chart.cornerLines[1]));

  // One label per grid row, top row first.
  StartLabels(*g.labels, chart.shape);
  for (int top = static_cast<int>(chart.shape.top); top > chart.shape.bottom; --top) {
    for (int row = chart.rows.first; row <= chart.rows.last; ++row) {
      if (GridRow(chart, row) != top) continue;
      const auto [column, text] = RowLabel(chart, row);
      LabelRow(*g.labels, top, column, text);
    }
  }

  StartGrid(*g.grid, chart.shape);
  for (int up = 1; up <= 10; ++up) {
    for (int row = chart.rows.first; row <= chart.rows.last; ++row) {
      // Strictly above 0: a stored 0 leaves the cell white.
      if (CellValue(charts_, chart.kind, row, up) > 0 || row < chart.rows.alwaysGreenBelow) {
        FillCell(*g.grid, up, GridRow(chart, row));
      }
    }
  }
  DrawGridLines(*g.grid, chart.shape);
  g.grid->SetChart(SheetChartOf(index));
}

SheetChart StrategyTablesWindow::SheetChartOf(int index) const {
  const ChartDescription& chart = kCharts[index];
  SheetChart out;
  out.heading = QString::fromLatin1(chart.heading);
  out.gridName = QString::fromLatin1(chart.names.grid);
  out.corner = {QString::fromLatin1(chart.cornerLines[0]),
                QString::fromLatin1(chart.cornerLines[1])};
  out.legend = {QString::fromLatin1(chart.legend[0]), QString::fromLatin1(chart.legend[1])};
  out.letters = CellLetters(chart);
  out.headingTop = chart.place.headingY;
  out.cornerWidth = chart.place.cornerWidth;
  out.grid = QRect(chart.place.gridX, chart.place.headingY + kHeadingHeight + kTitleHeight,
                   kGridWidth, chart.place.gridHeight);
  // Rows from the top, as the grid shows them.
  for (int top = static_cast<int>(chart.shape.top); top > chart.shape.bottom; --top) {
    for (int row = chart.rows.first; row <= chart.rows.last; ++row) {
      if (GridRow(chart, row) != top) continue;
      out.rowLabels << RowLabel(chart, row).second;
      std::array<SheetCell, 10> cells;
      for (int column = 0; column < 10; ++column) {
        const int up = column == 9 ? 1 : column + 2;
        SheetCell& cell = cells[column];
        cell.value = CellValue(charts_, chart.kind, row, up);
        cell.green = cell.value > 0 || row < chart.rows.alwaysGreenBelow;
        cell.letter = out.letters[cell.green ? 0 : 1];
        const IndexCell* plays = index_ ? index_->Find(chart.kind, row, up) : nullptr;
        if (plays != nullptr && !plays->changes.empty()) {
          cell.index = IndexText(*plays, cell.green);
          cell.indexWords = IndexWords(*plays, cell.green, PlayWords(chart));
        }
      }
      out.rows.push_back(cells);
    }
  }
  return out;
}

StrategySheet StrategyTablesWindow::Sheet() const {
  StrategySheet sheet;
  for (int chart = 0; chart < kChartCount; ++chart) sheet.charts.push_back(SheetChartOf(chart));
  Rules rules;
  shown_.LoadRulesInto(rules);
  for (const std::string& line : DealerSummaryLines(rules)) {
    sheet.rulesLeft << QString::fromStdString(line);
  }
  for (const std::string& line : DoubleSummaryLines(rules)) {
    sheet.rulesRight << QString::fromStdString(line);
  }
  for (const std::string& word : SummaryWords(rules)) {
    sheet.ruleWords << QString::fromStdString(word);
  }
  sheet.indexKey = IndexKeyLines(sheet.charts);
  sheet.insurance = InsuranceText();
  sheet.mismatch = mismatch_;
  sheet.width = kFormWidth;
  sheet.height = kRulesTop + kRulesHeight;
  sheet.rulesLeftAt = QPoint(kLeftGridX - kPairCornerWidth, kRulesTop);
  sheet.rulesRightAt = QPoint(kRightGridX - kCornerWidth, kRulesTop);
  sheet.indexKeyAt = QPoint(kRightGridX - kCornerWidth, kIndexKeyTop);
  sheet.insuranceAt = QPoint(kRightGridX - kCornerWidth, kInsuranceTop);
  return sheet;
}

QStringList StrategyTablesWindow::IndexKeyLines(const std::vector<SheetChart>& charts) const {
  if (usable_ && indexJob_->Running()) return {QStringLiteral("Working out the index plays...")};
  for (const SheetChart& chart : charts) {
    for (const auto& row : chart.rows) {
      for (const SheetCell& cell : row) {
        if (!cell.index.isEmpty()) return IndexKey();
      }
    }
  }
  return {};
}

QString StrategyTablesWindow::InsuranceText() const {
  if (!usable_) return {};
  const IndexCell* cell = index_ ? index_->Find(Chart::Insurance, 0, 1) : nullptr;
  return InsuranceLine(cell, charts_.insurance);
}

void StrategyTablesWindow::PaintRules() {
  // The rules the tables were computed for, as stored with them.
  Rules rules;
  shown_.LoadRulesInto(rules);
  picRules_->Clear();
  for (const std::string& line : DealerSummaryLines(rules)) {
    picRules_->Print(QString::fromStdString(line));
  }
  picRule2_->Clear();
  for (const std::string& line : DoubleSummaryLines(rules)) {
    picRule2_->Print(QString::fromStdString(line));
  }

  // The key and the insurance line as the print and a screen reader have them.
  const StrategySheet sheet = Sheet();
  picIndex_->Clear();
  for (const QString& line : sheet.indexKey) picIndex_->Print(line);
  picInsure_->Clear();
  if (!sheet.insurance.isEmpty()) picInsure_->Print(sheet.insurance);
}

void StrategyTablesWindow::AskAndPrint() { AskAndPrintStrategy(*this, Sheet()); }

}  // namespace bj
