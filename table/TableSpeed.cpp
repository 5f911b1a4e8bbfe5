// The Animation menu: the speed of the glides in words, Faster and Slower. A choice that cannot
// be kept for the next run is reported, and stays in force for this one.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "context/AppContext.h"
#include "table/TableWindow.h"
#include "widgets/SettingsSaveReport.h"

namespace bj {

int TableWindow::SpeedOf(int animSteps) {
  // Faster takes kAnimStepsChange steps off down to one step, the fastest; each such change is
  // one speed. The slowest speed takes in every longer glide.
  const int slower = (std::max(animSteps, 1) - 1 + kAnimStepsChange - 1) / kAnimStepsChange;
  return std::max(1, kSpeeds - slower);
}

void TableWindow::BuildSpeedMenu(QMenuBar* bar) {
  QMenu* animation = bar->addMenu(QStringLiteral("&Animation"));
  animation->setObjectName(QStringLiteral("mnuAnimation"));
  // The speed in words at the head of the menu, kept up to date as the speed changes.
  QAction* speed = animation->addAction(QString());
  speed->setObjectName(QStringLiteral("mnuAniSpeed"));
  speed->setEnabled(false);
  animation->addSeparator();
  QAction* faster = animation->addAction(QStringLiteral("&Faster"));
  faster->setObjectName(QStringLiteral("mnuAniFast"));
  connect(faster, &QAction::triggered, this, [this] { OnFaster(); });
  QAction* slower = animation->addAction(QStringLiteral("&Slower"));
  slower->setObjectName(QStringLiteral("mnuAniSlow"));
  connect(slower, &QAction::triggered, this, [this] { OnSlower(); });
  RefreshSpeedMenu();
}

void TableWindow::RefreshSpeedMenu() {
  const int steps = R().AnimSteps;
  const int speed = SpeedOf(steps);
  if (auto* label = findChild<QAction*>(QStringLiteral("mnuAniSpeed"))) {
    label->setText(QStringLiteral("Speed %1 of %2").arg(speed).arg(kSpeeds));
  }
  if (auto* faster = findChild<QAction*>(QStringLiteral("mnuAniFast")))
    faster->setEnabled(steps > 1);
  if (auto* slower = findChild<QAction*>(QStringLiteral("mnuAniSlow"))) {
    slower->setEnabled(speed > 1);
  }
}

void TableWindow::OnFaster() {
  const FileWriteResult result = app_.settings.Faster();
  ReportSettingsSave(app_, this, result);
}

void TableWindow::OnSlower() {
  const FileWriteResult result = app_.settings.Slower();
  ReportSettingsSave(app_, this, result);
}

}  // namespace bj
