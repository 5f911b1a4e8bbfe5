// The table's shared mechanisms: glides, pauses, the count boxes, the gauge, the advice panel
// and the Animation menu.
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>

#include "context/AppContext.h"
#include "engine/Engine.h"
#include "rules/Rounding.h"
#include "rules/Timings.h"
#include "table/ShoeGauge.h"
#include "table/TableWindow.h"
#include "widgets/AdvicePanel.h"
#include "widgets/BusyCursor.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"
#include "widgets/Waits.h"

namespace bj {

void TableWindow::GlideTo(ClickableImage* control, TwipPoint to) {
  // The waiter outlives the window, so it can tell us after the wait that the window is gone.
  const std::shared_ptr<Waiter> waiter = waiter_;
  const int steps = std::max<int>(1, R().AnimSteps);
  const int dx = RoundHalfEven(static_cast<double>(to.left - control->LeftTwips()) / steps);
  const int dy = RoundHalfEven(static_cast<double>(to.top - control->TopTwips()) / steps);
  control->show();
  if (control->LeftTwips() == to.left && control->TopTwips() == to.top) return;
  for (int i = 0; i < steps; ++i) {
    control->MoveTwips(control->LeftTwips() + dx, control->TopTwips() + dy);
    waiter->Frame(control);
    if (waiter->Cancelled()) throw RoundAborted{};
  }
  // The rounded steps may end a few twips off.
  control->MoveTwips(to.left, to.top);
}

void TableWindow::Pause(int seconds) {
  const std::shared_ptr<Waiter> waiter = waiter_;
  waiter->Pause(seconds);
  if (waiter->Cancelled()) throw RoundAborted{};
}

void TableWindow::LetEventsRun() {
  const std::shared_ptr<Waiter> waiter = waiter_;
  waiter->LetEventsRun();
  if (waiter->Cancelled()) throw RoundAborted{};
}

bool TableWindow::WaitForInsuranceAnswer() {
  const std::shared_ptr<Waiter> waiter = waiter_;
  // Guarded pointers: the wait asks once more after the window may have gone.
  const QPointer<QRadioButton> yes = c_.optIns_yes;
  const QPointer<QRadioButton> no = c_.optIns_No;
  const bool answered =
      waiter->WaitUntil([yes, no] { return !yes || !no || yes->isChecked() || no->isChecked(); },
                        kInsuranceAnswerSeconds);
  if (waiter->Cancelled()) throw RoundAborted{};
  return answered;
}

void TableWindow::RefreshCounts() {
  c_.lblRunCnt->setText(QStringLiteral(" %1").arg(shoe_.RunningCount));
  c_.lblTrueCnt->setText(QStringLiteral(" %1").arg(shoe_.TrueCount));
}

void TableWindow::CountCard(int rank) {
  // An ace is rank 1; its tag is the same whether taken by rank or by value.
  shoe_.CountSeen(rank, rank);
}

void TableWindow::DrawGaugeAtDeal(int dealtBefore) {
  c_.picTherm->Clear();
  c_.picTherm->DrawShare(ShoeGauge::ShareLeft(shoe_.ShoeSize, dealtBefore));
}

void TableWindow::ShowTableAdvice() {
  // The engine is loaded from the table's own counts and hand before every evaluation.
  Engine& engine = *engine_;
  engine.SetRules(R());
  engine.SetComposition(shoe_.Unseen);
  engine.UpCard = st_.UpCard;
  engine.PlayerTotal = st_.PlayerTotal;
  engine.SoftAces = st_.SoftAces;
  engine.FirstCard = st_.FirstCard;
  engine.SecondCard = st_.SecondCard;
  engine.HitCard = st_.HitCard;
  {
    BusyCursor busy;
    // Too few unseen cards to value the hand: the panel is hidden rather than wrong.
    ShowAdvice(this, engine);
  }
  // The evaluation may have found that no ace can count 11 any more.
  st_.SoftAces = engine.SoftAces;
}

void TableWindow::OnFaster() {
  const FileWriteResult result = app_.settings.Faster();
  ReportSettingsWrite(result.ok, result.error);
}

void TableWindow::OnSlower() {
  const FileWriteResult result = app_.settings.Slower();
  ReportSettingsWrite(result.ok, result.error);
}

void TableWindow::ReportSettingsWrite(bool ok, const std::string& error) {
  if (ok) return;
  // The new speed is in force for this run; only keeping it for the next run failed.
  MessageBoxes::Ask(
      this,
      QStringLiteral("The animation speed could not be saved in \"%1\".\n%2")
          .arg(QString::fromStdString(app_.settings.path()), QString::fromStdString(error)),
      QStringLiteral("Blackjack"), MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace bj
