#pragma once
// A value label of the advice panel: bordered, two lines tall, the word of its caption on the
// first line and the value on the second. Plain word wrapping would be free to break a value
// such as ".220" after its point when the point still fits beside the word.
#include <QLabel>

namespace bj {

class AdviceValueLabel : public QLabel {
  Q_OBJECT

 public:
  explicit AdviceValueLabel(const QString& text, QWidget* parent = nullptr);

  // The caption's two lines: the words, and the value after the last blank.
  static QStringList CaptionLines(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace bj
