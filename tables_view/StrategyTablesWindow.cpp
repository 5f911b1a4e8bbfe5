#include "tables_view/StrategyTablesWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <array>

#include "context/AppContext.h"
#include "engine/Format.h"
#include "rules/RulesSummary.h"
#include "tables_view/StrategyGrids.h"
#include "tables_view/StrategyPrint.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/PictureBox.h"
#include "widgets/ScreenPlace.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

constexpr int kDesignedLeft = 1080;
constexpr int kDesignedTop = 720;
constexpr int kFormWidth = 9600;
constexpr int kFormHeight = 7605;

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

constexpr int kRulesTop = 6480;
constexpr int kRulesHeight = 840;

struct GroupLayout {
  const char* heading;
  const char* corner;
  const char* title;
  const char* labels;
  const char* grid;
  int gridX;
  int headingY;
  int cornerWidth;
  int gridHeight;
  const char* drawCaption;
  const char* standCaption;
};

// Hard and pairs in the left half, the hard on top; soft, hard double and soft double one
// under another in the right half.
constexpr std::array<GroupLayout, 5> kLayout{{
    {"Drawing or Standing with a Hard Hand", "picHardPt", "picHardTit", "picHardCnt", "picHard",
     kLeftGridX, 30, kCornerWidth, 2350, "Draw", "Stand"},
    {"Drawing or Standing with a Soft Hand", "picSoftPt", "picSoftTit", "picSoftCnt", "picSoft",
     kRightGridX, 30, kCornerWidth, 1215, "Draw", "Stand"},
    {"Hard Double Down", "picHDblPt", "picHDblTit", "picHDblCnt", "picHdbl", kRightGridX, 2310,
     kCornerWidth, 615, "Double ", "Don't Double"},
    {"Soft Double Down", "picSDblPt", "picSDblTit", "picSDblCnt", "picSDbl", kRightGridX, 3990,
     kCornerWidth, 1215, "Double", "Don't Double"},
    {"Pair Splitting", "picSplPt", "picSplTit", "picSplCnt", "picSplit", kLeftGridX, 3445,
     kPairCornerWidth, 1960, "Split", "Don't Split"},
}};

QFont BoxFont() { return SansFont(8.25, true); }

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
  label->setGeometry(PxRect(left + kKeyWidth + 90, top, 1500, kLegendHeight));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString TotalLabel(int total) { return QString::fromStdString(FormatNumber(total, "##")); }

}  // namespace

StrategyTablesWindow::StrategyTablesWindow(AppContext& app, QWidget* parent)
    : QMainWindow(parent), app_(app) {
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
  for (int g = 0; g < kGroupCount; ++g) BuildGroup(static_cast<GroupIndex>(g), body);

  picRules_ =
      MakeBox(body, "picRules", kLeftGridX - kPairCornerWidth, kRulesTop, 4500, kRulesHeight);
  picRules_->SetBordered(false);
  picRule2_ = MakeBox(body, "picRule2", kRightGridX - kCornerWidth, kRulesTop, 4500, kRulesHeight);
  picRule2_->SetBordered(false);
  setCentralWidget(body);

  // The form's size includes its menu bar; the frame comes on top.
  setFixedSize(PxSize(kFormWidth, kFormHeight));
  move(TopLeftFor(ScreenHeightTwips()));
}

QPoint StrategyTablesWindow::TopLeftFor(int screenHeightTwips) {
  if (screenHeightTwips < kShortScreenTwips) return {0, 0};
  return PxPoint(kDesignedLeft, kDesignedTop);
}

void StrategyTablesWindow::BuildGroup(GroupIndex index, QWidget* body) {
  const GroupLayout& l = kLayout[index];
  Group& g = groups_[index];
  const int titleY = l.headingY + kHeadingHeight;
  const int gridY = titleY + kTitleHeight;
  const int boxX = l.gridX - l.cornerWidth;

  g.heading = new QLabel(QString::fromLatin1(l.heading), body);
  g.heading->setFont(BoxFont());
  g.heading->setAlignment(Qt::AlignCenter);
  g.heading->setGeometry(PxRect(l.gridX, l.headingY, kGridWidth, kHeadingHeight));

  g.corner = MakeBox(body, l.corner, boxX, titleY, l.cornerWidth, kTitleHeight);
  g.title = MakeBox(body, l.title, l.gridX, titleY, kGridWidth, kTitleHeight);
  g.labels = MakeBox(body, l.labels, boxX, gridY, l.cornerWidth, l.gridHeight);
  g.grid = MakeBox(body, l.grid, l.gridX, gridY, kGridWidth, l.gridHeight);

  const int legendY = gridY + l.gridHeight + kGap;
  MakeLegendKey(body, l.gridX, legendY, true, l.drawCaption);
  MakeLegendKey(body, l.gridX + 2055, legendY, false, l.standCaption);
}

void StrategyTablesWindow::DrawStrategyTables() {
  app_.workTables = app_.probTables.Tables;
  show();
  raise();
  activateWindow();

  PaintHard();
  PaintSoft();
  PaintHardDouble();
  PaintSoftDouble();
  PaintPairs();
  PaintRules();
}

void StrategyTablesWindow::PaintHeadings(const Group& group, bool pairs) {
  PaintTitle(*group.title);
  if (pairs) {
    PaintCorner(*group.corner, QStringLiteral(" Your"), QStringLiteral(" Pair"));
  } else {
    PaintCorner(*group.corner, QStringLiteral("Your"), QStringLiteral("Total"));
  }
}

void StrategyTablesWindow::PaintHard() {
  const Group& g = groups_[kHard];
  const auto& table = app_.workTables.HardStrategy;
  PaintHeadings(g, false);
  StartLabels(*g.labels, kHardShape);
  for (int total = 21; total >= 11; --total) LabelRow(*g.labels, total, 2, TotalLabel(total));
  LabelRow(*g.labels, 10, 2, QStringLiteral("etc."));

  StartGrid(*g.grid, kHardShape);
  for (int up = 1; up <= 10; ++up) {
    for (int total = 10; total <= 21; ++total) {
      // Below 12 one card cannot bust the hand: always draw.
      if (table[up][total] > 0 || total < 12) FillCell(*g.grid, up, total);
    }
  }
  DrawGridLines(*g.grid, kHardShape);
}

void StrategyTablesWindow::PaintSoft() {
  const Group& g = groups_[kSoft];
  const auto& table = app_.workTables.SoftStrategy;
  PaintHeadings(g, false);
  StartLabels(*g.labels, kSoftShape);
  for (int total = 21; total >= 17; --total) LabelRow(*g.labels, total, 2, TotalLabel(total));
  LabelRow(*g.labels, 16, 2, QStringLiteral("etc."));

  StartGrid(*g.grid, kSoftShape);
  for (int up = 1; up <= 10; ++up) {
    for (int total = 16; total <= 21; ++total) {
      if (table[up][total] > 0 || total < 17) FillCell(*g.grid, up, total);
    }
  }
  DrawGridLines(*g.grid, kSoftShape);
}

void StrategyTablesWindow::PaintHardDouble() {
  const Group& g = groups_[kHardDouble];
  const auto& table = app_.workTables.HardDoubleStrategy;
  PaintHeadings(g, false);
  StartLabels(*g.labels, kHardDoubleShape);
  for (int total = 11; total >= 9; --total) LabelRow(*g.labels, total, 2, TotalLabel(total));

  StartGrid(*g.grid, kHardDoubleShape);
  for (int up = 1; up <= 10; ++up) {
    for (int total = 9; total <= 11; ++total) {
      if (table[up][total] > 0) FillCell(*g.grid, up, total);
    }
  }
  DrawGridLines(*g.grid, kHardDoubleShape);
}

void StrategyTablesWindow::PaintSoftDouble() {
  const Group& g = groups_[kSoftDouble];
  const auto& table = app_.workTables.SoftDoubleStrategy;
  PaintHeadings(g, false);
  StartLabels(*g.labels, kSoftDoubleShape);
  for (int total = 18; total >= 13; --total) LabelRow(*g.labels, total, 2, TotalLabel(total));

  StartGrid(*g.grid, kSoftDoubleShape);
  for (int up = 1; up <= 10; ++up) {
    for (int total = 13; total <= 18; ++total) {
      if (table[up][total] > 0) FillCell(*g.grid, up, total);
    }
  }
  DrawGridLines(*g.grid, kSoftDoubleShape);
}

void StrategyTablesWindow::PaintPairs() {
  const Group& g = groups_[kPairs];
  const auto& table = app_.workTables.PairSplitStrategy;
  PaintHeadings(g, true);
  StartLabels(*g.labels, kPairShape);
  LabelRow(*g.labels, PairRow(1), 1, QStringLiteral(" A,A"));
  LabelRow(*g.labels, PairRow(10), 1, QStringLiteral("10,10"));
  for (int pair = 9; pair >= 2; --pair) {
    LabelRow(*g.labels, PairRow(pair), 2, QStringLiteral("%1,%1").arg(pair));
  }

  StartGrid(*g.grid, kPairShape);
  auto paint = [&](int up, int pair) {
    if (table[up][pair] > 0) FillCell(*g.grid, up, PairRow(pair));
  };
  for (int up = 2; up <= 10; ++up) {
    for (int pair = 2; pair <= 10; ++pair) paint(up, pair);
  }
  paint(1, 1);
  for (int pair = 2; pair <= 10; ++pair) paint(1, pair);
  for (int up = 2; up <= 10; ++up) paint(up, 1);
  DrawGridLines(*g.grid, kPairShape);
}

void StrategyTablesWindow::PaintRules() {
  const Rules& rules = app_.settings.rules();
  picRules_->Clear();
  for (const std::string& line : DealerSummaryLines(rules)) {
    picRules_->Print(QString::fromStdString(line));
  }
  picRule2_->Clear();
  for (const std::string& line : DoubleSummaryLines(rules)) {
    picRule2_->Print(QString::fromStdString(line));
  }
}

void StrategyTablesWindow::AskAndPrint() { AskAndPrintStrategy(*this); }

}  // namespace bj
