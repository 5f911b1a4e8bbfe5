#pragma once
// frmWelcome: the start-up screen. It shows the opening of the help text and leads to the
// casino options screen or ends the program.
#include <QMainWindow>
#include <QPoint>

class QPlainTextEdit;

namespace bj {

class WelcomeWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Runs the load step: the welcome text with the caret at its end, and the window placed.
  // The window stays hidden until it is shown.
  explicit WelcomeWindow(QWidget* parent = nullptr);

  QPlainTextEdit* txtWelcome() const { return txtWelcome_; }

  // The designed place, or the top edge of a screen shorter than 9000 twips.
  static QPoint TopLeftFor(int screenHeightTwips);

  // "&Play Blackjack": hourglass while the casino options screen comes to the front.
  void Play();

 signals:
  // Show the casino options screen and bring it to the front.
  void casinoRequested();
  // "E&xit": end the program at once, without a question.
  void endProgramRequested();
  // The frame's close control: ask whether to end the program (the window stays open).
  void exitQuestionRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* txtWelcome_;
};

}  // namespace bj
