/*
 * Builds the controls of the what-if screen as children of one body widget and hands back pointers
 * to those the window works with later. Positions are written in twips and go through PxRect, so
 * the constants below form one layout: card frames and rules in a row, then the buttons, then the
 * captions beside the advice panel, then the dealer's table. Small helpers give repeated controls
 * the same look. Nothing is connected or calculated from the cards here. The body owns the widgets
 * through Qt's parent links, so the returned struct frees nothing.
 */
#include "whatif/WhatIfForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/AdvicePanel.h"
#include "widgets/AdviceValueLabel.h"
#include "widgets/Colours.h"
#include "widgets/PictureBox.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

// The frame row fills the body exactly: 120 + 3 * (1680 + 120) puts the rules frame at 5520, and
// its 3240 ends at 8760, one margin short of 8880. Widening one frame means narrowing another.
constexpr int kMargin = 120;
constexpr int kFramesTop = 420;
constexpr int kFrameHeight = 3150;
constexpr int kCardFrameWidth = 1680;
constexpr int kRulesFrameWidth = 3240;
constexpr int kFrameGap = 120;
// Measured from the top of a card frame: the tenth option starts at 300 + 9 * 270 = 2730 and ends
// at 2985, inside the frame's 3150.
constexpr int kOptionTop = 300;
constexpr int kOptionPitch = 270;

// Each band must start below the one before it: the frames end at 420 + 3150 = 3570, the buttons
// at 3690 + 390 = 4080, and the blank advice label at 4230 + 270 + 720 = 5220, above the dealer's
// table at 5400.
constexpr int kButtonsTop = 3690;
constexpr int kLabelsTop = 4230;
// The panel's right edge, 4920 + 3840 = 8760, lines up with that of the rules frame.
constexpr int kPanelLeft = 4920;
constexpr int kPanelWidth = 3840;
constexpr int kValueWidth = 900;
constexpr int kValueGap = 45;
constexpr int kDealerTop = 5400;
constexpr int kDealerWidth = 8640;

// Column 0 is as wide as the thin line under its heading; the other six share the rest.
constexpr double kFirstColumnWidth = 1380;

const QColor kDarkBlue(0, 0, 128);

// A null name leaves the label without an object name.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(at);
  return label;
}

// White on dark blue, centred: the headings of the advice panel and the dealer's table.
QLabel* MakeBanner(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  QLabel* label = MakeLabel(parent, name, text, at);
  label->setAlignment(Qt::AlignCenter);
  FillBackground(label, kDarkBlue, Qt::white);
  return label;
}

// Radio buttons with the same parent exclude one another in Qt, so giving each card its own frame
// as parent is what lets the three choices stand independently. Object names end in the option
// index, not the rank: "optDealer_0" is the ace.
std::array<QRadioButton*, 10> MakeCardFrame(QWidget* body, const char* title, const char* name,
                                            int left) {
  static const std::array<const char*, 10> kCaptions{"Ace",     "2 Count", "3 Count", "4 Count",
                                                     "5 Count", "6 Count", "7 Count", "8 Count",
                                                     "9 Count", "10 Count"};
  auto* frame = new QGroupBox(QString::fromLatin1(title), body);
  frame->setGeometry(PxRect(left, kFramesTop, kCardFrameWidth, kFrameHeight));
  std::array<QRadioButton*, 10> options{};
  for (int i = 0; i < 10; ++i) {
    options[i] = new QRadioButton(QString::fromLatin1(kCaptions[i]), frame);
    options[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    options[i]->setGeometry(PxRect(150, kOptionTop + i * kOptionPitch, kCardFrameWidth - 270, 255));
  }
  return options;
}

// A value of the advice panel: bordered, two lines tall and narrow enough that the word
// stands on the first line and the value on the second.
QLabel* MakeValueLabel(QWidget* body, const char* name, const char* caption, int index) {
  // The four values share the panel's width: index 3 starts at 4920 + 60 + 3 * 945 = 7815 and ends
  // at 8715, just inside the panel's edge at 8760.
  const int left = kPanelLeft + 60 + index * (kValueWidth + kValueGap);
  auto* label = new AdviceValueLabel(QString::fromLatin1(caption), body);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(PxRect(left, kLabelsTop + 330, kValueWidth, 585));
  FillBackground(label, QPalette().color(QPalette::Window), Qt::black);
  return label;
}

}  // namespace

// Column 0 has its own width, and the other six split what is left: (8640 - 1380) / 6 = 1210 each.
// So column 0 is centred at 690, column 1 at 1380 + 605 = 1985 and column 6 at 1380 + 5.5 * 1210 =
// 8035. A negative column is treated as column 0; nothing checks for one above 6.
double DealerColumnCentre(int column) {
  if (column <= 0) return kFirstColumnWidth / 2;
  const double width = (kDealerScaleWidth - kFirstColumnWidth) / 6;
  return kFirstColumnWidth + (column - 0.5) * width;
}

// The order of creation matters: of overlapping siblings the later one is drawn on top, and the
// default Tab order follows it too.
WhatIfControls BuildWhatIfForm(QWidget* body) {
  WhatIfControls c;

  QLabel* heading =
      MakeLabel(body, "lblHeading", QStringLiteral("SELECT CARDS, THEN CLICK ON PROBABILITIES"),
                PxRect(kMargin, 90, kWhatIfBodyWidth - 2 * kMargin, 270));
  heading->setAlignment(Qt::AlignCenter);
  FillBackground(heading, Qt::white, QColor(0, 0, 255));

  int left = kMargin;
  c.optDealer = MakeCardFrame(body, "Dealer Shows", "optDealer", left);
  left += kCardFrameWidth + kFrameGap;
  c.optCard1 = MakeCardFrame(body, "Your First Card", "optCard1", left);
  left += kCardFrameWidth + kFrameGap;
  c.optCard2 = MakeCardFrame(body, "Your 2nd Card", "optCard2", left);
  left += kCardFrameWidth + kFrameGap;

  auto* rulesFrame = new QGroupBox(QStringLiteral("Casino Rules"), body);
  rulesFrame->setGeometry(PxRect(left, kFramesTop, kRulesFrameWidth, kFrameHeight));
  c.picRules = new PictureBox(rulesFrame);
  c.picRules->setObjectName(QStringLiteral("picRules"));
  c.picRules->SetBordered(false);
  // Starting 285 down leaves room for the group box's title; the other three sides keep 120.
  c.picRules->setGeometry(PxRect(120, 285, kRulesFrameWidth - 240, kFrameHeight - 405));

  c.cmdProb = new QPushButton(QStringLiteral("Probabilities"), body);
  c.cmdProb->setObjectName(QStringLiteral("cmdProb"));
  c.cmdProb->setGeometry(PxRect(kMargin, kButtonsTop, 1560, 390));
  c.cmdExit = new QPushButton(QStringLiteral("Exit"), body);
  c.cmdExit->setObjectName(QStringLiteral("cmdExit"));
  c.cmdExit->setGeometry(PxRect(kMargin + 1680, kButtonsTop, 1200, 390));
  c.cmdDblDwn = new QPushButton(QStringLiteral("Dummy DD"), body);
  c.cmdDblDwn->setObjectName(QStringLiteral("cmdDblDwn"));
  c.cmdDblDwn->setGeometry(PxRect(kMargin + 3000, kButtonsTop, 1200, 390));
  c.cmdDblDwn->setVisible(false);

  c.lblDealer_Shows = MakeLabel(body, "lblDealer_Shows", QStringLiteral("Dealer shows "),
                                PxRect(kMargin, kLabelsTop + 60, 4500, 285));
  c.lblYou_Have = MakeLabel(body, "lblYou_Have", QStringLiteral("You have "),
                            PxRect(kMargin, kLabelsTop + 405, 4500, 285));

  c.lblStrat = MakeBanner(body, "lblStrat", QString::fromLatin1(kAdviceHeading),
                          PxRect(kPanelLeft, kLabelsTop, kPanelWidth, 285));
  // Must be made before the value labels, or it would cover them. It starts 15 twips above the end
  // of the heading, so the two meet without a gap.
  c.lblWhite = MakeLabel(body, "lblWhite", QString(),
                         PxRect(kPanelLeft, kLabelsTop + 270, kPanelWidth, 720));
  c.lblWhite->setFrameStyle(QFrame::Box | QFrame::Plain);
  FillBackground(c.lblWhite, Qt::white, Qt::black);
  // Left to right, on top of the blank label behind them.
  c.lblSplit = MakeValueLabel(body, "lblSplit", " SPLIT", 0);
  c.lblStand = MakeValueLabel(body, "lblStand", " STAND", 1);
  c.lblDraw = MakeValueLabel(body, "lblDraw", " DRAW", 2);
  c.lblDbl = MakeValueLabel(body, "lblDbl", "DOUBLE", 3);
  // Above the panel's right end, between the buttons and the heading.
  c.lblSurrender = new AdviceValueLabel(QStringLiteral("SURRENDER"), body);
  c.lblSurrender->setObjectName(QStringLiteral("lblSurrender"));
  // Spans two value widths and the gap between them, 1845 twips, and ends at 8700. It runs from
  // 3630 to 4215, which just fits between the frames' end at 3570 and the panel heading at 4230.
  c.lblSurrender->setGeometry(PxRect(kPanelLeft + kPanelWidth - 60 - 2 * kValueWidth - kValueGap,
                                     kLabelsTop - 600, 2 * kValueWidth + kValueGap, 585));
  FillBackground(c.lblSurrender, QPalette().color(QPalette::Window), Qt::black);
  c.lblSurrender->hide();

  // Left out of the returned struct because its text stays fixed; the body still owns it.
  QLabel* dealerHeading =
      MakeBanner(body, "lblDealerHeading", QStringLiteral("Probabilities of the Dealer"),
                 PxRect(kMargin, kDealerTop, kDealerWidth, 285));
  dealerHeading->setFrameStyle(QFrame::Box | QFrame::Plain);

  c.picLabel = new PictureBox(body);
  c.picLabel->setObjectName(QStringLiteral("picLabel"));
  c.picLabel->setGeometry(PxRect(kMargin, kDealerTop + 285, kDealerWidth, 480));
  // A child of picLabel, so its place is relative to that box. It ends at 15 + 1335 = 1350, within
  // the 1380 of column 0, and sits 60 twips above the box's bottom.
  auto* line = new PictureBox(c.picLabel);
  line->setObjectName(QStringLiteral("picLine"));
  line->SetBordered(true);
  line->setGeometry(PxRect(15, 480 - 60, 1335, 15));

  // Has the same left edge and width as picLabel, so that one scale puts a value exactly under its
  // heading.
  c.picDealer_Prob = new PictureBox(body);
  c.picDealer_Prob->setObjectName(QStringLiteral("picDealer_Prob"));
  c.picDealer_Prob->setGeometry(PxRect(kMargin, kDealerTop + 765, kDealerWidth, 300));
  return c;
}

}  // namespace bj
