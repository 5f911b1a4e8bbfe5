#include "widgets/AdviceValueLabel.h"

#include <QPainter>
#include <algorithm>

namespace bj {

AdviceValueLabel::AdviceValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setWordWrap(true);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QStringList AdviceValueLabel::CaptionLines(const QString& caption) {
  const QString trimmed = caption.trimmed();
  // The value is the last word; a caption of several words ("NO INSURANCE") keeps them together.
  const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
  if (blank < 0) return {trimmed};
  return {trimmed.left(blank).trimmed(), trimmed.mid(blank).trimmed()};
}

void AdviceValueLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect area = contentsRect();
  const int line = fontMetrics().lineSpacing();
  // Two lines centred in the label; a lone word stands where the word always stands.
  const int top = area.top() + std::max(0, (area.height() - 2 * line) / 2);
  p.setPen(palette().color(QPalette::WindowText));
  const QStringList lines = CaptionLines(text());
  for (int i = 0; i < lines.size(); ++i) {
    p.drawText(QRect(area.left(), top + i * line, area.width(), line),
               Qt::AlignHCenter | Qt::AlignTop, lines[i]);
  }
}

}  // namespace bj
