#pragma once
// Seconds since midnight, and how long the table's waits last by it. Tests use a fake clock that
// runs on by itself, so waits and glides end at once.
#include <cmath>

#include "rules/Timings.h"

namespace bj {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() const = 0;
  // How long a glide shows each position.
  virtual int FrameIntervalMs() const { return kFrameIntervalMs; }
  // The timer interval that lets `seconds` of this clock pass.
  virtual int TimerMs(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<int>(std::ceil(seconds * 1000.0));
  }
};

class SystemClock : public Clock {
 public:
  double SecondsSinceMidnight() const override;
};

// Advances by `step` seconds every time it is read; never sleeps.
class FakeClock : public Clock {
 public:
  explicit FakeClock(double start = 36000.0, double step = 0.25) : now_(start), step_(step) {}
  double SecondsSinceMidnight() const override;
  int FrameIntervalMs() const override { return 0; }
  // A wait lets its time pass at once.
  int TimerMs(double seconds) const override;
  void Set(double seconds) { now_ = seconds; }
  double Now() const { return now_; }

 private:
  mutable double now_;
  double step_;
};

}  // namespace bj
