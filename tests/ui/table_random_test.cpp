// Thousands of rounds with random legal clicks and random changes of the casino rules between
// rounds. After every round the counts must agree with the cards shown since the shuffle, the
// total may only have moved by what a round allows, and the table must wait for a bet.
// BJ_TABLE_ROUNDS sets the number of rounds (fewer under the sanitizers), BJ_TABLE_SEED the seed.
// Qt Test ends a test function after 5 minutes: a long run raises QTEST_FUNCTION_TIMEOUT
// (milliseconds) and runs the binary itself, as ctest gives it 600 s (see the README).
#include <QAction>
#include <QTimer>
#include <QtTest>
#include <random>

#include "context/AppContext.h"
#include "rules/Cards.h"
#include "rules/Rounding.h"
#include "support/TableHarness.h"
#include "table/TableWindow.h"
#include "widgets/MessageBox.h"

using namespace bj;
using namespace bj::test;

namespace {

// One random sequence for the whole run, so that shuffles differ and the run can be repeated.
class RunSource : public UniformSource {
 public:
  explicit RunSource(uint64_t seed) : gen_(seed) {}
  void Seed() override {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937_64 gen_;
};

// Under the address sanitizer every round takes many times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultRounds = 400;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDefaultRounds = 400;
#else
constexpr int kDefaultRounds = 2000;
#endif
#else
constexpr int kDefaultRounds = 2000;
#endif

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

}  // namespace

class TableRandomTest : public QObject {
  Q_OBJECT

 private slots:
  void thousandsOfRandomRounds();
};

void TableRandomTest::thousandsOfRandomRounds() {
  const int rounds = EnvInt("BJ_TABLE_ROUNDS", kDefaultRounds);
  const int seed = EnvInt("BJ_TABLE_SEED", 1847);
  qInfo("%d rounds, seed %d", rounds, seed);
  std::mt19937 rng(static_cast<unsigned>(seed));
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

  TableHarness h;
  ShoeState& shoe = h.window().shoe();
  shoe.SetRandomSource(std::make_unique<RunSource>(static_cast<uint64_t>(seed)));
  h.Click("cmdShuffle");
  std::vector<int> seen;  // faces shown since the shuffle
  int reshuffles = 0;
  int midRound = 0;
  int insurance = 0;
  int splits = 0;

  for (int round = 0; round < rounds; ++round) {
    // Between rounds: the casino screen, the strategy display, now and then a Shuffle.
    if (chance(0.3)) {
      const int group = 1 + pick(kGroupCount);
      h.Apply(group, pick(OptionCount(group)));
    }
    if (chance(0.1)) {
      h.Find<QAction>(chance(0.3) ? "nmuStrat_On" : "mnuStrat_Off")->trigger();
    }
    if (chance(0.02)) {
      h.Click("cmdShuffle");
      seen.clear();
    }

    const Money before = h.window().state().TotalWon;
    const std::size_t askedBefore = MessageBoxes::Asked().size();
    MessageBoxes::ClearAnswers();
    for (int i = 0; i < 3; ++i) MessageBoxes::AnswerNext(MsgAnswer::Ok);
    const int answer = pick(3);  // yes, no, or let the question run out
    if (answer < 2) h.AnswerInsurance(answer == 0);
    const int chip = std::array<int, 4>{5, 10, 25, 100}[pick(4)];
    h.Bet(chip);
    if (h.Shown("lblIns")) ++insurance;

    for (int clicks = 0; !h.LivePlayButtons().isEmpty(); ++clicks) {
      QVERIFY2(clicks < 80, "the round does not end");
      const QStringList live = h.LivePlayButtons();
      const QString click = live[pick(static_cast<int>(live.size()))];
      if (click == "cmdSplit") ++splits;
      if (chance(0.01)) {
        // A visit to the casino screen in the middle of the round.
        h.Click("cmdExit");
        h.window().show();
        QCOMPARE(h.LivePlayButtons(), live);
      }
      h.Click(click);
      if (QTest::currentTestFailed()) return;
    }
    if (QTest::currentTestFailed()) return;
    // Insurance questions left unanswered disconnect themselves on the next one; drop them now.
    QObject::disconnect(&h.window(), &TableWindow::insuranceQuestionOpened, nullptr, nullptr);

    // The table waits for a bet.
    QVERIFY(h.WaitingForBet());
    QVERIFY(h.Find<QTimer>("TimerBet")->isActive());
    QVERIFY(h.Shown("lblDirect"));
    for (int i = 0; i < 4; ++i) QVERIFY(!h.Shown(QStringLiteral("imgChip_%1").arg(i)));

    // The total moved by a whole number of half stakes, within what one round can do: at
    // most two doubled hands won, or two doubled hands and the insurance lost.
    const Money delta = h.window().state().TotalWon - before;
    const Money base = chip * kMoneyUnit;
    QVERIFY2(delta % (base / 2) == 0, qPrintable(QString::number(delta)));
    QVERIFY(delta <= 4 * base && delta >= -9 * base / 2);
    QCOMPARE(h.Text("lblWon_Total"), WonText(h.window().state().TotalWon));

    // The counts: the shoe of ShoeSize less the cards shown since the shuffle.
    bool shuffled = false;
    for (std::size_t i = askedBefore; i < MessageBoxes::Asked().size(); ++i) {
      shuffled = shuffled || MessageBoxes::Asked()[i].text == "Time to shuffle up";
    }
    const std::vector<int> shown = h.FaceUpCards();
    if (shoe.CardsDealt == 0) {
      QVERIFY(shuffled);
      QVERIFY(shown.empty());
      seen.clear();
      ++reshuffles;
    } else if (shuffled) {
      // The shoe ran out in the round: the new shoe has seen only the cards on the table.
      seen = shown;
      ++midRound;
    } else {
      seen.insert(seen.end(), shown.begin(), shown.end());
    }
    QCOMPARE(static_cast<int>(shoe.CardsDealt), static_cast<int>(seen.size()));
    const int decks = shoe.InPlay() / 52;
    std::array<int, 11> unseen{};
    for (int r = 1; r <= 10; ++r) unseen[r] = (r == 10 ? 16 : 4) * decks;
    int running = 0;
    for (int face : seen) {
      --unseen[FaceRank(face)];
      running += CountTag(FaceRank(face));
    }
    for (int r = 1; r <= 10; ++r) QCOMPARE(static_cast<int>(shoe.Unseen.RankCount[r]), unseen[r]);
    QCOMPARE(static_cast<int>(shoe.Unseen.CardsLeft), 52 * decks - static_cast<int>(seen.size()));
    QCOMPARE(static_cast<int>(shoe.RunningCount), running);
    if (shoe.Unseen.CardsLeft > 0) {
      QCOMPARE(static_cast<int>(shoe.TrueCount),
               RoundHalfEven(52.0 * running / shoe.Unseen.CardsLeft));
    }
    QCOMPARE(h.Text("lblRunCnt"), QStringLiteral(" %1").arg(running));
    QCOMPARE(h.Text("lblTrueCnt"), QStringLiteral(" %1").arg(shoe.TrueCount));
    if (QTest::currentTestFailed()) {
      qInfo("failed in round %d", round);
      return;
    }
  }
  qInfo("%d end-of-round reshuffles, %d in mid-round, %d insurance questions, %d splits",
        reshuffles, midRound, insurance, splits);
  QVERIFY(reshuffles > 0);
  QVERIFY(rounds < 500 || (insurance > 0 && splits > 0));
}

QTEST_MAIN(TableRandomTest)
#include "table_random_test.moc"
