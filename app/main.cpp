// Blackjack: the program is the screens library started by its navigator.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "context/AppContext.h"
#include "screens/Navigator.h"
#include "widgets/ClickableImage.h"

namespace {

// A signal handler may only write to a pipe; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void OnEndSignal(int signal) {
  const char byte = static_cast<char>(signal);
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

// SIGTERM, SIGINT and SIGHUP end the program as its own End does, whatever it waits on (a
// glide, a pause, a message box): the navigator leaves every event loop, nested ones too.
void EndOnSignals(bj::Navigator& navigator) {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&navigator] {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    navigator.EndProgram();
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // The pictures and texts compiled into the screens library.
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(app);

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Blackjack"));
  QApplication::setDesktopFileName(QStringLiteral("blackjack"));
  // Title bars and task bars take the small pictures drawn for their size.
  QIcon icon;
  const struct {
    const char* file;
    int size;
  } kIconSizes[] = {{":/blackjack-16.svg", 16}, {":/blackjack-24.svg", 24},
                    {":/blackjack.svg", 32},    {":/blackjack.svg", 48},
                    {":/blackjack.svg", 64},    {":/blackjack.svg", 128}};
  for (const auto& at : kIconSizes) {
    icon.addPixmap(QIcon(QString::fromLatin1(at.file)).pixmap(at.size, at.size));
  }
  QApplication::setWindowIcon(icon);
  bj::InstallClickableImageAccessibility();

  bj::AppContext app;
  bj::Navigator navigator(app);
  EndOnSignals(navigator);
  navigator.Start();
  // A signal during a start-up message box has ended the program already; exec() would
  // forget that and wait for the player.
  if (navigator.Ending()) return 0;
  return QApplication::exec();
}
