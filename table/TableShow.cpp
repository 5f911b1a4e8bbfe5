// What each step of a round's record shows on the table.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <array>

#include "art/CardArt.h"
#include "context/AppContext.h"
#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "present/Format.h"
#include "rules/Cards.h"
#include "table/ShoeGauge.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/BusyCursor.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"
#include "widgets/SettingsSaveReport.h"
#include "widgets/TwipSurface.h"

namespace bj {

namespace {

void ClearOption(QRadioButton* option) {
  option->setAutoExclusive(false);
  option->setChecked(false);
  option->setAutoExclusive(true);
}

}  // namespace

bool TableWindow::ShowStep(const Step& s) {
  switch (s.kind) {
    case StepKind::RoundCardsHidden:
      HideRoundCards();
      return true;
    case StepKind::ClearForDeal:
      ClearForDeal();
      return true;
    case StepKind::HideAdvice:
      advice_->Hide();
      return true;
    case StepKind::DirectHidden:
      c_.lblDirect->hide();
      c_.imgPoint04->hide();
      c_.TimerBet->stop();
      return true;
    case StepKind::DirectShown:
      c_.lblDirect->show();
      c_.TimerBet->start();
      return true;
    case StepKind::TotalsCleared:
      c_.lblPlayer_Tot->setText(QString());
      c_.lblDealer_Tot->setText(QString());
      return true;
    case StepKind::Buttons:
      ApplyLive(s.live);
      return true;
    case StepKind::Card:
      // After a split the hand that receives a card is the hand in play.
      if (s.to == CardTo::PlayerHit && split_) handInPlay_ = s.hand;
      return ShowCard(s);
    case StepKind::CardBackHidden:
      // The dealer's turn: no hand of the player's is in play any more.
      handInPlay_ = 0;
      c_.imgCrdBck[0]->hide();
      return true;
    case StepKind::HoleTurned:
      c_.cards[1]->setAccessibleName(art::CardName(CardFace(s.card)));
      return true;
    case StepKind::Counts:
      RefreshCounts(s.a, s.b);
      return true;
    case StepKind::GaugeAtDeal:
      c_.picTherm->Clear();
      c_.picTherm->DrawShare(ShoeGauge::ShareLeft(s.b, s.a));
      return true;
    case StepKind::GaugeFull:
      c_.picTherm->DrawShare(100);
      return true;
    case StepKind::Text:
      ShowText(s.label, QString::fromStdString(s.text), s.a);
      return true;
    case StepKind::LabelHidden:
      LabelOf(s.label)->hide();
      return true;
    case StepKind::ChipGlide:
      // The second bet going to its spot is the split.
      if (s.chip == Chip::Bet2 && s.spot == Spot::BetSpot2) split_ = true;
      return GlideTo(ChipOf(s.chip), SpotOf(s.spot));
    case StepKind::ChipPlace: {
      const TwipPoint at = SpotOf(s.spot);
      ChipOf(s.chip)->MoveTwips(at.left, at.top);
      return true;
    }
    case StepKind::ChipHidden:
      ChipOf(s.chip)->hide();
      return true;
    case StepKind::ChipShown:
      ChipOf(s.chip)->show();
      return true;
    case StepKind::MovingChipsHidden:
      for (int i = 0; i < 4; ++i) c_.imgChip[i]->hide();
      return true;
    case StepKind::PayingGlide: {
      ClickableImage* paying = c_.imgChip[4];
      const TwipPoint rack = dealerRack_;
      return GlideTo(paying, playerStack_,
                     [paying, rack] { paying->MoveTwips(rack.left, rack.top); });
    }
    case StepKind::Won:
      RefreshWon(s.money);
      return true;
    case StepKind::Pause:
      Pause(s.a);
      return false;
    case StepKind::Beep:
      Beep();
      return true;
    case StepKind::Advice:
      // The display follows at the next deal or card drawn; what is shown stays until the next bet.
      if (stratAdvOn_) ShowTableAdvice(s.advice);
      return true;
    case StepKind::Graded:
      ShowNote(s.text);
      return true;
    case StepKind::InsuranceAsked:
      AskInsurance();
      return false;
    case StepKind::InsuranceClosed:
    case StepKind::InsuranceLocked:
      CloseInsuranceBox();
      return true;
    case StepKind::ShuffleAnnounced:
      MessageBoxes::Ask(this, QStringLiteral("Time to shuffle up"), QStringLiteral("Blackjack"),
                        MsgButtons::Ok, MsgIcon::Information);
      return true;
    case StepKind::SpreadShown:
      ShowSpread();
      return true;
    case StepKind::SpreadGathered:
      GatherSpread();
      return true;
    case StepKind::RoundEnded: {
      handInPlay_ = 0;
      RoundSummary summary = round_.LastSummary();
      summary.endedAt = QDateTime::currentSecsSinceEpoch();
      emit roundEnded(summary);
      return true;
    }
  }
  return true;
}

bool TableWindow::ShowCard(const Step& s) {
  const int place = std::min<int>(s.index, kCardPlaces - 1);
  ClickableImage* card = c_.cards[place];
  ShowCardAt(place, s.card, s.to != CardTo::Hole);
  switch (s.to) {
    case CardTo::PlayerFirst:
      return GlideTo(card, kPlayerPlace1);
    case CardTo::Hole:
      // The first round the back glides from the shoe; later it is already at the hole place.
      return GlideTo(c_.imgCrdBck[0], kHolePlace, [card] {
        card->MoveTwips(kHolePlace.left, kHolePlace.top);
        card->show();
      });
    case CardTo::PlayerSecond:
      return GlideTo(card, kPlayerPlace2);
    case CardTo::Up:
      return GlideTo(card, kUpPlace);
    case CardTo::PlayerHit:
      return GlideTo(card, PlayerCardPlace(s.hand, s.k));
    case CardTo::DealerHit:
      return GlideTo(card, DealerCardPlace(s.k, s.index));
  }
  return true;
}

void TableWindow::ShowCardAt(int place, int card, bool faceUp) {
  ClickableImage* image = c_.cards[place];
  const int face = CardFace(card);
  // A screen reader learns the face of a card only once it lies face up.
  image->SetArt(CardArt(face), faceUp ? art::CardName(face) : art::CardBackName());
}

void TableWindow::HideRoundCards() {
  for (ClickableImage* place : c_.cards) {
    place->hide();
    place->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
}

void TableWindow::ClearForDeal() {
  HideRoundCards();
  split_ = false;
  handInPlay_ = 0;
  c_.TimerD->stop();
  c_.TimerP->stop();
  for (QLabel* l : {c_.lblPlayer_msg, c_.lblDealer_Msg, c_.lblSplit_Right, c_.lblSplit_Left})
    l->hide();
  ClearInsuranceBox();
}

void TableWindow::ClearInsuranceBox() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{c_.lblIns, c_.lblIns2, c_.optIns_yes, c_.optIns_No}) {
    w->hide();
  }
  ClearOption(c_.optIns_yes);
  ClearOption(c_.optIns_No);
  c_.TimerIns->stop();
  c_.imgPoint02->hide();
  // The half chip goes back to its rest.
  c_.imgChip_Half->hide();
  c_.imgChip_Half->MoveTwips(kHalfChipRest.left, kHalfChipRest.top);
}

void TableWindow::ShowSpread() {
  HideRoundCards();
  // A new shoe starts on a clear table: no advice or insurance question of the last round.
  advice_->Hide();
  ClearInsuranceBox();
  c_.TimerP->stop();
  c_.TimerD->stop();
  for (QLabel* l : {c_.lblPlayer_msg, c_.lblDealer_Msg, c_.lblDealer_Tot, c_.lblPlayer_Tot,
                    c_.lblSplit_Right, c_.lblSplit_Left}) {
    l->hide();
  }
  // The 52 faces spread in a shallow V that dips to the middle.
  for (int i = 0; i < 52; ++i) {
    const int top = i <= 25 ? 2760 + 40 * i : 4840 - 40 * i;
    c_.imgCard[i]->MoveTwips(1000 + 100 * i, top);
    c_.imgCard[i]->show();
  }
}

void TableWindow::GatherSpread() {
  for (ClickableImage* face : c_.imgCard) {
    face->hide();
    face->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
}

void TableWindow::ApplyLive(const Live& live) {
  c_.cmdStand->setEnabled(live.stand);
  c_.cmdHit->setEnabled(live.draw);
  c_.cmdDblDwn->setEnabled(live.doubleDown);
  c_.cmdSplit->setEnabled(live.split);
  c_.cmdSplit->setVisible(live.splitShown);
  c_.cmdSurrend->setEnabled(live.surrender);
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

void TableWindow::ShowText(Label label, const QString& text, int mode) {
  QLabel* l = LabelOf(label);
  l->setText(text);
  l->adjustSize();
  if (mode >= 1) l->show();
  // Results blink; news and totals stand still.
  if (mode == 2) (label == Label::PlayerMsg ? c_.TimerP : c_.TimerD)->start();
}

ClickableImage* TableWindow::ChipOf(Chip chip) const {
  switch (chip) {
    case Chip::Bet1:
      return c_.imgChip[0];
    case Chip::Bet2:
      return c_.imgChip[1];
    case Chip::Double1:
      return c_.imgChip[2];
    case Chip::Double2:
      return c_.imgChip[3];
    case Chip::Paying:
      return c_.imgChip[4];
    case Chip::Half:
      return c_.imgChip_Half;
  }
  return c_.imgChip_Half;
}

TwipPoint TableWindow::SpotOf(Spot spot) const {
  switch (spot) {
    case Spot::PlayerStack:
      return playerStack_;
    case Spot::DealerRack:
      return dealerRack_;
    case Spot::BetSpot:
      return kBetSpot;
    case Spot::BetSpot2:
      return kBetSpot2;
    case Spot::DoubleSpot1:
      return kDoubleSpot1;
    case Spot::DoubleSpot2:
      return kDoubleSpot2;
    case Spot::InsuranceSpot:
      return kInsuranceSpot;
    case Spot::SurrenderSpot:
      return kSurrenderSpot;
    case Spot::LostInsuranceSpot:
      return kLostInsuranceSpot;
    case Spot::HalfChipRest:
      return kHalfChipRest;
  }
  return kHalfChipRest;
}

void TableWindow::CloseInsuranceBox() {
  // Only the first answer counts: the options take no second click while the round goes on.
  c_.optIns_yes->setEnabled(false);
  c_.optIns_No->setEnabled(false);
  c_.TimerIns->stop();
  c_.imgPoint02->hide();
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
  // The table values the position the round recorded on its own engine.
  BusyCursor busy;
  // Too few unseen cards to value the hand: the panel is hidden rather than wrong.
  advice_->Show(ValueChoices(*engine_, R(), at.unseen, at.hand, at.mayDouble, at.maySurrender));
}

void TableWindow::ShowNote(const std::string& note) {
  // A right play clears the last note; with the notes turned off none is shown.
  if (note.empty() || !app_.settings.preferences().mistakeNotes) {
    c_.lblNote->hide();
    return;
  }
  // The best play on the first line, the one taken and its cost on the second: a line is
  // never broken inside a value.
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

void TableWindow::OnFaster() {
  const FileWriteResult result = app_.settings.Faster();
  ReportSettingsSave(app_, this, result);
}

void TableWindow::OnSlower() {
  const FileWriteResult result = app_.settings.Slower();
  ReportSettingsSave(app_, this, result);
}

}  // namespace bj
