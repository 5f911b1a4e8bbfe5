/*
 * Holds the topic tables of three help menus and turns a topic into a position in the help text. A
 * topic with a heading is looked up in the text when it is chosen, with its fixed offset as the
 * fallback; a topic without one uses the offset alone. AddHelpMenu builds the menu from a table
 * and passes the resulting offset to the caller's callback. TopicHeadingPosition goes the other
 * way, from an offset back to a heading line, and depends on TopicShownAt giving the same number
 * for the same text.
 */
#include "widgets/HelpTopics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "widgets/AboutBox.h"
#include "widgets/HelpText.h"

namespace bj {

namespace {

// Headings shared by topics of several menus.
constexpr const char* kOptions = "HOW TO SELECT OPTIONS: THE CASINO RULES";
constexpr const char* kPlays = "DRAW, STAND, DOUBLE DOWN AND SPLIT";
constexpr const char* kSplitting = "SPLITTING AND DOUBLING ON SPLIT";
constexpr const char* kSurrender = "SURRENDER";

// Two captions end in a blank: that is how the menu has always shown them.
constexpr std::array kCasinoTopics{
    HelpTopic{"&How to select options", 5735, nullptr, kOptions},
    HelpTopic{"&Play Blackjack", 6360, nullptr, "PLAY BLACKJACK"},
    HelpTopic{"&What if?", 6650, nullptr, "THE WHAT IF? BUTTON"},
    HelpTopic{"&Calc. Basic Prob.", 7200, nullptr, "CALC. BASIC PROB."},
    HelpTopic{"Dealer P&eeks", 7700, nullptr, "DEALER PEEKS"},
    HelpTopic{"&Double Down", 8250, nullptr, kPlays},
    HelpTopic{"&Insurance", 9300, nullptr, "INSURANCE, THE CASINO OPTION"},
    HelpTopic{"Spli&tting ", 8750, nullptr, kSplitting},
    HelpTopic{"Dou&bling on Split ", 8750, nullptr, kSplitting},
    HelpTopic{"S&urrender", 5300, nullptr, kSurrender},
};

// The third value decides how a topic is found. With nullptr there, the offset is used as it
// stands and the fourth value only names the heading line. The last six entries set a heading
// instead, so their offset of 0 matters only when the text lacks that heading: the help then opens
// at its start.
constexpr std::array kTableTopics{
    HelpTopic{"Ho&w to play", 10100, nullptr, "HOW TO PLAY"},
    HelpTopic{"&Strategy/Advantage", 11060, nullptr, "STRATEGY/ADVANTAGE AT THE TABLE"},
    HelpTopic{"&Double/Split/Draw/Stand", 8250, nullptr, kPlays},
    HelpTopic{"&Running and True Count", 11690, nullptr, "RUNNING AND TRUE COUNT"},
    HelpTopic{"S&urrender", 5300, nullptr, kSurrender},
    HelpTopic{"&Insurance", 12580, nullptr, "INSURANCE AT THE TABLE"},
    HelpTopic{"Surrender and Insurance &Values", 0, "SURRENDER AND INSURANCE IN THE PANEL"},
    HelpTopic{"&Mistake Notes", 0, "MISTAKE NOTES: EVERY DECISION GRADED"},
    HelpTopic{"St&atistics", 0, "STATISTICS AND THE HISTORY"},
    HelpTopic{"&Count Practice", 0, "COUNT PRACTICE"},
    HelpTopic{"&Grading Standards", 0, "GRADING STANDARDS"},
    HelpTopic{"Inde&x Plays", 0, "INDEX PLAYS"},
};

constexpr std::array kWhatIfTopics{
    HelpTopic{"&How to run?", 13000, nullptr, "WHAT IF? - HOW TO RUN"},
    HelpTopic{"&Strategy and Advantage", 14250, nullptr,
              "STRATEGY AND ADVANTAGE ON THE WHAT IF? SCREEN"},
    HelpTopic{"Dealers P&robabilities", 16000, nullptr, "DEALER'S PROBABILITIES"},
    HelpTopic{"&Casino Rules", 5800, nullptr, kOptions},
};

// Where `heading` stands on a line of its own in `text`, or -1.
qsizetype FindHeading(const char* heading, const QString& text) {
  const QString line = QString::fromLatin1(heading);
  // A match inside a longer line is passed over and the search resumes one character further on,
  // so a heading's words quoted in a sentence do not count as the heading.
  for (qsizetype at = text.indexOf(line); at >= 0; at = text.indexOf(line, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == QLatin1Char('\n');
    const qsizetype end = at + line.size();
    const bool ends = end == text.size() || text[end] == QLatin1Char('\n');
    if (starts && ends) return at;
  }
  return -1;
}

}  // namespace

int TopicOffset(const HelpTopic& topic, const QString& text) {
  if (topic.heading == nullptr) return topic.offset;
  const qsizetype at = FindHeading(topic.heading, text);
  return at >= 0 ? static_cast<int>(at) : topic.offset;
}

int TopicShownAt(const HelpTopic& topic, const QString& text) {
  const int at = TopicOffset(topic, text);
  // Finding `at` equal to the fixed offset covers the fallback for a missing heading, where there
  // is no heading line to step over.
  if (topic.heading == nullptr || at == topic.offset) return at;
  // Past the heading's line and the blank line under it.
  qsizetype line = at;
  // Each pass moves to the character after the next line break. A heading of 11 characters at 100
  // has its break at 111, so the first pass gives 112; the blank line's break is at 112, so the
  // second gives 113. If the text ends before two breaks are found, the heading's own position is
  // returned.
  for (int i = 0; i < 2 && line >= 0; ++i) {
    line = text.indexOf(QLatin1Char('\n'), line);
    if (line >= 0) ++line;
  }
  return line >= 0 && line <= text.size() ? static_cast<int>(line) : at;
}

namespace {

// Where `line` stands as a whole line in `text`, the last time at or before `before`; -1 when
// it does not.
int LineAtOrBefore(const QString& text, const QString& line, qsizetype before) {
  // Searches backwards. The test for 0 is needed because lastIndexOf takes a start of -1 as the
  // end of the text, which would begin the search again without end.
  for (qsizetype at = text.lastIndexOf(line, before); at >= 0;
       at = at == 0 ? -1 : text.lastIndexOf(line, at - 1)) {
    const bool starts = at == 0 || text[at - 1] == QLatin1Char('\n');
    const qsizetype end = at + line.size();
    const bool ends = end == text.size() || text[end] == QLatin1Char('\n');
    if (starts && ends) return static_cast<int>(at);
  }
  return -1;
}

}  // namespace

int TopicHeadingPosition(int offset, const QString& text) {
  if (offset < 0 || offset > text.size()) return -1;
  for (HelpMenuOf screen : {HelpMenuOf::Casino, HelpMenuOf::Table, HelpMenuOf::WhatIf}) {
    for (const HelpTopic& topic : HelpTopicsOf(screen)) {
      const char* title = topic.title != nullptr ? topic.title : topic.heading;
      // Compares with the position the menu would show, so `text` must be the same text the offset
      // was worked out from.
      if (title == nullptr || TopicShownAt(topic, text) != offset) continue;
      const int at = LineAtOrBefore(text, QString::fromLatin1(title), offset);
      // A topic whose title is not found does not end the search. Several topics can share an
      // offset, such as those that fall back to 0, and a later one may still match.
      if (at >= 0) return at;
    }
  }
  return -1;
}

// The spans point at constant arrays with static storage, so callers may keep them for the life of
// the program.
std::span<const HelpTopic> HelpTopicsOf(HelpMenuOf screen) {
  switch (screen) {
    case HelpMenuOf::Casino:
      return kCasinoTopics;
    case HelpMenuOf::Table:
      return kTableTopics;
    case HelpMenuOf::WhatIf:
      return kWhatIfTopics;
  }
  return {};
}

QMenu* AddHelpMenu(QMenuBar* bar, HelpMenuOf screen, HelpMenuCallbacks callbacks) {
  QMenu* menu = bar->addMenu(QStringLiteral("&Help"));
  menu->setObjectName(QStringLiteral("mnuHelp"));
  // Callbacks are optional. An empty std::function is not connected, because calling one throws.
  if (callbacks.opened) QObject::connect(menu, &QMenu::aboutToShow, menu, callbacks.opened);
  int index = 0;
  for (const HelpTopic& topic : HelpTopicsOf(screen)) {
    QAction* item = menu->addAction(QString::fromLatin1(topic.caption));
    item->setObjectName(QStringLiteral("mnuHelpTopic_%1").arg(index++));
    if (callbacks.topicChosen) {
      // The topic and the callback are copied, since the lambda runs long after this function has
      // returned. The help text is read only for a topic with a heading, and at the time of the
      // click, so the offset fits the file as it is then.
      QObject::connect(item, &QAction::triggered, menu, [chosen = callbacks.topicChosen, topic] {
        chosen(topic.heading == nullptr ? topic.offset : TopicShownAt(topic, ReadHelpText()));
      });
    }
  }
  menu->addSeparator();
  QAction* about = menu->addAction(QStringLiteral("&About Blackjack"));
  about->setObjectName(QStringLiteral("mnuAbout"));
  // The menu bar owns the menu, and the menu is the context of the connection, so `bar` is still
  // there whenever this runs. Its window is looked up at the click, not when the menu is built.
  QObject::connect(about, &QAction::triggered, menu, [bar] { ShowAboutBox(bar->window()); });
  return menu;
}

}  // namespace bj
