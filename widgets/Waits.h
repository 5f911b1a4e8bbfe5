#pragma once
// Waits that keep the screen alive without spinning: a nested event loop woken by a timer.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace bj {

class Clock;

class Waiter : public QObject {
  Q_OBJECT
 public:
  explicit Waiter(const Clock& clock, QObject* parent = nullptr);

  // Waits until the rounded elapsed time exceeds `seconds`, letting every event run.
  void Pause(int seconds);
  // Waits, letting every event run, until `done` is true (returns true) or more than
  // `seconds` whole seconds have passed by the rounded clock (returns false).
  bool WaitUntil(const std::function<bool()>& done, int seconds);
  // Lets pending events run once.
  void LetEventsRun();
  // Shows one frame of a glide: repaints, holding the player's input back.
  void Frame(QWidget* repaint);

  // Makes every wait return at once, now and later: the screen is going away.
  void Cancel();
  bool Cancelled() const { return cancelled_; }
  const Clock& clock() const { return clock_; }

 private:
  void Sleep(int ms, bool allowInput);

  const Clock& clock_;
  bool cancelled_ = false;
  QPointer<QObject> loop_;
};

}  // namespace bj
