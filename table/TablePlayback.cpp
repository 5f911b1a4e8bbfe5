#include "table/TablePlayback.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "context/AppContext.h"
#include "context/Clock.h"
#include "rules/Rounding.h"
#include "rules/Timings.h"
#include "widgets/ClickableImage.h"

namespace bj {

TablePlayback::TablePlayback(AppContext& app, StepView& view, QObject* parent)
    : QObject(parent), app_(app), view_(view) {
  stepTimer_ = new QTimer(this);
  stepTimer_->setSingleShot(true);
  connect(stepTimer_, &QTimer::timeout, this, [this] { OnStepTimer(); });
  insuranceTimer_ = new QTimer(this);
  insuranceTimer_->setSingleShot(true);
  connect(insuranceTimer_, &QTimer::timeout, this, [this] {
    if (askingInsurance_) emit answerDue();
  });
}

void TablePlayback::Play(const RoundRecord& record) {
  queue_.insert(queue_.end(), record.begin(), record.end());
  if (playing_) return;
  playing_ = true;
  QTimer::singleShot(0, this, [this] { PlaySteps(); });
}

void TablePlayback::PlaySteps() {
  // What a finished glide or pause left on the table is arranged before anything goes on.
  view_.ArrangeLabels();
  while (!queue_.empty()) {
    const Step step = std::move(queue_.front());
    queue_.pop_front();
    const QPointer<TablePlayback> self(this);
    const bool done = view_.ShowStep(step);
    // A message box lets the program end, or the window go, while it is open.
    if (!self) return;
    if (!done) return;
    view_.ArrangeLabels();
  }
  if (askingInsurance_) return;
  playing_ = false;
  emit idle();
}

bool TablePlayback::GlideTo(ClickableImage* control, TwipPoint to, std::function<void()> then) {
  const int steps = std::max<int>(1, app_.settings.rules().AnimSteps);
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

void TablePlayback::GlideFrame() {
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

double TablePlayback::ElapsedAt(int seconds) const {
  // The wait ends once the elapsed time, rounded to whole seconds, is more than `seconds`.
  return RoundHalfEven(app_.clock->SecondsSinceMidnight()) + seconds + 0.5;
}

int TablePlayback::MsUntilElapsed(int seconds) const {
  const double at = ElapsedAt(seconds);
  const Clock& clock = *app_.clock;
  return clock.TimerMs(at - clock.SecondsSinceMidnight());
}

void TablePlayback::Pause(int seconds) { stepTimer_->start(MsUntilElapsed(seconds)); }

void TablePlayback::OnStepTimer() {
  // The timer serves a glide's frames and the pauses between steps.
  if (glide_.control) {
    GlideFrame();
  } else {
    PlaySteps();
  }
}

void TablePlayback::StartAnswerDeadline() {
  answerDeadline_ = ElapsedAt(kInsuranceAnswerSeconds);
  insuranceTimer_->start(app_.clock->TimerMs(answerDeadline_ - app_.clock->SecondsSinceMidnight()));
}

double TablePlayback::AnswerSecondsLeft() const {
  if (!askingInsurance_ || !insuranceTimer_->isActive()) return -1;
  return answerDeadline_ - app_.clock->SecondsSinceMidnight();
}

void TablePlayback::Answered(const RoundRecord& record) {
  askingInsurance_ = false;
  insuranceTimer_->stop();
  Play(record);
  // The question held the playback; it goes on from the event loop, so the answer returns now.
  QTimer::singleShot(0, this, [this] { PlaySteps(); });
}

}  // namespace bj
