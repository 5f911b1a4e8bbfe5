#pragma once
// frmWhat_If: pick a dealer up-card and two player cards, and see, from a full shoe of the
// chosen number of decks, the dealer's outcome probabilities and the values of drawing,
// standing, doubling and splitting with the best one in green.
#include <QMainWindow>
#include <QPoint>

#include "engine/Engine.h"
#include "engine/Method.h"
#include "engine/Valuer.h"
#include "rules/Rules.h"
#include "whatif/WhatIfForm.h"

namespace bj {

struct AppContext;
struct HandValue;

class WhatIfWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The load step: places the window, chooses dealer 8 against 2 and 9, and prints the rules
  // in force. Deletes itself when closed.
  explicit WhatIfWindow(AppContext& app, QWidget* parent = nullptr);

  // For tests: the screen's own engine. Each evaluation gives it everything it reads, so what
  // it was left holding does not matter.
  Engine& engine() { return valuer_.engine; }

  // The designed place, or the top edge, 200 twips from the left, on a screen shorter than
  // 9000 twips.
  static QPoint TopLeftFor(int screenHeightTwips);

 signals:
  // Exit, E&xit or the frame's close control: the casino options screen is wanted. Emitted
  // right before the window closes.
  void casinoRequested();
  void helpMenuOpened();
  void helpTopicRequested(int offset);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Enter runs "Probabilities", the default button; Escape leaves as Exit does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ChooseDealer(int rank);
  void ChooseFirst(int rank);
  void ChooseSecond(int rank);
  void Probabilities();
  void PrintRules();
  void PrintDealerTable(const HandValue& value);

  // The rules as the screen loaded them: the summary shows them and every evaluation uses
  // them, so the values always belong to the rules on the screen.
  Rules rules_;
  // The method of the values, as the screen loaded it, for the same reason.
  Method method_ = Method::Classic;
  // The chosen cards: each evaluation starts from these and from a full shoe less them.
  int upCard_ = 8;
  int firstCard_ = 2;
  int secondCard_ = 9;
  Valuer valuer_;
  WhatIfControls c_;
};

}  // namespace bj
