// The player's clicks: each goes to the round, and what the round answers is played back. While
// something is still being played, a click on the table is dropped, not kept for later.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "context/AppContext.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/ClickableImage.h"

namespace bj {

void TableWindow::OnChipClicked(int index) {
  if (Busy() || !c_.playerChips[index]->isEnabled()) return;
  const int value = kChipValues[index];
  lastChip_ = index;
  dealerRack_ = kRackChipPlaces[index];
  playerStack_ = kPlayerChipPlaces[index];
  for (int i = 0; i < 5; ++i) {
    ClickableImage* moving = c_.imgChip[i];
    moving->hide();
    moving->TakePictureOf(*c_.playerChips[index]);
    const TwipPoint at = i < 4 ? playerStack_ : dealerRack_;
    moving->MoveTwips(at.left, at.top);
  }
  // Four chips stacked on the player's chip and one on the dealer's rack.
  for (ClickableImage* moving : c_.imgChip) moving->show();
  // Not on exit, where the chip's going would send it: the next Space must not leave the table.
  table_->setFocus(Qt::OtherFocusReason);
  playback_->Play(round_.Bet(value));
}

void TableWindow::OnShuffleClicked() {
  if (Busy()) return;
  c_.TimerP->stop();
  c_.TimerD->stop();
  c_.TimerShuf->stop();
  c_.imgPoint2->hide();
  c_.lblDealer_Msg->hide();
  c_.lblPlayer_msg->hide();
  c_.lblDealer_Tot->hide();
  c_.lblPlayer_Tot->hide();
  // The split labels would otherwise name hands no longer on the table.
  c_.lblSplit_Left->hide();
  c_.lblSplit_Right->hide();
  for (ClickableImage* face : c_.imgCard) {
    face->hide();
    face->MoveTwips(kShoePlace.left, kShoePlace.top);
  }
  HideRoundCards();
  // A new shoe starts on a clear table: no advice or insurance question of the last round.
  advice_->Hide();
  ClearInsuranceBox();
  c_.lblDirect->setText(QStringLiteral("  Click on a chip to bet"));
  c_.lblDirect->adjustSize();
  c_.TimerBet->start();
  playback_->Play(round_.Shuffle());
}

void TableWindow::Act(const RoundRecord& (Round::*action)()) {
  if (Busy()) return;
  playback_->Play((round_.*action)());
}

void TableWindow::OnInsuranceAnswer(bool yes) {
  // Only the first answer counts, and only while the question is open.
  if (!playback_->WaitingForAnswer()) return;
  playback_->Answered(round_.AnswerInsurance(yes));
}

}  // namespace bj
