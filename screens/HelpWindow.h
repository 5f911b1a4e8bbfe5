#pragma once
// frmHelp: the help viewer. It shows the whole help text and scrolls to a topic's offset.
#include <QMainWindow>
#include <QPoint>

class QPlainTextEdit;

namespace bj {

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Runs the load step: the window is placed, the caret stands at 0. It stays hidden.
  explicit HelpWindow(QWidget* parent = nullptr);

  // Reads the help text again into txtHelp; the window keeps its visibility.
  void LoadHelpText();
  // Shows the window in front, then moves the caret from the top of the text to the offset,
  // scrolling only as far as needed: an offset beyond the first screenful ends up on the
  // last visible line, so a topic always shows the same part of the text. When the offset is
  // a menu topic's, the view then starts at the topic's heading line, the caret still in view.
  void ShowTopic(int offset);

  QPlainTextEdit* txtHelp() const { return txtHelp_; }

  // The designed place, or the top edge of a screen shorter than 9000 twips.
  static QPoint TopLeftFor(int screenHeightTwips);

 protected:
  // Escape hides the window, as its Exit does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetCaret(int position);
  void BringHeadingToTop(int offset);

  QPlainTextEdit* txtHelp_;
};

}  // namespace bj
