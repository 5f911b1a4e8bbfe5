#pragma once
// A picture box: a small drawing surface that keeps what is drawn on it as data, so that it
// redraws itself at any time and a Clear() leaves nothing of an earlier drawing behind.
//
// Drawing uses a user scale: x runs from `left` at the left edge to `right` at the right edge,
// y from `top` at the top edge to `bottom` at the bottom edge (a bottom below the top makes y
// run upwards). The edges of the scale fall on the outermost pixels, which are the border of a
// bordered box, so grid lines at the edges of the scale coincide with the border. Lines and
// boxes outside the scale are clipped. Text is printed line by line at print columns (a column
// is the font's average character width) or placed at a point of the scale.
#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace bj {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // A single black border; on by default.
  void SetBordered(bool bordered);
  bool Bordered() const { return bordered_; }

  // Forgets everything drawn and printed, moves the print position to the first line and
  // puts back the default scale (pixels, 0 at the top left).
  void Clear();
  void SetScale(double left, double top, double right, double bottom);

  // Prints on the current print line, starting at print column `column` (1 is the left
  // edge), and leaves the print position on that line.
  void Write(int column, const QString& text);
  // Prints on the current print line, centred on the scale's `x`.
  void WriteCentred(double x, const QString& text);
  // Moves the print position to the start of the next line.
  void EndLine();
  // Write then EndLine.
  void PrintAt(int column, const QString& text);
  void Print(const QString& text) { PrintAt(1, text); }

  // Text placed so that the point of `align` (left/centre/right, top/centre/bottom) of its
  // bounding box lies on (x, y) of the scale.
  void TextAt(double x, double y, const QString& text, Qt::Alignment align);
  // The scale's x of a print column.
  double ColumnX(int column) const;

  void FillBox(double x1, double y1, double x2, double y2, const QColor& color);
  void Line(double x1, double y1, double x2, double y2, const QColor& color);

  // What the box shows: its texts in the order they were printed, and the number of print
  // lines begun (a line counts once anything was written on it or it was ended).
  QStringList Texts() const;
  // The texts of one print line (0 = the first), in the order written.
  QStringList LineTexts(int line) const;
  int PrintedLines() const;
  int FillCount() const;

  // Where a point of the scale lands in the box, in pixels.
  QPointF ToPixels(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Kind { Text, Fill, Line };
  struct Item {
    Kind kind;
    double x1, y1, x2, y2;
    QColor color;
    QString text;
    Qt::Alignment align;
    int printLine;  // the print line of a printed text, -1 for placed text and drawings
  };

  double FromPixelsX(double px) const;
  double FromPixelsY(double py) const;
  double LineTopPixels(int line) const;
  void Changed();

  std::vector<Item> items_;
  bool bordered_ = true;
  bool userScale_ = false;
  double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
  int line_ = 0;
  bool lineStarted_ = false;
};

}  // namespace bj
