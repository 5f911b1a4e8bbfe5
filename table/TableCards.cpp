// Cards on the table, the shoe behind them, and the small steps every part of a round shares.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "art/CardArt.h"
#include "context/AppContext.h"
#include "rules/Cards.h"
#include "table/ShoeGauge.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"
#include "widgets/Twips.h"
#include "widgets/Waits.h"

namespace bj {

int TableWindow::DealNext() {
  if (shoe_.CardsDealt >= shoe_.InPlay()) ReshuffleMidRound();
  return shoe_.DealCard();
}

// The shoe ran out in the middle of a round. As a dealer would, shuffle the discards of the
// earlier rounds into a new shoe; the cards on the table stay where they are and count as seen
// in the new shoe, and the face-down card stays unseen.
void TableWindow::ReshuffleMidRound() {
  AnnounceShuffle();
  std::vector<int> roundCards(shoe_.Shoe.begin() + st_.RoundStart,
                              shoe_.Shoe.begin() + shoe_.CardsDealt);
  // The shoe in play keeps its size: a change of decks waits for the next full shuffle.
  shoe_.ShuffleShoe(shoe_.InPlay() / 52);
  shoe_.StackNext(roundCards);
  shoe_.CardsDealt = static_cast<int16_t>(roundCards.size());
  for (std::size_t i = 0; i < roundCards.size(); ++i) {
    if (i == 1 && st_.HoleCovered) continue;
    CountCard(FaceRank(CardFace(roundCards[i])));
  }
  st_.RoundStart = 0;
  RefreshCounts();
  DrawGaugeAtDeal(shoe_.CardsDealt);
}

void TableWindow::AnnounceShuffle() {
  const std::shared_ptr<Waiter> waiter = waiter_;
  MessageBoxes::Ask(this, QStringLiteral("Time to shuffle up"), QStringLiteral("Blackjack"),
                    MsgButtons::Ok, MsgIcon::Information);
  if (waiter->Cancelled()) throw RoundAborted{};
}

void TableWindow::ShowCardAt(int place, int card, bool faceUp) {
  ClickableImage* image = c_.cards[place];
  const int face = CardFace(card);
  // A screen reader learns the face of a card only once it lies face up.
  image->SetPicture(art::CardFace(face, image->size(), devicePixelRatioF()),
                    faceUp ? art::CardName(face) : art::CardBackName());
}

void TableWindow::HideRoundCards() {
  for (ClickableImage* place : c_.cards) {
    place->hide();
    place->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
}

void TableWindow::TurnHoleCard() {
  c_.imgCrdBck[0]->hide();
  if (!st_.HoleCovered) return;
  st_.HoleCovered = false;
  const int card = shoe_.Shoe[st_.RoundStart + 1];
  c_.cards[1]->setAccessibleName(art::CardName(CardFace(card)));
  CountCard(st_.HoleCard);
  RefreshCounts();
}

void TableWindow::ShuffleShoe() {
  shoe_.ShuffleShoe(R().NumDecks);
  RefreshCounts();
  c_.picTherm->DrawShare(100);
}

void TableWindow::OnShuffleClicked() {
  c_.cmdStand->setEnabled(false);
  c_.cmdHit->setEnabled(false);
  c_.cmdDblDwn->setEnabled(false);
  c_.TimerP->stop();
  c_.TimerD->stop();
  c_.TimerShuf->stop();
  c_.imgPoint2->hide();
  SetChipsEnabled(true);
  c_.lblDealer_Msg->hide();
  c_.lblPlayer_msg->hide();
  c_.lblDealer_Tot->hide();
  c_.lblPlayer_Tot->hide();
  // The split labels would otherwise name hands no longer on the table.
  c_.lblSplit_Left->hide();
  c_.lblSplit_Right->hide();
  st_.NextPlayerPlace = kPlayerPlace1;
  st_.NextDealerPlace = kUpPlace;
  ShuffleShoe();
  for (ClickableImage* face : c_.imgCard) {
    face->hide();
    face->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
  HideRoundCards();
  c_.lblDirect->setText(QStringLiteral("  Click on a chip to bet"));
  c_.lblDirect->adjustSize();
  c_.TimerBet->start();
}

void TableWindow::ShowBlinking(QLabel* label, const QString& text, QTimer* timer) {
  label->setText(text);
  label->adjustSize();
  label->show();
  if (timer) timer->start();
}

void TableWindow::SetChipsEnabled(bool enabled) {
  for (ClickableImage* chip : c_.playerChips) chip->setEnabled(enabled);
}

std::array<QPushButton*, 5> TableWindow::PlayButtons() const {
  return {c_.cmdStand, c_.cmdHit, c_.cmdDblDwn, c_.cmdSplit, c_.cmdSurrend};
}

void TableWindow::DisablePlayButtons() {
  for (QPushButton* b : PlayButtons()) b->setEnabled(false);
}

void TableWindow::HideMovingChips() {
  for (int i = 0; i < 4; ++i) c_.imgChip[i]->hide();
}

void TableWindow::RefreshWon() {
  QLabel* won = c_.lblWon_Total;
  won->setText(QStringLiteral("Total Won ") + QString::fromStdString(FormatMoney(st_.TotalWon)));
  // A long amount goes onto a second line rather than past the table's edge.
  won->setWordWrap(false);
  won->adjustSize();
  const int room = won->parentWidget()->width() - won->x() - 2;
  if (won->width() > room) {
    won->setWordWrap(true);
    won->resize(room, won->heightForWidth(room));
  }
}

void TableWindow::Beep() { QApplication::beep(); }

}  // namespace bj
