#pragma once
// frmBlkJck: the table where the player bets, plays rounds against the dealer, watches the
// counts and sees the value of each option for the hand in play. The rules of play live in the
// round (game/); this window passes the player's clicks to it and shows what it answers, step by
// step, as its playback (TablePlayback) plays the steps in time: glides, pauses, beeps and
// blinking messages.
#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "files/Preferences.h"
#include "game/Round.h"
#include "rules/Shoe.h"
#include "rules/Timings.h"
#include "table/TableControls.h"
#include "table/TablePlayback.h"

class QAction;
class QLabel;
class QMenuBar;

namespace bj {

struct AppContext;
class AdvicePanel;
class ClickableImage;
class Engine;
struct Valuer;
class TwipSurface;
struct Rules;

class TableWindow : public QMainWindow, private StepView {
  Q_OBJECT

 public:
  explicit TableWindow(AppContext& app, QWidget* parent = nullptr);
  ~TableWindow() override;

  // Whether the rules in force offer late surrender; the Surrender button is shown while they do.
  bool SurrenderOffered() const;

  // The designed place of the window on a screen less than 9000 twips high; none otherwise.
  static std::optional<QPoint> ShortScreenPlace(int screenHeightTwips);
  // Where the window opens on a screen whose free area is `available`: the frame (window
  // decorations `frame` around the client area, whose menu bar is `menuHeight` high) wholly
  // inside it, the table at the designed size or the largest that fits. The client area's
  // geometry, in the screen's pixels.
  static QRect OpeningGeometry(const QRect& available, const QMargins& frame, int menuHeight,
                               int screenHeightTwips);
  // The animation speed shown in the menu, 1 (slowest) to kSpeeds (one step a glide).
  static constexpr int kSpeeds = kAnimSpeeds;
  static int SpeedOf(int animSteps);

  // The factor the table is shown at: 1 at the designed size.
  double Scale() const;
  // After a split, the hand whose total is marked as in play (1 or 2); 0 when none is.
  int MarkedHand() const { return handInPlay_; }

  // Something is still being played back (a glide, a pause, the insurance question): clicks on
  // the table start nothing until it is done.
  bool Busy() const { return playback_->Busy(); }
  // The strategy display is on.
  bool StratAdvOn() const { return stratAdvOn_; }
  // Count practice: the counts and the gauge are hidden; the counting goes on unseen.
  bool CountsHidden() const { return countsHidden_; }
  // "Check My Count": asks for the running count, then shows the counts as they stand on the
  // table and whether the answer was right. Only while the counts are hidden and nothing plays.
  void CheckMyCount();

  // For tests: the table's own shoe (stack it after Shuffle), the round and its engine.
  ShoeState& shoe() { return shoe_; }
  const RoundState& state() const { return round_.state(); }
  const Engine& engine() const;

 signals:
  void casinoRequested();
  void strategyTablesRequested();
  void helpMenuOpened();
  void helpTopicRequested(int offset);
  // The insurance question has just opened and waits for an answer.
  void insuranceQuestionOpened();
  // Everything the last action asked for has been played.
  void idle();
  // A round's end has been played: its summary, with the time it ended.
  void roundEnded(const bj::RoundSummary& summary);
  void statisticsRequested();
  // A count-practice answer was checked.
  void countChecked(bool correct);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  const Rules& R() const;
  void BuildMenus();
  void FollowSettings();
  void ConnectControls();
  void GoToCasino();
  void OpenOnScreen();
  void KeepOnScreen();

  // The player's clicks (TableInput.cpp).
  void OnChipClicked(int index);
  void OnShuffleClicked();
  void OnInsuranceAnswer(bool yes);
  void Act(const RoundRecord& (Round::*action)());

  // The steps as the table shows them (TableShow.cpp): ShowStep, for the playback, hands each
  // to its Display; true when it is shown, false when it goes on in time.
  bool ShowStep(const Step& step) override;
  bool Display(const step::RoundCardsHidden&);
  bool Display(const step::ClearForDeal&);
  bool Display(const step::HideAdvice&);
  bool Display(const step::DirectHidden&);
  bool Display(const step::DirectShown&);
  bool Display(const step::TotalsCleared&);
  bool Display(const step::Buttons& s);
  bool Display(const step::Card& s);
  bool Display(const step::CardBackHidden&);
  bool Display(const step::HoleTurned& s);
  bool Display(const step::Counts& s);
  bool Display(const step::GaugeAtDeal& s);
  bool Display(const step::GaugeFull&);
  bool Display(const step::Text& s);
  bool Display(const step::LabelHidden& s);
  bool Display(const step::ChipGlide& s);
  bool Display(const step::ChipPlace& s);
  bool Display(const step::ChipHidden& s);
  bool Display(const step::ChipShown& s);
  bool Display(const step::MovingChipsHidden&);
  bool Display(const step::PayingGlide&);
  bool Display(const step::Won& s);
  bool Display(const step::Pause& s);
  bool Display(const step::Beep&);
  bool Display(const step::Advice& s);
  bool Display(const step::Graded& s);
  bool Display(const step::InsuranceAsked&);
  bool Display(const step::InsuranceClosed&);
  bool Display(const step::InsuranceLocked&);
  bool Display(const step::ShuffleAnnounced&);
  bool Display(const step::SpreadShown&);
  bool Display(const step::SpreadGathered&);
  bool Display(const step::HandSplit&);
  bool Display(const step::HandInPlay& s);
  bool Display(const step::RoundEnded&);
  void AskInsurance();
  void InsuranceDeadline();
  void ShowSecondsLeft();
  void StopSecondsLeft();

  // What the steps move and clear (TableCards.cpp).
  void ShowCardAt(int place, int card, bool faceUp);
  void HideRoundCards();
  void ClearForDeal();
  void ShowSpread();
  void GatherSpread();
  ClickableImage* ChipOf(Chip chip) const;
  TwipPoint SpotOf(Spot spot) const;
  void CloseInsuranceBox();
  void ClearInsuranceBox();

  // The controls and writing the steps change (TableShow.cpp).
  void ApplyLive(const Live& live);
  void FollowWithFocus();
  bool AnyPlayLive() const;
  void ShowText(Label label, const QString& text, Show show);
  QLabel* LabelOf(Label label) const;
  void RefreshCounts(int running, int trueCount);
  void ShowTableAdvice(const AdvicePoint& at);
  // `mistake`: the note grades the play; otherwise it only informs, in a calmer ink.
  void ShowNote(const std::string& note, bool mistake);
  void RefreshWon(Money total);
  void SetChipsEnabled(bool enabled);
  void Beep();

  // Where the round's writing stands (TableLabels.cpp).
  void ArrangeLabels() override;
  void MarkHandInPlay();
  bool Present(const QLabel* label) const;
  std::vector<QLabel*> RoundLabels() const;
  QPoint WantedPlace(const QLabel* label) const;

  // The animation speed (TableSpeed.cpp).
  void BuildSpeedMenu(QMenuBar* bar);
  void RefreshSpeedMenu();
  void OnFaster();
  void OnSlower();

  // The trainer's preferences.
  void SetMistakeNotes(bool on);
  // Sets one field of the preferences and stores them, unless it holds `value` already.
  template <class T>
  void SetPreference(T Preferences::*field, T value) {
    Preferences prefs = CurrentPreferences();
    if (prefs.*field == value) return;
    prefs.*field = value;
    SavePreferences(prefs);
  }
  const Preferences& CurrentPreferences() const;
  // The entries of "Grade By" and "Values" checked as the preferences say.
  void CheckChoices();
  void SetCountsHidden(bool hidden);
  // Stores the preferences; a failure is reported, the choice stays in force for this run.
  void SavePreferences(const Preferences& prefs);

  AppContext& app_;
  QWidget* table_ = nullptr;
  TwipSurface* surface_ = nullptr;
  bool shownOnce_ = false;
  // The chip of the last bet: the keyboard's place when the next bet is due.
  int lastChip_ = 0;
  // The round being played back has two hands, and the one in play (1 or 2; 0 for none).
  bool split_ = false;
  int handInPlay_ = 0;
  TableControls c_;
  ShoeState shoe_;
  Round round_;
  std::unique_ptr<Valuer> valuer_;
  std::unique_ptr<AdvicePanel> advice_;
  bool stratAdvOn_ = true;
  bool countsHidden_ = false;
  QAction* hideCounts_ = nullptr;
  QAction* mistakeNotes_ = nullptr;
  std::array<QAction*, 3> gradeBy_{};  // "Grade By", in the order of Standard
  std::array<QAction*, 2> values_{};   // "Values", in the order of Method
  QAction* checkCount_ = nullptr;
  // The counts as the table shows them now: the round's may already be ahead of the playback.
  int shownRunning_ = 0;
  int shownTrue_ = 0;
  QTimer* secondsLeft_ = nullptr;  // refreshes the insurance question's countdown
  // Where the bet's chips stand this round: the player's stack and the dealer's rack.
  TwipPoint playerStack_;
  TwipPoint dealerRack_;

  TablePlayback* playback_ = nullptr;
};

}  // namespace bj
