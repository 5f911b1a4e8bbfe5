#pragma once
// A strategy grid's box: the painted grid, which also keeps the chart it shows as data, so
// that assistive technology reads the grid as a table of cells; it writes each cell's index
// numbers over the painting.
#include "tables_view/StrategySheet.h"
#include "widgets/PictureBox.h"

namespace bj {

class StrategyGridBox : public PictureBox {
  Q_OBJECT

 public:
  using PictureBox::PictureBox;

  // What the grid now shows; assistive technology is told that its cells changed.
  void SetChart(SheetChart chart);
  const SheetChart& Chart() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SheetChart chart_;
};

// Makes every strategy grid readable as a table: rows by the player's total or pair, columns
// by the dealer's up-card, each cell with its play, its colour, its stored value and its index
// plays. Once per
// program; the strategy tables screen calls it.
void InstallStrategyGridAccessibility();

}  // namespace bj
