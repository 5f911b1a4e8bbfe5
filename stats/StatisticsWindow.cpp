/*
 * Fills a window with two columns of figures, session and all time, beside tabs with the mistakes,
 * the days and the money chart. Refresh takes what is new from the model and hands it to the Show
 * functions; SetStandard grades again from what the model already holds, without reading the
 * history. standard_ picks the grading of the figures, the list, the grid and the days, while the
 * money chart does not depend on it. That chart is built whole by ShowChart and then extended by
 * AddToChart, which needs the series, axes and running range that ShowChart left behind.
 */
#include "stats/StatisticsWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "present/Format.h"
#include "present/GradeWords.h"
#include "stats/DayChart.h"
#include "stats/HistoryStore.h"
#include "stats/MistakeGrid.h"
#include "stats/StandardFigures.h"
#include "widgets/MessageBox.h"

namespace bj {

namespace {

QString MoneyText(Money m) { return QString::fromStdString(FormatMoney(m)); }
QString Bets(double v) { return QString::fromStdString(FormatNumber(v, "#0.000")); }
QString Three(double v) { return QString::fromStdString(FormatNumber(v, "##.000")); }
// A dash stands for "nothing graded", so that an empty row is not read as 0% right.
QString Percent(const GradeFigures& g) {
  return g.decisions == 0 ? QStringLiteral("-")
                          : QStringLiteral("%1%").arg(g.PercentCorrect(), 0, 'f', 1);
}
double Dollars(Money m) { return static_cast<double>(m) / kMoneyUnit; }

// The series given the line's points, those before `from` already there. A chart lays the
// whole line out again at each change, one point or all: a round changes one or two.
void Redraw(QXYSeries* series, const QList<QPointF>& points, qsizetype from) {
  // With 101 points drawn, 102 wanted and `from` 100, the point at 100 is compared and replaced if
  // it moved, and one is appended: two layouts at most. Past eight changes a single replace of the
  // whole line costs less.
  constexpr qsizetype kFewChanges = 8;
  const qsizetype had = series->count();
  if (from == 0 || points.size() - from > kFewChanges || had - from > kFewChanges) {
    series->replace(points);
    return;
  }
  // Kept outside the loop: the append below goes on from where the comparison stopped.
  qsizetype i = from;
  for (; i < std::min(had, points.size()); ++i) {
    if (series->at(static_cast<int>(i)) != points[i]) {
      series->replace(static_cast<int>(i), points[i]);
    }
  }
  // The line got shorter. The loop above then ended at points.size(), so nothing is appended
  // afterwards.
  if (had > points.size()) {
    series->removePoints(static_cast<int>(points.size()), static_cast<int>(had - points.size()));
  }
  for (; i < points.size(); ++i) series->append(points[i]);
}

// `key` is the front part of three row keys: "hard" gives hardDecisions, hardCorrect and hardCost.
// The constructor and ShowFigures both build them from here and must agree.
struct KindRow {
  PositionKind kind;
  const char* key;
  const char* caption;
};
// The combo box is filled in this order and its index is cast straight to a Standard and back, so
// the order must be that of the enum's values.
constexpr Standard kStandards[] = {Standard::Chart, Standard::Count, Standard::Perfect};

// The header of the column with the standard's play.
QString StandardColumn(Standard s) {
  // Perfect leaves the switch for the last return, which also answers for a value outside the
  // enum.
  switch (s) {
    case Standard::Chart:
      return QStringLiteral("Chart");
    case Standard::Count:
      return QStringLiteral("Index");
    case Standard::Perfect:
      break;
  }
  return QStringLiteral("Best");
}

constexpr KindRow kKinds[] = {{PositionKind::Hard, "hard", "Hard totals"},
                              {PositionKind::Soft, "soft", "Soft totals"},
                              {PositionKind::Pair, "pairs", "Pairs"},
                              {PositionKind::Insurance, "insurance", "Insurance"}};

// The object name of a value label: "won" gives lblSession_won in column 0 and lblAllTime_won in
// column 1.
QString Name(const QString& key, int column) {
  return QStringLiteral("lbl%1_%2")
      .arg(column == 0 ? QStringLiteral("Session") : QStringLiteral("AllTime"), key);
}

}  // namespace

// Only builds the widgets: the value labels stay blank and the money chart empty until the first
// Refresh.
StatisticsWindow::StatisticsWindow(HistoryStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), model_(store, kMistakesShown) {
  setObjectName(QStringLiteral("frmStatistics"));
  setWindowTitle(QStringLiteral("Statistics"));

  auto* figures = new QGroupBox(QStringLiteral("Figures"));
  auto* grid = new QGridLayout(figures);
  grid->addWidget(new QLabel(QStringLiteral("<b>This session</b>"), figures), 0, 1, Qt::AlignRight);
  grid->addWidget(new QLabel(QStringLiteral("<b>All time</b>"), figures), 0, 2, Qt::AlignRight);
  // The keys given here are those ShowFigures writes to. SetFigure passes over a key it does not
  // find, so a misspelt one shows as a row that stays blank.
  AddRow(grid, QStringLiteral("rounds"), QStringLiteral("Rounds"));
  AddRow(grid, QStringLiteral("handsWon"), QStringLiteral("Hands won"));
  AddRow(grid, QStringLiteral("handsLost"), QStringLiteral("Hands lost"));
  AddRow(grid, QStringLiteral("handsPushed"), QStringLiteral("Hands pushed"));
  AddRow(grid, QStringLiteral("blackjacks"), QStringLiteral("Blackjacks"));
  AddRow(grid, QStringLiteral("doubles"), QStringLiteral("Doubles"));
  AddRow(grid, QStringLiteral("splits"), QStringLiteral("Splits"));
  AddRow(grid, QStringLiteral("surrenders"), QStringLiteral("Surrenders"));
  AddRow(grid, QStringLiteral("insuranceTaken"), QStringLiteral("Insurance taken"));
  AddRow(grid, QStringLiteral("won"), QStringLiteral("Money won"));
  AddRow(grid, QStringLiteral("decisions"), QStringLiteral("Decisions"));
  AddRow(grid, QStringLiteral("correct"), QStringLiteral("Correct"));
  AddRow(grid, QStringLiteral("costBets"), QStringLiteral("Given away (bets)"));
  AddRow(grid, QStringLiteral("costMoney"), QStringLiteral("Given away (money)"));
  for (const KindRow& k : kKinds) {
    const QString key = QString::fromLatin1(k.key);
    const QString caption = QString::fromLatin1(k.caption);
    AddRow(grid, key + QStringLiteral("Decisions"), caption + QStringLiteral(": decisions"));
    AddRow(grid, key + QStringLiteral("Correct"), caption + QStringLiteral(": correct"));
    AddRow(grid, key + QStringLiteral("Cost"), caption + QStringLiteral(": given away"));
  }
  AddRow(grid, QStringLiteral("unanswered"), QStringLiteral("Insurance unanswered"));
  AddRow(grid, QStringLiteral("practiceTries"), QStringLiteral("Count checks"));
  AddRow(grid, QStringLiteral("practiceCorrect"), QStringLiteral("Counts right"));
  // rowCount() is one past the last row used, so an empty row takes the spare height and the
  // figures stay together at the top.
  grid->setRowStretch(grid->rowCount(), 1);

  chart_ = new QChartView(this);
  chart_->setObjectName(QStringLiteral("chtHistory"));
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumSize(360, 220);

  // Six columns, in the order of the cells in ShowMistakes. The fourth is headed by the standard
  // and is renamed there when the standard changes.
  mistakes_ = new QTableWidget(0, 6, this);
  mistakes_->setObjectName(QStringLiteral("tblMistakes"));
  mistakes_->setHorizontalHeaderLabels({QStringLiteral("Dealer"), QStringLiteral("Hand"),
                                        QStringLiteral("Chosen"), StandardColumn(standard_),
                                        QStringLiteral("Cost"), QStringLiteral("True count")});
  mistakes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mistakes_->verticalHeader()->hide();
  mistakes_->setWordWrap(false);
  mistakes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  mistakes_->horizontalHeader()->setStretchLastSection(true);

  // The standard the figures, the grid, the list and the days are graded by.
  standards_ = new QComboBox(this);
  standards_->setObjectName(QStringLiteral("cboStandard"));
  for (const Standard st : kStandards)
    standards_->addItem(QString::fromLatin1(StandardCaption(st)));
  // Set before the signal is connected, so building the box does not call SetStandard.
  standards_->setCurrentIndex(static_cast<int>(standard_));
  auto* gradeBy = new QLabel(QStringLiteral("&Grade by:"), this);
  // Lets the Alt+G of the label move the focus to the box.
  gradeBy->setBuddy(standards_);
  connect(standards_, &QComboBox::currentIndexChanged, this,
          [this](int index) { SetStandard(static_cast<Standard>(index)); });
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("lblStandardSummary"));
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  threeShares_ = new QLabel(this);
  threeShares_->setObjectName(QStringLiteral("lblThreeStandards"));
  unanswered_ = new QLabel(this);
  unanswered_->setObjectName(QStringLiteral("lblUnanswered"));
  for (QLabel* label : {summary_, threeShares_, unanswered_}) label->setWordWrap(true);

  grid_ = new MistakeGrid(this);
  days_ = new DayChart(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("tabStatistics"));
  tabs->addTab(grid_, QStringLiteral("Mistakes by hand"));
  tabs->addTab(mistakes_, QStringLiteral("Last %1 mistakes").arg(kMistakesShown));
  tabs->addTab(days_, QStringLiteral("By day"));
  tabs->addTab(chart_, QStringLiteral("Money"));

  historyNote_ = new QLabel(this);
  historyNote_->setObjectName(QStringLiteral("lblHistoryNote"));
  auto* clear = new QPushButton(QStringLiteral("C&lear history"), this);
  clear->setObjectName(QStringLiteral("cmdClearHistory"));
  connect(clear, &QPushButton::clicked, this, [this] { ClearHistory(); });
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  // Once closed the window is no longer visible, so the next Refresh reads the history in full.
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* standard = new QHBoxLayout;
  standard->addWidget(gradeBy);
  standard->addWidget(standards_);
  standard->addWidget(threeShares_, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(standard);
  right->addWidget(summary_);
  right->addWidget(unanswered_);
  right->addWidget(tabs, 1);
  // A small window scrolls the figures rather than squeezing their rows.
  auto* figuresScroll = new QScrollArea(this);
  figuresScroll->setWidget(figures);
  figuresScroll->setWidgetResizable(true);
  figuresScroll->setFrameShape(QFrame::NoFrame);
  figuresScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The horizontal bar is off, so the width has to hold the figures and the vertical bar together;
  // otherwise the right-hand column could be cut off with no way to scroll to it.
  figuresScroll->setMinimumWidth(figures->sizeHint().width() +
                                 figuresScroll->verticalScrollBar()->sizeHint().width());
  auto* top = new QHBoxLayout;
  top->addWidget(figuresScroll, 0);
  top->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(historyNote_, 1);
  buttons->addWidget(clear);
  buttons->addWidget(close);
  // Made on the window itself, this layout takes in the nested ones and gives their widgets, the
  // group box and its scroll area included, a parent that deletes them.
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(buttons);
  resize(1000, 720);
}

// Appends below what is there: the headings hold row 0, so the first call gets row 1. Call it once
// for a key, as a second call would point the key at new labels and leave the old ones on the grid
// without updates.
void StatisticsWindow::AddRow(QGridLayout* grid, const QString& key, const QString& caption) {
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(caption, grid->parentWidget()), row, 0);
  // A reference into the hash, good only while no other key is inserted; the loop below inserts
  // none.
  std::array<QLabel*, 2>& values = values_[key];
  for (int column = 0; column < 2; ++column) {
    auto* value = new QLabel(grid->parentWidget());
    value->setObjectName(Name(key, column));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(100);
    // One to the right, as the caption has grid column 0.
    grid->addWidget(value, row, column + 1);
    values[static_cast<std::size_t>(column)] = value;
  }
}

// An unknown key is ignored, but `column` must be 0 or 1: the array's at() throws for any other.
void StatisticsWindow::SetFigure(const QString& key, int column, const QString& text) {
  const auto at = values_.constFind(key);
  if (at != values_.constEnd()) at->at(static_cast<std::size_t>(column))->setText(text);
}

// Unlike SetFigure this checks the column too: an unknown row or a column other than 0 and 1 gives
// an empty string.
QString StatisticsWindow::Figure(const QString& key, int column) const {
  const auto at = values_.constFind(key);
  if (at == values_.constEnd() || column < 0 || column > 1) return {};
  return at->at(static_cast<std::size_t>(column))->text();
}

// Visibility decides between the full read and the update, so a caller opening the window has to
// refresh it before showing it.
void StatisticsWindow::Refresh() {
  if (!isVisible()) {
    // Opened: everything read again, another copy of the program may have added rounds.
    ShowChart(model_.Reload());
    ShowMistakes();
  } else {
    // After a reload `added` is the whole line from the first round and the chart is built anew;
    // otherwise it holds just the points to put at the end.
    const StatsModel::Change change = model_.Update();
    if (change.reloaded) {
      ShowChart(change.added);
    } else if (!change.added.empty()) {
      AddToChart(change.added);
    }
    // Flagged for each standard apart. A change in the list of a standard not shown can wait,
    // because SetStandard fills the table again when that one is picked.
    if (change.mistakes[static_cast<std::size_t>(standard_)]) ShowMistakes();
  }
  ShowFigures(0, model_.Session(), model_.SessionPractice());
  ShowFigures(1, model_.AllTime(), model_.AllTimePractice());
  ShowStandard();
  QString note;
  // Rounds waiting come first: the note on an unwritable file shows only when none wait. With one
  // it reads "1 round is waiting", with three "3 rounds are waiting".
  if (store_.Waiting() > 0) {
    note = QStringLiteral("%1 waiting to be written to the history file; all time counts them.")
               .arg(store_.Waiting() == 1 ? QStringLiteral("1 round is")
                                          : QStringLiteral("%1 rounds are").arg(store_.Waiting()));
  } else if (!store_.Writable()) {
    note = QStringLiteral(
        "The history file cannot be written just now: it is tried again when "
        "a round ends.");
  }
  // Set even when empty, which wipes a note that no longer holds.
  historyNote_->setText(note);
}

// Writes one column, 0 for the session or 1 for all time. Counts of hands and money won are the
// same under each standard; the graded rows change with standard_, which is why SetStandard calls
// this again for both columns.
void StatisticsWindow::ShowFigures(int column, const Figures& f, const PracticeFigures& p) {
  const auto n = [](int v) { return QString::number(v); };
  SetFigure(QStringLiteral("rounds"), column, n(f.rounds));
  SetFigure(QStringLiteral("handsWon"), column, n(f.handsWon));
  SetFigure(QStringLiteral("handsLost"), column, n(f.handsLost));
  SetFigure(QStringLiteral("handsPushed"), column, n(f.handsPushed));
  SetFigure(QStringLiteral("blackjacks"), column, n(f.blackjacks));
  SetFigure(QStringLiteral("doubles"), column, n(f.doubles));
  SetFigure(QStringLiteral("splits"), column, n(f.splits));
  SetFigure(QStringLiteral("surrenders"), column, n(f.surrenders));
  SetFigure(QStringLiteral("insuranceTaken"), column, n(f.insuranceTaken));
  SetFigure(QStringLiteral("won"), column, MoneyText(f.won));
  // Graded by the chosen standard; the insurance questions left unanswered are told apart.
  const GradeFigures all = Graded(f, standard_);
  SetFigure(QStringLiteral("decisions"), column, n(all.decisions));
  SetFigure(QStringLiteral("correct"), column, Percent(all));
  SetFigure(QStringLiteral("costBets"), column, Bets(all.costBets));
  SetFigure(QStringLiteral("costMoney"), column, MoneyText(all.costMoney));
  const GradeFigures unanswered = Unanswered(f, standard_);
  SetFigure(QStringLiteral("unanswered"), column, n(unanswered.decisions));
  for (const KindRow& k : kKinds) {
    const QString key = QString::fromLatin1(k.key);
    const GradeFigures g = GradedKind(f, standard_, k.kind);
    SetFigure(key + QStringLiteral("Decisions"), column, n(g.decisions));
    SetFigure(key + QStringLiteral("Correct"), column, Percent(g));
    SetFigure(key + QStringLiteral("Cost"), column,
              Bets(g.costBets) + QStringLiteral(" / ") + MoneyText(g.costMoney));
  }
  SetFigure(QStringLiteral("practiceTries"), column, n(p.tries));
  SetFigure(QStringLiteral("practiceCorrect"), column, n(p.correct));
}

// Starts the chart over from `running`, which must hold the points from the first round on. The
// lines, the range and the round count are reset together, since AddToChart carries on from all of
// them.
void StatisticsWindow::ShowChart(const std::vector<RunningPoint>& running) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("All time, after each round"));
  won_ = new QLineSeries(chart);
  won_->setName(QStringLiteral("Total won ($)"));
  givenAway_ = new QLineSeries(chart);
  givenAway_->setName(QStringLiteral("Value given away ($)"));
  wonLine_ = {};
  givenAwayLine_ = {};
  // Both lines start at $0 before any round, so after n rounds each has been given n + 1 values.
  wonLine_.Add(0);
  givenAwayLine_.Add(0);
  // Starting at 0 to 1 keeps the zero line in view and gives an empty history a range that is not
  // nil.
  low_ = 0;
  high_ = 1;
  rounds_ = 0;
  for (const RunningPoint& p : running) AddPoint(p);
  // Filled before the series join the chart, so that the points are laid out once.
  won_->append(wonLine_.Points());
  givenAway_->append(givenAwayLine_.Points());
  chart->addSeries(won_);
  chart->addSeries(givenAway_);
  x_ = new QValueAxis(chart);
  x_->setTitleText(QStringLiteral("Rounds"));
  x_->setLabelFormat(QStringLiteral("%d"));
  y_ = new QValueAxis(chart);
  y_->setTitleText(QStringLiteral("$"));
  SetAxes();
  chart->addAxis(x_, Qt::AlignBottom);
  chart->addAxis(y_, Qt::AlignLeft);
  // A series can be attached only to an axis its chart already has, hence after addSeries and
  // addAxis.
  for (QLineSeries* s : {won_, givenAway_}) {
    s->attachAxis(x_);
    s->attachAxis(y_);
  }
  // The view owns the new chart but gives the old one up at setChart, so it is deleted here, after
  // the swap. Its series and axes go with it; the members already point at the new ones.
  QChart* old = chart_->chart();
  chart_->setChart(chart);
  delete old;
}

// `p` carries totals up to its round, not that round's own change, so the points must come in
// order. From the range 0 to 1, a point with $-5 won and $2 given away widens it to -5 to 2; it
// does not shrink again before the next ShowChart.
void StatisticsWindow::AddPoint(const RunningPoint& p) {
  ++rounds_;
  wonLine_.Add(Dollars(p.won));
  givenAwayLine_.Add(Dollars(p.givenAway));
  low_ = std::min({low_, Dollars(p.won), Dollars(p.givenAway)});
  high_ = std::max({high_, Dollars(p.won), Dollars(p.givenAway)});
}

void StatisticsWindow::AddToChart(const std::vector<RunningPoint>& added) {
  // Read before the new points go in: they tell how the line now on screen is grouped and from
  // where its points may still change.
  const qsizetype perRun = wonLine_.PerRun();
  const qsizetype wonFrom = wonLine_.Settled();
  const qsizetype givenAwayFrom = givenAwayLine_.Settled();
  for (const RunningPoint& p : added) AddPoint(p);
  // Another run length changes the earlier points too, so both series are redrawn from 0. Testing
  // one line is enough, as both are given the same number of values.
  const bool regrouped = wonLine_.PerRun() != perRun;
  Redraw(won_, wonLine_.Points(), regrouped ? 0 : wonFrom);
  Redraw(givenAway_, givenAwayLine_.Points(), regrouped ? 0 : givenAwayFrom);
  SetAxes();
}

void StatisticsWindow::SetAxes() {
  // Worked out on axes of their own, as a new chart's would be, and set only where they
  // differ: a change of range lays every point out again.
  const auto set = [](QValueAxis* axis, const QValueAxis& want) {
    // Called for both axes with the wanted one as a scratch copy that is dropped when SetAxes
    // ends.
    if (axis->min() != want.min() || axis->max() != want.max()) {
      axis->setRange(want.min(), want.max());
    }
    if (axis->tickCount() != want.tickCount()) axis->setTickCount(want.tickCount());
  };
  QValueAxis x;
  // At least 1, so that the axis has a length before the first round.
  x.setRange(0, std::max(rounds_, 1));
  // Whole rounds under every tick.
  if (rounds_ <= 10) {
    // Seven rounds give 0 to 7 with 8 ticks, one at each whole round; no rounds give 0 to 1 with 2
    // ticks. Above ten the ticks would crowd, and rounded steps are used instead.
    x.setTickCount(std::max(rounds_, 1) + 1);
  } else {
    x.applyNiceNumbers();
  }
  set(x_, x);
  QValueAxis y;
  y.setRange(low_, high_);
  y.applyNiceNumbers();
  set(y_, y);
}

// Fills the whole table again from the model's list for standard_, both when that list changed and
// when the standard did.
void StatisticsWindow::ShowMistakes() {
  const std::vector<Decision>& list = model_.LastMistakes(standard_);
  const Standard by = standard_;
  // The columns fitted to their contents once, when all are in, not at every cell.
  QHeaderView* header = mistakes_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  mistakes_->setHorizontalHeaderItem(3, new QTableWidgetItem(StandardColumn(by)));
  // Rows beyond the new length go together with their items; the remaining cells are replaced
  // below.
  mistakes_->setRowCount(static_cast<int>(list.size()));
  for (int row = 0; row < static_cast<int>(list.size()); ++row) {
    const Decision& d = list[static_cast<std::size_t>(row)];
    // The best play's cost comes from Cost() without a standard, the same choice CostInMoney
    // makes, so that bets and money in the cell agree.
    const float cost = by == Standard::Perfect ? d.Cost() : d.Cost(by);
    const QString cells[] = {
        CardText(d.upCard), HandText(d),
        PlayName(d.chosen) + QLatin1Char(' ') + Three(d.chosenValue),
        PlayName(d.StandardPlay(by)) + QLatin1Char(' ') + Three(d.StandardValue(by)),
        Bets(cost) + QStringLiteral(" = ") + MoneyText(CostInMoney(d, by)),
        // Kept since the count was graded too.
        d.standardsKnown ? TrueCountText(d.trueCount) : QStringLiteral("-")};
    for (int column = 0; column < 6; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // The table takes the item over and deletes the one that was in the cell.
      mistakes_->setItem(row, column, item);
    }
  }
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// Reached from callers and from the box. Picking Index by a call sets the box to 1; its signal
// calls this again, the indexes now match and the inner call does the work, after which the outer
// one returns. A value out of range, such as the -1 of a box with no choice, becomes Chart.
void StatisticsWindow::SetStandard(Standard s) {
  if (static_cast<std::size_t>(s) >= std::size(kStandards)) s = Standard::Chart;
  if (standards_->currentIndex() != static_cast<int>(s)) {
    standards_->setCurrentIndex(static_cast<int>(s));  // comes back here
    return;
  }
  // Nothing to redraw when the standard is the one shown already.
  if (s == standard_) return;
  standard_ = s;
  ShowFigures(0, model_.Session(), model_.SessionPractice());
  ShowFigures(1, model_.AllTime(), model_.AllTimePractice());
  ShowMistakes();
  ShowStandard();
}

// Shows all time only, whatever the session column holds. Call it after the model is up to date
// and after each change of standard_.
void StatisticsWindow::ShowStandard() {
  const Figures& f = model_.AllTime();
  const GradeFigures g = Graded(f, standard_);
  summary_->setText(
      g.decisions == 0
          ? QStringLiteral("No decisions graded yet.")
          : QStringLiteral("All time by %1: %2 of %3 decisions right; the mistakes cost %4 "
                           "bets (%5).")
                .arg(QString::fromLatin1(StandardCaption(standard_)), Percent(g))
                .arg(g.decisions)
                .arg(Bets(g.costBets), MoneyText(g.costMoney)));
  QStringList shares;
  // All three shares are worked out whichever standard is chosen, so that they can be compared
  // side by side.
  for (const Standard s : kStandards) {
    shares << QStringLiteral("%1 %2").arg(QString::fromLatin1(StandardCaption(s)),
                                          Percent(Graded(f, s)));
  }
  threeShares_->setText(QStringLiteral("Right: ") + shares.join(QStringLiteral(", ")));
  const GradeFigures u = Unanswered(f, standard_);
  unanswered_->setText(QStringLiteral("Insurance left unanswered: %1, cost %2 bets (%3)")
                           .arg(u.decisions)
                           .arg(Three(u.costBets), MoneyText(u.costMoney)));
  grid_->Show(f, standard_);
  days_->Show(f, standard_);
}

// Any answer but Yes, a dismissed question included, leaves the history alone. Refresh has to
// follow Clear, or the window would go on showing the forgotten rounds.
void StatisticsWindow::ClearHistory() {
  if (MessageBoxes::Ask(this,
                        QStringLiteral("Clear every round and count check kept, this session's "
                                       "and all earlier ones?"),
                        QStringLiteral("Statistics"), MsgButtons::YesNo,
                        MsgIcon::Question) != MsgAnswer::Yes) {
    return;
  }
  store_.Clear();
  Refresh();
}

}  // namespace bj
