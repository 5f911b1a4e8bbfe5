#pragma once
// What the table tests share: a table in a working folder of its own, with a clock that never
// sleeps, glides of one step and a shoe that deals the cards a test asks for.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "present/Format.h"
#include "table/TableWindow.h"

class QAbstractButton;

namespace bj {
struct AppContext;
class Clock;
}  // namespace bj

namespace bj::test {

class TableHarness {
 public:
  // A fake clock unless `clock` is given; AnimSteps 1; the window shown, offscreen.
  explicit TableHarness(std::unique_ptr<Clock> clock = nullptr);
  ~TableHarness();
  TableHarness(const TableHarness&) = delete;
  TableHarness& operator=(const TableHarness&) = delete;

  AppContext& app() { return *app_; }
  TableWindow& window() { return *window_; }
  // Destroys the window now (for tests of a window going away); the harness outlives it.
  void DestroyWindow();
  bool HasWindow() const { return window_ != nullptr; }

  template <class T>
  T* Find(const QString& name) const {
    return window_->findChild<T*>(name);
  }
  QWidget* Widget(const QString& name) const { return Find<QWidget>(name); }

  // Applies a casino option as the casino screen does (surrender also shows the button).
  void Apply(int group, int index);
  // Rules written as "peek=2 stand=1 splitA=1 decks=7 dbl=1 das=1 bj=1 ins=1 surr=1".
  void ApplyRules(const QString& rules);

  // A fixed-seed shuffle through the Shuffle button.
  void Shuffle(unsigned seed = 7);
  // The next cards the shoe deals, by rank (1 ace .. 10).
  void Stack(const std::vector<int>& ranks);
  // Clicks a player's chip of that value.
  void Bet(int value);
  // Clicks a control as the player does, and waits until the table has played what it started
  // (or the window is gone); fails the test when the control is not live.
  void Click(const QString& name);
  // Waits until the table has played everything it was asked to.
  void Settle();
  // Visible to the player and enabled.
  bool Live(const QString& name) const;
  bool Shown(const QString& name) const;
  QString Text(const QString& name) const;
  // The accessible name, as a screen reader says it.
  QString SpokenName(const QString& name) const;
  // The next insurance question is answered "Yes" or "No" by a click, as soon as it opens.
  void AnswerInsurance(bool yes);

  // Waiting for a bet: chips and Shuffle live, the five play buttons not.
  bool WaitingForBet() const;
  // The names of the live play buttons, in a fixed order.
  QStringList LivePlayButtons() const;
  // The faces of the card places shown face up, in place order.
  std::vector<int> FaceUpCards() const;

 private:
  QTemporaryDir dir_;
  QString previous_;
  std::unique_ptr<AppContext> app_;
  std::unique_ptr<TableWindow> window_;
};

// A caption without the marks of its access key: "Sta&nd" reads "Stand".
QString VisibleCaption(QString caption);
// "Total Won $12.50" as the table shows it.
QString WonText(Money amount);
// The face of a card from its accessible name, or -1.
int FaceFromName(const QString& name);

}  // namespace bj::test
