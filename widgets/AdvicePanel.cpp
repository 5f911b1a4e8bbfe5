#include "widgets/AdvicePanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "engine/Advice.h"
#include "engine/Engine.h"

namespace bj {

namespace {

const QColor kBestGreen(0, 255, 0);

QLabel* Find(QWidget* screen, const char* name) {
  return screen->findChild<QLabel*>(QString::fromLatin1(name));
}

void SetBackground(QLabel* label, bool best) {
  if (!label) return;
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, best ? kBestGreen : QPalette().color(QPalette::Window));
  label->setAutoFillBackground(true);
  label->setPalette(pal);
  label->setProperty("adviceBest", best);
}

void SetVisible(QLabel* label, bool visible) {
  if (label) label->setVisible(visible);
}

}  // namespace

void HideAdvice(QWidget* screen) {
  for (const char* name : {"lblStrat", "lblWhite", "lblSplit", "lblStand", "lblDraw", "lblDbl"})
    SetVisible(Find(screen, name), false);
}

bool ShowAdvice(QWidget* screen, Engine& engine) {
  if (!engine.EvaluateHand()) {
    HideAdvice(screen);
    return false;
  }
  QLabel* draw = Find(screen, "lblDraw");
  QLabel* stand = Find(screen, "lblStand");
  QLabel* dbl = Find(screen, "lblDbl");
  QLabel* split = Find(screen, "lblSplit");
  draw->setText(QString::fromStdString(DrawCaption(engine.EvDraw)));
  stand->setText(QString::fromStdString(StandCaption(engine.EvStand)));
  dbl->setText(QString::fromStdString(DoubleCaption(engine.EvDouble)));
  split->setText(QString::fromStdString(SplitCaption(engine.EvSplit)));

  SetVisible(Find(screen, "lblStrat"), true);
  SetVisible(Find(screen, "lblWhite"), true);
  SetVisible(draw, true);
  SetVisible(stand, true);

  // The caption keeps the computed value; only the choice forgets it.
  const auto* dblButton = screen->findChild<QAbstractButton*>(QStringLiteral("cmdDblDwn"));
  if (dblButton && !dblButton->isEnabled()) {
    dbl->setVisible(false);
    engine.EvDouble = -2;
  } else {
    dbl->setVisible(true);
  }
  split->setVisible(engine.FirstCard == engine.SecondCard && engine.HitCard == 0);

  const Choice best = BestChoice(engine.EvDraw, engine.EvStand, engine.EvDouble, engine.EvSplit);
  SetBackground(draw, best == Choice::Draw);
  SetBackground(stand, best == Choice::Stand);
  SetBackground(dbl, best == Choice::Double);
  SetBackground(split, best == Choice::Split);
  return true;
}

bool IsAdviceHighlighted(const QWidget* label) {
  return label && label->property("adviceBest").toBool();
}

}  // namespace bj
