#pragma once
// What the strategy tables screen shows, as plain data: the charts with every cell's colour,
// letter, stored value and index plays, where each chart stands, the key to the index
// numbers, the insurance line and the rules summary. The screen paints it, the printer draws
// it, and assistive technology reads its cells.
#include <QChar>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace bj {

// The up-cards, left to right, as the column headings show them.
inline const std::array<QString, 10>& ColumnHeadings() {
  static const std::array<QString, 10> headings{"2", "3", "4", "5", "6", "7", "8", "9", "10", "A"};
  return headings;
}

struct SheetCell {
  bool green = false;
  // H draw, S stand, D double, P split, R surrender; '-' where a double, split or surrender
  // is not the play.
  QChar letter;
  float value = 0;  // as stored: the better play's margin
  // The true counts where the play changes ("+3", "<-1", "-2/+4"); empty where it does not.
  QString index;
  // The same in words ("stand from true count 0"), for a screen reader.
  QString indexWords;
};

struct SheetChart {
  QString heading;                              // "Drawing or Standing with a Hard Hand"
  QString gridName;                             // "picHard"
  std::array<QString, 2> corner;                // "Your", "Total"
  std::array<QString, 2> legend;                // beside the green key, beside the white key
  std::array<QChar, 2> letters;                 // on a green cell, on a white cell
  QStringList rowLabels;                        // top to bottom, as printed ("21", ..., "etc.")
  std::vector<std::array<SheetCell, 10>> rows;  // top to bottom; columns 2 .. 10, A
  // Where it stands on the screen, in twips: the heading's top, the grid box, the corner
  // box's width (the row labels stand in a box as wide, left of the grid).
  int headingTop = 0;
  QRect grid;
  int cornerWidth = 0;
};

struct StrategySheet {
  std::vector<SheetChart> charts;
  QStringList rulesLeft;   // decks and the dealer's rules
  QStringList rulesRight;  // doubling and splitting
  QStringList ruleWords;   // each rule those lines tell, without their headings
  // The key to the index numbers, or the note that they are being worked out; empty when no
  // cell has one.
  QStringList indexKey;
  QString insurance;  // "Insurance: take it at true count +3 and above"; empty without rules
  // One line when the tables belong to other rules than those in play; empty otherwise.
  QString mismatch;
  // The screen's layout, in twips.
  int width = 0;
  int height = 0;
  QPoint rulesLeftAt;
  QPoint rulesRightAt;
  QPoint indexKeyAt;
  QPoint insuranceAt;
};

}  // namespace bj
