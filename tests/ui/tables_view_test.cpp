// The strategy tables screen: colour-coded grids read back from the rendered boxes, headings
// and labels over their columns and rows, the rules summary, the two ways in (the stored
// tables and a fresh computation), and printing.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/BasicTables.h"
#include "engine/Engine.h"
#include "engine/IndexPlays.h"
#include "files/ProbTables.h"
#include "present/Format.h"
#include "screens/CalcBasicProb.h"
#include "screens/Navigator.h"
#include "support/ViewsHarness.h"
#include "tables_view/IndexWords.h"
#include "tables_view/StrategyPrint.h"
#include "tables_view/StrategySheet.h"
#include "tables_view/StrategyTablesWindow.h"
#include "widgets/MessageBox.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"

using namespace bj;
using bj::test::IsPureGreen;
using bj::test::IsWhite;
using bj::test::ViewsHarness;

namespace {

// A grid's object name with the number of rows it shows. The count turns a row number into a share
// of the box's height, so a wrong count makes the tests sample the wrong cells.
struct GridInfo {
  const char* name;
  int rows;
};

// The counts include the "etc." row where a grid has one: picHard shows 21 down to 11 and then
// "etc.", which makes 12, and picSoft 21 down to 17 and "etc.", which makes 6. The spelling
// follows the object names, so picHdbl and picSDbl differ in case.
constexpr GridInfo kGrids[] = {{"picHard", 12}, {"picSoft", 6},   {"picHdbl", 3},
                               {"picSDbl", 6},  {"picSplit", 10}, {"picSurr", 6}};

// The window's designed size: the late-surrender group made it taller.
const QSize kFormSize = PxSize(9600, 10095);

// Looks the row count up by exact name. An unknown name gives 0, and CellColour divides by the
// result, so a new grid must go into kGrids before a test can sample it.
int RowsOf(const QString& grid) {
  for (const GridInfo& g : kGrids) {
    if (grid == QLatin1String(g.name)) return g.rows;
  }
  return 0;
}

// Columns as the player sees them, left to right: 2 .. 10, then the ace.
int ColumnFromLeft(int upCard) { return upCard == 1 ? 9 : upCard - 2; }

// Finds a box by its object name anywhere below the window; nullptr when there is none.
PictureBox* Box(QWidget& window, const QString& name) {
  return window.findChild<PictureBox*>(name);
}

// The colour at the centre of a cell, by its place on screen: column from the left, row from
// the top.
QColor CellColour(QWidget& window, const QString& grid, int column, int row) {
  // A missing box gives an invalid default colour instead of a crash.
  PictureBox* box = Box(window, grid);
  if (!box) return {};
  const int rows = RowsOf(grid);
  // Samples by fractions of the box, so the same code works at any pixel size. Hard 16 against a
  // ten is column 8, row 5 of 12: 0.85 of the width and 5.5/12, about 0.46, of the height.
  return bj::test::SampleAt(*box, (column + 0.5) / 10.0, (row + 0.5) / rows);
}

// The grids' rows from the top, by the total or pair they show.
int HardRow(int total) { return 21 - total; }
// Soft 16 comes out as row 5, which is the "etc." row: it stands for all lower soft totals too.
int SoftRow(int total) { return 21 - total; }
// Row 0 is 11 and row 2 is 9.
int HardDoubleRow(int total) { return 11 - total; }
// Totals with the ace counted as 11: A,7 is 18 in row 0 and A,2 is 13 in row 5.
int SoftDoubleRow(int total) { return 18 - total; }
// The ace is stored as pair 1 but stands at the top, so it can't follow the formula of the others:
// 10 gives row 1, 8 gives row 3 and 2 gives row 9.
int PairRowFromTop(int pair) { return pair == 1 ? 0 : 11 - pair; }

// Every cell a record of zeros still paints green: hard 10 and 11, soft 16.
bool ForcedGreen(const QString& grid, int row) {
  // Hard 11 is row 10, the last numbered one, and hard 10 is row 11, the "etc." row.
  if (grid == QLatin1String("picHard")) return row == HardRow(10) || row == HardRow(11);
  if (grid == QLatin1String("picSoft")) return row == SoftRow(16);
  return false;
}

// Ink: anything clearly darker than the white background.
bool IsInk(const QColor& c) { return c.lightness() < 160; }

// The result of InkCentre. The flag tells an area without ink from ink whose centre happens to lie
// at 0.
struct InkSpan {
  bool found = false;
  double centre = 0;
};

// The centre of the ink in a rectangle of an image, along x or along y.
InkSpan InkCentre(const QImage& image, const QRect& area, bool alongX) {
  // The centre is the mean coordinate of the dark pixels, each with the same weight. Both edges of
  // the area are included, as QRect's right and bottom name the last pixel inside.
  double sum = 0;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsInk(image.pixelColor(x, y))) {
        sum += alongX ? x : y;
        ++count;
      }
    }
  }
  // No ink means nothing to divide by; the caller sees found as false.
  if (count == 0) return {};
  return {true, sum / count};
}

// Gives every used cell the same value. The first index is the dealer's card with the ace as 1,
// the second the player's total, and index 0 stays untouched. It also fills totals that no grid
// shows.
void SetAllCells(StrategyTables& t, float value) {
  for (int u = 1; u <= 10; ++u) {
    for (int r = 1; r <= 21; ++r) {
      t.HardStrategy[u][r] = value;
      t.SoftStrategy[u][r] = value;
      t.HardDoubleStrategy[u][r] = value;
      t.SoftDoubleStrategy[u][r] = value;
    }
    // Pairs have their own loop because their second index is a card from 1 to 10, not a total up
    // to 21.
    for (int p = 1; p <= 10; ++p) t.PairSplitStrategy[u][p] = value;
  }
}

// Compares the rules field by field. A rule added to Rules has to be added here as well, or a
// change to it would go unnoticed by the test that relies on this. The exact comparison of
// BlackjackPays suits a copy compared with its source.
bool SameRules(const Rules& a, const Rules& b) {
  return a.NumDecks == b.NumDecks && a.PeekRule == b.PeekRule && a.HitSoft17 == b.HitSoft17 &&
         a.SplitAcesRule == b.SplitAcesRule && a.DoubleMinTotal == b.DoubleMinTotal &&
         a.DoubleAnyCards == b.DoubleAnyCards && a.DoubleAnyTotal == b.DoubleAnyTotal &&
         a.DoubleAfterSplit == b.DoubleAfterSplit && a.BlackjackPays == b.BlackjackPays &&
         a.InsuranceOffered == b.InsuranceOffered && a.LateSurrender == b.LateSurrender &&
         a.AnimSteps == b.AnimSteps;
}

// Shows the record with the given rules in the summary, as the table's menu does.
void ShowRecord(AppContext& app, StrategyTablesWindow& window, const ProbTables& record) {
  // The record goes into the app first and is drawn from there, so the app and the window hold the
  // same tables, as they do after the menu. No rules in play are passed.
  app.probTables = record;
  window.DrawStrategyTables(app.probTables);
}

// Compared letter for letter with the question asked, including the two spaces after "Pentium.".
const QString kCalcText =
    QStringLiteral("This takes about 45 seconds with a 60 MHz Pentium.  Do you want to continue?");
// The title is shared by two questions: the one before a computation and the one asked when there
// are no stored tables.
const QString kCalcTitle = QStringLiteral("Calculate the Basic Probability Tables");

// A grid row as a player reads it, 2 .. 10 then the ace: 'G' green, 'w' white, '?' a cell
// left out of the check.
void CheckRow(QWidget& window, const QString& grid, int row, const QString& pattern) {
  // The pattern needs ten characters, one for each column. In "wwwwwGGGGG" the first G is column
  // 5, the dealer's 7, and the last is column 9, the ace.
  for (int column = 0; column < 10; ++column) {
    const QChar want = pattern.at(column);
    if (want == QLatin1Char('?')) continue;
    const QColor got = CellColour(window, grid, column, row);
    // Anything other than 'G' or '?' is taken to mean white, so a mistyped letter asks for a white
    // cell.
    const bool ok = want == QLatin1Char('G') ? IsPureGreen(got) : IsWhite(got);
    if (!ok) {
      // QFAIL marks the test as failed and returns from this helper only; the caller goes on with
      // its next statement.
      QFAIL(qPrintable(QStringLiteral("%1 row %2 column %3: want %4, got %5")
                           .arg(grid)
                           .arg(row)
                           .arg(column)
                           .arg(want)
                           .arg(got.name())));
    }
  }
}

// Nothing on the form covers anything else. Boxes designed edge to edge may share a pixel
// once scaled, each edge rounded on its own.
void CheckNothingOverlaps(QMainWindow& window) {
  // Gathers the visible picture boxes and labels. Hidden ones are left out, such as the line about
  // other rules while it has nothing to say.
  QList<QWidget*> parts;
  for (QWidget* child : window.centralWidget()->findChildren<QWidget*>()) {
    const bool part = qobject_cast<PictureBox*>(child) || qobject_cast<QLabel*>(child);
    // isVisible() is false for every child of a window that has not been shown, so the window must
    // be on the screen before this helper is called.
    if (part && child->isVisible()) parts << child;
  }
  // Guards against an empty success: with a hidden window the list would be empty and no pair
  // would be compared.
  QVERIFY(parts.size() > 40);
  // Starts the inner loop at i + 1, so a pair is compared once and no part with itself.
  for (int i = 0; i < parts.size(); ++i) {
    for (int j = i + 1; j < parts.size(); ++j) {
      // Geometry is given in the parent's coordinates, so the comparison is meaningful for parts
      // that share a parent.
      const QRect both = parts[i]->geometry().intersected(parts[j]->geometry());
      // An overlap one pixel wide or one pixel high passes whatever its length; two pixels in both
      // directions fail.
      QVERIFY2(both.isEmpty() || both.width() <= 1 || both.height() <= 1,
               qPrintable(QStringLiteral("%1 (%2) overlaps %3 (%4)")
                              .arg(parts[i]->objectName(), parts[i]->accessibleName(),
                                   parts[j]->objectName(), parts[j]->accessibleName())));
    }
  }
}

// Usable rules for `decks`, and one green cell stored: hard 16 against a ten.
ProbTables RecordFor(int decks) {
  // Starts from the default rules and changes the number of decks only.
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(decks);
  ProbTables record;
  // Copies the rules into the record. Without it the record would say 0 decks, and for such rules
  // the window works out no index plays.
  record.StoreRules(rules);
  // The dealer's card comes first, then the total. The value is positive, which paints the cell
  // green, and it reads as .300 in the screen reader's description.
  record.Tables.HardStrategy[10][16] = 0.3f;
  return record;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the rows
// for the slot of the same name. The tests of the screen each build their own ViewsHarness and
// window; what outlives them is the list of queued answers and asked questions in MessageBoxes,
// which init() empties.
class TablesViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void cellColoursFollowTheRecord_data();
  void cellColoursFollowTheRecord();
  void zeroRecordShowsOnlyTheForcedCells();
  void zeroRecordSummary();
  void summaryFollowsTheStoredRules_data();
  void summaryFollowsTheStoredRules();
  void repaintLeavesNothingOfTheOld();
  void storedTablesMenuRestoresTheRules();
  void headingsAndLabels();
  void headingNumbersStandOverTheirColumns();
  void rowLabelsStandLevelWithTheirRows();
  void legends();
  void windowLooksAsDesigned();
  void resizedWindowScalesTheCharts();
  void placement_data();
  void placement();
  void exitRequestsTheTableAndStaysOpen();

  void calcCancelWritesNothing();
  void calcOkWritesTheFileAndShowsTheTables();
  void calcReportsAFailedWrite();
  void oneDeckTablesMatchBasicStrategy_data();
  void oneDeckTablesMatchBasicStrategy();
  void eightDecksHitSoft17_data();
  void eightDecksHitSoft17();

  void printCancelDoesNothing();
  void printOkOpensThePrintDialog();
  void printsTheTablesAsTextAndLines();
  void printColourOrGrey_data();
  void printColourOrGrey();

  void gridsReadAsTables_data();
  void gridsReadAsTables();
  void otherRulesSayHowInOneLine();
  void noTablesOffersToComputeThem_data();
  void noTablesOffersToComputeThem();

  void surrenderChartFromTheTablesRules();
  void exactTablesTakeTheExactChartsAndIndexPlays();
  void indexWords_data();
  void indexWords();
  void insuranceLine_data();
  void insuranceLine();
  void indexNumbersOnScreenReadOutAndPrinted();
  void onlyTheLatestIndexPlaysCount();
};

// Qt Test calls this before each test function and again before each of its data rows.
void TablesViewTest::init() {
  // An answer queued but not used by one test would otherwise answer the first question of the
  // next.
  MessageBoxes::ClearAnswers();
  // Several tests compare the number of questions asked with an exact count, which holds only if
  // the list starts empty.
  MessageBoxes::ClearAsked();
}

// The rows cover the sign rule and the corners of the grids: a value above zero is green, zero and
// below are white, and the forced rows are green whatever is stored.
void TablesViewTest::cellColoursFollowTheRecord_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("upCard");
  QTest::addColumn<int>("row");  // from the top
  QTest::addColumn<float>("value");
  QTest::addColumn<bool>("green");

  // Each row stores one value in an otherwise empty record and reads its cell back.
  QTest::newRow("hard 16 v 5 positive") << "picHard" << 5 << HardRow(16) << 0.1f << true;
  // Zero is the border case: a play that gains nothing is not recommended, so the cell stays
  // white.
  QTest::newRow("hard 17 v 5 zero") << "picHard" << 5 << HardRow(17) << 0.0f << false;
  QTest::newRow("hard 15 v 6 negative") << "picHard" << 6 << HardRow(15) << -0.2f << false;
  // The ace is up card 1 in the tables but the last column on the screen, so this row would fail
  // if columns simply followed the index.
  QTest::newRow("hard 13 v A, rightmost") << "picHard" << 1 << HardRow(13) << 0.05f << true;
  QTest::newRow("hard 21 v 2, top left") << "picHard" << 2 << HardRow(21) << 0.5f << true;
  // No rounding and no threshold: even a millionth above zero paints the cell green.
  QTest::newRow("hard 12 v 10 tiny") << "picHard" << 10 << HardRow(12) << 1e-6f << true;
  // A value of -1 would be white anywhere else; here the row is green regardless.
  QTest::newRow("hard 11 v 3 forced") << "picHard" << 3 << HardRow(11) << -1.0f << true;
  QTest::newRow("hard 10 v A forced") << "picHard" << 1 << HardRow(10) << -1.0f << true;
  QTest::newRow("soft 18 v A") << "picSoft" << 1 << SoftRow(18) << 0.01f << true;
  QTest::newRow("soft 17 v 9 zero") << "picSoft" << 9 << SoftRow(17) << 0.0f << false;
  // Soft 16 is the "etc." row, which is green even with a negative value stored.
  QTest::newRow("soft 16 v 7 forced") << "picSoft" << 7 << SoftRow(16) << -0.5f << true;
  QTest::newRow("hard double 11 v A") << "picHdbl" << 1 << HardDoubleRow(11) << 0.3f << true;
  QTest::newRow("hard double 9 v 10 zero") << "picHdbl" << 10 << HardDoubleRow(9) << 0.0f << false;
  QTest::newRow("hard double 9 v 2") << "picHdbl" << 2 << HardDoubleRow(9) << 0.2f << true;
  QTest::newRow("soft double A,2 v 6") << "picSDbl" << 6 << SoftDoubleRow(13) << 0.1f << true;
  QTest::newRow("soft double A,7 v 2 negative")
      << "picSDbl" << 2 << SoftDoubleRow(18) << -0.1f << false;
  // Pair 1 in both senses: the ace is the first row from the top and the last column from the
  // left.
  QTest::newRow("A,A v A, top right") << "picSplit" << 1 << PairRowFromTop(1) << 0.5f << true;
  QTest::newRow("A,A v 2, top left") << "picSplit" << 2 << PairRowFromTop(1) << 0.4f << true;
  QTest::newRow("8,8 v A") << "picSplit" << 1 << PairRowFromTop(8) << 0.2f << true;
  QTest::newRow("10,10 v 10 zero") << "picSplit" << 10 << PairRowFromTop(10) << 0.0f << false;
  QTest::newRow("2,2 v 7, bottom") << "picSplit" << 7 << PairRowFromTop(2) << 0.3f << true;
}

// Stores a single value, draws the record and reads the whole column back, so it catches both a
// wrong colour and a value drawn in the wrong row.
void TablesViewTest::cellColoursFollowTheRecord() {
  QFETCH(QString, grid);
  QFETCH(int, upCard);
  QFETCH(int, row);
  QFETCH(float, value);
  QFETCH(bool, green);

  ViewsHarness h;
  StrategyTablesWindow window;
  ProbTables record;
  StrategyTables& t = record.Tables;
  // Turns the screen row back into the table's index, the reverse of HardRow: row 5 is 21 - 5,
  // hard 16. The surrender grid has no line here because its values are worked out from the rules,
  // not stored in the record.
  if (grid == QLatin1String("picHard")) t.HardStrategy[upCard][21 - row] = value;
  if (grid == QLatin1String("picSoft")) t.SoftStrategy[upCard][21 - row] = value;
  if (grid == QLatin1String("picHdbl")) t.HardDoubleStrategy[upCard][11 - row] = value;
  if (grid == QLatin1String("picSDbl")) t.SoftDoubleStrategy[upCard][18 - row] = value;
  // Reverses PairRowFromTop: row 0 is the ace, stored as 1, and row 3 is 11 - 3, the eights.
  if (grid == QLatin1String("picSplit"))
    t.PairSplitStrategy[upCard][row == 0 ? 1 : 11 - row] = value;
  ShowRecord(*h.app, window, record);

  const QColor cell = CellColour(window, grid, ColumnFromLeft(upCard), row);
  QVERIFY2(green ? IsPureGreen(cell) : IsWhite(cell), qPrintable(cell.name()));
  // The neighbours in the same column stay as the empty record has them.
  const int rows = RowsOf(grid);
  // A value that spilled into a neighbouring row, or an index off by one, would show up here even
  // if the cell itself were right.
  for (int other = 0; other < rows; ++other) {
    if (other == row) continue;
    const QColor c = CellColour(window, grid, ColumnFromLeft(upCard), other);
    // The forced rows are green in an empty record too, so each neighbour is compared with
    // ForcedGreen and not simply with white.
    QCOMPARE(IsPureGreen(c), ForcedGreen(grid, other));
  }
}

// The grids have 43 rows together, so 430 cells are read. Three rows are forced, which leaves 30
// green cells; the surrender grid has no forced row and must be white throughout.
void TablesViewTest::zeroRecordShowsOnlyTheForcedCells() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  for (const GridInfo& g : kGrids) {
    for (int row = 0; row < g.rows; ++row) {
      for (int column = 0; column < 10; ++column) {
        const QColor c = CellColour(window, QLatin1String(g.name), column, row);
        const bool forced = ForcedGreen(QLatin1String(g.name), row);
        QVERIFY2(forced ? IsPureGreen(c) : IsWhite(c),
                 qPrintable(QStringLiteral("%1 %2,%3").arg(g.name).arg(row).arg(column)));
      }
    }
  }
}

// With no rule set, every flag falls through to its negative wording: stands, doesn't peek, cannot
// double after a split.
void TablesViewTest::zeroRecordSummary() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  QCOMPARE(
      Box(window, "picRules")->Texts(),
      QStringList({"0 Deck(s)", "Dealer:", "  Stands on Soft 17", "  Doesn't peek at hole card"}));
  // Under "Double Down on:" no line follows that says which totals, because neither the flags nor
  // a minimum total of 0 match any of the wordings.
  QCOMPARE(Box(window, "picRule2")->Texts(),
           QStringList(
               {"Double Down on:", "cannot DblDwn after Split", "Split Aces get any no of hits"}));
  QCOMPARE(Box(window, "picRule2")->PrintedLines(), 3);
  // Rules no engine can work with: no index plays and no insurance line either.
  QVERIFY(!window.IndexPlaysPending());
  QVERIFY(Box(window, "picIndex")->Texts().isEmpty());
  QVERIFY(Box(window, "picInsure")->Texts().isEmpty());
}

// The columns are the stored rule fields, followed by the texts they must produce. The peek rule
// has three settings, 'Y', 'A' and 'N'; the other letters are plain yes or no.
void TablesViewTest::summaryFollowsTheStoredRules_data() {
  QTest::addColumn<int>("decks");
  QTest::addColumn<char>("peek");
  QTest::addColumn<char>("hit17");
  QTest::addColumn<int>("minTotal");
  QTest::addColumn<char>("anyCards");
  QTest::addColumn<char>("anyTotal");
  QTest::addColumn<char>("das");
  QTest::addColumn<int>("splitAces");
  // The texts of picRules, the left box of the summary.
  QTest::addColumn<QStringList>("left");
  // The texts of picRule2, the right box.
  QTest::addColumn<QStringList>("right");

  // With any total allowed, the first two cards may be anything, so the minimum total of 7 is not
  // mentioned.
  QTest::newRow("defaults") << 1 << 'Y' << 'N' << 7 << 'N' << 'Y' << 'Y' << 1
                            << QStringList{"1 Deck(s)", "Dealer:", "  Stands on Soft 17",
                                           "  Peeks under aces and 10s"}
                            << QStringList{"Double Down on:", "  Any 1st 2 cards",
                                           "Can Dbl Dwn after Splitting",
                                           "Split Aces get only 1 card"};
  // With any total ruled out, the minimum decides the wording: 9 gives "9-10-11" and, in the next
  // row, 10 gives "10-11". A split aces rule of 2 means any number of hits.
  QTest::newRow("six decks, aces only, 9-10-11")
      << 6 << 'A' << 'Y' << 9 << 'N' << 'N' << 'N' << 2
      << QStringList{"6 Deck(s)", "Dealer:", "  Hits Soft 17", "  Peeks under aces only"}
      << QStringList{"Double Down on:", "  1st 2 crds tot. of 9-10-11", "cannot DblDwn after Split",
                     "Split Aces get any no of hits"};
  QTest::newRow("eight decks, no peek, 10-11")
      << 8 << 'N' << 'N' << 10 << 'N' << 'N' << 'Y' << 1
      << QStringList{"8 Deck(s)", "Dealer:", "  Stands on Soft 17", "  Doesn't peek at hole card"}
      << QStringList{"Double Down on:", "  1st 2 crds tot. of 10-11", "Can Dbl Dwn after Splitting",
                     "Split Aces get only 1 card"};
  // Doubling on any number of cards takes the place of the "1st 2 cards" wording, though the other
  // doubling rules are the same as in the defaults.
  QTest::newRow("any number of cards")
      << 2 << 'Y' << 'N' << 7 << 'Y' << 'Y' << 'Y' << 1
      << QStringList{"2 Deck(s)", "Dealer:", "  Stands on Soft 17", "  Peeks under aces and 10s"}
      << QStringList{"Double Down on:", "  Any no. cards, any total", "Can Dbl Dwn after Splitting",
                     "Split Aces get only 1 card"};
}

// Sets the record's fields directly, so each text is traced to the stored field and not to the
// settings in play.
void TablesViewTest::summaryFollowsTheStoredRules() {
  QFETCH(int, decks);
  QFETCH(char, peek);
  QFETCH(char, hit17);
  QFETCH(int, minTotal);
  QFETCH(char, anyCards);
  QFETCH(char, anyTotal);
  QFETCH(char, das);
  QFETCH(int, splitAces);
  QFETCH(QStringList, left);
  QFETCH(QStringList, right);

  ViewsHarness h;
  StrategyTablesWindow window;
  ProbTables record;
  record.NumDecks = static_cast<int16_t>(decks);
  record.PeekRule = peek;
  record.HitSoft17 = hit17;
  record.DoubleMinTotal = static_cast<int16_t>(minTotal);
  record.DoubleAnyCards = anyCards;
  record.DoubleAnyTotal = anyTotal;
  record.DoubleAfterSplit = das;
  record.SplitAcesRule = static_cast<int16_t>(splitAces);
  ShowRecord(*h.app, window, record);
  QCOMPARE(Box(window, "picRules")->Texts(), left);
  QCOMPARE(Box(window, "picRule2")->Texts(), right);
}

// Draws a record in which everything is green over four decks, then an empty one, and checks that
// no cell, text or fill of the first survives.
void TablesViewTest::repaintLeavesNothingOfTheOld() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ProbTables all;
  SetAllCells(all.Tables, 0.25f);
  all.NumDecks = 4;
  all.HitSoft17 = 'Y';
  ShowRecord(*h.app, window, all);
  // Column 4, row 5 is 6,6 against a 6. Seeing it green first proves that there was something to
  // wipe out.
  QVERIFY(IsPureGreen(CellColour(window, "picSplit", 4, 5)));
  QCOMPARE(Box(window, "picRules")->Texts().first(), QStringLiteral("4 Deck(s)"));

  ShowRecord(*h.app, window, ProbTables{});
  for (const GridInfo& g : kGrids) {
    for (int row = 0; row < g.rows; ++row) {
      for (int column = 0; column < 10; ++column) {
        const QColor c = CellColour(window, QLatin1String(g.name), column, row);
        QCOMPARE(IsPureGreen(c), ForcedGreen(QLatin1String(g.name), row));
      }
    }
  }
  // Each box holds only what the last call put there.
  QCOMPARE(Box(window, "picRules")->Texts().size(), 4);
  // The heading of the second record, not the "4 Deck(s)" of the first; a box that appended would
  // still begin with the old text.
  QCOMPARE(Box(window, "picRules")->Texts().first(), QStringLiteral("0 Deck(s)"));
  // "Dealer Shows" and the ten column headings make 11.
  QCOMPARE(Box(window, "picHardTit")->Texts().size(), 11);
  // One label for each row of the hard grid, "etc." included.
  QCOMPARE(Box(window, "picHardCnt")->Texts().size(), 12);
  // Two forced rows of ten cells. Fills left from the first drawing, where all 120 cells were
  // green, would push the count up.
  QCOMPARE(Box(window, "picHard")->FillCount(), 20);
  // Shown() gives back the record last drawn, so the window has let go of the first one.
  QCOMPARE(window.Shown().Tables, ProbTables{}.Tables);
}

// Every rule in play differs from the stored one where both are set, so any setting that the menu
// overwrote would be seen.
void TablesViewTest::storedTablesMenuRestoresTheRules() {
  ViewsHarness h;
  // A reference into the live settings, so the comparison at the end sees whatever happened to
  // them in between.
  Rules& rules = h.app->settings.Unannounced().rules();
  rules.NumDecks = 8;
  rules.HitSoft17 = 'Y';
  rules.PeekRule = 'N';
  rules.DoubleMinTotal = 10;
  rules.DoubleAnyTotal = 'N';
  rules.DoubleAfterSplit = 'N';
  rules.SplitAcesRule = 2;
  rules.BlackjackPays = 1.0f;
  rules.InsuranceOffered = 'N';
  rules.LateSurrender = true;
  // A copy, taken once all the changes above are made.
  const Rules before = rules;

  ProbTables record;
  record.NumDecks = 2;
  record.PeekRule = 'A';
  record.HitSoft17 = 'N';
  record.DoubleMinTotal = 7;
  record.DoubleAnyCards = 'Y';
  record.DoubleAnyTotal = 'Y';
  record.DoubleAfterSplit = 'Y';
  record.SplitAcesRule = 1;
  // The record must not be empty: for an empty ProbTables the navigator asks whether to compute
  // the tables instead of showing them.
  record.Tables.HardStrategy[7][16] = 0.5f;
  // The table's "&Strategy Tables" menu, as the navigator answers it.
  Navigator navigator(*h.app);
  h.app->probTables = record;
  navigator.ShowStoredTables();
  // The navigator may have no strategy window yet, so the pointer is checked before it is used.
  QVERIFY(navigator.StrategyTables());
  StrategyTablesWindow& window = *navigator.StrategyTables();

  QVERIFY(window.isVisible());
  QCOMPARE(Box(window, "picRules")->Texts(),
           QStringList({"2 Deck(s)", "Dealer:", "  Stands on Soft 17", "  Peeks under aces only"}));
  QCOMPARE(Box(window, "picRule2")->Texts().at(1), QStringLiteral("  Any no. cards, any total"));
  // Showing the tables puts their rules in the summary only; the rules the game is played by stay
  // as they were.
  QVERIFY(SameRules(rules, before));
  // A busy cursor set while drawing has to be taken off again.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(window.Shown().Tables, record.Tables);
}

void TablesViewTest::headingsAndLabels() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  // "Dealer Shows" comes first because it is printed first; the ace stands last, as in the grids.
  const QStringList title{"Dealer Shows", "2", "3", "4", "5", "6", "7", "8", "9", "10", "A"};
  for (const char* name :
       {"picHardTit", "picSoftTit", "picHDblTit", "picSDblTit", "picSplTit", "picSurTit"}) {
    QCOMPARE(Box(window, name)->Texts(), title);
    // The heading has the first line to itself, so the numbers are on a line below it.
    QCOMPARE(Box(window, name)->LineTexts(0), QStringList{"Dealer Shows"});
  }
  for (const char* name : {"picHardPt", "picSoftPt", "picHDblPt", "picSDblPt", "picSurPt"}) {
    QCOMPARE(Box(window, name)->Texts(), QStringList({"Your", "Total"}));
  }
  // The leading spaces belong to the texts and are compared with them.
  QCOMPARE(Box(window, "picSplPt")->Texts(), QStringList({" Your", " Pair"}));
  // Twelve labels for twelve rows. Hard 10 has no label of its own; its row is the one marked
  // "etc.".
  QCOMPARE(Box(window, "picHardCnt")->Texts(),
           QStringList({"21", "20", "19", "18", "17", "16", "15", "14", "13", "12", "11", "etc."}));
  QCOMPARE(Box(window, "picSoftCnt")->Texts(), QStringList({"21", "20", "19", "18", "17", "etc."}));
  QCOMPARE(Box(window, "picHDblCnt")->Texts(), QStringList({"11", "10", "9"}));
  QCOMPARE(Box(window, "picSDblCnt")->Texts(), QStringList({"18", "17", "16", "15", "14", "13"}));
  QCOMPARE(Box(window, "picSplCnt")->Texts(),
           QStringList({" A,A", "10,10", "9,9", "8,8", "7,7", "6,6", "5,5", "4,4", "3,3", "2,2"}));
  QCOMPARE(Box(window, "picSurCnt")->Texts(), QStringList({"17", "16", "15", "14", "13", "12"}));
}

// Renders the heading boxes and measures where the digits really fall, as texts alone would not
// show a number printed over the wrong column.
void TablesViewTest::headingNumbersStandOverTheirColumns() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  for (const char* name : {"picHardTit", "picSplTit", "picHDblTit"}) {
    PictureBox* title = Box(window, name);
    const QImage image = title->grab().toImage();
    // A heading as wide as the grid lets one column formula serve for both.
    QCOMPARE(title->width(), Box(window, "picHard")->width());
    const int w = image.width();
    // The second line, inside the border.
    const int top = image.height() / 2;
    // Stops short of the bottom border, whose dark line would count as ink.
    const int bottom = image.height() - 2;
    for (int column = 0; column < 10; ++column) {
      // Two pixels are left out on either side, so that a border or a digit of the neighbour is
      // not counted. In an image 273 pixels wide, column 3 is searched from 83 to 106 and its
      // centre is 3.5 x 27.2, about 95.
      const int left = column * (w - 1) / 10 + 2;
      const int right = (column + 1) * (w - 1) / 10 - 2;
      const InkSpan ink = InkCentre(image, QRect(QPoint(left, top), QPoint(right, bottom)), true);
      QVERIFY2(ink.found, qPrintable(QStringLiteral("%1 column %2").arg(name).arg(column)));
      const double centre = (column + 0.5) * (w - 1) / 10.0;
      // The ink of a digit is not symmetric, so its centre may lie a little off the middle of the
      // column.
      QVERIFY2(std::abs(ink.centre - centre) <= 2.5,
               qPrintable(QStringLiteral("%1 column %2 ink at %3, column centre %4")
                              .arg(name)
                              .arg(column)
                              .arg(ink.centre)
                              .arg(centre)));
    }
  }
  // Each title box stands directly above its grid, with the grid's width.
  for (auto [title, grid] :
       {std::pair{"picHardTit", "picHard"}, std::pair{"picSoftTit", "picSoft"},
        std::pair{"picHDblTit", "picHdbl"}, std::pair{"picSDblTit", "picSDbl"},
        std::pair{"picSplTit", "picSplit"}, std::pair{"picSurTit", "picSurr"}}) {
    const QRect t = Box(window, title)->geometry();
    const QRect g = Box(window, grid)->geometry();
    QCOMPARE(t.left(), g.left());
    QCOMPARE(t.width(), g.width());
    // QRect::bottom() is the last row inside the box, so one more is the first row of the grid:
    // the two touch without a gap or an overlap.
    QCOMPARE(t.bottom() + 1, g.top());
  }
}

// The same measurement as for the headings, turned by a right angle: each label's ink must be
// centred on the height of its row.
void TablesViewTest::rowLabelsStandLevelWithTheirRows() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  for (auto [labels, grid] :
       {std::pair{"picHardCnt", "picHard"}, std::pair{"picSoftCnt", "picSoft"},
        std::pair{"picHDblCnt", "picHdbl"}, std::pair{"picSDblCnt", "picSDbl"},
        std::pair{"picSplCnt", "picSplit"}, std::pair{"picSurCnt", "picSurr"}}) {
    PictureBox* box = Box(window, labels);
    const QRect g = Box(window, grid)->geometry();
    QCOMPARE(box->y(), g.y());
    QCOMPARE(box->height(), g.height());
    // right() is the last column inside the label box, so the grid starts at the very next pixel.
    QCOMPARE(box->geometry().right() + 1, g.left());
    const QImage image = box->grab().toImage();
    const int rows = RowsOf(QLatin1String(grid));
    // The distance between two row lines, with the last line on the last pixel. For six rows in 81
    // pixels it is 80 / 6, about 13.3.
    const double pitch = (image.height() - 1) / double(rows);
    for (int row = 0; row < rows; ++row) {
      // The band between two rows, without the lines and the side borders. With a pitch of 13.3,
      // row 1 is searched from 14 to 25 and its centre is at 20.
      const QRect band(QPoint(2, static_cast<int>(row * pitch) + 1),
                       QPoint(image.width() - 3, static_cast<int>((row + 1) * pitch) - 1));
      const InkSpan ink = InkCentre(image, band, false);
      QVERIFY2(ink.found, qPrintable(QStringLiteral("%1 row %2").arg(labels).arg(row)));
      QVERIFY2(std::abs(ink.centre - (row + 0.5) * pitch) <= 2.5,
               qPrintable(QStringLiteral("%1 row %2").arg(labels).arg(row)));
    }
  }
}

void TablesViewTest::legends() {
  ViewsHarness h;
  StrategyTablesWindow window;
  QStringList captions;
  // The captions are there from construction; no tables have to be drawn first.
  for (const QLabel* label : window.findChildren<QLabel*>()) captions << label->text();
  // One for the hard grid and one for the soft one, which share their two plays.
  QCOMPARE(captions.count("Draw"), 2);
  QCOMPARE(captions.count("Stand"), 2);
  // The list counts whole strings, so "Double " with its trailing space and "Double" are two
  // different captions, each found once.
  QCOMPARE(captions.count("Double "), 1);
  QCOMPARE(captions.count("Double"), 1);
  QCOMPARE(captions.count("Don't Double"), 2);
  QCOMPARE(captions.count("Split"), 1);
  QCOMPARE(captions.count("Don't Split"), 1);
  QCOMPARE(captions.count("Surrender"), 1);
  QCOMPARE(captions.count("Don't Surrender"), 1);
  for (const char* heading :
       {"Drawing or Standing with a Hard Hand", "Drawing or Standing with a Soft Hand",
        "Hard Double Down", "Soft Double Down", "Pair Splitting", "Late Surrender"}) {
    QCOMPARE(captions.count(QLatin1String(heading)), 1);
  }

  // Under every grid one green key and one white key, each with its caption to its right.
  window.show();
  int green = 0;
  int white = 0;
  for (PictureBox* key : window.findChildren<PictureBox*>()) {
    // The keys have no chart of their own; they are told from the other boxes by the ending of the
    // name a screen reader hears.
    if (!key->accessibleName().endsWith(QLatin1String(" key"))) continue;
    const QColor c = bj::test::SampleAt(*key, 0.5, 0.5);
    green += IsPureGreen(c) ? 1 : 0;
    white += IsWhite(c) ? 1 : 0;
  }
  // One for each of the six grids, and as many white ones.
  QCOMPARE(green, 6);
  QCOMPARE(white, 6);
}

// Compares the fixed measures first, then how the parts stand to each other. It draws no tables,
// so it sees the window as the constructor leaves it.
void TablesViewTest::windowLooksAsDesigned() {
  ViewsHarness h;
  StrategyTablesWindow window;
  QCOMPARE(window.objectName(), QStringLiteral("frmProb"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Basic Strategy"));
  QCOMPARE(window.size(), kFormSize);
  // Constructing the window does not show it; callers decide when it appears.
  QVERIFY(!window.isVisible());
  QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
  QCOMPARE(window.findChild<QAction*>("mnuExit")->text(), QStringLiteral("E&xit"));
  QCOMPARE(window.findChild<QAction*>("mnuPrint")->text(), QStringLiteral("&Print Strategy"));

  // Width and height in twips, converted by PxSize before they are compared with pixels.
  struct Size {
    const char* name;
    int width, height;
  };
  const Size sizes[] = {
      {"picHard", 4095, 2350},   {"picSoft", 4095, 1215},  {"picHdbl", 4095, 615},
      {"picSDbl", 4095, 1215},   {"picSplit", 4095, 1960}, {"picHardTit", 4095, 495},
      {"picSplTit", 4095, 495},  {"picHardPt", 495, 495},  {"picSplPt", 615, 495},
      {"picHardCnt", 495, 2350}, {"picSplCnt", 615, 1960}, {"picSDblCnt", 495, 1215},
      {"picSurr", 4095, 1215},   {"picSurTit", 4095, 495}, {"picSurCnt", 495, 1215}};
  for (const Size& s : sizes) {
    PictureBox* box = Box(window, s.name);
    QVERIFY2(box, s.name);
    QCOMPARE(box->size(), PxSize(s.width, s.height));
  }
  // Every box lies inside the window, below the menu bar; the hard and pair groups on the
  // left, the others on the right; the rules summary along the bottom.
  window.show();
  // The area below the menu bar. The boxes' geometry is compared with its own rect(), which starts
  // at 0,0.
  const QWidget* body = window.centralWidget();
  for (PictureBox* box : window.findChildren<PictureBox*>()) {
    QVERIFY2(body->rect().contains(box->geometry()), qPrintable(box->objectName()));
  }
  // The dividing line between the left and right columns of charts.
  const int half = body->width() / 2;
  QVERIFY(Box(window, "picHard")->geometry().right() < half);
  QVERIFY(Box(window, "picSplit")->geometry().right() < half);
  QVERIFY(Box(window, "picSurr")->geometry().right() < half);
  QVERIFY(Box(window, "picHard")->y() < Box(window, "picSplit")->y());
  QVERIFY(Box(window, "picSplit")->y() < Box(window, "picSurr")->y());
  for (const char* right : {"picSoft", "picHdbl", "picSDbl"}) {
    QVERIFY(Box(window, right)->x() > half);
  }
  QVERIFY(Box(window, "picSoft")->y() < Box(window, "picHdbl")->y());
  QVERIFY(Box(window, "picHdbl")->y() < Box(window, "picSDbl")->y());
  QVERIFY(Box(window, "picRules")->x() < Box(window, "picRule2")->x());
  QCOMPARE(Box(window, "picRules")->y(), Box(window, "picRule2")->y());
  QVERIFY(Box(window, "picRules")->y() > Box(window, "picSplit")->geometry().bottom());
  QVERIFY(!Box(window, "picRules")->Bordered());
  QVERIFY(!Box(window, "picRule2")->Bordered());
  // The key to the index numbers and the insurance line in the right half, above the rules.
  for (const char* text : {"picIndex", "picInsure"}) {
    QVERIFY(Box(window, text)->x() > half);
    QVERIFY(Box(window, text)->geometry().top() > Box(window, "picSDbl")->geometry().bottom());
    QVERIFY(Box(window, text)->geometry().bottom() < Box(window, "picRule2")->y());
  }
  QVERIFY(Box(window, "picIndex")->geometry().bottom() < Box(window, "picInsure")->y());
  // Comes after show(), since the check passes over parts that are not visible.
  CheckNothingOverlaps(window);
}

// Resized, the window keeps its design at another scale: every box grows or shrinks by one
// factor and still covers nothing else.
void TablesViewTest::resizedWindowScalesTheCharts() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, RecordFor(1));
  // The size at the designed scale, from which both factors are measured. Multiplying the current
  // size instead would add up the rounding.
  const QSize grid = Box(window, "picHard")->size();
  for (const double factor : {1.5, 0.75}) {
    window.resize(kFormSize * factor);
    // The boxes may take their new size only when the event loop has handled the resize, so the
    // test keeps trying. A width of 273 pixels should become about 409 at 1.5 and about 205 at
    // 0.75.
    QTRY_VERIFY(std::abs(Box(window, "picHard")->width() - grid.width() * factor) <= 2);
    QVERIFY(std::abs(Box(window, "picSurr")->width() - grid.width() * factor) <= 2);
    // Grid and title heights are rounded as well, so the height gets one pixel more of tolerance
    // than the width.
    QVERIFY(std::abs(Box(window, "picHard")->height() - grid.height() * factor) <= 3);
    CheckNothingOverlaps(window);
    bj::test::SaveScreenshot(window, QStringLiteral("strategy_scaled_%1").arg(factor));
  }
  window.resize(kFormSize);
  // Back at the designed size the match is exact: the charts are scaled from the design, not from
  // the size they had before.
  QTRY_COMPARE(Box(window, "picHard")->size(), grid);
}

void TablesViewTest::placement_data() {
  QTest::addColumn<int>("screenTwips");
  QTest::addColumn<bool>("corner");
  // The limit is 9000 twips: 8985 and 8999 still put the window in the corner, 9000 no longer
  // does.
  QTest::newRow("600 px screen") << 9000 - 15 << true;
  QTest::newRow("just under") << 8999 << true;
  QTest::newRow("exactly 9000") << 9000 << false;
  QTest::newRow("1080 px screen") << 16200 << false;
}

void TablesViewTest::placement() {
  QFETCH(int, screenTwips);
  QFETCH(bool, corner);
  // The function is static and takes the screen height as a number, so no window and no particular
  // screen is needed.
  const QPoint at = StrategyTablesWindow::TopLeftFor(screenTwips);
  if (corner) {
    QCOMPARE(at, QPoint(0, 0));
  } else {
    QVERIFY(at.x() > 0 && at.y() > 0);
    // From the limit upwards the place no longer depends on the height: 9000, 16200 and 20000 all
    // give the same point.
    QCOMPARE(at, StrategyTablesWindow::TopLeftFor(20000));
  }
}

void TablesViewTest::exitRequestsTheTableAndStaysOpen() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ProbTables record;
  // One green cell outside the forced rows, so that the last check can tell the drawn tables from
  // an empty window.
  record.Tables.PairSplitStrategy[5][8] = 1.0f;
  ShowRecord(*h.app, window, record);
  QSignalSpy table(&window, &StrategyTablesWindow::tableRequested);
  window.findChild<QAction*>("mnuExit")->trigger();
  // The menu item only announces the wish. With nothing connected to the signal but the spy, the
  // window must still be open and painted.
  QCOMPARE(table.count(), 1);
  QVERIFY(window.isVisible());
  QVERIFY(IsPureGreen(CellColour(window, "picSplit", ColumnFromLeft(5), PairRowFromTop(8))));
}

void TablesViewTest::calcCancelWritesNothing() {
  ViewsHarness h;
  StrategyTablesWindow window;
  // Three decks in play and five in the stored record: a computation would put the three into the
  // record, so an unchanged record shows that none took place.
  h.app->settings.Unannounced().rules().NumDecks = 3;
  ProbTables before;
  before.NumDecks = 5;
  before.Tables.SoftStrategy[4][18] = 0.75f;
  h.app->probTables = before;
  Engine engine;  // the computation's own, left from an earlier use
  // A mark in the engine. A computation would overwrite it, so finding 7 at the end proves the
  // engine was not used.
  engine.CardsLeft = 7;

  // The answer has to be queued before the call, because the question is asked and answered inside
  // it.
  MessageBoxes::AnswerNext(MsgAnswer::Cancel);
  RunCalcBasicProb(nullptr, *h.app, engine, window);

  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  const MsgRecord& asked = MessageBoxes::Asked().front();
  QCOMPARE(asked.text, kCalcText);
  QCOMPARE(asked.title, kCalcTitle);
  QVERIFY(asked.buttons == MsgButtons::OkCancel);
  QVERIFY(asked.icon == MsgIcon::Question);
  // Cancel must stop everything: no file, no change to the record in memory, no window and no work
  // in the engine.
  QVERIFY(!QFile::exists(h.File("BJprob.dat")));
  QCOMPARE(h.app->probTables, before);
  QVERIFY(!window.isVisible());
  // Nothing was computed either.
  QCOMPARE(engine.CardsLeft, int16_t{7});
}

// Follows the result of one computation to the three places it must reach: the file, the app's
// record and the window.
void TablesViewTest::calcOkWritesTheFileAndShowsTheTables() {
  ViewsHarness h;
  StrategyTablesWindow window;
  Engine engine;
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  RunCalcBasicProb(nullptr, *h.app, engine, window);

  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  QFile file(h.File("BJprob.dat"));
  QVERIFY(file.exists());
  QCOMPARE(file.size(), qint64(3772));
  // Reads the file back and compares whole records, so both the rules and every table value
  // survive the trip.
  QCOMPARE(ReadProbTables("BJprob.dat"), h.app->probTables);
  // The record takes its rules from the settings in play, which are one deck and standing on soft
  // 17 in a new harness.
  QCOMPARE(h.app->probTables.NumDecks, int16_t{1});
  QCOMPARE(h.app->probTables.HitSoft17, 'N');
  QVERIFY(window.isVisible());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  // The window shows the very tables that were saved, not a record drawn earlier.
  QCOMPARE(window.Shown().Tables, h.app->probTables.Tables);
  QCOMPARE(Box(window, "picRules")->Texts().first(), QStringLiteral("1 Deck(s)"));
  // Hard 16 against a ten: draw.
  QVERIFY(IsPureGreen(CellColour(window, "picHard", ColumnFromLeft(10), HardRow(16))));
}

void TablesViewTest::calcReportsAFailedWrite() {
  ViewsHarness h;
  // A folder where the file should be: no rename can replace it, as root or not.
  QVERIFY(QDir(h.File(QString())).mkdir("BJprob.dat"));
  StrategyTablesWindow window;
  Engine engine;
  // Two answers are needed: the first for the question before the computation, the second for the
  // report that the file could not be written.
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  RunCalcBasicProb(nullptr, *h.app, engine, window);

  // The question and the report, in that order; the report is the last one.
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{2});
  const MsgRecord& report = MessageBoxes::Asked().back();
  QVERIFY(report.icon == MsgIcon::Warning);
  QVERIFY(report.buttons == MsgButtons::Ok);
  QVERIFY2(report.text.contains(QLatin1String("could not be saved")), qPrintable(report.text));
  QVERIFY2(report.text.contains(QLatin1String("\"BJprob.dat\"")), qPrintable(report.text));
  QVERIFY2(report.text.contains(QLatin1String("directory"), Qt::CaseInsensitive),
           qPrintable(report.text));
  // The folder is still in place, so the failed write has replaced nothing.
  QVERIFY(QFileInfo(h.File("BJprob.dat")).isDir());
  // The computed tables are in memory and on the screen all the same.
  QVERIFY(window.isVisible());
  // The failure concerns the file only. The record holds the new tables, and the two cells below
  // show them drawn: eights split against a ten, tens do not.
  QCOMPARE(h.app->probTables.NumDecks, int16_t{1});
  QVERIFY(IsPureGreen(CellColour(window, "picSplit", ColumnFromLeft(10), PairRowFromTop(8))));
  QVERIFY(IsWhite(CellColour(window, "picSplit", ColumnFromLeft(10), PairRowFromTop(10))));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Each row gives a grid, a screen row and the ten colours expected in it, so a failure names the
// hand that went wrong.
void TablesViewTest::oneDeckTablesMatchBasicStrategy_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("pattern");  // 2 3 4 5 6 7 8 9 10 A

  // The familiar one-deck chart (dealer stands on soft 17, double after split). '?' marks
  // a cell where the computation, which values the draw/stand tables with only the up-card
  // out and splits without resplitting, lands the other side of a near-zero difference.
  QTest::newRow("hard 17") << "picHard" << HardRow(17) << "wwwwwwwwww";
  // White for the dealer's 2 to 6 and green from 7 to the ace: stand against a weak card, draw
  // against a strong one.
  QTest::newRow("hard 16") << "picHard" << HardRow(16) << "wwwwwGGGGG";
  QTest::newRow("hard 13") << "picHard" << HardRow(13) << "wwwwwGGGGG";
  QTest::newRow("hard 12") << "picHard" << HardRow(12) << "GGwwwGGGGG";
  QTest::newRow("soft 19") << "picSoft" << SoftRow(19) << "wwwwwwwwww";
  // Green only for 9 and 10. Against the ace soft 18 stands here, where the dealer stands on soft
  // 17; the eight-deck rows below differ in this cell.
  QTest::newRow("soft 18") << "picSoft" << SoftRow(18) << "wwwwwwwGGw";
  QTest::newRow("soft 17") << "picSoft" << SoftRow(17) << "GGGGGGGGGG";
  QTest::newRow("double 11") << "picHdbl" << HardDoubleRow(11) << "GGGGGGGGGG";
  QTest::newRow("double 10") << "picHdbl" << HardDoubleRow(10) << "GGGGGGGGww";
  QTest::newRow("double 9") << "picHdbl" << HardDoubleRow(9) << "GGGGGwwwww";
  QTest::newRow("double A,7") << "picSDbl" << SoftDoubleRow(18) << "wGGGGwwwww";
  QTest::newRow("double A,6") << "picSDbl" << SoftDoubleRow(17) << "GGGGGwwwww";
  QTest::newRow("double A,5") << "picSDbl" << SoftDoubleRow(16) << "wwGGGwwwww";
  QTest::newRow("double A,4") << "picSDbl" << SoftDoubleRow(15) << "wwGGGwwwww";
  QTest::newRow("double A,3") << "picSDbl" << SoftDoubleRow(14) << "wwGGGwwwww";
  QTest::newRow("double A,2") << "picSDbl" << SoftDoubleRow(13) << "ww?GGwwwww";
  QTest::newRow("A,A") << "picSplit" << PairRowFromTop(1) << "GGGGGGGGGG";
  QTest::newRow("10,10") << "picSplit" << PairRowFromTop(10) << "wwwwwwwwww";
  // The white cell among the green ones is the dealer's 7; against 8 and 9 the nines are split
  // again.
  QTest::newRow("9,9") << "picSplit" << PairRowFromTop(9) << "GGGGGwGGww";
  QTest::newRow("8,8") << "picSplit" << PairRowFromTop(8) << "GGGGGGGGGG";
  QTest::newRow("7,7") << "picSplit" << PairRowFromTop(7) << "GGGGGG?www";
  QTest::newRow("6,6") << "picSplit" << PairRowFromTop(6) << "GGGGGGwwww";
  // Two fives make a hard 10, which is worth more kept together, so no column is green.
  QTest::newRow("5,5") << "picSplit" << PairRowFromTop(5) << "wwwwwwwwww";
  QTest::newRow("4,4") << "picSplit" << PairRowFromTop(4) << "wwGGGwwwww";
  QTest::newRow("3,3") << "picSplit" << PairRowFromTop(3) << "GGGGGG?www";
  QTest::newRow("2,2") << "picSplit" << PairRowFromTop(2) << "GGGGGGwwww";
}

// Runs the full computation afresh for every data row, so that no row depends on another having
// run before it.
void TablesViewTest::oneDeckTablesMatchBasicStrategy() {
  QFETCH(QString, grid);
  QFETCH(int, row);
  QFETCH(QString, pattern);

  ViewsHarness h;
  StrategyTablesWindow window;
  Engine engine;
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  RunCalcBasicProb(nullptr, *h.app, engine, window);
  CheckRow(window, grid, row, pattern);
  // One picture is enough for all the rows. It is tied to this row's name, so renaming the row
  // drops the picture.
  if (QTest::currentDataTag() == QLatin1String("hard 17")) {
    bj::test::SaveScreenshot(window, QStringLiteral("strategy_one_deck"));
  }
}

void TablesViewTest::eightDecksHitSoft17_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("pattern");
  // Compared with the one-deck chart, soft 18 now draws against an ace and A,7 doubles against a
  // 2, while 9 no longer doubles against a 2, nor are 4,4 against a 4 and 6,6 against a 7 split.
  // Hard 12 and double 11 read the same under both sets of rules.
  QTest::newRow("hard 12") << "picHard" << HardRow(12) << "GGwwwGGGGG";
  QTest::newRow("soft 18") << "picSoft" << SoftRow(18) << "wwwwwwwGGG";
  QTest::newRow("double 11") << "picHdbl" << HardDoubleRow(11) << "GGGGGGGGGG";
  QTest::newRow("double 9") << "picHdbl" << HardDoubleRow(9) << "wGGGGwwwww";
  QTest::newRow("double A,7") << "picSDbl" << SoftDoubleRow(18) << "GGGGGwwwww";
  QTest::newRow("double A,2") << "picSDbl" << SoftDoubleRow(13) << "wwwGGwwwww";
  QTest::newRow("4,4") << "picSplit" << PairRowFromTop(4) << "wwwGGwwwww";
  QTest::newRow("6,6") << "picSplit" << PairRowFromTop(6) << "GGGGGwwwww";
}

void TablesViewTest::eightDecksHitSoft17() {
  QFETCH(QString, grid);
  QFETCH(int, row);
  QFETCH(QString, pattern);

  ViewsHarness h;
  // The second number is the place of the choice in its group, not the number of decks: choice 7
  // means eight decks, as the summary below confirms.
  h.app->settings.Apply(kGroupDecks, 7);
  h.app->settings.Apply(kGroupStand, 1);
  StrategyTablesWindow window;
  Engine engine;
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  RunCalcBasicProb(nullptr, *h.app, engine, window);
  // Makes sure that the two settings reached the computation; otherwise a wrong cell might only
  // mean that the wrong rules were used.
  QCOMPARE(Box(window, "picRules")->Texts().mid(0, 3),
           QStringList({"8 Deck(s)", "Dealer:", "  Hits Soft 17"}));
  CheckRow(window, grid, row, pattern);
  if (QTest::currentDataTag() == QLatin1String("hard 12")) {
    bj::test::SaveScreenshot(window, QStringLiteral("strategy_eight_decks_h17"));
  }
}

// After Cancel no print dialog may open. The test looks for one and closes it if it appears, so a
// failure doesn't leave the run hanging.
void TablesViewTest::printCancelDoesNothing() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  MessageBoxes::AnswerNext(MsgAnswer::Cancel);
  bool dialogSeen = false;
  // Runs as soon as an event loop turns. If a print dialog did open, its own loop would run this,
  // and closing the dialog would let trigger() return.
  QTimer::singleShot(0, [&dialogSeen] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogSeen = true;
      modal->close();
    }
  });
  window.findChild<QAction*>("mnuPrint")->trigger();
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  const MsgRecord& asked = MessageBoxes::Asked().front();
  QCOMPARE(asked.text, QStringLiteral("If you don't have a color printer, the green won't show.  "
                                      "Do you want to continue?"));
  QCOMPARE(asked.title, QStringLiteral("Printing Color"));
  QVERIFY(asked.buttons == MsgButtons::OkCancel);
  QVERIFY(asked.icon == MsgIcon::Question);
  // Gives the event loop a turn, so the timer above fires even when no dialog ran a loop. It also
  // fires while dialogSeen, which it holds by reference, still exists.
  QTest::qWait(0);
  QVERIFY(!dialogSeen);
}

// The dialog blocks inside trigger(), so a timer that runs in the dialog's own loop has to find
// it, note its type and dismiss it.
void TablesViewTest::printOkOpensThePrintDialog() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ShowRecord(*h.app, window, ProbTables{});
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  QString seen;
  // Polls for the modal dialog; the timer dies with this test, whatever happens.
  QTimer poll;
  poll.setInterval(10);
  connect(&poll, &QTimer::timeout, &poll, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing is open yet; the next tick looks again.
    if (!modal) return;
    poll.stop();
    // The class name is noted before the dialog is dismissed, so that a wrong dialog is named in
    // the failure.
    seen = QString::fromLatin1(modal->metaObject()->className());
    if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
      dialog->reject();
    } else {
      // Any other modal window is closed too; left open, it would keep trigger() from ever
      // returning.
      modal->close();
    }
  });
  poll.start();
  // Does not return until the dialog has been dismissed, which is why the timer is started before
  // it.
  window.findChild<QAction*>("mnuPrint")->trigger();
  QCOMPARE(seen, QStringLiteral("QPrintDialog"));
  // Cancelled in the dialog: nothing more was asked.
  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
}

namespace {

// The 1-deck tables as "Calc Basic Prob" computes and shows them.
void ComputeOneDeck(ViewsHarness& h, StrategyTablesWindow& window) {
  // The engine is only needed while computing. The results live on in the app's record and in the
  // window after this function returns.
  Engine engine;
  // This leaves one entry in the list of questions asked, which a test counting questions would
  // have to allow for.
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  RunCalcBasicProb(nullptr, *h.app, engine, window);
}

// The text of a PDF as pdftotext reads it, in reading order.
QString PdfText(const QString& pdf) {
  // Needs the pdftotext program on the path. If it is missing, fails or takes longer than 30
  // seconds, the result is empty, and the callers report that as a failure of its own.
  QProcess tool;
  // "-layout" keeps the words of a printed line together, so a grid row can be found as one text;
  // the last "-" sends the text to standard output.
  tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return {};
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// Counts exact matches only. The blended pixels at the edge of smoothed writing have other colours
// and are not counted.
int PixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace

// Prints to a PDF file and reads its text back, which checks the printed page without a printer
// and without comparing pictures.
void TablesViewTest::printsTheTablesAsTextAndLines() {
  ViewsHarness h;
  StrategyTablesWindow window;
  ComputeOneDeck(h, window);
  // The sheet is the content of the window as plain data: charts, letters and labels. Printing
  // works from it and not from the widgets.
  const StrategySheet sheet = window.Sheet();
  // A fixed date, so that the title line can be compared in full.
  const QDate date(2026, 3, 14);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Landscape);
  const QString pdf = h.File("strategy.pdf");
  printer.setOutputFileName(pdf);
  QVERIFY(PrintStrategyTables(printer, sheet, date));

  QFile file(pdf);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.startsWith("%PDF"));
  // Drawn, not a picture of the window.
  QVERIFY(!bytes.contains("/Subtype /Image"));
  const QString folder = qEnvironmentVariable("BJ_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first.
    QFile::remove(QDir(folder).filePath("strategy_print.pdf"));
    QFile::copy(pdf, QDir(folder).filePath("strategy_print.pdf"));
  }

  const QString text = PdfText(pdf);
  QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
  // The title is built from the same rule texts as the summary on the screen, joined into one line
  // with the date in ISO form.
  const QString title = StrategyTitleLine(sheet, date);
  QCOMPARE(title, QStringLiteral("Basic Strategy - 1 Deck(s), Stands on Soft 17, Peeks under aces "
                                 "and 10s, Any 1st 2 cards, Can Dbl Dwn after Splitting, Split "
                                 "Aces get only 1 card - 2026-03-14"));
  // The layout is padded with spaces and line breaks. Folding every run of them into one space
  // lets the parts below be found wherever the page puts or breaks them.
  const QString flat = QString(text).replace(QRegularExpression("\\s+"), QStringLiteral(" "));
  for (const QString& part :
       {title, QStringLiteral("Drawing or Standing with a Hard Hand"),
        QStringLiteral("Drawing or Standing with a Soft Hand"), QStringLiteral("Hard Double Down"),
        QStringLiteral("Soft Double Down"), QStringLiteral("Pair Splitting"),
        QStringLiteral("Dealer Shows"), QStringLiteral("2 3 4 5 6 7 8 9 10 A"),
        QStringLiteral("H Draw"), QStringLiteral("S Stand"), QStringLiteral("D Double"),
        QStringLiteral("- Don't Double"), QStringLiteral("P Split"),
        QStringLiteral("- Don't Split"), QStringLiteral("Split Aces get only 1 card")}) {
    QVERIFY2(flat.contains(part), qPrintable(part + QStringLiteral(" not in: ") + flat));
  }
  // Each grid row reads as its label and ten letters: hard 16 draws against 7 to the ace,
  // 8,8 always splits.
  QVERIFY2(flat.contains(QStringLiteral("16 S S S S S H H H H H")), qPrintable(flat));
  // With colour gone from the text, the letters alone have to tell the play.
  QVERIFY2(flat.contains(QStringLiteral("8,8 P P P P P P P P P P")), qPrintable(flat));
}

void TablesViewTest::printColourOrGrey_data() {
  QTest::addColumn<bool>("colour");
  QTest::newRow("colour") << true;
  QTest::newRow("grey") << false;
}

// In colour the green cells print green; in grey they print light grey, never blank, and
// their letters carry the meaning.
void TablesViewTest::printColourOrGrey() {
  QFETCH(bool, colour);
  ViewsHarness h;
  StrategyTablesWindow window;
  ComputeOneDeck(h, window);
  // The page is painted straight into an image, so its pixels can be counted with no printer
  // involved.
  QImage page(1100, 850, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  PaintStrategyPage(painter, QRectF(page.rect()), window.Sheet(), colour, QDate(2026, 3, 14));
  // The painter must be finished before the image is read.
  painter.end();
  // These two counts decide the test. In colour the grey must stay under a fiftieth of the green,
  // so 6000 green pixels allow 119 grey ones; in grey not one pixel may be pure green.
  const int green = PixelsOf(page, QColor(0, 255, 0));
  const int grey = PixelsOf(page, QColor(200, 200, 200));
  // (A few grey pixels are the edges of smoothed black text.)
  QVERIFY2(colour ? green > 5000 && grey * 50 < green : green == 0 && grey > 5000,
           qPrintable(QStringLiteral("green %1, grey %2").arg(green).arg(grey)));
  if (!colour) bj::test::SaveScreenshotImage(page, QStringLiteral("strategy_print_grey"));
}

// Rows and columns count from 0 as on the screen, so column 8 is the dealer's 10 and column 9 the
// ace. The name gives play and colour, the description the hand; the test itself adds the value to
// the description.
void TablesViewTest::gridsReadAsTables_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("rowLabel");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");

  // One deck: hard 16 draws against a 10, stands on 21; 8,8 splits against an ace; soft
  // double A,6 against 3; a forced hard 11.
  QTest::newRow("hard 16 v 10") << "picHard"
                                << "Drawing or Standing with a Hard Hand" << 12 << 5 << 8 << "16"
                                << "Draw, green"
                                << "Total 16, dealer shows 10";
  QTest::newRow("hard 21 v 2") << "picHard"
                               << "Drawing or Standing with a Hard Hand" << 12 << 0 << 0 << "21"
                               << "Stand, white"
                               << "Total 21, dealer shows 2";
  // Row 10 is hard 11, which reads as green through the forced colour, so the spoken name follows
  // what is painted.
  QTest::newRow("hard 11 forced") << "picHard"
                                  << "Drawing or Standing with a Hard Hand" << 12 << 10 << 4 << "11"
                                  << "Draw, green"
                                  << "Total 11, dealer shows 6";
  // The "etc." row stands for several totals, so its description says "Lower totals" instead of a
  // number.
  QTest::newRow("soft etc. v 4") << "picSoft"
                                 << "Drawing or Standing with a Soft Hand" << 6 << 5 << 2 << "etc."
                                 << "Draw, green"
                                 << "Lower totals, dealer shows 4";
  QTest::newRow("8,8 v A") << "picSplit"
                           << "Pair Splitting" << 10 << 3 << 9 << "8,8"
                           << "Split, green"
                           << "Pair 8,8, dealer shows A";
  // A white cell is named by the second play of the chart's legend.
  QTest::newRow("10,10 v 6") << "picSplit"
                             << "Pair Splitting" << 10 << 1 << 4 << "10,10"
                             << "Don't Split, white"
                             << "Pair 10,10, dealer shows 6";
  QTest::newRow("A,6 v 3") << "picSDbl"
                           << "Soft Double Down" << 6 << 1 << 1 << "17"
                           << "Double, green"
                           << "Total 17, dealer shows 3";
}

// A screen reader reads each grid as a table: row and column labels, and per cell the play,
// whether it is green, and the stored value.
void TablesViewTest::gridsReadAsTables() {
  QFETCH(QString, grid);
  QFETCH(QString, heading);
  QFETCH(int, rows);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QString, rowLabel);
  QFETCH(QString, name);
  QFETCH(QString, description);
  ViewsHarness h;
  StrategyTablesWindow window;
  ComputeOneDeck(h, window);

  // Qt makes the accessible interface for the widget on request; a grid box has to answer as a
  // table and not as a picture.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Box(window, grid));
  QVERIFY(table);
  QCOMPARE(table->role(), QAccessible::Table);
  QCOMPARE(table->text(QAccessible::Name), heading);
  QAccessibleTableInterface* cells = table->tableInterface();
  QVERIFY(cells);
  QCOMPARE(cells->rowCount(), rows);
  QCOMPARE(cells->columnCount(), 10);
  // The children are the cells alone; headings and row labels are reached through the descriptions
  // below.
  QCOMPARE(table->childCount(), rows * 10);
  QCOMPARE(cells->columnDescription(column), ColumnHeadings()[column]);
  QCOMPARE(cells->rowDescription(row), rowLabel);

  QAccessibleInterface* cell = cells->cellAt(row, column);
  QVERIFY(cell);
  QCOMPARE(cell->role(), QAccessible::Cell);
  QCOMPARE(cell->text(QAccessible::Name), name);
  QCOMPARE(cell->parent(), table);
  // Cells are numbered row by row: row 5, column 8 is child 58. Both directions are checked, since
  // a screen reader goes from table to cell and back.
  QCOMPARE(table->child(row * 10 + column), cell);
  QCOMPARE(table->indexOfChild(cell), row * 10 + column);
  QAccessibleTableCellInterface* place = cell->tableCellInterface();
  QVERIFY(place);
  QCOMPARE(place->rowIndex(), row);
  QCOMPARE(place->columnIndex(), column);
  // The value is the stored one, as the screen's numbers are written.
  float stored = 0;
  // Takes the value from the sheet, where it sits under the same screen row and column as the cell
  // that is read out.
  for (const SheetChart& chart : window.Sheet().charts) {
    if (chart.gridName == grid) stored = chart.rows.at(row).at(column).value;
  }
  // For hard 16 against a ten the sheet itself is checked against the record, which ties the
  // spoken value to the stored one.
  if (grid == QLatin1String("picHard") && row == 5) {
    QCOMPARE(stored, h.app->probTables.Tables.HardStrategy[10][16]);
  }
  // The format writes no zero before the point, so 0.2 reads ".200".
  const QString value = QString::fromStdString(FormatNumber(stored, "##.000"));
  QCOMPARE(cell->text(QAccessible::Value), value);
  QCOMPARE(cell->text(QAccessible::Description), description + QStringLiteral(", value ") + value);
  // The cell lies on its place in the grid.
  PictureBox* box = Box(window, grid);
  // The centre of the cell in whole numbers: for column 8 it is 17/20 of the width, for row 5 of
  // 12 it is 11/24 of the height. It is mapped to the screen because accessible rectangles are in
  // screen coordinates.
  const QPoint centre = box->mapToGlobal(
      QPoint((2 * column + 1) * box->width() / 20, (2 * row + 1) * box->height() / (2 * rows)));
  QVERIFY(cell->rect().contains(centre));
}

// Goes through four drawings of one window: the same rules, two rules different, many different,
// and a new computation. The line about other rules must come, change and go, and the window's
// height with it.
void TablesViewTest::otherRulesSayHowInOneLine() {
  ViewsHarness h;
  Rules& rules = h.app->settings.Unannounced().rules();
  Navigator navigator(*h.app);
  ProbTables record;
  // The record takes a copy of the rules in play, so at first there is nothing to report.
  record.StoreRules(rules);
  record.Tables.HardStrategy[7][16] = 0.5f;
  h.app->probTables = record;

  // The same rules: no line, the designed size.
  navigator.ShowStoredTables();
  StrategyTablesWindow& window = *navigator.StrategyTables();
  auto* line = window.findChild<QLabel*>("lblMismatch");
  QVERIFY(line);
  // The label exists from the start and is merely hidden, so the pointer to it serves for the rest
  // of the test.
  QVERIFY(!line->isVisible());
  QCOMPARE(window.size(), kFormSize);

  // Six decks, hitting soft 17, stored; one deck standing in play.
  rules.NumDecks = 6;
  rules.HitSoft17 = 'Y';
  // Order matters: the rules are changed, copied into the record, and then put back, so that the
  // six decks are stored while one deck is in play.
  record.StoreRules(rules);
  rules.NumDecks = 1;
  rules.HitSoft17 = 'N';
  h.app->probTables = record;
  navigator.ShowStoredTables();
  QVERIFY(line->isVisible());
  const QString said = QStringLiteral(
      "Tables for other rules: 6 Deck(s), Hits Soft 17; in play: 1 Deck(s), Stands on Soft 17");
  // Only the rules that differ are named, the tables' own first and those in play after them.
  QCOMPARE(line->text(), said);
  QCOMPARE(line->accessibleName(), said);
  // One line above the charts, which keep their size; the window grows by it.
  QCOMPARE(line->sizeHint().height(), line->minimumSizeHint().height());
  // The label is as wide as its text needs, so nothing of this line is cut off.
  QVERIFY(line->width() >= line->sizeHint().width());
  // The label and the chart heading may sit in different parents, so both are mapped to the window
  // before their heights are compared.
  QVERIFY(line->mapTo(&window, QPoint(0, line->height())).y() <=
          Box(window, "picHardTit")->mapTo(&window, QPoint(0, 0)).y());
  QCOMPARE(window.size(), kFormSize + QSize(0, line->height()));
  QCOMPARE(Box(window, "picHard")->size(), PxSize(4095, 2350));
  // The printed sheet carries the same sentence.
  QCOMPARE(window.Sheet().mismatch, said);
  bj::test::SaveScreenshot(window, QStringLiteral("strategy_other_rules"));

  // Every rule different: still one line, cut short on the screen, whole for a screen reader.
  record.NumDecks = 8;
  record.PeekRule = 'N';
  record.DoubleAnyTotal = 'N';
  record.DoubleMinTotal = 10;
  record.DoubleAfterSplit = 'N';
  record.SplitAcesRule = 2;
  h.app->probTables = record;
  navigator.ShowStoredTables();
  // Character 0x2026 is the ellipsis that marks the shortened text.
  QVERIFY(line->text().endsWith(QChar(0x2026)));
  QVERIFY(line->width() >= line->sizeHint().width());
  // The tooltip gives a sighted player the part that was cut.
  QCOMPARE(line->toolTip(), line->accessibleName());
  // The full sentence ends with the split aces rule in play, so it has been kept to the last word.
  QVERIFY(line->accessibleName().endsWith(QLatin1String("Split Aces get only 1 card")));
  QCOMPARE(window.size(), kFormSize + QSize(0, line->height()));

  // A fresh computation belongs to the rules in play: the line goes.
  Engine engine;
  MessageBoxes::AnswerNext(MsgAnswer::Ok);
  // The computation takes its rules from the settings in play and replaces the stored record, so
  // tables and play agree again.
  RunCalcBasicProb(nullptr, *h.app, engine, window);
  QVERIFY(!line->isVisible());
  QCOMPARE(window.size(), kFormSize);
}

void TablesViewTest::noTablesOffersToComputeThem_data() {
  QTest::addColumn<bool>("ok");
  QTest::newRow("OK computes and shows them") << true;
  QTest::newRow("Cancel shows nothing") << false;
}

// Before any tables are stored, the table's Strategy Tables menu offers the computation
// instead of empty grids.
void TablesViewTest::noTablesOffersToComputeThem() {
  QFETCH(bool, ok);
  ViewsHarness h;
  Navigator navigator(*h.app);
  h.app->probTables = ProbTables{};
  // One answer is queued. If choosing OK here led to the usual question about the 45 seconds as
  // well, the count below would show two.
  MessageBoxes::AnswerNext(ok ? MsgAnswer::Ok : MsgAnswer::Cancel);
  navigator.ShowStoredTables();

  QCOMPARE(MessageBoxes::Asked().size(), std::size_t{1});
  const MsgRecord& asked = MessageBoxes::Asked().front();
  // The text is the one for missing tables, not the ordinary one, though both share the title.
  QCOMPARE(asked.text, NoTablesQuestion());
  QCOMPARE(asked.title, kCalcTitle);
  QVERIFY(asked.buttons == MsgButtons::OkCancel);
  QVERIFY(asked.icon == MsgIcon::Question);
  QCOMPARE(QFile::exists(h.File("BJprob.dat")), ok);
  StrategyTablesWindow* window = navigator.StrategyTables();
  // After Cancel the navigator may not have made a window at all, so the null test has to come
  // first.
  QCOMPARE(window != nullptr && window->isVisible(), ok);
  if (ok) {
    QCOMPARE(h.app->probTables.NumDecks, int16_t{1});
    // Compares the whole records, rules included, so the window shows exactly what the app keeps.
    QCOMPARE(window->Shown(), h.app->probTables);
    QVERIFY(IsPureGreen(CellColour(*window, "picHard", ColumnFromLeft(10), HardRow(16))));
    QVERIFY(!window->findChild<QLabel*>("lblMismatch")->isVisible());
  } else {
    QCOMPARE(h.app->probTables, ProbTables{});
  }
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

namespace {

// A hand-made index cell: the first-named play at the lowest count examined or not, and the
// counts where the play turns over.
IndexCell MakeIndexCell(Chart chart, int row, int upCard, bool firstAtLowest,
                        const QList<int>& changes) {
  // Builds the cell the way a computation would deliver it, with the play at each count and the
  // list of changes in agreement. The changes should be given in ascending order, as they are
  // stored in the order given.
  IndexCell cell;
  cell.chart = chart;
  cell.row = static_cast<int8_t>(row);
  cell.upCard = static_cast<int8_t>(upCard);
  bool first = firstAtLowest;
  for (int t = kIndexLowest; t <= kIndexHighest; ++t) {
    // The turn comes before the entry is written, so a change at 2 means that the new play already
    // holds at +2 and the old one last held at +1.
    if (changes.contains(t)) first = !first;
    // Counts run below zero, so the lowest one is taken off to get an index from 0.
    cell.firstAt[static_cast<std::size_t>(t - kIndexLowest)] = first;
  }
  cell.changes.assign(changes.begin(), changes.end());
  return cell;
}

// Gives a reference into the sheet, so the sheet has to outlive its use. A temporary sheet lasts
// only to the end of the statement that made it.
const SheetChart& ChartNamed(const StrategySheet& sheet, const QString& grid) {
  for (const SheetChart& chart : sheet.charts) {
    if (chart.gridName == grid) return chart;
  }
  // A name that isn't found gives an empty chart; being static, it stays valid after the return.
  static const SheetChart none;
  return none;
}

// The cell as a screen reader gets it, or nullptr when the box does not answer as a table.
QAccessibleInterface* GridCellAt(QWidget& window, const QString& grid, int row, int column) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Box(window, grid));
  return table && table->tableInterface() ? table->tableInterface()->cellAt(row, column) : nullptr;
}

// Whether anything is written inside a grid cell, away from its lines.
bool InkInCell(QWidget& window, const QString& grid, int column, int row) {
  // Looks for writing on the rendered grid, which shows that an index number was really painted
  // and not only kept in the sheet.
  PictureBox* box = Box(window, grid);
  const QImage image = box->grab().toImage();
  const int rows = RowsOf(grid);
  const QRect cell(
      QPoint(column * image.width() / 10 + 3, row * image.height() / rows + 3),
      QPoint((column + 1) * image.width() / 10 - 4, (row + 1) * image.height() / rows - 4));
  // Black writing, on green or white (pure green is too dark for IsInk).
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      // Pure green and white both have a green part of 255 and black has 0, so this one channel
      // tells writing from either background.
      if (image.pixelColor(x, y).green() < 128) return true;
    }
  }
  return false;
}

}  // namespace

// Exact tables show the surrender chart, insurance and the index plays of the exact method,
// classic ones those of the classic method.
void TablesViewTest::exactTablesTakeTheExactChartsAndIndexPlays() {
  ViewsHarness h;
  // Shared, because the window keeps copies of the sources and calls them later; each copy has to
  // write to the same list.
  auto asked = std::make_shared<QStringList>();
  StrategySources sources;
  // Each of the four sources notes its name, so the list shows which ones were called and in what
  // order.
  sources.charts = [asked](const Rules&) {
    asked->push_back("classic charts");
    Charts charts;
    charts.insurance = -0.05f;
    return charts;
  };
  sources.exactCharts = [asked](const Rules&) {
    asked->push_back("exact charts");
    Charts charts;
    // Only the exact source makes surrender the better play for 16 against a ten, so the colour of
    // that cell tells whose chart was drawn.
    charts.surrender[10][16] = 0.2f;
    charts.insurance = -0.04f;
    return charts;
  };
  sources.indexPlays = [asked](const Rules&) {
    asked->push_back("classic indices");
    return IndexPlays{};
  };
  sources.exactIndexPlays = [asked](const Rules&) {
    asked->push_back("exact indices");
    return IndexPlays{};
  };
  StrategyTablesWindow window(nullptr, sources);
  const ProbTables record = RecordFor(6);
  Rules inPlay;
  // Copies just the table rules out of the record and leaves the rest of the rules at their
  // defaults, so the rules in play match the tables.
  static_cast<TableRules&>(inPlay) = record;
  window.DrawStrategyTables(record, inPlay, Method::Exact);
  // The index plays arrive through the event loop, and the list is complete only once they have.
  QTRY_VERIFY(!window.IndexPlaysPending());
  // The charts are asked for first and the index plays after them; the classic sources are not
  // touched.
  QCOMPARE(*asked, (QStringList{"exact charts", "exact indices"}));
  CheckRow(window, "picSurr", 1, "wwwwwwwwGw");
  asked->clear();
  // The rules are the same as before and only the method differs. Both sources are still asked, so
  // results of one method are not reused for the other.
  window.DrawStrategyTables(record, inPlay, Method::Classic);
  QTRY_VERIFY(!window.IndexPlaysPending());
  QCOMPARE(*asked, (QStringList{"classic charts", "classic indices"}));
  CheckRow(window, "picSurr", 1, "wwwwwwwwww");
}

// The late-surrender group is worked out for the rules stored with the tables and shows
// green where surrendering is the better play; the stored tables stay as stored.
void TablesViewTest::surrenderChartFromTheTablesRules() {
  ViewsHarness h;
  // Keeps a copy of the rules from every call, to check both how often the source is asked and for
  // what.
  auto asked = std::make_shared<std::vector<Rules>>();
  StrategySources sources;
  sources.charts = [asked](const Rules& rules) {
    asked->push_back(rules);
    Charts charts;
    // Makes every cell of the other tables positive. If the window took these instead of the
    // stored ones, the rows checked at the end would be all green.
    SetAllCells(charts.tables, 1.0f);
    // Indexed by the dealer's card and then the total, like the other tables. The four values
    // cover both signs and an exact zero, which must stay white.
    charts.surrender[10][16] = 0.2f;
    charts.surrender[1][15] = 0.1f;
    charts.surrender[9][16] = -0.1f;
    charts.surrender[10][17] = 0.0f;
    charts.insurance = -0.05f;
    return charts;
  };
  sources.indexPlays = [](const Rules&) { return IndexPlays{}; };
  StrategyTablesWindow window(nullptr, sources);
  ProbTables record = RecordFor(6);
  // A setting other than the default, so that finding it in the source's rules proves they came
  // from the record.
  record.PeekRule = 'A';
  window.DrawStrategyTables(record);

  // One drawing asks for the charts once.
  QCOMPARE(asked->size(), std::size_t{1});
  QCOMPARE(asked->front().NumDecks, int16_t{6});
  QCOMPARE(asked->front().PeekRule, 'A');
  const StrategySheet sheet = window.Sheet();
  QCOMPARE(sheet.charts.size(), std::size_t{6});
  const SheetChart& surrender = ChartNamed(sheet, "picSurr");
  QCOMPARE(surrender.heading, QStringLiteral("Late Surrender"));
  QCOMPARE(surrender.legend[0], QStringLiteral("Surrender"));
  QCOMPARE(surrender.legend[1], QStringLiteral("Don't Surrender"));
  QCOMPARE(surrender.rowLabels, QStringList({"17", "16", "15", "14", "13", "12"}));
  int green = 0;
  for (const auto& row : surrender.rows) {
    for (const SheetCell& cell : row) {
      green += cell.green ? 1 : 0;
      // The letter and the colour have to agree in all sixty cells, because a grey print has only
      // the letter.
      QCOMPARE(cell.letter, cell.green ? QLatin1Char('R') : QLatin1Char('-'));
    }
  }
  // The 0.2 for 16 against a ten and the 0.1 for 15 against an ace; the negative value and the
  // zero add none.
  QCOMPARE(green, 2);
  // 16 against a ten, 15 against an ace: surrender; 16 against a 9, 17 against a ten: not.
  QVERIFY(surrender.rows[1][ColumnFromLeft(10)].green);
  // Row 2 is total 15, as the rows count down from 17.
  QVERIFY(surrender.rows[2][ColumnFromLeft(1)].green);
  CheckRow(window, "picSurr", 1, "wwwwwwwwGw");
  CheckRow(window, "picSurr", 2, "wwwwwwwwwG");
  CheckRow(window, "picSurr", 0, "wwwwwwwwww");
  QAccessibleInterface* cell = GridCellAt(window, "picSurr", 1, ColumnFromLeft(10));
  QVERIFY(cell);
  QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Surrender, green"));
  QCOMPARE(cell->text(QAccessible::Description),
           QStringLiteral("Total 16, dealer shows 10, value .200"));

  // The record's own tables, not the ones worked out beside the surrender chart.
  CheckRow(window, "picHard", HardRow(16), "wwwwwwwwGw");
  // The source gave this cell 1.0 and the record holds 0, so the zero shows which of the two was
  // used.
  QCOMPARE(ChartNamed(sheet, "picHard").rows[HardRow(16)][ColumnFromLeft(9)].value, 0.0f);
  // With no index plays the line goes by the sign of the value at a full shoe, here -0.05.
  QCOMPARE(Box(window, "picInsure")->Texts(),
           QStringList{"Insurance: don't take it at a full shoe"});
  QTRY_VERIFY(!window.IndexPlaysPending());
  // No index cells: no numbers and no key.
  QVERIFY(Box(window, "picIndex")->Texts().isEmpty());
}

// Three forms of number appear: "+2" means the other play from that count up, "<-1" the other play
// below it, and "-2/<+4" a play that holds only in between. Which form applies depends on the
// cell's own colour and on the play at the lowest count.
void TablesViewTest::indexWords_data() {
  QTest::addColumn<QString>("green");  // the cell's plays, green first
  QTest::addColumn<QString>("white");
  QTest::addColumn<bool>("cellGreen");
  QTest::addColumn<bool>("firstAtLowest");
  QTest::addColumn<QList<int>>("changes");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("words");

  // Count 0 is written without a sign, unlike the others.
  QTest::newRow("green, the other play from 0 up")
      << "Draw"
      << "Stand" << true << true << QList<int>{0} << "0"
      << "stand from true count 0";
  QTest::newRow("green, the other play from a plus count")
      << "Draw"
      << "Stand" << true << true << QList<int>{2} << "+2"
      << "stand from true count +2";
  // The green play holds up to -2 and the white one from -1. As the cell is white, the number has
  // to point downwards to where the other play is.
  QTest::newRow("white, the other play below a minus count")
      << "Draw"
      << "Stand" << false << true << QList<int>{-1} << "<-1"
      << "draw below true count -1";
  QTest::newRow("white, the other play from a plus count")
      << "Double "
      << "Don't Double" << false << false << QList<int>{4} << "+4"
      << "double from true count +4";
  // The same turn upwards seen from a green cell: the cell's own play starts at +3, so the
  // exception lies below.
  QTest::newRow("green, the other play below a plus count")
      << "Split"
      << "Don't Split" << true << false << QList<int>{3} << "<+3"
      << "don't split below true count +3";
  // The middle play runs from -2 to +3, since the change at 4 is the first count of the next one.
  QTest::newRow("changes twice")
      << "Double"
      << "Don't Double" << false << false << QList<int>{-2, 4} << "-2/<+4"
      << "by true count: don't double below -2, double from -2 to +3, don't double from +4";
  // Changes at 1 and 2 leave the middle play a single count, which the words give as "at +1" and
  // not as a range.
  QTest::newRow("one count between two changes")
      << "Draw"
      << "Stand" << false << false << QList<int>{1, 2} << "+1/<+2"
      << "by true count: stand below +1, draw at +1, stand from +2";
  // With no change there is no number and there are no words, so the cell stays empty.
  QTest::newRow("no change") << "Draw"
                             << "Stand" << true << true << QList<int>{} << ""
                             << "";
}

// The number in a cell and its words agree with where the play changes: at and above the
// number the play is the one the index plays give at that count.
void TablesViewTest::indexWords() {
  QFETCH(QString, green);
  QFETCH(QString, white);
  QFETCH(bool, cellGreen);
  QFETCH(bool, firstAtLowest);
  QFETCH(QList<int>, changes);
  QFETCH(QString, text);
  QFETCH(QString, words);
  // The chart, total and dealer's card are the same for all rows, even those about splitting; the
  // words come from the play names passed in.
  const IndexCell cell = MakeIndexCell(Chart::Hard, 16, 10, firstAtLowest, changes);
  QCOMPARE(IndexText(cell, cellGreen), text);
  // The names come from the legend captions, where "Double " carries a trailing space, so they are
  // trimmed and put in lower case for use inside a sentence.
  QCOMPARE(IndexWords(cell, cellGreen, {green.trimmed().toLower(), white.trimmed().toLower()}),
           words);
}

void TablesViewTest::insuranceLine_data() {
  QTest::addColumn<bool>("indexed");
  QTest::addColumn<bool>("firstAtLowest");
  QTest::addColumn<QList<int>>("changes");
  QTest::addColumn<float>("fullShoe");
  QTest::addColumn<QString>("line");
  // The first play of this cell is to take insurance. It is off at the lowest count and turns on
  // at 3; the value at a full shoe plays no part once there is an index cell.
  QTest::newRow("from +3") << true << false << QList<int>{3} << -0.1f
                           << "Insurance: take it at true count +3 and above";
  // Without a change the answer holds for the counts examined only, so the line names their limits
  // and claims nothing beyond them.
  QTest::newRow("never") << true << false << QList<int>{} << -0.1f
                         << "Insurance: never between true counts -10 and +10";
  QTest::newRow("always") << true << true << QList<int>{} << 0.1f
                          << "Insurance: always take it between true counts -10 and +10";
  // Taken from -1 up to +4, because the change at 5 is the first count at which it stops.
  QTest::newRow("only between") << true << false << QList<int>{-1, 5} << -0.1f
                                << "Insurance by true count: don't below -1, take it from -1 "
                                   "to +4, don't from +5";
  // Without an index cell the line can speak only of a full shoe, and the sign of the value
  // decides.
  QTest::newRow("full shoe, no") << false << false << QList<int>{} << -0.1f
                                 << "Insurance: don't take it at a full shoe";
  QTest::newRow("full shoe, yes") << false << false << QList<int>{} << 0.01f
                                  << "Insurance: take it at a full shoe";
}

void TablesViewTest::insuranceLine() {
  QFETCH(bool, indexed);
  QFETCH(bool, firstAtLowest);
  QFETCH(QList<int>, changes);
  QFETCH(float, fullShoe);
  QFETCH(QString, line);
  const IndexCell cell = MakeIndexCell(Chart::Insurance, 0, 1, firstAtLowest, changes);
  // A null cell stands for index plays that are not worked out yet.
  QCOMPARE(InsuranceLine(indexed ? &cell : nullptr, fullShoe), line);
}

// The charts show at once; the index plays follow when worked out, as numbers in their cells,
// in the screen reader's words, in print, and as the insurance line.
void TablesViewTest::indexNumbersOnScreenReadOutAndPrinted() {
  ViewsHarness h;
  IndexPlays plays;
  // Seven cells, but only five give a number in a grid: hard 17 against a 7 has no change, and
  // insurance belongs to no grid.
  plays.cells = {
      MakeIndexCell(Chart::Hard, 16, 10, true, {0}),
      MakeIndexCell(Chart::Hard, 13, 2, true, {-1}),
      MakeIndexCell(Chart::HardDouble, 9, 2, false, {-2, 4}),
      MakeIndexCell(Chart::Pairs, 10, 6, false, {5}),
      MakeIndexCell(Chart::Surrender, 15, 9, false, {2}),
      MakeIndexCell(Chart::Hard, 17, 7, false, {}),
      MakeIndexCell(Chart::Insurance, 0, 1, false, {3}),
  };
  StrategySources sources;
  sources.charts = [](const Rules&) {
    Charts charts;
    charts.insurance = -0.1f;
    return charts;
  };
  // The plays are captured by copy, because the source is called on another thread and must not
  // depend on this function's variables.
  sources.indexPlays = [plays](const Rules&) { return plays; };
  StrategyTablesWindow window(nullptr, sources);
  window.DrawStrategyTables(RecordFor(1));

  // Checked straight after drawing, before the test lets the event loop run: the charts are
  // complete while the numbers are still to come.
  QVERIFY(window.IndexPlaysPending());
  QCOMPARE(Box(window, "picIndex")->Texts(), QStringList{"Working out the index plays..."});
  QVERIFY(
      ChartNamed(window.Sheet(), "picHard").rows[HardRow(16)][ColumnFromLeft(10)].index.isEmpty());
  QVERIFY(!InkInCell(window, "picHard", ColumnFromLeft(10), HardRow(16)));
  // Until the index plays arrive the line falls back on the value at a full shoe; at the end of
  // the test it names a count.
  QCOMPARE(Box(window, "picInsure")->Texts(),
           QStringList{"Insurance: don't take it at a full shoe"});
  QTRY_VERIFY(!window.IndexPlaysPending());

  // Taken anew after the wait. A sheet fetched earlier is a copy from before the numbers came.
  const StrategySheet sheet = window.Sheet();
  // One cell to check: its place, the number written in it and the name a screen reader hears.
  struct Expect {
    const char* grid;
    int row;
    int upCard;
    const char* index;
    const char* name;
  };
  // The last two entries have no number, one because its play does not change and one because no
  // index cell was given for it.
  const Expect expected[] = {
      {"picHard", HardRow(16), 10, "0", "Draw, green; stand from true count 0"},
      {"picHard", HardRow(13), 2, "<-1", "Stand, white; draw below true count -1"},
      {"picHdbl", HardDoubleRow(9), 2, "-2/<+4",
       "Don't Double, white; by true count: don't double below -2, double from -2 to +3, "
       "don't double from +4"},
      {"picSplit", PairRowFromTop(10), 6, "+5", "Don't Split, white; split from true count +5"},
      {"picSurr", 17 - 15, 9, "+2", "Don't Surrender, white; surrender from true count +2"},
      {"picHard", HardRow(17), 7, "", "Stand, white"},
      {"picHard", HardRow(16), 9, "", "Stand, white"},
  };
  // Counts the numbers on all the charts, so one written into a cell that is not in the list above
  // would be found.
  int numbered = 0;
  for (const SheetChart& chart : sheet.charts) {
    for (const auto& row : chart.rows) {
      for (const SheetCell& cell : row) numbered += cell.index.isEmpty() ? 0 : 1;
    }
  }
  QCOMPARE(numbered, 5);
  for (const Expect& e : expected) {
    const QString grid = QLatin1String(e.grid);
    const int column = ColumnFromLeft(e.upCard);
    const SheetCell& cell = ChartNamed(sheet, grid).rows.at(e.row).at(column);
    QCOMPARE(cell.index, QLatin1String(e.index));
    QAccessibleInterface* read = GridCellAt(window, grid, e.row, column);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), QLatin1String(e.name));
    // A cell without a number has empty words, and every text ends with an empty one, so the check
    // suits both kinds.
    QVERIFY2(read->text(QAccessible::Description).endsWith(cell.indexWords), e.name);
    // Written in the cell on the screen, and only where there is a number.
    QCOMPARE(InkInCell(window, grid, column, e.row), !cell.index.isEmpty());
  }
  // The value is the 0.3 that RecordFor stores, followed by the words for the number.
  QCOMPARE(GridCellAt(window, "picHard", HardRow(16), ColumnFromLeft(10))
               ->text(QAccessible::Description),
           QStringLiteral("Total 16, dealer shows 10, value .300; stand from true count 0"));
  QCOMPARE(sheet.indexKey, IndexKey());
  QCOMPARE(Box(window, "picIndex")->Texts(), IndexKey());
  const QString insurance = QStringLiteral("Insurance: take it at true count +3 and above");
  QCOMPARE(sheet.insurance, insurance);
  QCOMPARE(Box(window, "picInsure")->Texts(), QStringList{insurance});
  // The key and the insurance line fit their boxes.
  for (const char* name : {"picIndex", "picInsure"}) {
    PictureBox* box = Box(window, name);
    for (const QString& line : box->Texts()) {
      // Measured in the box's own font, so a longer wording or a larger font that no longer fits
      // is caught here.
      QVERIFY2(box->fontMetrics().horizontalAdvance(line) < box->width(), qPrintable(line));
    }
  }
  bj::test::SaveScreenshot(window, QStringLiteral("strategy_index_plays"));

  // The same sheet is printed, to see that the numbers get onto paper beside the letters of the
  // plays.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Landscape);
  const QString pdf = h.File("index.pdf");
  printer.setOutputFileName(pdf);
  QVERIFY(PrintStrategyTables(printer, sheet, QDate(2026, 3, 14)));
  const QString folder = qEnvironmentVariable("BJ_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    QFile::remove(QDir(folder).filePath("strategy_index_print.pdf"));
    QFile::copy(pdf, QDir(folder).filePath("strategy_index_print.pdf"));
  }
  const QString flat = PdfText(pdf).replace(QRegularExpression("\\s+"), QStringLiteral(" "));
  QVERIFY2(!flat.isEmpty(), "pdftotext read nothing");
  // A printed cell reads as its letter and then its number, as "H 0" for a draw that becomes a
  // stand at 0.
  for (const QString& part :
       {QStringLiteral("Late Surrender"), QStringLiteral("R Surrender"),
        QStringLiteral("- Don't Surrender"), QStringLiteral("H 0"), QStringLiteral("S <-1"),
        QStringLiteral("- -2/<+4"), QStringLiteral("- +5"), QStringLiteral("- +2"), insurance,
        IndexKey().first()}) {
    QVERIFY2(flat.contains(part), qPrintable(part + QStringLiteral(" not in: ") + flat));
  }
}

// The index plays are worked out on another thread; drawing tables for other rules meanwhile
// discards the older result, the same rules again work out nothing anew, and a window closed
// in the middle of a computation goes without waiting for it.
void TablesViewTest::onlyTheLatestIndexPlaysCount() {
  ViewsHarness h;
  // What the test and the computing thread share. The fields are atomic because both threads use
  // them at the same time.
  struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> started{0};
    std::atomic<bool> onThisThread{false};
  };
  // Shared with the source, so the computation can still read it after the window that started it
  // is gone.
  auto gate = std::make_shared<Gate>();
  // The id of the thread the test and the window run on, to be compared with that of the
  // computation.
  const std::thread::id gui = std::this_thread::get_id();
  StrategySources sources;
  sources.charts = [](const Rules&) { return Charts{}; };
  sources.indexPlays = [gate, gui](const Rules& rules) {
    // Counted on entry, so the test can tell that a computation is under way and not merely asked
    // for.
    ++gate->started;
    if (std::this_thread::get_id() == gui) gate->onThisThread = true;
    // One deck is held until the test lets it go.
    while (rules.NumDecks == 1 && !gate->open) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    IndexPlays plays;
    // The count at which the play turns is the number of decks, so the text in the cell tells
    // whose result is shown: "+1" for one deck and "+2" for two.
    plays.cells = {MakeIndexCell(Chart::Hard, 16, 10, true, {rules.NumDecks})};
    return plays;
  };
  auto index = [](StrategyTablesWindow& w) {
    return ChartNamed(w.Sheet(), "picHard").rows[HardRow(16)][ColumnFromLeft(10)].index;
  };
  // Held by pointer, so that the window can be destroyed in the middle of a computation further
  // down.
  auto window = std::make_unique<StrategyTablesWindow>(nullptr, sources);

  window->DrawStrategyTables(RecordFor(1));
  // Waits until the one-deck computation has really begun. Otherwise the next drawing might come
  // before there is an older one to discard.
  QTRY_COMPARE(gate->started.load(), 1);
  window->DrawStrategyTables(RecordFor(2));
  // The two-deck result arrives while the one-deck computation is still held, so the newer one
  // does not wait for the older.
  QTRY_VERIFY(!window->IndexPlaysPending());
  QCOMPARE(index(*window), QStringLiteral("+2"));
  // Lets the older computation end after the newer one, the order in which a late result could
  // overwrite the right one.
  gate->open = true;
  QThreadPool::globalInstance()->waitForDone();
  // Delivers whatever the finished thread has sent. Without this turn of the event loop the next
  // check would prove nothing, as a stale result might still be on its way.
  QCoreApplication::processEvents();
  QCOMPARE(index(*window), QStringLiteral("+2"));
  QVERIFY(!gate->onThisThread);

  // The same rules once more: the result at hand is used at once, nothing is pending, and the
  // number of computations stays at two.
  window->DrawStrategyTables(RecordFor(2));
  QVERIFY(!window->IndexPlaysPending());
  QCOMPARE(gate->started.load(), 2);
  QCOMPARE(index(*window), QStringLiteral("+2"));

  // Shut again before the one-deck rules are drawn, so that their computation is held once more.
  gate->open = false;
  window->DrawStrategyTables(RecordFor(1));
  // The numbers of the old rules go as soon as new ones are drawn; an empty cell is better than
  // another shoe's number.
  QCOMPARE(index(*window), QString());
  QTRY_COMPARE(gate->started.load(), 3);
  window->close();
  // The computation is still held here, and the gate opens only on the next line. A window that
  // waited for it on the way out would never get past this point.
  window.reset();
  gate->open = true;
  // Lets the held thread end before the test does, and then delivers its result, which must do no
  // harm with the window gone.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

// Provides main() with a QApplication and runs the slots of the class. The include after it brings
// in the meta-object code, which a Q_OBJECT class declared in a .cpp file needs.
QTEST_MAIN(TablesViewTest)
#include "tables_view_test.moc"
