#include "screens/CasinoWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QtGlobal>

#include "context/AppContext.h"
#include "engine/ExactEdge.h"
#include "engine/PlayerEdge.h"
#include "files/ProbTables.h"
#include "files/Settings.h"
#include "screens/CasinoCaptions.h"
#include "widgets/BusyCursor.h"
#include "widgets/Colours.h"
#include "widgets/Fonts.h"
#include "widgets/HelpTopics.h"
#include "widgets/MessageBox.h"
#include "widgets/ScreenPlace.h"
#include "widgets/SettingsSaveReport.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

constexpr int kDesignedLeft = 1110;
constexpr int kDesignedTop = 1710;
constexpr int kWidth = 7665;
constexpr int kHeight = 6465;

}  // namespace

CasinoWindow::CasinoWindow(AppContext& app, QWidget* parent) : QMainWindow(parent), app_(app) {
  setObjectName(QStringLiteral("frmCasino"));
  setWindowTitle(QStringLiteral("Casino Options"));

  QAction* exit = menuBar()->addAction(QStringLiteral("E&xit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, [this] { Exit(); });
  AddHelpMenu(
      menuBar(), HelpMenuOf::Casino,
      {[this] { emit helpMenuOpened(); }, [this](int offset) { emit helpTopicRequested(offset); }});

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("casinoBody"));
  FillBackground(body, QColor(255, 255, 255));
  body->setFont(SansFont(8.25, true));
  controls_ = BuildCasinoControls(body);
  setCentralWidget(body);

  for (int group = 1; group <= kGroupCount; ++group) {
    for (int index = 0; index < OptionCount(group); ++index) {
      connect(controls_.options[group][index], &QRadioButton::clicked, this,
              [this, group, index] { ApplyOption(group, index); });
    }
  }
  connect(controls_.cmdPlay, &QPushButton::clicked, this, &CasinoWindow::Play);
  connect(controls_.Command1, &QPushButton::clicked, this, &CasinoWindow::whatIfRequested);
  connect(controls_.cmdProb, &QPushButton::clicked, this, &CasinoWindow::calcBasicProbRequested);
  connect(controls_.cmdCancel, &QPushButton::clicked, this, [this] { Exit(); });

  // The designed size, unless the platform's fonts need more room to show every caption.
  const QSize designed = PxSize(kWidth, kHeight);
  resize(designed.expandedTo(minimumSizeHint()));
  // The edge is shown by Load, once the stored options are in force: computed once at start.
  // The table's Values menu changes the method; the other preferences leave the edge alone.
  connect(&app_.settings, &LiveSettings::preferencesChanged, this, [this] {
    if (app_.settings.preferences().method != edgeMethod_) ShowEdge();
  });
}

QPoint CasinoWindow::TopLeftFor(int screenHeightTwips) {
  return PlaceOnScreen(kDesignedLeft, kDesignedTop, screenHeightTwips);
}

void CasinoWindow::Load() {
  move(TopLeftFor(ScreenHeightTwips()));
  const FileWriteResult result = app_.settings.Load();
  if (!app_.settings.readProblem().empty()) {
    qWarning("%s: %s; the default casino options are used", app_.settings.path().c_str(),
             app_.settings.readProblem().c_str());
  }
  const SettingsRecord& record = app_.settings.record();
  for (int group = 1; group <= kGroupCount; ++group) {
    OptionButton(group, record.OptionIndex[group])->setChecked(true);
  }
  ShowEdge();
  // A write the player did not ask for: told at their first change, not before any window.
  NoteStartupSettingsSave(app_, result);
}

void CasinoWindow::ApplyOption(int group, int index) {
  QRadioButton* option = OptionButton(group, index);
  if (option == nullptr) return;
  const FileWriteResult result = app_.settings.Apply(group, index);
  option->setChecked(true);
  ShowEdge();
  ReportSettingsSave(app_, this, result);
}

void CasinoWindow::Play() {
  // Read at every Play, so tables computed since the last one are used.
  std::string problem;
  app_.probTables = ReadStoredProbTables(kProbFileName, &problem);
  if (!problem.empty()) qWarning("%s: %s; no tables are stored", kProbFileName, problem.c_str());
  emit tableRequested();
}

void CasinoWindow::Exit(QWidget* askFrom) {
  const MsgAnswer answer = MessageBoxes::Ask(
      askFrom != nullptr ? askFrom : this, QStringLiteral("Do you want to exit Blackjack?"),
      QStringLiteral("Exit Blackjack"), MsgButtons::YesNo, MsgIcon::None);
  if (answer == MsgAnswer::Yes) {
    emit endProgramRequested();
  } else {
    Play();
  }
}

QRadioButton* CasinoWindow::OptionButton(int group, int index) const {
  if (group < 1 || group > kGroupCount || index < 0 || index >= OptionCount(group)) return nullptr;
  return controls_.options[group][index];
}

void CasinoWindow::closeEvent(QCloseEvent* event) {
  // The hub stays until the program ends: closing it is the Exit command.
  event->ignore();
  Exit();
}

void CasinoWindow::ShowEdge() {
  const Rules& rules = app_.settings.rules();
  edgeMethod_ = app_.settings.preferences().method;
  PlayerEdge edge;
  if (edgeMethod_ == Method::Exact) {
    // Every deal played exactly: a moment longer than the classic figure.
    BusyCursor busy;
    edge = ComputeExactEdge(rules);
  } else {
    edge = ComputePlayerEdge(edgeEngine_, rules);
  }
  controls_.lblEdge->setText(QString::fromStdString(EdgeCaption(edge.edge)));
}

}  // namespace bj
