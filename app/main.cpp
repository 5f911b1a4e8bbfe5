// Blackjack: the program is the screens library started by its navigator.
#include <QApplication>
#include <QIcon>

#include "context/AppContext.h"
#include "screens/Navigator.h"
#include "widgets/ClickableImage.h"

int main(int argc, char** argv) {
  // The pictures and texts compiled into the screens library.
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(app);

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Blackjack"));
  QApplication::setDesktopFileName(QStringLiteral("blackjack"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/blackjack.svg")));
  bj::InstallClickableImageAccessibility();

  bj::AppContext app;
  bj::Navigator navigator(app);
  navigator.Start();
  return QApplication::exec();
}
