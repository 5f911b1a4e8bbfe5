#pragma once
// frmWhat_If: pick a dealer up-card and two player cards, and see, from a full shoe of the
// chosen number of decks, the dealer's outcome probabilities and the values of drawing,
// standing, doubling and splitting with the best one in green.
#include <QMainWindow>
#include <QPoint>

#include "rules/Rules.h"
#include "whatif/WhatIfForm.h"

namespace bj {

struct AppContext;

class WhatIfWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The load step: places the window, gives app.engine a full shoe, chooses dealer 8 against
  // 2 and 9, and prints the rules in force. Deletes itself when closed.
  explicit WhatIfWindow(AppContext& app, QWidget* parent = nullptr);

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

 private:
  void ChooseDealer(int rank);
  void ChooseFirst(int rank);
  void ChooseSecond(int rank);
  void Probabilities();
  void PrintRules();
  void PrintDealerTable();

  AppContext& app_;
  // The rules as the screen loaded them: the summary shows them and every evaluation uses
  // them, so the values always belong to the rules on the screen.
  Rules rules_;
  // The chosen cards, also kept here so that an evaluation elsewhere in between cannot
  // change them.
  int upCard_ = 8;
  int firstCard_ = 2;
  int secondCard_ = 9;
  WhatIfControls c_;
};

}  // namespace bj
