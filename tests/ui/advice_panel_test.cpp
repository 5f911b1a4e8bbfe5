// The advice panel on its own: six labels and a hand's value, no screen and no engine around
// them. What is shown, the captions, and which label is green.
#include <QLabel>
#include <QtTest>
#include <array>
#include <utility>

#include "engine/HandValue.h"
#include "engine/Play.h"
#include "present/Captions.h"
#include "widgets/AdvicePanel.h"

using namespace bj;

namespace {

// The labels in the constructor's order, in a container that is never shown.
struct Labels {
  Labels() {
    for (QLabel*& l : all) l = new QLabel(QStringLiteral("old"), &parent);
  }
  AdvicePanel Panel() const { return AdvicePanel(all[0], all[1], all[2], all[3], all[4], all[5]); }
  QWidget parent;
  std::array<QLabel*, 6> all{};  // strat, white, split, stand, draw, dbl
  QLabel* split() const { return all[2]; }
  QLabel* stand() const { return all[3]; }
  QLabel* draw() const { return all[4]; }
  QLabel* dbl() const { return all[5]; }
};

HandValue Valued(float draw, float stand, float dbl, float split, bool mayDouble, bool maySplit,
                 Play best) {
  HandValue v;
  v.Draw = draw;
  v.Stand = stand;
  v.Double = dbl;
  v.Split = split;
  v.mayDouble = mayDouble;
  v.maySplit = maySplit;
  v.best = best;
  return v;
}

}  // namespace

class AdvicePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheValue_data();
  void showsTheValue();
  void unvaluedHandHidesThePanel();
  void hideHidesAllSix();
  void surrenderAndInsuranceTakeTheirTurn();
};

void AdvicePanelTest::showsTheValue_data() {
  QTest::addColumn<float>("draw");
  QTest::addColumn<float>("stand");
  QTest::addColumn<float>("dbl");
  QTest::addColumn<float>("split");
  QTest::addColumn<bool>("mayDouble");
  QTest::addColumn<bool>("maySplit");
  QTest::addColumn<int>("best");  // a Play
  QTest::addColumn<QString>("green");

  QTest::newRow("pair of eights: split")
      << -0.399f << -0.178f << -0.799f << 0.330f << true << true << int(Play::Split) << "split";
  QTest::newRow("2,9 v 8: double")
      << 0.220f << -0.514f << 0.33f << -2.0f << true << false << int(Play::Double) << "dbl";
  // A double that is not allowed is hidden but keeps its caption, and is never green.
  QTest::newRow("double not allowed: draw")
      << 0.220f << -0.514f << 0.33f << -2.0f << false << false << int(Play::Draw) << "draw";
  QTest::newRow("stand") << -0.5f << 0.1f << -1.0f << -2.0f << false << false << int(Play::Stand)
                         << "stand";
}

void AdvicePanelTest::showsTheValue() {
  QFETCH(float, draw);
  QFETCH(float, stand);
  QFETCH(float, dbl);
  QFETCH(float, split);
  QFETCH(bool, mayDouble);
  QFETCH(bool, maySplit);
  QFETCH(int, best);
  QFETCH(QString, green);

  Labels l;
  l.Panel().Show(Valued(draw, stand, dbl, split, mayDouble, maySplit, Play(best)));

  QCOMPARE(l.draw()->text(), QString::fromStdString(DrawCaption(draw)));
  QCOMPARE(l.stand()->text(), QString::fromStdString(StandCaption(stand)));
  QCOMPARE(l.dbl()->text(), QString::fromStdString(DoubleCaption(dbl)));
  QCOMPARE(l.split()->text(), QString::fromStdString(SplitCaption(split)));
  for (int i : {0, 1, 3, 4}) QVERIFY(!l.all[i]->isHidden());
  QCOMPARE(l.dbl()->isHidden(), !mayDouble);
  QCOMPARE(l.split()->isHidden(), !maySplit);

  const std::array<std::pair<QString, QLabel*>, 4> values{
      {{"split", l.split()}, {"stand", l.stand()}, {"draw", l.draw()}, {"dbl", l.dbl()}}};
  for (const auto& [name, label] : values) {
    QCOMPARE(IsAdviceHighlighted(label), name == green);
    const QColor bg = label->palette().color(QPalette::Window);
    QCOMPARE(bg == QColor(0, 255, 0), name == green);
    QVERIFY(label->autoFillBackground());
  }

  // The next value moves the green and puts the window colour back.
  l.Panel().Show(Valued(0.5f, 0.1f, -1.0f, -2.0f, true, false, Play::Draw));
  QVERIFY(IsAdviceHighlighted(l.draw()));
  if (green != QLatin1String("draw")) {
    QLabel* was = green == QLatin1String("split")
                      ? l.split()
                      : (green == QLatin1String("dbl") ? l.dbl() : l.stand());
    QVERIFY(!IsAdviceHighlighted(was));
    QCOMPARE(was->palette().color(QPalette::Window), QPalette().color(QPalette::Window));
  }
}

void AdvicePanelTest::unvaluedHandHidesThePanel() {
  Labels l;
  l.Panel().Show(Valued(0.1f, 0.2f, 0.3f, 0.4f, true, true, Play::Split));
  HandValue none;
  none.why = Unvalued::TooFewCards;
  l.Panel().Show(none);
  for (QLabel* label : l.all) QVERIFY(label->isHidden());
  // What was shown last stays in the captions, out of sight.
  QCOMPARE(l.draw()->text(), QString::fromStdString(DrawCaption(0.1f)));
}

void AdvicePanelTest::hideHidesAllSix() {
  Labels l;
  l.Panel().Show(Valued(0.1f, 0.2f, 0.3f, 0.4f, true, true, Play::Split));
  l.Panel().Hide();
  for (QLabel* label : l.all) QVERIFY(label->isHidden());
}

// Surrender shows while it is live and may take the green; the insurance question shows its
// two values alone, declining green on a tie; Hide hides them too.
void AdvicePanelTest::surrenderAndInsuranceTakeTheirTurn() {
  Labels l;
  QWidget parent;
  std::array<QLabel*, 3> extra{};  // surrender, insure, no insure
  for (QLabel*& e : extra) e = new QLabel(&parent);
  AdvicePanel panel = l.Panel();
  panel.SetChoiceLabels(extra[0], extra[1], extra[2]);

  HandValue v = Valued(-0.534f, -0.541f, -1.07f, -2.0f, true, false, Play::Surrender);
  v.maySurrender = true;
  v.Surrender = -0.5f;
  panel.Show(v);
  QVERIFY(!extra[0]->isHidden());
  QCOMPARE(extra[0]->text(), QString::fromStdString(SurrenderCaption(-0.5f)));
  QVERIFY(IsAdviceHighlighted(extra[0]));
  QVERIFY(!IsAdviceHighlighted(l.draw()));
  QVERIFY(extra[1]->isHidden() && extra[2]->isHidden());

  for (const float insurance : {-0.041f, 0.0f, 0.027f}) {
    panel.ShowInsurance(insurance);
    QCOMPARE(extra[1]->text(), QString::fromStdString(InsuranceCaption(insurance)));
    QCOMPARE(extra[2]->text(), QStringLiteral("NO INSURANCE .000"));
    QCOMPARE(IsAdviceHighlighted(extra[1]), insurance > 0);
    QCOMPARE(IsAdviceHighlighted(extra[2]), !(insurance > 0));
    for (QLabel* shown : {l.all[0], l.all[1], extra[1], extra[2]}) QVERIFY(!shown->isHidden());
    for (QLabel* hidden : {l.split(), l.stand(), l.draw(), l.dbl(), extra[0]}) {
      QVERIFY(hidden->isHidden());
    }
  }

  v.maySurrender = false;
  v.best = Play::Draw;
  panel.Show(v);
  for (QLabel* e : extra) QVERIFY(e->isHidden());
  QVERIFY(IsAdviceHighlighted(l.draw()));
  panel.ShowInsurance(0.1f);
  panel.Hide();
  for (QLabel* e : extra) QVERIFY(e->isHidden());
}

QTEST_MAIN(AdvicePanelTest)
#include "advice_panel_test.moc"
