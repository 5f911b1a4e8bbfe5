// The 52 card faces: indices in two corners, pips or a court panel between them.
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtText.h"
#include "art/CardArt.h"
#include "art/CardGeometry.h"
#include "art/CourtFigures.h"
#include "art/SuitShapes.h"

namespace bj::art {
namespace {

QString RankText(int position) {
  static const std::array<const char*, kPerSuit> texts{"2", "3",  "4", "5", "6", "7", "8",
                                                       "9", "10", "J", "Q", "K", "A"};
  return QString::fromLatin1(texts[static_cast<std::size_t>(position)]);
}

// Rank and suit in the top-left corner, and the same turned over in the bottom-right one.
void DrawIndices(QPainter& painter, int suit, int position) {
  // The ten gets a little more width, the other ranks stay clear of the pips.
  const QRectF box = position == kTenPosition ? QRectF(2, 4, 11, 11.5) : QRectF(2.5, 4, 10, 11.5);
  const QPainterPath rank = FittedText(RankText(position), box);
  for (int corner = 0; corner < 2; ++corner) {
    painter.save();
    if (corner == 1) {
      painter.translate(kCardWidth / 2, kCardHeight / 2);
      painter.rotate(180);
      painter.translate(-kCardWidth / 2, -kCardHeight / 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(SuitInk(suit));
    painter.drawPath(rank);
    DrawPip(painter, suit, QPointF(7.5, 21.5), 8);
    painter.restore();
  }
}

// Where the pips of two to ten sit: column 0..2 (left, centre, right) and height 0..1 from the
// top row to the bottom row, as on a real card.
struct PipSpot {
  int column;
  qreal row;
};

const std::vector<PipSpot>& PipLayout(int count) {
  static const std::array<std::vector<PipSpot>, 11> layouts{{
      {},
      {},
      {{1, 0}, {1, 1}},
      {{1, 0}, {1, 0.5}, {1, 1}},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}},
      {{0, 0},
       {2, 0},
       {0, 1.0 / 3},
       {2, 1.0 / 3},
       {1, 0.5},
       {0, 2.0 / 3},
       {2, 2.0 / 3},
       {0, 1},
       {2, 1}},
      {{0, 0},
       {2, 0},
       {1, 1.0 / 6},
       {0, 1.0 / 3},
       {2, 1.0 / 3},
       {0, 2.0 / 3},
       {2, 2.0 / 3},
       {1, 5.0 / 6},
       {0, 1},
       {2, 1}},
  }};
  return layouts[static_cast<std::size_t>(count)];
}

void DrawPips(QPainter& painter, int suit, int count) {
  constexpr std::array<qreal, 3> kColumns{21.5, 35.5, 49.5};
  constexpr qreal kTop = 17;
  constexpr qreal kBottom = 79;
  constexpr qreal kPipHeight = 11;
  for (const PipSpot& spot : PipLayout(count)) {
    const QPointF centre(kColumns[static_cast<std::size_t>(spot.column)],
                         kTop + spot.row * (kBottom - kTop));
    DrawPip(painter, suit, centre, kPipHeight, spot.row > 0.5);
  }
}

void DrawAce(QPainter& painter, int suit) {
  const QPointF centre(kCardWidth / 2, kCardHeight / 2);
  // The ace of spades traditionally carries the largest, framed pip.
  if (suit == kSpades) {
    painter.setPen(QPen(SuitInk(suit), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 21, 21);
    DrawPip(painter, suit, centre, 30);
  } else {
    DrawPip(painter, suit, centre, 28);
  }
}

void PaintFace(QPainter& painter, int face) {
  const int suit = face / kPerSuit;
  const int position = face % kPerSuit;
  DrawBlankCard(painter);
  switch (position) {
    case kAcePosition:
      DrawAce(painter, suit);
      break;
    case kJackPosition:
      DrawCourtPanel(painter, suit, Court::kJack, CourtPanel());
      break;
    case kQueenPosition:
      DrawCourtPanel(painter, suit, Court::kQueen, CourtPanel());
      break;
    case kKingPosition:
      DrawCourtPanel(painter, suit, Court::kKing, CourtPanel());
      break;
    default:
      DrawPips(painter, suit, position <= kTenPosition ? position + 2 : 10);
      break;
  }
  DrawIndices(painter, suit, position);
}

}  // namespace

QPixmap CardFace(int face, QSize logicalSize, qreal dpr) {
  const int f = NormalisedFace(face);
  return CachedArt(ArtKind::kFace, f, logicalSize, dpr, CardDesignSize(),
                   [f](QPainter& painter) { PaintFace(painter, f); });
}

}  // namespace bj::art
