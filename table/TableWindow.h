#pragma once
// frmBlkJck: the table where the player bets, plays rounds against the dealer, watches the
// counts and sees the value of each option for the hand in play.
#include <QMainWindow>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rules/Shoe.h"
#include "table/TableControls.h"
#include "table/TableState.h"

class QLabel;
class QPushButton;
class QTimer;

namespace bj {

struct AppContext;
class ClickableImage;
class Engine;
class Waiter;
struct Rules;

class TableWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TableWindow(AppContext& app, QWidget* parent = nullptr);
  ~TableWindow() override;

  // Late surrender is offered exactly while the Surrender button is shown.
  void SetSurrenderOffered(bool offered);
  bool SurrenderOffered() const;

  // The designed place of the window on a screen less than 9000 twips high; none otherwise.
  static std::optional<QPoint> ShortScreenPlace(int screenHeightTwips);

  // For tests: the table's own shoe (stack it after Shuffle), its state and its engine.
  ShoeState& shoe() { return shoe_; }
  const TableState& state() const { return st_; }
  const Engine& engine() const { return *engine_; }

 signals:
  void casinoRequested();
  void strategyTablesRequested();
  void helpMenuOpened();
  void helpTopicRequested(int offset);
  // The insurance question has just opened and waits for an answer.
  void insuranceQuestionOpened();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Thrown out of a wait when the window is destroyed while the round waits: the round logic
  // unwinds to the click that started it without touching the window again.
  struct RoundAborted {};

  const Rules& R() const;
  void BuildMenus();
  void ConnectControls();
  void Guarded(const std::function<void()>& action);
  void GoToCasino();

  // Waits and glides (TableMotion.cpp).
  void GlideTo(ClickableImage* control, TwipPoint to);
  void Pause(int seconds);
  void LetEventsRun();
  bool WaitForInsuranceAnswer();
  void RefreshCounts();
  void CountCard(int rank);
  void DrawGaugeAtDeal(int dealtBefore);
  void ShowTableAdvice();
  void OnFaster();
  void OnSlower();
  void ReportSettingsWrite(bool ok, const std::string& error);

  // Cards and the shoe (TableCards.cpp).
  int DealNext();
  void ReshuffleMidRound();
  void AnnounceShuffle();
  void ShowCardAt(int place, int card, bool faceUp);
  void HideRoundCards();
  void TurnHoleCard();
  void ShuffleShoe();
  void OnShuffleClicked();
  void ShowBlinking(QLabel* label, const QString& text, QTimer* timer);
  void SetChipsEnabled(bool enabled);
  std::array<QPushButton*, 5> PlayButtons() const;
  void DisablePlayButtons();
  void HideMovingChips();
  void RefreshWon();
  void Beep();

  // Betting and the deal (TableDeal.cpp).
  void OnChipClicked(int index);
  void BeginRound();
  void DealHands();
  void AskInsurance();
  bool DealerPeeks() const;

  // The player's actions (TableActions.cpp).
  bool Draw();
  void Stand();
  void DoubleDown();
  void Split();
  void Surrender();
  void PlayerBusted();
  void SetHand2Inputs();
  void SetDoubleAfterDraw(int hand);

  // The dealer and the settlement (TableDealer.cpp).
  void DealerTurn();
  bool DealerBlackjack();
  void DealerPlay();
  void SettleHand(int hand);
  void SettleInsurance(bool dealerNatural);
  void PayingGlide();
  void EndOfRound();
  void CheckShoe();

  AppContext& app_;
  QWidget* table_ = nullptr;
  TableControls c_;
  TableState st_;
  ShoeState shoe_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<Waiter> waiter_;
};

}  // namespace bj
