#pragma once
// "About Blackjack": the program, its version and licence, and the folder of its files.
#include <QString>

class QWidget;

namespace bj {

// The text of the box; `folder` is where the program keeps its files.
QString AboutText(const QString& folder);

// Shows the box over `parent`, with the working folder, where the files are kept.
void ShowAboutBox(QWidget* parent);

}  // namespace bj
