/*
 * Reads the time of day from the system, or from a counter that wraps at 86400 seconds.
 */
#include "context/Clock.h"

#include <QTime>

namespace bj {

double SystemClock::SecondsSinceMidnight() const {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double FakeClock::SecondsSinceMidnight() const {
  // The first read gives the start time itself.
  const double t = now_;
  now_ += step_;
  if (now_ >= 86400.0) now_ -= 86400.0;
  return t;
}

int FakeClock::TimerMs(double seconds) const {
  if (seconds > 0) {
    now_ += seconds;
    if (now_ >= 86400.0) now_ -= 86400.0;
  }
  return 0;
}

}  // namespace bj
