/*
 * Keeps texts, filled boxes and lines as a list of items in scale coordinates and paints the list
 * afresh on each paint event. The drawing methods append an item and call Changed, which updates
 * the accessible description and asks for a repaint. Points are turned into pixels only while
 * painting, so a drawing follows the size of the widget. Set the scale before drawing: items
 * already in the list are read in whatever scale is current when they are painted.
 */
#include "widgets/PictureBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace bj {

namespace {

// Printed text keeps clear of the border.
constexpr double kTextInset = 2.0;

}  // namespace

// An opaque widget is not erased by Qt before painting, so paintEvent must cover its whole area
// itself.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PictureBox::SetBordered(bool bordered) {
  bordered_ = bordered;
  update();
}

// The border setting is kept. The old scale limits stay in their fields but are not used while
// userScale_ is false.
void PictureBox::Clear() {
  items_.clear();
  userScale_ = false;
  line_ = 0;
  lineStarted_ = false;
  Changed();
}

void PictureBox::SetScale(double left, double top, double right, double bottom) {
  // A scale without extent would divide by zero; it is ignored.
  if (left == right || top == bottom) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  userScale_ = true;
}

// The scale spans width() - 1 pixels, so its right edge falls on the last pixel. With a width of
// 101 and a scale of 0 to 10, x = 5 gives 5 / 10 * 100 = 50. A reversed axis needs no special
// case: with top 10, bottom 0 and a height of 101, y = 2.5 gives -7.5 / -10 * 100 = 75.
QPointF PictureBox::ToPixels(double x, double y) const {
  if (!userScale_) return {x, y};
  const double w = std::max(0, width() - 1);
  const double h = std::max(0, height() - 1);
  return {(x - left_) / (right_ - left_) * w, (y - top_) / (bottom_ - top_) * h};
}

// The inverse of ToPixels for x. A widget at most one pixel wide has no extent to divide by, so
// the pixel value is returned unchanged.
double PictureBox::FromPixelsX(double px) const {
  if (!userScale_ || width() <= 1) return px;
  return left_ + px / (width() - 1) * (right_ - left_);
}

double PictureBox::FromPixelsY(double py) const {
  if (!userScale_ || height() <= 1) return py;
  return top_ + py / (height() - 1) * (bottom_ - top_);
}

double PictureBox::LineTopPixels(int line) const {
  return kTextInset + line * QFontMetricsF(font()).lineSpacing();
}

// Columns below 1 count as 1. With an average character width of 7, column 11 starts at 2 + 10 * 7
// = 72 pixels, which is then converted to the scale.
double PictureBox::ColumnX(int column) const {
  const double px =
      kTextInset + (std::max(column, 1) - 1) * QFontMetricsF(font()).averageCharWidth();
  return FromPixelsX(px);
}

// The print position is worked out in pixels from the font but stored in scale units, like every
// other item. The column does not advance, so a second Write on the same line must name its own.
void PictureBox::Write(int column, const QString& text) {
  Item item{Kind::Text,
            ColumnX(column),
            FromPixelsY(LineTopPixels(line_)),
            0,
            0,
            QColor(),
            text,
            Qt::AlignLeft | Qt::AlignTop,
            line_};
  items_.push_back(item);
  lineStarted_ = true;
  Changed();
}

void PictureBox::WriteCentred(double x, const QString& text) {
  Item item{Kind::Text, x,    FromPixelsY(LineTopPixels(line_)), 0,    0,
            QColor(),   text, Qt::AlignHCenter | Qt::AlignTop,   line_};
  items_.push_back(item);
  lineStarted_ = true;
  Changed();
}

void PictureBox::EndLine() {
  ++line_;
  lineStarted_ = false;
}

void PictureBox::PrintAt(int column, const QString& text) {
  Write(column, text);
  EndLine();
}

// The print line of -1 keeps placed text out of LineTexts for lines counted from 0, though Texts
// still includes it.
void PictureBox::TextAt(double x, double y, const QString& text, Qt::Alignment align) {
  items_.push_back(Item{Kind::Text, x, y, 0, 0, QColor(), text, align, -1});
  Changed();
}

void PictureBox::FillBox(double x1, double y1, double x2, double y2, const QColor& color) {
  items_.push_back(Item{Kind::Fill, x1, y1, x2, y2, color, QString(), Qt::Alignment(), -1});
  Changed();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& color) {
  items_.push_back(Item{Kind::Line, x1, y1, x2, y2, color, QString(), Qt::Alignment(), -1});
  Changed();
}

QStringList PictureBox::Texts() const {
  QStringList texts;
  for (const Item& item : items_) {
    if (item.kind == Kind::Text) texts << item.text;
  }
  return texts;
}

QStringList PictureBox::LineTexts(int line) const {
  QStringList texts;
  for (const Item& item : items_) {
    if (item.kind == Kind::Text && item.printLine == line) texts << item.text;
  }
  return texts;
}

// Writing on the first line gives 0 + 1 = 1; ending that line gives 1 + 0, still 1, until
// something is written on the next.
int PictureBox::PrintedLines() const { return line_ + (lineStarted_ ? 1 : 0); }

int PictureBox::FillCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const Item& i) { return i.kind == Kind::Fill; }));
}

void PictureBox::Changed() {
  // A screen reader reads the box as its texts, one line each.
  setAccessibleDescription(Texts().join(QLatin1Char('\n')));
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(font());
  const QFontMetricsF fm(font());

  // Rounds to whole pixels, so that items sharing a scale coordinate meet on the same pixel.
  auto pixel = [this](double x, double y) {
    const QPointF f = ToPixels(x, y);
    return QPoint(static_cast<int>(std::lround(f.x())), static_cast<int>(std::lround(f.y())));
  };

  // Items are painted in the order they were added, so later ones cover earlier ones.
  for (const Item& item : items_) {
    switch (item.kind) {
      case Kind::Fill: {
        const QPoint a = pixel(item.x1, item.y1);
        const QPoint b = pixel(item.x2, item.y2);
        // The corners are sorted because either axis may run backwards. A QRect made from two
        // points includes both, so a box from pixel 10 to pixel 20 is 11 pixels wide.
        p.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                         QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                   item.color);
        break;
      }
      case Kind::Line: {
        // Straight lines are one pixel wide rectangles, so that a scaled rendering (the
        // printout) shows them as the screen does.
        const QPoint a = pixel(item.x1, item.y1);
        const QPoint b = pixel(item.x2, item.y2);
        if (a.x() == b.x() || a.y() == b.y()) {
          p.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                           QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                     item.color);
        } else {
          p.setPen(QPen(item.color, 1));
          p.drawLine(a, b);
        }
        break;
      }
      case Kind::Text: {
        const QPointF at = ToPixels(item.x1, item.y1);
        const double w = fm.horizontalAdvance(item.text);
        double x = at.x();
        // Left and top alignment need no shift. For a text 40 wide placed at 100, centring starts
        // it at 80 and right alignment at 60.
        if (item.align & Qt::AlignHCenter) x -= w / 2;
        if (item.align & Qt::AlignRight) x -= w;
        double top = at.y();
        if (item.align & Qt::AlignVCenter) top -= fm.height() / 2;
        if (item.align & Qt::AlignBottom) top -= fm.height();
        p.setPen(palette().color(QPalette::WindowText));
        // drawText takes the baseline, not the top, hence the added ascent.
        p.drawText(QPointF(std::round(x), std::round(top) + fm.ascent()), item.text);
        break;
      }
    }
  }

  // Drawn last, so that fills and grid lines reaching the edge pixels do not cover the border.
  if (bordered_) {
    const int w = width();
    const int h = height();
    p.fillRect(QRect(0, 0, w, 1), Qt::black);
    p.fillRect(QRect(0, h - 1, w, 1), Qt::black);
    p.fillRect(QRect(0, 0, 1, h), Qt::black);
    p.fillRect(QRect(w - 1, 0, 1, h), Qt::black);
  }
}

}  // namespace bj
