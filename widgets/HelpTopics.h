#pragma once
// The help topics of the three screens that carry a "&Help" menu, and the menu itself.
// A topic is a caption and a character offset into the help text.
#include <QString>
#include <functional>
#include <span>

class QMenu;
class QMenuBar;

namespace bj {

struct HelpTopic {
  const char* caption;
  int offset;
  // When set, the topic starts where this heading line stands in the help text read at the
  // time it is chosen (`offset` if the text lacks it): topics added at the end of the text
  // keep their place whatever is added before them.
  const char* heading = nullptr;
  // The heading line of the topic's text, brought to the top of the view when it is shown;
  // `heading` serves when this is not set.
  const char* title = nullptr;
};

// Where `topic` starts in `text`.
int TopicOffset(const HelpTopic& topic, const QString& text);
// Where the help is shown for `topic`: the viewer brings this line into view as its last, so a
// topic found by its heading is shown from the first line of its text (the heading and the
// blank line after it stand just above); a topic by offset at its offset.
int TopicShownAt(const HelpTopic& topic, const QString& text);

// Where the heading line of the topic shown at `offset` starts in `text`: the last line
// equal to the title of a topic of any menu at that offset, at or before the offset. -1 when
// no topic is at that offset or its heading is not in the text.
int TopicHeadingPosition(int offset, const QString& text);

enum class HelpMenuOf { Casino, Table, WhatIf };

// The topics of one screen's "&Help" menu, in menu order.
std::span<const HelpTopic> HelpTopicsOf(HelpMenuOf screen);

struct HelpMenuCallbacks {
  // The menu is being opened: the help text is read again every time.
  std::function<void()> opened;
  // A topic was chosen: show the help at this offset.
  std::function<void(int offset)> topicChosen;
};

// Adds the "&Help" menu (objectName "mnuHelp") with one item per topic of the screen
// to the menu bar. The items are named "mnuHelpTopic_0", "mnuHelpTopic_1", ...; after them,
// set apart, "&About Blackjack" ("mnuAbout").
QMenu* AddHelpMenu(QMenuBar* bar, HelpMenuOf screen, HelpMenuCallbacks callbacks);

}  // namespace bj
