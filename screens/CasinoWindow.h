#pragma once
// frmCasino: the casino options screen, the hub between the screens. The player picks the
// rules here; every choice is applied and stored at once.
#include <QMainWindow>
#include <QPoint>

#include "engine/Engine.h"
#include "engine/Method.h"
#include "screens/CasinoControls.h"

class QRadioButton;

namespace bj {

struct AppContext;

class CasinoWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the screen, hidden; Load() runs its load step.
  explicit CasinoWindow(AppContext& app, QWidget* parent = nullptr);

  // Load step: reads "Bjinit.dat", places the window and applies the nine stored options in
  // group order, surrender last (which lets the table be created with every rule set).
  void Load();

  // Applies option `index` of `group` as a click on it does, and stores it.
  void ApplyOption(int group, int index);

  // "Play Blackjack": reads "BJprob.dat" afresh, then asks for the table.
  void Play();
  // "Exit": asks whether to end the program; No plays instead. The question is asked over
  // `askFrom`, or over this screen.
  void Exit(QWidget* askFrom = nullptr);

  QRadioButton* OptionButton(int group, int index) const;

  // The designed place, or the top edge of a screen shorter than 9000 twips.
  static QPoint TopLeftFor(int screenHeightTwips);

 signals:
  // Show the table screen (the stored tables were just read).
  void tableRequested();
  void whatIfRequested();
  void calcBasicProbRequested();
  // The player answered Yes to the exit question.
  void endProgramRequested();
  void helpMenuOpened();
  void helpTopicRequested(int offset);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Recomputes the player's edge of the rules in force by the method in force and shows it.
  // It takes a few milliseconds (exact: some tens), so it runs on the click itself.
  void ShowEdge();

  AppContext& app_;
  CasinoControls controls_;
  Engine edgeEngine_;
  Method edgeMethod_ = Method::Classic;  // the method of the edge shown
};

}  // namespace bj
