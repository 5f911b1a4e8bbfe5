/*
 * Builds the controls of the table once, in their starting state, and hands back a struct of
 * pointers to them. BuildTableControls runs one builder for each group, and each fills its own
 * fields of the struct through small helpers that create, name and place a widget. Places are
 * given in twips and go through the table's surface where there is one. Qt's parents own what is
 * made, so the pointers are good while the table and the timers' owner live. The timers are
 * created stopped.
 */
#include "table/TableControls.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "art/CardArt.h"
#include "rules/Timings.h"
#include "table/ShoeGauge.h"
#include "widgets/AdvicePanel.h"
#include "widgets/AdviceValueLabel.h"
#include "widgets/ClickableImage.h"
#include "widgets/Fonts.h"
#include "widgets/TwipSurface.h"
#include "widgets/Twips.h"

namespace bj {

namespace {

const QColor kDarkBlue(0, 0, 128);
const QColor kMessageInk(255, 255, 0);

// "imgCard" with 7 gives "imgCard_7".
QString Indexed(const char* name, int i) {
  return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
}

// The designed place and size; on the table's surface they follow its scale.
void Place(QWidget* w, int left, int top, int width, int height) {
  // Without a surface the twips are turned into pixels once, and the widget then keeps that
  // geometry.
  if (TwipSurface* surface = TwipSurface::Of(w)) {
    surface->Place(w, left, top, width, height);
  } else {
    w->setGeometry(PxRect(left, top, width, height));
  }
}

// The designed place of a control that sizes itself to its text.
void PlaceSelfSized(QWidget* w, TwipPoint at) {
  if (TwipSurface* surface = TwipSurface::Of(w)) {
    surface->Place(w, at.left, at.top);
  } else {
    w->move(PxPoint(at.left, at.top));
  }
  // Sizes the widget for the text it has now. Whoever changes the text later must call adjustSize
  // again, or the new text may be cut off.
  w->adjustSize();
}

// Makes an image with no art yet; the caller gives it with SetArt. The image takes twips itself,
// so it does not go through Place.
ClickableImage* Image(QWidget* parent, const QString& name, TwipPoint at, int width, int height) {
  auto* image = new ClickableImage(parent);
  image->setObjectName(name);
  image->ResizeTwips(width, height);
  image->MoveTwips(at.left, at.top);
  return image;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  Place(label, left, top, width, height);
  return label;
}

// Changes a copy of the widget's own palette, so that its other colours stay. Both roles are set
// because a widget may write with either.
void SetInk(QWidget* w, const QColor& ink) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, ink);
  pal.setColor(QPalette::Text, ink);
  w->setPalette(pal);
}

void SetFill(QWidget* w, const QColor& background, const QColor& ink) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::WindowText, ink);
  w->setPalette(pal);
  // A child widget does not paint its own background unless this is on, and the Window colour set
  // above would not show.
  w->setAutoFillBackground(true);
}

// White or yellow writing stays readable where it lies over a card.
void Shadow(QWidget* w) {
  auto* effect = new QGraphicsDropShadowEffect(w);
  effect->setOffset(1, 1);
  effect->setBlurRadius(2);
  effect->setColor(QColor(0, 0, 0, 220));
  // The widget takes ownership of the effect and holds one at a time: setting another would delete
  // this shadow.
  w->setGraphicsEffect(effect);
}

// A transparent label that sizes itself to its text.
QLabel* TableText(QWidget* parent, const char* name, const QString& text, TwipPoint at,
                  const QColor& ink) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  SetInk(label, ink);
  Shadow(label);
  PlaceSelfSized(label, at);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top,
                    int width = 1140) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QLatin1String(name));
  Place(button, left, top, width, 375);
  // Buttons start disabled, and a builder turns on those that can be used at once.
  button->setEnabled(false);
  return button;
}

// The timer repeats at its interval once started, as a blink needs, and runs until it is stopped.
QTimer* Timer(QWidget* owner, const char* name, int ms) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(ms);
  return timer;
}

// The default top and width suit the four choices that stand in one row of the advice panel; the
// wider labels pass their own width, and the surrender label its own top as well.
QLabel* ValueLabel(QWidget* parent, const char* name, int left, const char* ifYou, int top = 2040,
                   int width = 810) {
  // The word on the first line and the value on the second, whatever the font.
  auto* label = new AdviceValueLabel(QString(), parent);
  label->setObjectName(QLatin1String(name));
  Place(label, left, top, width, 480);
  // Lets a background colour set later through the palette show behind the value.
  label->setAutoFillBackground(true);
  label->setToolTip(QStringLiteral("Expected win (+) or loss (-) per unit bet if you %1")
                        .arg(QLatin1String(ifYou)));
  label->hide();
  return label;
}

// Makes the gauge, the counts and the advice panel, the lowest layer of the table. The panel's
// parts start hidden, while the gauge and the counts are not hidden here.
void BuildCountsAndAdvice(QWidget* t, TableControls& c) {
  c.picTherm = new ShoeGauge(t);
  c.picTherm->setObjectName(QStringLiteral("picTherm"));
  Place(c.picTherm, 6840, 120, 255, 1455);

  c.Label1 = Label(t, "Label1", QStringLiteral("Running   Count"), 7170, 300, 810, 480);
  c.Label2 = Label(t, "Label2", QStringLiteral("   True       Count"), 7170, 900, 810, 480);
  for (QLabel* l : {c.Label1, c.Label2}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    SetInk(l, Qt::white);
  }
  c.lblRunCnt = Label(t, "lblRunCnt", QStringLiteral("  0"), 8040, 360, 660, 375);
  c.lblTrueCnt = Label(t, "lblTrueCnt", QStringLiteral("  0"), 8040, 960, 660, 375);
  const QString running = QStringLiteral(
      "Running count (Hi-Lo) since the shuffle: +1 for each 2 to 6 seen, -1 for each ten or ace");
  const QString trueCount =
      QStringLiteral("True count: the running count per 52 cards still in the shoe, rounded");
  for (QLabel* l : {c.Label1, c.lblRunCnt}) l->setToolTip(running);
  for (QLabel* l : {c.Label2, c.lblTrueCnt}) l->setToolTip(trueCount);
  const QString gauge = QStringLiteral("Shoe gauge: the part of the shoe still to be dealt");
  c.picTherm->setToolTip(gauge);
  // The gauge's caption, beside the foot of its column.
  c.lblShoe = TableText(t, "lblShoe", QStringLiteral("\u2190 Shoe left"), {7170, 1390}, Qt::white);
  // The caption begins with an arrow, so a screen reader is given the words alone.
  c.lblShoe->setAccessibleName(QStringLiteral("Shoe left"));
  c.lblShoe->setToolTip(gauge);
  for (QLabel* l : {c.lblRunCnt, c.lblTrueCnt}) {
    l->setFont(SansFont(12, true));
    l->setFrameShape(QFrame::Box);
    SetFill(l, Qt::white, Qt::black);
  }

  c.lblWon_Total = TableText(t, "lblWon_Total", QStringLiteral("Total Won"), kWonPlace, Qt::white);

  c.lblStrat = Label(t, "lblStrat", QString::fromLatin1(kAdviceHeading), 5280, 1680, 3450, 240);
  c.lblStrat->setAlignment(Qt::AlignCenter);
  SetFill(c.lblStrat, kDarkBlue, Qt::white);
  // The heading is 240 high from 1680, so the white field begins right under it at 1920. It is
  // made before the value labels, which therefore lie on top of it.
  c.lblWhite = Label(t, "lblWhite", QString(), 5280, 1920, 3450, 675);
  c.lblWhite->setFrameShape(QFrame::Box);
  SetFill(c.lblWhite, Qt::white, Qt::black);
  c.lblStrat->hide();
  c.lblWhite->hide();
  // Four columns of 810 with gaps of 30: the lefts go up by 840 from 5340, and the last column
  // ends at 8670, inside the panel's right edge at 8730.
  c.lblSplit = ValueLabel(t, "lblSplit", 5340, "split");
  c.lblStand = ValueLabel(t, "lblStand", 6180, "stand");
  c.lblDraw = ValueLabel(t, "lblDraw", 7020, "draw");
  c.lblDbl = ValueLabel(t, "lblDbl", 7860, "double down");
  c.lblStrat->setToolTip(QStringLiteral(
      "The value of each choice for the hand in play, from the cards still in the shoe; the best "
      "is green"));

  // Surrender is live only on the first two cards, before any card is drawn to this side.
  c.lblSurrender = ValueLabel(t, "lblSurrender", 7020, "surrender", 2625, 1650);
  // The insurance values use the row of the four choices. Each is 1650 wide, two columns and the
  // gap between them, so these two cover split and stand, and draw and double down. The two sets
  // cannot be read together: one must be hidden while the other shows.
  c.lblInsure = ValueLabel(t, "lblInsure", 5340, "take insurance (half your bet)", 2040, 1650);
  c.lblNoInsure = ValueLabel(t, "lblNoInsure", 7020, "decline insurance", 2040, 1650);
}

void BuildNote(QWidget* t, TableControls& c) {
  c.lblNote = new QLabel(t);
  c.lblNote->setObjectName(QStringLiteral("lblNote"));
  c.lblNote->setFont(SansFont(7.5, true));
  c.lblNote->setWordWrap(false);
  c.lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetInk(c.lblNote, kMessageInk);
  Shadow(c.lblNote);
  // A fixed field without word wrap: a line too long for 3405 twips is cut off rather than
  // wrapped, so a longer note needs its own line breaks.
  Place(c.lblNote, kNotePlace.left, kNotePlace.top, 3405, 380);
  // Seen, never clicked: play goes on under it.
  c.lblNote->setAttribute(Qt::WA_TransparentForMouseEvents);
  c.lblNote->hide();
}

ClickableImage::ArtSource ChipArt(int value) {
  // The value is captured by copy because the image keeps the function after this call has ended.
  // The art is asked for by size and pixel ratio, so it can be drawn afresh when the table is
  // scaled.
  return [value](QSize size, qreal dpr) { return art::Chip(value, size, dpr); };
}

void BuildChips(QWidget* t, TableControls& c) {
  // One index serves the values and both lists of places, so the three must stay in the same
  // order. For a value of 5 the rack's chip is named imgChip5_1 and the player's imgChip5_0.
  for (int i = 0; i < 4; ++i) {
    const int value = kChipValues[i];
    const ClickableImage::ArtSource chip = ChipArt(value);
    c.rackChips[i] = Image(t, QStringLiteral("imgChip%1_1").arg(value), kRackChipPlaces[i],
                           kChipSize, kChipSize);
    c.rackChips[i]->SetArt(chip, art::ChipName(value));
    c.playerChips[i] = Image(t, QStringLiteral("imgChip%1_0").arg(value), kPlayerChipPlaces[i],
                             kChipSize, kChipSize);
    // Clickable first: a screen reader takes the control's role from its first look at it.
    c.playerChips[i]->SetClickable(true);
    c.playerChips[i]->SetArt(chip, art::ChipName(value));
    // Clickable but disabled: the player's chips take no bet until they are enabled.
    c.playerChips[i]->setEnabled(false);
  }
}

void BuildCards(QWidget* t, TableControls& c) {
  const ClickableImage::ArtSource back = [](QSize size, qreal dpr) {
    return art::CardBack(size, dpr);
  };
  // The shoe is made before the faces and the card places, so a card leaving it is drawn above it.
  c.imgCrdBck[1] = Image(t, QStringLiteral("imgCrdBck_1"), kShoePlace, kCardWidth, kCardHeight);
  c.imgCrdBck[1]->SetArt(back, QStringLiteral("Shoe"));
  // Before the first shuffle the 52 faces lie fanned across the table, their tops going down
  // by 60 twips a card to the middle and up again, clear of the dealer's rack.
  for (int i = 0; i < 52; ++i) {
    // Cards 25 and 26 both get 60 * 25 = 1500 and lie lowest, with their tops at 3060; cards 0 and
    // 51 get 0 and stay at 1560.
    const int rise = 60 * (i <= 25 ? i : 51 - i);
    c.imgCard[i] =
        Image(t, Indexed("imgCard", i), {120 + 120 * i, 1560 + rise}, kCardWidth, kCardHeight);
    c.imgCard[i]->SetArt(CardArt(i), art::CardName(i));
  }
  // The places wait hidden on the shoe, where a card's glide begins, and have no art until a card
  // is shown there. A later index lies over an earlier one, so each new card covers part of those
  // before it.
  for (int i = 0; i < kCardPlaces; ++i) {
    c.cards[i] = Image(t, Indexed("cards", i), kShoePlace, kCardWidth, kCardHeight);
    c.cards[i]->hide();
  }
  // Above every card place, so that it covers the face-down card.
  c.imgCrdBck[0] = Image(t, QStringLiteral("imgCrdBck_0"), kShoePlace, kCardWidth, kCardHeight);
  c.imgCrdBck[0]->SetArt(back, art::CardBackName());
  c.imgCrdBck[0]->hide();
}

void BuildMovingChips(QWidget* t, TableControls& c) {
  // In the order the table's code uses: 0 and 1 are the bets, 2 and 3 the doubles, and 4 the chip
  // that pays.
  for (int i = 0; i < 5; ++i) {
    c.imgChip[i] = Image(t, Indexed("imgChip", i), kRackChipPlaces[0], kChipSize, kChipSize);
    c.imgChip[i]->SetArt(ChipArt(5), art::ChipName(5));
    // The paying chip is left showing, as it lies on the rack's first place; the others stay out
    // of sight until a bet or a double needs them.
    if (i < 4) c.imgChip[i]->hide();
  }
  c.imgChip_Half = Image(t, QStringLiteral("imgChip_Half"), kHalfChipRest, kChipSize, kChipSize);
  c.imgChip_Half->SetArt([](QSize size, qreal dpr) { return art::HalfChip(size, dpr); },
                         art::HalfChipName());
  c.imgChip_Half->hide();
}

void BuildInsuranceBox(QWidget* t, TableControls& c) {
  // The heading, the box, the two options and the countdown are separate children of the table,
  // not of one another. Their order here puts the options and the countdown above the grey box.
  c.lblIns = Label(t, "lblIns", QStringLiteral(" Insurance?"), 120, 3600, 1200, 195);
  SetFill(c.lblIns, kDarkBlue, Qt::white);
  c.lblIns2 = Label(t, "lblIns2", QString(), 120, 3795, 1200, 600);
  c.lblIns2->setFrameShape(QFrame::Box);
  SetFill(c.lblIns2, QColor(224, 224, 224), Qt::black);
  // Both options have the table as parent, so Qt lets just one of them be checked. Another radio
  // button placed directly on the table would join the same group. To clear both, the
  // exclusiveness has to be switched off for a moment.
  c.optIns_yes = new QRadioButton(QStringLiteral("Yes"), t);
  c.optIns_yes->setObjectName(QStringLiteral("optIns_yes"));
  Place(c.optIns_yes, 240, 3840, 600, 240);
  c.optIns_No = new QRadioButton(QStringLiteral("No"), t);
  c.optIns_No->setObjectName(QStringLiteral("optIns_No"));
  Place(c.optIns_No, 240, 4080, 600, 240);
  // The seconds left to answer, beside the options.
  c.lblInsLeft = Label(t, "lblInsLeft", QString(), 840, 3900, 420, 390);
  c.lblInsLeft->setAlignment(Qt::AlignCenter);
  SetFill(c.lblInsLeft, QColor(224, 224, 224), Qt::black);
  c.lblInsLeft->setAccessibleName(QStringLiteral("Seconds left to answer"));
  // Hiding the box alone would leave the options standing on the table, so each part is hidden,
  // and later shown, by itself.
  for (QWidget* w : {static_cast<QWidget*>(c.lblIns), static_cast<QWidget*>(c.lblIns2),
                     static_cast<QWidget*>(c.optIns_yes), static_cast<QWidget*>(c.optIns_No),
                     static_cast<QWidget*>(c.lblInsLeft)}) {
    w->hide();
  }
}

void BuildPointers(QWidget* t, TableControls& c) {
  const ClickableImage::ArtSource left = [](QSize size, qreal dpr) {
    return art::Pointer(size, dpr);
  };
  // The chips lie to the right of their pointer: the hand points that way.
  const ClickableImage::ArtSource right = [](QSize size, qreal dpr) {
    const QPixmap pointer = art::Pointer(size, dpr);
    QPixmap mirrored = pointer.transformed(QTransform::fromScale(-1, 1));
    // Keeps the mirrored hand the size of the plain one. At a ratio of 2, a picture 64 pixels wide
    // covers 32 units; read at a ratio of 1 it would cover 64.
    mirrored.setDevicePixelRatio(pointer.devicePixelRatio());
    return mirrored;
  };
  // This pointer is not hidden, since shuffling is the first thing to do; the other two wait until
  // the chips or the insurance question need them.
  c.imgPoint2 = Image(t, QStringLiteral("imgPoint2"), {3480, 5760}, kPointerWidth, kPointerHeight);
  c.imgPoint2->SetArt(left, QStringLiteral("Pointer to Shuffle"));
  c.imgPoint04 =
      Image(t, QStringLiteral("imgPoint04"), {6120, 5760}, kPointerWidth, kPointerHeight);
  c.imgPoint04->SetArt(right, QStringLiteral("Pointer to the chips"));
  c.imgPoint04->hide();
  c.imgPoint02 =
      Image(t, QStringLiteral("imgPoint02"), {1320, 3600}, kPointerWidth, kPointerHeight);
  c.imgPoint02->SetArt(left, QStringLiteral("Pointer to the insurance question"));
  c.imgPoint02->hide();
}

void BuildHandLabels(QWidget* t, TableControls& c) {
  c.lblPlayer_Tot = TableText(t, "lblPlayer_Tot", QString(), kPlayerTotalPlace, Qt::white);
  c.lblDealer_Tot = TableText(t, "lblDealer_Tot", QString(), kDealerTotalPlace, Qt::white);
  // Left and right are places on the table, not the order of play: the right label belongs to hand
  // 1 and the left one to hand 2.
  c.lblSplit_Left =
      TableText(t, "lblSplit_Left", QStringLiteral("Split Left"), {120, 3720}, Qt::white);
  c.lblSplit_Right =
      TableText(t, "lblSplit_Right", QStringLiteral("Split Right"), {5880, 3720}, Qt::white);
  c.lblPlayer_msg = TableText(t, "lblPlayer_msg", QString(), kPlayerMsgPlace, kMessageInk);
  c.lblDealer_Msg = TableText(t, "lblDealer_Msg", QString(), kDealerMsgPlace, kMessageInk);
  // Hidden until a round writes on them. The split labels' first texts are just fillers that the
  // hands' totals replace.
  for (QLabel* l : {c.lblPlayer_Tot, c.lblDealer_Tot, c.lblSplit_Left, c.lblSplit_Right,
                    c.lblPlayer_msg, c.lblDealer_Msg}) {
    l->hide();
  }
  c.lblDirect = new QLabel(QStringLiteral("Click on Shuffle to begin"), t);
  c.lblDirect->setObjectName(QStringLiteral("lblDirect"));
  SetFill(c.lblDirect, kDarkBlue, Qt::white);
  // Set before the label is placed, because its size is worked out there and has to include the
  // margin.
  c.lblDirect->setMargin(2);
  PlaceSelfSized(c.lblDirect, {3960, 5880});
}

void BuildButtons(QWidget* t, TableControls& c) {
  // Access keys that the menu bar (x, C, S, A, t, H) leaves free, one letter each.
  c.cmdStand = Button(t, "cmdStand", "Sta&nd", 960, 5280);
  c.cmdHit = Button(t, "cmdHit", "&Draw", 2160, 5280);
  c.cmdDblDwn = Button(t, "cmdDblDwn", "D&ouble Down", 3360, 5280, 1440);
  c.cmdSurrend = Button(t, "cmdSurrend", "S&urrender", 960, 4440);
  c.cmdSplit = Button(t, "cmdSplit", "S&plit", 960, 4860);
  c.cmdShuffle = Button(t, "cmdShuffle", "Shu&ffle", 2160, 5760);
  c.cmdExit = Button(t, "cmdExit", "exit", 960, 5760);
  // Split and Surrender are hidden as well as disabled, so enabling them is not enough: they must
  // also be shown.
  c.cmdSplit->hide();
  c.cmdSurrend->hide();
  // Before the first shuffle there is nothing to play, so these two alone are turned on.
  c.cmdShuffle->setEnabled(true);
  c.cmdExit->setEnabled(true);
}

}  // namespace

// Gives the art of one face as a function that an image can keep and call again at another size.
// The face is captured by copy, so the function does not depend on the caller's variable. It
// serves the opening fan here and the cards shown during a round.
std::function<QPixmap(QSize, qreal)> CardArt(int face) {
  return [face](QSize size, qreal dpr) { return art::CardFace(face, size, dpr); };
}

// The timers may have another owner than the table and die with that one. Signals are not
// connected here, so the caller has to join the buttons, chips and timers to what they do.
TableControls BuildTableControls(QWidget* table, QWidget* timerOwner) {
  TableControls c;
  // Creation order is stacking order: the panel under the cards, the chips over them, the
  // writing over both, and the buttons on top.
  BuildCountsAndAdvice(table, c);
  // The rack's and the player's chips come before the cards and so lie under them; the chips that
  // move are made after the cards and pass over them.
  BuildChips(table, c);
  BuildCards(table, c);
  BuildMovingChips(table, c);
  BuildInsuranceBox(table, c);
  BuildPointers(table, c);
  BuildHandLabels(table, c);
  BuildNote(table, c);
  BuildButtons(table, c);

  // Only the names and intervals are set; each pointer or message starts its own timer when it has
  // to blink.
  c.TimerShuf = Timer(timerOwner, "TimerShuf", kShufflePointerBlinkMs);
  c.TimerBet = Timer(timerOwner, "TimerBet", kBetPointerBlinkMs);
  c.TimerIns = Timer(timerOwner, "TimerIns", kInsurancePointerBlinkMs);
  c.TimerP = Timer(timerOwner, "TimerP", kPlayerMessageBlinkMs);
  c.TimerD = Timer(timerOwner, "TimerD", kDealerMessageBlinkMs);
  return c;
}

}  // namespace bj
