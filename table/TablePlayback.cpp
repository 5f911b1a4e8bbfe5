// Playback of the round's records from the event loop: a queue of steps, of which glides, pauses
// and the insurance question take time. Each of those arms a timer and returns; the timer goes
// on with the queue. Nothing waits inside a nested event loop, and nothing polls.
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "context/AppContext.h"
#include "context/Clock.h"
#include "rules/Rounding.h"
#include "rules/Timings.h"
#include "table/TableWindow.h"
#include "widgets/ClickableImage.h"
#include "widgets/MessageBox.h"

namespace bj {

void TableWindow::Play(const RoundRecord& record) {
  queue_.insert(queue_.end(), record.begin(), record.end());
  if (playing_) return;
  playing_ = true;
  // From the event loop: the click (or accessibility action) that brought the record returns
  // at once.
  QTimer::singleShot(0, this, [this] { PlaySteps(); });
}

void TableWindow::PlaySteps() {
  // What a finished glide or pause left on the table is arranged before anything goes on.
  ArrangeLabels();
  while (!queue_.empty()) {
    const Step step = std::move(queue_.front());
    queue_.pop_front();
    const QPointer<TableWindow> self(this);
    const bool done = ShowStep(step);
    // A message box lets the program end, or the window go, while it is open.
    if (!self) return;
    if (!done) return;
    ArrangeLabels();
  }
  if (askingInsurance_) return;
  playing_ = false;
  emit idle();
}

bool TableWindow::GlideTo(ClickableImage* control, TwipPoint to, std::function<void()> then) {
  const int steps = std::max<int>(1, R().AnimSteps);
  glide_.control = control;
  glide_.to = to;
  glide_.dx = RoundHalfEven(static_cast<double>(to.left - control->LeftTwips()) / steps);
  glide_.dy = RoundHalfEven(static_cast<double>(to.top - control->TopTwips()) / steps);
  glide_.stepsLeft = steps;
  glide_.then = std::move(then);
  control->show();
  if (control->LeftTwips() == to.left && control->TopTwips() == to.top) {
    glide_.control = nullptr;
    if (glide_.then) std::exchange(glide_.then, {})();
    return true;
  }
  GlideFrame();
  return false;
}

void TableWindow::GlideFrame() {
  Glide& g = glide_;
  if (g.stepsLeft > 0) {
    // Each position is shown for one display frame.
    --g.stepsLeft;
    g.control->MoveTwips(g.control->LeftTwips() + g.dx, g.control->TopTwips() + g.dy);
    g.control->update();
    stepTimer_->start(app_.clock->FrameIntervalMs());
    return;
  }
  // The rounded steps may end a few twips off.
  g.control->MoveTwips(g.to.left, g.to.top);
  g.control = nullptr;
  if (g.then) std::exchange(g.then, {})();
  PlaySteps();
}

int TableWindow::MsUntilElapsed(int seconds) const {
  // The wait ends once the elapsed time, rounded to whole seconds, is more than `seconds`.
  const Clock& clock = *app_.clock;
  const double now = clock.SecondsSinceMidnight();
  const double start = RoundHalfEven(now);
  return clock.TimerMs(start + seconds + 0.5 - now);
}

void TableWindow::Pause(int seconds) { stepTimer_->start(MsUntilElapsed(seconds)); }

void TableWindow::OnStepTimer() {
  // The timer serves a glide's frames and the pauses between steps.
  if (glide_.control) {
    GlideFrame();
  } else {
    PlaySteps();
  }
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
  askingInsurance_ = true;
  const QPointer<TableWindow> self(this);
  emit insuranceQuestionOpened();
  // Whoever listens may have closed the window, or answered already.
  if (!self || !askingInsurance_) return;
  insuranceTimer_->start(MsUntilElapsed(kInsuranceAnswerSeconds));
}

void TableWindow::InsuranceDeadline() {
  // Unanswered for more than 7 whole seconds by the rounded clock: "No".
  if (askingInsurance_) c_.optIns_No->setChecked(true);
}

}  // namespace bj
