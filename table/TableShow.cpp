// What each step of a round's record shows on the table.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "art/CardArt.h"
#include "context/AppContext.h"
#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "present/Format.h"
#include "rules/Cards.h"
#include "table/Captions.h"
#include "table/ShoeGauge.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/BusyCursor.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"

namespace bj {

bool TableWindow::ShowStep(const Step& step) {
  return std::visit([this](const auto& s) { return Display(s); }, step);
}

// ---- the table cleared for a bet and a deal ----

bool TableWindow::Display(const step::RoundCardsHidden&) {
  HideRoundCards();
  return true;
}

bool TableWindow::Display(const step::ClearForDeal&) {
  ClearForDeal();
  return true;
}

bool TableWindow::Display(const step::HideAdvice&) {
  advice_->Hide();
  return true;
}

bool TableWindow::Display(const step::DirectHidden&) {
  c_.lblDirect->hide();
  c_.imgPoint04->hide();
  c_.TimerBet->stop();
  return true;
}

bool TableWindow::Display(const step::DirectShown&) {
  c_.lblDirect->show();
  c_.TimerBet->start();
  return true;
}

bool TableWindow::Display(const step::TotalsCleared&) {
  c_.lblPlayer_Tot->setText(QString());
  c_.lblDealer_Tot->setText(QString());
  return true;
}

bool TableWindow::Display(const step::Buttons& s) {
  ApplyLive(s.live);
  return true;
}

// ---- cards ----

bool TableWindow::Display(const step::Card& s) {
  const int place = std::min<int>(s.index, kCardPlaces - 1);
  ClickableImage* card = c_.cards[place];
  ShowCardAt(place, s.card, s.to != CardTo::Hole);
  switch (s.to) {
    case CardTo::PlayerFirst:
      return playback_->GlideTo(card, kPlayerPlace1);
    case CardTo::Hole:
      // The first round the back glides from the shoe; later it is already at the hole place.
      return playback_->GlideTo(c_.imgCrdBck[0], kHolePlace, [card] {
        card->MoveTwips(kHolePlace.left, kHolePlace.top);
        card->show();
      });
    case CardTo::PlayerSecond:
      return playback_->GlideTo(card, kPlayerPlace2);
    case CardTo::Up:
      return playback_->GlideTo(card, kUpPlace);
    case CardTo::PlayerHit:
      return playback_->GlideTo(card, PlayerCardPlace(s.hand, s.drawn));
    case CardTo::DealerHit:
      return playback_->GlideTo(card, DealerCardPlace(s.drawn, s.index));
  }
  return true;
}

bool TableWindow::Display(const step::CardBackHidden&) {
  c_.imgCrdBck[0]->hide();
  return true;
}

bool TableWindow::Display(const step::HoleTurned& s) {
  c_.cards[1]->setAccessibleName(art::CardName(CardFace(s.card)));
  return true;
}

bool TableWindow::Display(const step::HandSplit&) {
  split_ = true;
  return true;
}

bool TableWindow::Display(const step::HandInPlay& s) {
  // Only two hands need telling apart.
  handInPlay_ = split_ ? s.hand : 0;
  return true;
}

bool TableWindow::Display(const step::SpreadShown&) {
  ShowSpread();
  return true;
}

bool TableWindow::Display(const step::SpreadGathered&) {
  GatherSpread();
  return true;
}

// ---- the counts and the shoe ----

bool TableWindow::Display(const step::Counts& s) {
  RefreshCounts(s.running, s.trueCount);
  return true;
}

bool TableWindow::Display(const step::GaugeAtDeal& s) {
  c_.picTherm->Clear();
  c_.picTherm->DrawShare(ShoeGauge::ShareLeft(s.shoeSize, s.cardsDealt));
  return true;
}

bool TableWindow::Display(const step::GaugeFull&) {
  c_.picTherm->DrawShare(100);
  return true;
}

bool TableWindow::Display(const step::ShuffleAnnounced&) {
  MessageBoxes::Ask(this, QStringLiteral("Time to shuffle up"), QStringLiteral("Blackjack"),
                    MsgButtons::Ok, MsgIcon::Information);
  return true;
}

// ---- writing ----

bool TableWindow::Display(const step::Text& s) {
  ShowText(s.label, CaptionOf(s), s.show);
  return true;
}

bool TableWindow::Display(const step::LabelHidden& s) {
  LabelOf(s.label)->hide();
  return true;
}

bool TableWindow::Display(const step::Won& s) {
  RefreshWon(s.total);
  return true;
}

bool TableWindow::Display(const step::Beep&) {
  Beep();
  return true;
}

bool TableWindow::Display(const step::Advice& s) {
  // The display follows at the next deal or card drawn; what is shown stays until the next bet.
  if (stratAdvOn_) ShowTableAdvice(s.at);
  return true;
}

bool TableWindow::Display(const step::Graded& s) {
  ShowNote(s.note, s.mistake);
  return true;
}

// ---- chips ----

bool TableWindow::Display(const step::ChipGlide& s) {
  return playback_->GlideTo(ChipOf(s.chip), SpotOf(s.spot));
}

bool TableWindow::Display(const step::ChipPlace& s) {
  const TwipPoint at = SpotOf(s.spot);
  ChipOf(s.chip)->MoveTwips(at.left, at.top);
  return true;
}

bool TableWindow::Display(const step::ChipHidden& s) {
  ChipOf(s.chip)->hide();
  return true;
}

bool TableWindow::Display(const step::ChipShown& s) {
  ChipOf(s.chip)->show();
  return true;
}

bool TableWindow::Display(const step::MovingChipsHidden&) {
  for (int i = 0; i < 4; ++i) c_.imgChip[i]->hide();
  return true;
}

bool TableWindow::Display(const step::PayingGlide&) {
  ClickableImage* paying = c_.imgChip[4];
  const TwipPoint rack = dealerRack_;
  return playback_->GlideTo(paying, playerStack_,
                            [paying, rack] { paying->MoveTwips(rack.left, rack.top); });
}

// ---- time, the insurance question and the round's end ----

bool TableWindow::Display(const step::Pause& s) {
  playback_->Pause(s.seconds);
  return false;
}

bool TableWindow::Display(const step::InsuranceAsked&) {
  AskInsurance();
  return false;
}

bool TableWindow::Display(const step::InsuranceClosed&) {
  CloseInsuranceBox();
  return true;
}

bool TableWindow::Display(const step::InsuranceLocked&) {
  CloseInsuranceBox();
  return true;
}

bool TableWindow::Display(const step::RoundEnded&) {
  RoundSummary summary = round_.LastSummary();
  summary.endedAt = QDateTime::currentSecsSinceEpoch();
  emit roundEnded(summary);
  return true;
}

void TableWindow::AskInsurance() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{c_.lblIns, c_.lblIns2, c_.optIns_yes, c_.optIns_No}) {
    w->show();
  }
  c_.optIns_yes->setEnabled(true);
  c_.optIns_No->setEnabled(true);
  c_.TimerIns->start();
  // The keyboard answers the question: Space on "No", or an arrow to "Yes".
  c_.optIns_No->setFocus(Qt::OtherFocusReason);
  playback_->HoldForAnswer();
  const QPointer<TableWindow> self(this);
  emit insuranceQuestionOpened();
  // Whoever listens may have closed the window, or answered already.
  if (!self || !playback_->WaitingForAnswer()) return;
  playback_->StartAnswerDeadline();
  ShowSecondsLeft();
  c_.lblInsLeft->show();
  secondsLeft_->start();
}

void TableWindow::ShowSecondsLeft() {
  const double left = playback_->AnswerSecondsLeft();
  if (left < 0) return;
  // Whole seconds, rounded up: the box never says 0 while it still takes an answer.
  const QString text = QStringLiteral("%1 s").arg(std::max(1, static_cast<int>(std::ceil(left))));
  if (c_.lblInsLeft->text() != text) c_.lblInsLeft->setText(text);
}

void TableWindow::InsuranceDeadline() {
  // Unanswered for more than 7 whole seconds by the rounded clock: played on as "No", and
  // recorded as no answer.
  if (!playback_->WaitingForAnswer()) return;
  {
    const QSignalBlocker quiet(c_.optIns_No);
    c_.optIns_No->setChecked(true);
  }
  playback_->Answered(round_.InsuranceUnanswered());
}

// ---- the controls and the labels ----

void TableWindow::ApplyLive(const Live& live) {
  c_.cmdStand->setEnabled(live.stand);
  c_.cmdHit->setEnabled(live.draw);
  c_.cmdDblDwn->setEnabled(live.doubleDown);
  c_.cmdSplit->setEnabled(live.split);
  c_.cmdSplit->setVisible(live.splitShown);
  c_.cmdSurrend->setEnabled(live.surrender);
  // The values on show were for a decision that no longer exists.
  if (!AnyPlayLive() && !playback_->WaitingForAnswer()) advice_->Retire();
  SetChipsEnabled(live.chips);
  c_.cmdShuffle->setEnabled(live.shuffle);
  FollowWithFocus();
}

void TableWindow::FollowWithFocus() {
  // The keyboard goes where play goes on: a play button during the hand, the last chip bet
  // when the next bet is due. It stays where the player put it while that is still live.
  QWidget* now = focusWidget();
  const std::array<QPushButton*, 5> play{c_.cmdHit, c_.cmdStand, c_.cmdDblDwn, c_.cmdSplit,
                                         c_.cmdSurrend};
  auto live = [](QWidget* w) { return w && w->isEnabled() && w->isVisible(); };
  auto isPlay = [&](QWidget* w) { return std::find(play.begin(), play.end(), w) != play.end(); };
  if (std::any_of(play.begin(), play.end(), live)) {
    if (isPlay(now) && live(now)) return;
    for (QPushButton* b : play) {
      if (live(b)) {
        b->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
  ClickableImage* chip = c_.playerChips[static_cast<std::size_t>(lastChip_)];
  if (live(chip)) {
    const bool onChip =
        std::find(c_.playerChips.begin(), c_.playerChips.end(), now) != c_.playerChips.end();
    if (!(onChip && live(now))) chip->setFocus(Qt::OtherFocusReason);
  }
}

QLabel* TableWindow::LabelOf(Label label) const {
  switch (label) {
    case Label::PlayerTotal:
      return c_.lblPlayer_Tot;
    case Label::DealerTotal:
      return c_.lblDealer_Tot;
    case Label::SplitRight:
      return c_.lblSplit_Right;
    case Label::SplitLeft:
      return c_.lblSplit_Left;
    case Label::PlayerMsg:
      return c_.lblPlayer_msg;
    case Label::DealerMsg:
      return c_.lblDealer_Msg;
  }
  return c_.lblPlayer_msg;
}

void TableWindow::ShowText(Label label, const QString& text, Show show) {
  QLabel* l = LabelOf(label);
  l->setText(text);
  l->adjustSize();
  if (show != Show::InPlace) l->show();
  // Results blink; news and totals stand still.
  if (show == Show::Blinking) (label == Label::PlayerMsg ? c_.TimerP : c_.TimerD)->start();
}

void TableWindow::RefreshCounts(int running, int trueCount) {
  shownRunning_ = running;
  shownTrue_ = trueCount;
  c_.lblRunCnt->setText(QStringLiteral(" %1").arg(running));
  c_.lblTrueCnt->setText(QStringLiteral(" %1").arg(trueCount));
}

void TableWindow::ShowTableAdvice(const AdvicePoint& at) {
  if (at.insurance) {
    advice_->ShowInsurance(InsuranceValue(at.unseen));
    return;
  }
  // The table values the position the round recorded on its own valuer, by the method in force,
  // as the grading does: the panel, its green and the note carry the same numbers.
  BusyCursor busy;
  // Too few unseen cards to value the hand: the panel is hidden rather than wrong.
  advice_->Show(DecisionValues(*valuer_, app_.settings.preferences().method, R(), at.unseen,
                               at.hand, at.mayDouble, at.maySurrender));
  // A hand a natural has settled is valued too, for the record; there is nothing to decide.
  if (!AnyPlayLive()) advice_->Retire();
}

bool TableWindow::AnyPlayLive() const {
  for (const QPushButton* b : {c_.cmdHit, c_.cmdStand, c_.cmdDblDwn, c_.cmdSplit, c_.cmdSurrend}) {
    if (b->isEnabled()) return true;
  }
  return false;
}

void TableWindow::ShowNote(const std::string& note, bool mistake) {
  // A decision with nothing to say clears the last note; with the notes turned off none is
  // shown.
  if (note.empty() || !app_.settings.preferences().mistakeNotes) {
    c_.lblNote->hide();
    return;
  }
  // A mistake in the messages' yellow; information in a quieter white.
  QPalette pal = c_.lblNote->palette();
  pal.setColor(QPalette::WindowText, mistake ? QColor(255, 255, 0) : QColor(225, 235, 225));
  c_.lblNote->setPalette(pal);
  c_.lblNote->setProperty("noteMistake", mistake);
  // One sentence a line; the best play's and the one taken's values on lines of their own: a
  // line is never broken inside a value.
  c_.lblNote->setText(
      QString::fromStdString(note).replace(QStringLiteral("; "), QStringLiteral(";\n")));
  c_.lblNote->show();
  // Clear of every card, chip and label, as the round's other writing.
  ArrangeLabels();
}

void TableWindow::RefreshWon(Money total) {
  QLabel* won = c_.lblWon_Total;
  won->setText(QStringLiteral("Total Won ") + QString::fromStdString(FormatMoney(total)));
  // One line always, so the sign stays with the amount; a long amount stands further left
  // rather than past the table's edge (see WantedPlace).
  won->setWordWrap(false);
  won->adjustSize();
  ArrangeLabels();
}

void TableWindow::SetChipsEnabled(bool enabled) {
  for (ClickableImage* chip : c_.playerChips) chip->setEnabled(enabled);
}

void TableWindow::Beep() { QApplication::beep(); }

}  // namespace bj
