#include "screens/HelpWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpText.h"
#include "widgets/HelpTopics.h"
#include "widgets/ScreenPlace.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

constexpr int kDesignedLeft = 915;
constexpr int kDesignedTop = 780;
constexpr int kWidth = 8610;
constexpr int kHeight = 7110;
constexpr int kMargin = 120;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(QStringLiteral("Blackjack Help"));
  // A fixed dialog frame: no minimise or maximise, and the size cannot change.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(PxSize(kWidth, kHeight));

  QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &QWidget::hide);

  auto* body = new QWidget(this);
  FillBackground(body, QColor(0, 0, 255));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(Px(kMargin), Px(kMargin), Px(kMargin), Px(kMargin));

  txtHelp_ = new QPlainTextEdit(body);
  txtHelp_->setObjectName(QStringLiteral("txtHelp"));
  txtHelp_->setFont(SansFont(9.75));
  txtHelp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtHelp_->setReadOnly(true);
  // Read-only, yet the keys still move the caret so the player can page through the text.
  txtHelp_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  txtHelp_->setPlainText(QStringLiteral(" "));
  layout->addWidget(txtHelp_);
  setCentralWidget(body);

  move(TopLeftFor(ScreenHeightTwips()));
  SetCaret(0);
}

QPoint HelpWindow::TopLeftFor(int screenHeightTwips) {
  return PlaceOnScreen(kDesignedLeft, kDesignedTop, screenHeightTwips);
}

void HelpWindow::LoadHelpText() { txtHelp_->setPlainText(ReadHelpText()); }

void HelpWindow::ShowTopic(int offset) {
  show();
  raise();
  activateWindow();
  SetCaret(0);
  SetCaret(offset);
  BringHeadingToTop(offset);
}

void HelpWindow::BringHeadingToTop(int offset) {
  const int heading = TopicHeadingPosition(offset, txtHelp_->toPlainText());
  if (heading < 0) return;
  // Lines never wrap here, so the scroll bar counts lines and its value is the top line.
  QScrollBar* scroll = txtHelp_->verticalScrollBar();
  const int before = scroll->value();
  scroll->setValue(txtHelp_->document()->findBlock(heading).blockNumber());
  // A topic whose caret would leave the view keeps the view that shows the caret.
  const QRect caret = txtHelp_->cursorRect();
  if (caret.top() < 0 || caret.bottom() > txtHelp_->viewport()->height()) {
    scroll->setValue(before);
  }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void HelpWindow::SetCaret(int position) {
  const int end = txtHelp_->document()->characterCount() - 1;
  QTextCursor caret = txtHelp_->textCursor();
  caret.setPosition(std::clamp(position, 0, end));
  txtHelp_->setTextCursor(caret);
  txtHelp_->ensureCursorVisible();
}

}  // namespace bj
