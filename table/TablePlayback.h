#pragma once
// Playback of the round's records from the event loop: a queue of steps, of which glides, pauses
// and the insurance question take time. Each of those arms a timer and returns; the timer goes
// on with the queue. Nothing waits inside a nested event loop, and nothing polls.
#include <QObject>
#include <deque>
#include <functional>

#include "game/RoundRecord.h"
#include "table/TablePlaces.h"

class QTimer;

namespace bj {

struct AppContext;
class ClickableImage;

// The screen a playback shows its steps on.
class StepView {
 public:
  // Shows one step; false when the step goes on in time (a glide, a pause or the insurance
  // question, started through the playback), after which the playback goes on by itself.
  virtual bool ShowStep(const Step& step) = 0;
  // Puts the round's writing clear of everything else; called between steps.
  virtual void ArrangeLabels() = 0;

 protected:
  ~StepView() = default;
};

class TablePlayback : public QObject {
  Q_OBJECT

 public:
  // The animation speed and the clock are read from `app` as they stand at each glide or wait.
  TablePlayback(AppContext& app, StepView& view, QObject* parent);

  // Queues the record's steps; they are played from the event loop, so the click (or
  // accessibility action) that brought the record returns at once.
  void Play(const RoundRecord& record);
  // Something is still being played: a glide, a pause, the insurance question.
  bool Busy() const { return playing_; }

  // Starts a glide in AnimSteps steps, one display frame each, and calls `then` once the control
  // is there; true when it is at `to` already and nothing needs to wait.
  bool GlideTo(ClickableImage* control, TwipPoint to, std::function<void()> then = {});
  // Waits until the elapsed time, rounded to whole seconds, is more than `seconds`.
  void Pause(int seconds);

  // The insurance question is open: the playback holds until the answer's record comes.
  void HoldForAnswer() { askingInsurance_ = true; }
  bool WaitingForAnswer() const { return askingInsurance_; }
  // Emits answerDue if the question stays open for more than its whole seconds.
  void StartAnswerDeadline();
  // Seconds until the unanswered question closes, by the table's clock; below 0 when no
  // deadline runs.
  double AnswerSecondsLeft() const;
  // The answer is taken: its record is played after what the question held.
  void Answered(const RoundRecord& record);

 signals:
  // Everything queued has been played.
  void idle();
  // The insurance question ran out unanswered.
  void answerDue();

 private:
  void PlaySteps();
  void GlideFrame();
  void OnStepTimer();
  int MsUntilElapsed(int seconds) const;
  // The clock's time once `seconds` have passed by the rounded clock.
  double ElapsedAt(int seconds) const;

  AppContext& app_;
  StepView& view_;
  std::deque<Step> queue_;
  bool playing_ = false;
  bool askingInsurance_ = false;
  QTimer* stepTimer_ = nullptr;
  QTimer* insuranceTimer_ = nullptr;
  double answerDeadline_ = 0;  // the clock's seconds since midnight
  struct Glide {
    ClickableImage* control = nullptr;
    TwipPoint to;
    int dx = 0;
    int dy = 0;
    int stepsLeft = 0;
    std::function<void()> then;
  } glide_;
};

}  // namespace bj
