/*
 * Drives a real TableWindow for the tests by clicking its controls and reading back what they
 * show. Controls are found by object name; Click checks that one is live, sends the mouse event
 * and then waits in Settle, so a test reads the table only after the play has finished. Shuffle
 * and Stack decide the cards beforehand, and the readers at the end turn captions and accessible
 * names back into values a test can compare.
 */
#include "support/TableHarness.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QTimer>
#include <QtTest>

#include "art/CardArt.h"
#include "context/AppContext.h"
#include "context/Clock.h"
#include "engine/Engine.h"
#include "engine/IndexPlays.h"
#include "rules/Shoe.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"

namespace bj::test {

TableHarness::TableHarness(std::unique_ptr<Clock> clock) {
  previous_ = QDir::currentPath();
  QDir::setCurrent(dir_.path());
  app_ = std::make_unique<AppContext>(clock ? std::move(clock) : std::make_unique<FakeClock>());
  app_->settings.Unannounced().rules().AnimSteps = 1;
  // The index computation takes a second for each set of rules, and the random rounds change
  // the rules at every turn: the tables' tests count by the chart alone.
  app_->indexes.SetCompute([](const Rules& rules) {
    // Only the rules and the charts are filled in; the index plays keep their default values.
    IndexPlays plays;
    plays.rules = rules;
    Engine engine;
    plays.charts = CalcCharts(engine, rules);
    return plays;
  });
  // Answers and the record of boxes are not held by the harness, so leftovers from an earlier test
  // are dropped before the window can ask anything.
  MessageBoxes::ClearAnswers();
  MessageBoxes::ClearAsked();
  window_ = std::make_unique<TableWindow>(*app_);
  window_->show();
}

// The window holds a reference to the AppContext, so it has to go first. The working folder is
// restored before dir_ deletes the temporary one.
TableHarness::~TableHarness() {
  window_.reset();
  app_.reset();
  MessageBoxes::ClearAnswers();
  QDir::setCurrent(previous_);
}

// Afterwards Find and the methods built on it must not be called, since they go through window_;
// Settle and HasWindow still work.
void TableHarness::DestroyWindow() { window_.reset(); }

void TableHarness::Apply(int group, int index) { app_->settings.Apply(group, index); }

void TableHarness::ApplyRules(const QString& rules) {
  static const QMap<QString, int> groups{{"peek", 1},  {"stand", 2}, {"splitA", 3},
                                         {"decks", 4}, {"dbl", 5},   {"das", 6},
                                         {"bj", 7},    {"ins", 8},   {"surr", 9}};
  for (const QString& part : rules.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QStringList kv = part.split(QLatin1Char('='));
    // A failed check leaves only this method: the rules before the bad part stay applied and the
    // caller carries on. "decks=7" becomes Apply(4, 7).
    QVERIFY2(kv.size() == 2 && groups.contains(kv[0]), qPrintable(part));
    Apply(groups.value(kv[0]), kv[1].toInt());
  }
}

void TableHarness::Shuffle(unsigned seed) {
  // The seeded source goes in before the click, so this very shuffle already draws from it.
  window_->shoe().SetRandomSource(std::make_unique<FixedSeedSource>(seed));
  Click(QStringLiteral("cmdShuffle"));
}

void TableHarness::Stack(const std::vector<int>& ranks) { window_->shoe().StackNextRanks(ranks); }

void TableHarness::Bet(int value) { Click(QStringLiteral("imgChip%1_0").arg(value)); }

void TableHarness::Click(const QString& name) {
  QWidget* w = Widget(name);
  QVERIFY2(w, qPrintable(QStringLiteral("no control ") + name));
  QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(name + QStringLiteral(" is not live")));
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
  Settle();
}

void TableHarness::Settle() {
  // The table plays what a click started from the event loop; a test reads it once it is done.
  QTRY_VERIFY_WITH_TIMEOUT(!window_ || !window_->Busy(), 120000);
}

bool TableHarness::Live(const QString& name) const {
  const QWidget* w = Widget(name);
  return w && w->isVisible() && w->isEnabled();
}

bool TableHarness::Shown(const QString& name) const {
  const QWidget* w = Widget(name);
  return w && w->isVisible();
}

QString TableHarness::Text(const QString& name) const {
  if (const auto* label = Find<QLabel>(name)) return label->text();
  // A button's caption as it reads: its access key is underlined, not written.
  if (const auto* button = Find<QAbstractButton>(name)) return VisibleCaption(button->text());
  return QString();
}

QString TableHarness::SpokenName(const QString& name) const {
  QWidget* w = Widget(name);
  if (!w) return QString();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// Call it before the bet that leads to the question: Bet waits for the table to finish, and a
// connection made later would miss the signal. It serves one question only.
void TableHarness::AnswerInsurance(bool yes) {
  auto* option =
      Find<QAbstractButton>(yes ? QStringLiteral("optIns_yes") : QStringLiteral("optIns_No"));
  QObject::connect(
      window_.get(), &TableWindow::insuranceQuestionOpened, option,
      [option] {
        // A click from the event loop, as the player's would come, while the question waits.
        QTimer::singleShot(0, option, [option] { QTest::mouseClick(option, Qt::LeftButton); });
      },
      Qt::SingleShotConnection);
}

bool TableHarness::WaitingForBet() const {
  for (int value : {5, 10, 25, 100}) {
    if (!Live(QStringLiteral("imgChip%1_0").arg(value))) return false;
  }
  return Live(QStringLiteral("cmdShuffle")) && LivePlayButtons().isEmpty();
}

QStringList TableHarness::LivePlayButtons() const {
  QStringList live;
  for (const char* name : {"cmdStand", "cmdHit", "cmdDblDwn", "cmdSplit", "cmdSurrend"}) {
    if (Live(QLatin1String(name))) live << QLatin1String(name);
  }
  return live;
}

// Walks cards_0, cards_1 and so on until a name has no control. Hidden places are skipped without
// ending the walk, and a face-down card drops out because its spoken name is no card's name, which
// gives -1.
std::vector<int> TableHarness::FaceUpCards() const {
  std::vector<int> faces;
  for (int i = 0;; ++i) {
    auto* place = Find<ClickableImage>(QStringLiteral("cards_%1").arg(i));
    if (!place) break;
    if (!place->isVisible()) continue;
    const int face = FaceFromName(SpokenName(place->objectName()));
    if (face >= 0) faces.push_back(face);
  }
  return faces;
}

// The pairs are set aside as \x01 before the lone marks are removed, otherwise both halves of a
// pair would vanish: "Hit && &Run" becomes "Hit & Run".
QString VisibleCaption(QString caption) {
  // "&&" is a written ampersand; a lone "&" marks the access key.
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QString WonText(Money amount) {
  return QStringLiteral("Total Won ") + QString::fromStdString(FormatMoney(amount));
}

int FaceFromName(const QString& name) {
  // Built on the first call from the names of faces 0 to 51. Face 0 is a real card, so callers
  // have to test for a negative result, not for zero.
  static const QMap<QString, int> faces = [] {
    QMap<QString, int> m;
    for (int f = 0; f < 52; ++f) m.insert(art::CardName(f), f);
    return m;
  }();
  return faces.value(name, -1);
}

}  // namespace bj::test
