/*
 * Shows a valued hand in labels that the screen owns, and keeps just one state of its own: whether
 * the values are retired. Show and ShowInsurance swap the panel between its two faces, each hiding
 * what belongs to the other. Retire greys what is on display; both of them, and Hide, first or
 * finally undo that through Revive. The green choice is recorded on each label as a property,
 * which IsAdviceHighlighted reads back.
 */
#include "widgets/AdvicePanel.h"

#include <QLabel>
#include <QPalette>

#include "engine/HandValue.h"
#include "present/Captions.h"

namespace bj {

namespace {

const QColor kBestGreen(0, 255, 0);
const QColor kRetiredInk(128, 128, 128);

void SetInk(QLabel* label, const QColor& ink) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ink);
  label->setPalette(pal);
}

// Sets colour and property together so that they cannot disagree. Without the auto-fill Qt would
// not paint the label's background colour.
void SetBackground(QLabel* label, bool best) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, best ? kBestGreen : QPalette().color(QPalette::Window));
  label->setAutoFillBackground(true);
  label->setPalette(pal);
  label->setProperty("adviceBest", best);
}

}  // namespace

AdvicePanel::AdvicePanel(QLabel* lblStrat, QLabel* lblWhite, QLabel* lblSplit, QLabel* lblStand,
                         QLabel* lblDraw, QLabel* lblDbl)
    : strat_(lblStrat),
      white_(lblWhite),
      split_(lblSplit),
      stand_(lblStand),
      draw_(lblDraw),
      dbl_(lblDbl) {}

// Nulls are allowed here, so code that loops over these three tests each pointer first; the six
// labels from the constructor must exist.
void AdvicePanel::SetChoiceLabels(QLabel* lblSurrender, QLabel* lblInsure, QLabel* lblNoInsure) {
  surrender_ = lblSurrender;
  insure_ = lblInsure;
  noInsure_ = lblNoInsure;
}

// Revives as well, so that grey ink does not linger into the next showing.
void AdvicePanel::Hide() {
  for (QLabel* label : {strat_, white_, split_, stand_, draw_, dbl_}) label->setVisible(false);
  HideExtras();
  Revive();
}

// A second call returns at once. The captions are left alone, so the past values can still be
// read.
void AdvicePanel::Retire() {
  if (!strat_->isVisible() || retired_) return;
  retired_ = true;
  for (QLabel* label : {split_, stand_, draw_, dbl_, surrender_, insure_, noInsure_}) {
    if (!label) continue;
    SetBackground(label, false);
    SetInk(label, kRetiredInk);
  }
  strat_->setAccessibleDescription(QStringLiteral("The hand is over: these values are past"));
}

// Restores only the ink; the backgrounds are set again by whichever method shows values next.
void AdvicePanel::Revive() {
  if (!retired_) return;
  retired_ = false;
  for (QLabel* label : {split_, stand_, draw_, dbl_, surrender_, insure_, noInsure_}) {
    if (label) SetInk(label, QPalette().color(QPalette::WindowText));
  }
  strat_->setAccessibleDescription(QString());
}

void AdvicePanel::HideExtras() {
  for (QLabel* label : {surrender_, insure_, noInsure_}) {
    if (label) label->setVisible(false);
  }
}

// Does nothing unless both insurance labels are present. Exactly one of the two turns green: at
// .05 it is INSURANCE, at 0 or below NO INSURANCE.
void AdvicePanel::ShowInsurance(float insurance) {
  if (!insure_ || !noInsure_) return;
  Revive();
  strat_->setText(QString::fromLatin1(kAdviceHeading));
  for (QLabel* label : {split_, stand_, draw_, dbl_}) label->setVisible(false);
  if (surrender_) surrender_->setVisible(false);
  insure_->setText(QString::fromStdString(InsuranceCaption(insurance)));
  noInsure_->setText(QString::fromStdString(NoInsuranceCaption(0)));
  for (QLabel* label : {strat_, white_, insure_, noInsure_}) label->setVisible(true);
  SetBackground(insure_, insurance > 0);
  SetBackground(noInsure_, !(insurance > 0));
}

// Every caption is written before visibility is decided, so a hidden option still carries its
// value for this hand.
void AdvicePanel::Show(const HandValue& value) {
  // Too few unseen cards and the like: the panel is hidden rather than wrong.
  if (!value.valued()) {
    Hide();
    return;
  }
  Revive();
  // Values of playing on carry the chance of a natural still to come: the heading says so.
  strat_->setText(QString::fromLatin1(value.playingOn ? kAdviceHeadingPlayingOn : kAdviceHeading));
  draw_->setText(QString::fromStdString(DrawCaption(value.Draw)));
  stand_->setText(QString::fromStdString(StandCaption(value.Stand)));
  // A double that is not allowed keeps its computed value in the caption, hidden.
  dbl_->setText(QString::fromStdString(DoubleCaption(value.Double)));
  split_->setText(QString::fromStdString(SplitCaption(value.Split)));

  strat_->setVisible(true);
  white_->setVisible(true);
  draw_->setVisible(true);
  stand_->setVisible(true);
  dbl_->setVisible(value.mayDouble);
  split_->setVisible(value.maySplit);

  // The best play is a single value, so at most one label turns green, and any green left from the
  // last hand is cleared by the same calls.
  SetBackground(draw_, value.best == Play::Draw);
  SetBackground(stand_, value.best == Play::Stand);
  SetBackground(dbl_, value.best == Play::Double);
  SetBackground(split_, value.best == Play::Split);

  for (QLabel* label : {insure_, noInsure_}) {
    if (label) label->setVisible(false);
  }
  if (surrender_) {
    surrender_->setText(QString::fromStdString(SurrenderCaption(value.Surrender)));
    surrender_->setVisible(value.maySurrender);
    SetBackground(surrender_, value.maySurrender && value.best == Play::Surrender);
  }
}

// False for a null label, and for one whose background was never set here, since a missing
// property reads as false.
bool IsAdviceHighlighted(const QWidget* label) {
  return label && label->property("adviceBest").toBool();
}

}  // namespace bj
