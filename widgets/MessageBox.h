#pragma once
// Every question and notice of the program goes through here, so that tests can answer in
// advance and read what was asked.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace bj {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Question, Information, Warning };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MsgRecord {
  QString text;
  QString title;
  MsgButtons buttons;
  MsgIcon icon;
};

class MessageBoxes {
 public:
  // Shows a modal box and returns the button pressed; closing the box counts as Cancel
  // (OK/Cancel), No (Yes/No) or OK.
  static MsgAnswer Ask(QWidget* parent, const QString& text, const QString& title,
                       MsgButtons buttons, MsgIcon icon);

  // Test hooks: while answers are queued, boxes are not shown; each takes the next answer.
  static void AnswerNext(MsgAnswer answer);
  static void ClearAnswers();
  static const std::vector<MsgRecord>& Asked();
  static void ClearAsked();
};

}  // namespace bj
