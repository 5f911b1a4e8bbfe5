#include "screens/WelcomeWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/BusyCursor.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpText.h"
#include "widgets/ScreenPlace.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

constexpr int kDesignedLeft = 945;
constexpr int kDesignedTop = 1635;
constexpr int kWidth = 8400;
constexpr int kHeight = 7230;
constexpr int kMargin = 120;
// Past the end of the welcome text, so the caret stands after its last character.
constexpr int kCaretPosition = 1600;

void SetCaret(QPlainTextEdit* text, int position) {
  const int end = text->document()->characterCount() - 1;
  QTextCursor caret = text->textCursor();
  caret.setPosition(std::clamp(position, 0, end));
  text->setTextCursor(caret);
  text->ensureCursorVisible();
}

}  // namespace

WelcomeWindow::WelcomeWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmWelcome"));
  setWindowTitle(QStringLiteral("Welcome to Blackjack"));

  QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &WelcomeWindow::endProgramRequested);
  QAction* play = menuBar()->addAction(QStringLiteral("&Play Blackjack"));
  play->setObjectName(QStringLiteral("mnuPlay"));
  connect(play, &QAction::triggered, this, &WelcomeWindow::Play);

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("welcomeBody"));
  FillBackground(body, QColor(0, 128, 0));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(Px(kMargin), Px(kMargin), Px(kMargin), Px(kMargin));

  txtWelcome_ = new QPlainTextEdit(body);
  txtWelcome_->setObjectName(QStringLiteral("txtWelcome"));
  txtWelcome_->setFont(SansFont(9.75, true));
  txtWelcome_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtWelcome_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtWelcome_->setReadOnly(true);
  // Read-only, yet the keys still move the caret, the only way to scroll without scroll bars.
  txtWelcome_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  txtWelcome_->setPlainText(ReadWelcomeText());
  layout->addWidget(txtWelcome_);
  setCentralWidget(body);

  // The designed size is the whole window; the menu bar takes its share of it.
  resize(PxSize(kWidth, kHeight));
  move(TopLeftFor(ScreenHeightTwips()));
  SetCaret(txtWelcome_, kCaretPosition);
  txtWelcome_->setFocus();
}

QPoint WelcomeWindow::TopLeftFor(int screenHeightTwips) {
  return PlaceOnScreen(kDesignedLeft, kDesignedTop, screenHeightTwips);
}

void WelcomeWindow::Play() {
  BusyCursor busy;
  emit casinoRequested();
  // Let the casino options screen draw before the pointer comes back.
  QCoreApplication::processEvents();
}

void WelcomeWindow::closeEvent(QCloseEvent* event) {
  // This screen stays open until the program ends; closing it is asking to end the program.
  event->ignore();
  emit exitQuestionRequested();
}

}  // namespace bj
