#pragma once
// The pictures of the table: card faces, the card back, chips, the half chip and the pointer.
// Everything is painted as vector drawing at logicalSize x dpr, so it stays crisp on
// high-density screens; each picture is drawn once per size and then served from a cache.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace bj::art {

// Suits by block 0..3: clubs, diamonds, hearts, spades. A face outside 0..51 is taken
// modulo 52, so a card number from the shoe gives its own face.
QPixmap CardFace(int face, QSize logicalSize = {71, 96}, qreal dpr = 1.0);
QPixmap CardBack(QSize logicalSize = {71, 96}, qreal dpr = 1.0);
// The table's chips are 5, 10, 25 and 100; any other value gets a plain grey chip.
QPixmap Chip(int value, QSize logicalSize = {41, 41}, qreal dpr = 1.0);
QPixmap HalfChip(QSize logicalSize = {41, 41}, qreal dpr = 1.0);
// A hand pointing left.
QPixmap Pointer(QSize logicalSize = {32, 24}, qreal dpr = 1.0);

// Accessible names of the pictures: "Queen of Hearts", "Ten of Clubs", "25 chip".
QString CardName(int face);
QString ChipName(int value);
QString HalfChipName();
QString CardBackName();

}  // namespace bj::art
