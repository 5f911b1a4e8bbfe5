// Blackjack: the program is the screens library started by its navigator.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

// BJ_STARTUP_PROBE=<nanoseconds since the epoch at launch> (scripts/startup-time): at the first
// window on the screen, print the milliseconds since then and end at once.
class StartupProbe : public QObject {
 public:
  explicit StartupProbe(long long launchedNs) : launchedNs_(launchedNs) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Expose && object->isWindowType()) {
      const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      std::printf("startup-ms %.1f\n", static_cast<double>(now - launchedNs_) / 1e6);
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }

 private:
  long long launchedNs_;
};

// Title bars and task bars take the small pictures drawn for their size.
void SetWindowIcon() {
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
}

}  // namespace

int main(int argc, char** argv) {
  // The pictures and texts compiled into the screens library.
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(app);

  QApplication application(argc, argv);
  if (const char* probe = std::getenv("BJ_STARTUP_PROBE")) {
    application.installEventFilter(new StartupProbe(std::atoll(probe)));
  }
  QApplication::setApplicationName(QStringLiteral("Blackjack"));
  QApplication::setDesktopFileName(QStringLiteral("blackjack"));
  bj::InstallClickableImageAccessibility();

  bj::AppContext app;
  bj::Navigator navigator(app);
  EndOnSignals(navigator);
  // Drawing the icon from its pictures takes longer than the first window's paint; the open
  // windows take it up when it is set.
  QObject::connect(&navigator, &bj::Navigator::welcomeShown, &SetWindowIcon);
  navigator.Start();
  // A signal during a start-up message box has ended the program already; exec() would
  // forget that and wait for the player.
  if (navigator.Ending()) return 0;
  return QApplication::exec();
}
