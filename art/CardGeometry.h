#pragma once
// The design grid of a card: everything on a card is placed in these units and scaled to the
// size asked for.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace bj::art {

constexpr int kFaces = 52;
constexpr int kPerSuit = 13;
// Positions within a suit block: 0..7 are two to nine.
constexpr int kTenPosition = 8;
constexpr int kJackPosition = 9;
constexpr int kQueenPosition = 10;
constexpr int kKingPosition = 11;
constexpr int kAcePosition = 12;

// Card numbers from any deck of the shoe map onto their face.
constexpr int NormalisedFace(int face) { return ((face % kFaces) + kFaces) % kFaces; }

constexpr qreal kCardWidth = 71;
constexpr qreal kCardHeight = 96;
constexpr qreal kCardCornerRadius = 5;

inline QSizeF CardDesignSize() { return {kCardWidth, kCardHeight}; }
inline QRectF CardOutline() { return {0.5, 0.5, kCardWidth - 1, kCardHeight - 1}; }

// The framed picture of a court card, between the corner indices.
inline QRectF CourtPanel() { return {15, 8, 41, 80}; }

// White card stock with a thin grey edge and rounded corners.
inline void DrawBlankCard(QPainter& painter) {
  painter.setPen(QPen(QColor(150, 150, 150), 1.0));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(CardOutline(), kCardCornerRadius, kCardCornerRadius);
}

}  // namespace bj::art
