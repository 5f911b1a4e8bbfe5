#include "screens/CasinoControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "screens/CasinoCaptions.h"
#include "widgets/Colours.h"

namespace bj {

namespace {

// The designed screen is small: frames sit close together and options row on row.
constexpr int kFrameSpacing = 3;

// Frames carry their caption on their top line, as option frames have always looked; the
// caption then costs no row of its own.
constexpr char kFrameStyle[] =
    "QGroupBox { border: 1px solid #808080; margin-top: 7px; padding-top: 4px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
    " left: 6px; padding: 0px 2px; }";

QVBoxLayout* FrameLayout(QGroupBox* frame) {
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(4, 1, 3, 2);
  layout->setSpacing(0);
  return layout;
}

// A casino option. Its own class so that assistive technology gets its own interface.
class CasinoOption : public QRadioButton {
  Q_OBJECT
 public:
  using QRadioButton::QRadioButton;
};

// The stock Toggle action of a radio button only checks it: the option would look chosen yet
// be neither applied nor stored. Here every action clicks the option as the mouse does, from
// the event loop, so the action returns at once.
class AccessibleOption : public QAccessibleWidget {
 public:
  explicit AccessibleOption(QRadioButton* option)
      : QAccessibleWidget(option, QAccessible::RadioButton) {
    addControllingSignal(QStringLiteral("toggled(bool)"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      // The caption as read, without its access-key marker.
      QString name = Option()->text();
      for (qsizetype i = name.indexOf(QLatin1Char('&')); i >= 0 && i < name.size();
           i = name.indexOf(QLatin1Char('&'), i + 1)) {
        name.remove(i, 1);
      }
      return name;
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Option()->isChecked();
    s.pressed = Option()->isDown();
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << toggleAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != toggleAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (widget()->isEnabled()) {
      QMetaObject::invokeMethod(Option(), &QAbstractButton::click, Qt::QueuedConnection);
    }
  }

 private:
  QRadioButton* Option() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* OptionFactory(const QString&, QObject* object) {
  if (auto* option = qobject_cast<CasinoOption*>(object)) return new AccessibleOption(option);
  return nullptr;
}

void InstallOptionAccessibility() {
  static bool installed = false;
  if (!installed) {
    QAccessible::installFactory(OptionFactory);
    installed = true;
  }
}

QGroupBox* Frame(const QString& objectName, const QString& caption) {
  auto* frame = new QGroupBox(caption);
  frame->setObjectName(objectName);
  // Unnamed, a frame inside another takes the outer one's title for its name.
  frame->setAccessibleName(caption);
  return frame;
}

// One option group: a frame holding its options one under the other, index 0 on top.
QGroupBox* OptionFrame(CasinoControls& controls, int group, const QString& objectName) {
  QGroupBox* frame = Frame(objectName, QString::fromLatin1(GroupFrameCaption(group)));
  QVBoxLayout* layout = FrameLayout(frame);
  const QString name = QString::fromLatin1(GroupControlName(group));
  for (int i = 0; i < OptionCount(group); ++i) {
    auto* option = new CasinoOption(QString::fromLatin1(OptionCaption(group, i)), frame);
    option->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    layout->addWidget(option);
    controls.options[group][i] = option;
  }
  return frame;
}

// A frame that only gathers other frames under one caption.
QGroupBox* OuterFrame(const QString& objectName, const QString& caption,
                      std::initializer_list<QWidget*> inner) {
  QGroupBox* frame = Frame(objectName, caption);
  QVBoxLayout* layout = FrameLayout(frame);
  layout->setSpacing(kFrameSpacing);
  for (QWidget* widget : inner) layout->addWidget(widget);
  return frame;
}

QVBoxLayout* Column(std::initializer_list<QWidget*> frames) {
  auto* column = new QVBoxLayout;
  column->setSpacing(kFrameSpacing);
  for (QWidget* frame : frames) column->addWidget(frame);
  column->addStretch(1);
  return column;
}

QPushButton* Command(const QString& objectName, const QString& caption, int height) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  button->setMinimumHeight(height);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CasinoControls BuildCasinoControls(QWidget* body) {
  InstallOptionAccessibility();
  CasinoControls controls;

  auto* banner =
      new QLabel(QStringLiteral("  PICK THE OPTIONS OF YOUR FAVORITE CASINO THEN PLAY BLACKJACK"));
  banner->setObjectName(QStringLiteral("lblBanner"));
  banner->setFrameShape(QFrame::Box);
  banner->setLineWidth(1);
  FillBackground(banner, QColor(0, 0, 255), QColor(255, 255, 255));
  banner->setContentsMargins(2, 3, 2, 3);

  QGroupBox* dealer = OuterFrame(QStringLiteral("fraDealer"), QStringLiteral("Dealer"),
                                 {OptionFrame(controls, kGroupPeek, QStringLiteral("fraPeek")),
                                  OptionFrame(controls, kGroupStand, QStringLiteral("fraStand"))});
  QVBoxLayout* left =
      Column({dealer, OptionFrame(controls, kGroupDoubleDown, QStringLiteral("fraDblDwn")),
              OptionFrame(controls, kGroupInsurance, QStringLiteral("fraIns")),
              OptionFrame(controls, kGroupBlackjackPays, QStringLiteral("fraBJ_Pays"))});

  QGroupBox* splitting =
      OuterFrame(QStringLiteral("fraSplitting"), QStringLiteral("Splitting"),
                 {OptionFrame(controls, kGroupSplitAces, QStringLiteral("fraSplitA")),
                  OptionFrame(controls, kGroupDoubleAfterSplit, QStringLiteral("fraDblSplt"))});
  QGroupBox* surrender = OptionFrame(controls, kGroupSurrender, QStringLiteral("fraSurrender"));
  auto* early = new QLabel(QStringLiteral(" * Early Surrender Not Offered"), surrender);
  early->setObjectName(QStringLiteral("lblEarlySurrender"));
  surrender->layout()->addWidget(early);
  QVBoxLayout* middle = Column(
      {OptionFrame(controls, kGroupDecks, QStringLiteral("fraNdecks")), splitting, surrender});

  // Access keys: P, W, C and E, apart from the menu bar's x and h.
  controls.cmdPlay = Command(QStringLiteral("cmdPlay"), QStringLiteral("&Play Blackjack"), 48);
  controls.Command1 = Command(QStringLiteral("Command1"), QStringLiteral("&What if?"), 28);
  controls.cmdProb = Command(QStringLiteral("cmdProb"), QStringLiteral("&Calc Basic Prob"), 28);
  controls.cmdCancel = Command(QStringLiteral("cmdCancel"), QStringLiteral("&Exit"), 28);
  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  right->addSpacing(8);
  for (QPushButton* button :
       {controls.cmdPlay, controls.Command1, controls.cmdProb, controls.cmdCancel}) {
    right->addWidget(button);
  }
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(6);
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);

  body->setStyleSheet(QString::fromLatin1(kFrameStyle));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  layout->addWidget(banner);
  layout->addLayout(columns, 1);
  controls.lblEdge = new QLabel;
  controls.lblEdge->setObjectName(QStringLiteral("lblEdge"));
  layout->addWidget(controls.lblEdge);
  return controls;
}

}  // namespace bj

#include "CasinoControls.moc"
