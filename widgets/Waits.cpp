/*
 * Runs nested event loops in short steps, checking the clock or a condition between them. Cancel
 * sets a lasting flag and quits the running loop, so the waits above it see the flag and return.
 */
#include "widgets/Waits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "context/Clock.h"
#include "rules/Rounding.h"

namespace bj {

Waiter::Waiter(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

void Waiter::Sleep(int ms, bool allowInput) {
  const auto flags = allowInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  if (ms <= 0) {
    QCoreApplication::processEvents(flags);
    return;
  }
  QEventLoop loop;
  loop_ = &loop;
  // The loop is the timer's context, so a shot still pending when Cancel ends the loop early dies
  // with it.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  // A nested loop refuses to run once the program is ending; the waits end with it.
  if (loop.exec(flags) < 0) cancelled_ = true;
  loop_ = nullptr;
}

void Waiter::LetEventsRun() {
  if (!cancelled_) QCoreApplication::processEvents();
}

void Waiter::Pause(int seconds) {
  // With a start of 100.4 rounded to 100, Pause(1) ends once the clock reads 101.6: 1.6 rounds to
  // 2, which exceeds 1.
  double start = RoundHalfEven(clock_.SecondsSinceMidnight());
  int elapsed = 0;
  while (elapsed <= seconds && !cancelled_) {
    Sleep(clock_.PollIntervalMs(), true);
    elapsed = RoundHalfEven(clock_.SecondsSinceMidnight() - start);
    if (elapsed < 0) start = 0;  // the clock passed midnight
  }
}

bool Waiter::WaitUntil(const std::function<bool()>& done, int seconds) {
  double start = RoundHalfEven(clock_.SecondsSinceMidnight());
  while (!cancelled_) {
    // Asked before the time is checked, so a condition met at the last moment still counts as
    // success.
    if (done()) return true;
    const int elapsed = RoundHalfEven(clock_.SecondsSinceMidnight() - start);
    if (elapsed < 0) {
      start = 0;  // the clock passed midnight
    } else if (elapsed > seconds) {
      return false;
    }
    Sleep(clock_.PollIntervalMs(), true);
  }
  // After a cancel the result is still the condition's own answer.
  return done();
}

void Waiter::Frame(QWidget* repaint) {
  if (cancelled_) return;
  if (repaint) repaint->update();
  Sleep(clock_.FrameIntervalMs(), false);
}

void Waiter::Cancel() {
  cancelled_ = true;
  if (auto* loop = qobject_cast<QEventLoop*>(loop_.data())) loop->quit();
}

}  // namespace bj
