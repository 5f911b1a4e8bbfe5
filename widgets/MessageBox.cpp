/*
 * Asks the user a question in a modal box, or answers it from a queue filled beforehand. Ask first
 * records the question, then takes the oldest queued answer if there is one, and builds a real box
 * only when the queue is empty. The queue and the record are shared by the whole process and last
 * until they are cleared, so one test's leftovers reach the next unless it calls ClearAnswers and
 * ClearAsked.
 */
#include "widgets/MessageBox.h"

#include <QMessageBox>

namespace bj {

namespace {

std::deque<MsgAnswer>& Answers() {
  static std::deque<MsgAnswer> answers;
  return answers;
}

std::vector<MsgRecord>& Log() {
  static std::vector<MsgRecord> log;
  return log;
}

QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer MessageBoxes::Ask(QWidget* parent, const QString& text, const QString& title,
                            MsgButtons buttons, MsgIcon icon) {
  // Recorded before the queue is looked at, so Asked() lists questions answered from the queue as
  // well as boxes really shown.
  Log().push_back({text, title, buttons, icon});
  if (!Answers().empty()) {
    const MsgAnswer answer = Answers().front();
    Answers().pop_front();
    return answer;
  }
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, parent);
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      // The escape button is the result when the box is closed or Esc is pressed.
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return MsgAnswer::Ok;
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    default:
      break;
  }
  // Any other result is given the same answer as the escape button of that set of buttons.
  return buttons == MsgButtons::YesNo
             ? MsgAnswer::No
             : (buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel);
}

void MessageBoxes::AnswerNext(MsgAnswer answer) { Answers().push_back(answer); }
void MessageBoxes::ClearAnswers() { Answers().clear(); }
// Refers to the live record: later questions appear in it and ClearAsked empties it, so copy it to
// keep a snapshot.
const std::vector<MsgRecord>& MessageBoxes::Asked() { return Log(); }
void MessageBoxes::ClearAsked() { Log().clear(); }

}  // namespace bj
