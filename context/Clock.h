#pragma once
// Seconds since midnight, and how often waits look at it. Tests use a fake clock that runs
// on by itself, so waits and glides end at once.
#include "rules/Timings.h"

namespace bj {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() const = 0;
  // How long a wait sleeps between looks at the clock, and how long a glide shows each
  // position; 0 only lets pending events run.
  virtual int PollIntervalMs() const { return kPollIntervalMs; }
  virtual int FrameIntervalMs() const { return kFrameIntervalMs; }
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
  int PollIntervalMs() const override { return 0; }
  int FrameIntervalMs() const override { return 0; }
  void Set(double seconds) { now_ = seconds; }
  void SetStep(double step) { step_ = step; }
  double Now() const { return now_; }

 private:
  mutable double now_;
  double step_;
};

}  // namespace bj
