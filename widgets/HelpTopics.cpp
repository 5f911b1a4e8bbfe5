#include "widgets/HelpTopics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "widgets/HelpText.h"

namespace bj {

namespace {

// Two captions end in a blank: that is how the menu has always shown them.
constexpr std::array kCasinoTopics{
    HelpTopic{"&How to select options", 5735},
    HelpTopic{"&Play Blackjack", 6360},
    HelpTopic{"&What if?", 6650},
    HelpTopic{"&Calc. Basic Prob.", 7200},
    HelpTopic{"Dealer P&eeks", 7700},
    HelpTopic{"&Double Down", 8250},
    HelpTopic{"&Insurance", 9300},
    HelpTopic{"Spli&tting ", 8750},
    HelpTopic{"Dou&bling on Split ", 8750},
    HelpTopic{"S&urrender", 5300},
};

constexpr std::array kTableTopics{
    HelpTopic{"Ho&w to play", 10100},
    HelpTopic{"&Strategy/Advantage", 11060},
    HelpTopic{"&Double/Split/Draw/Stand", 8250},
    HelpTopic{"&Running and True Count", 11690},
    HelpTopic{"S&urrender", 5300},
    HelpTopic{"&Insurance", 12580},
    HelpTopic{"Surrender and Insurance &Values", 0, "SURRENDER AND INSURANCE IN THE PANEL"},
    HelpTopic{"&Mistake Notes", 0, "MISTAKE NOTES: EVERY DECISION GRADED"},
    HelpTopic{"St&atistics", 0, "STATISTICS AND THE HISTORY"},
    HelpTopic{"&Count Practice", 0, "COUNT PRACTICE"},
};

constexpr std::array kWhatIfTopics{
    HelpTopic{"&How to run?", 13000},
    HelpTopic{"&Strategy and Advantage", 14250},
    HelpTopic{"Dealers P&robabilities", 16000},
    HelpTopic{"&Casino Rules", 5800},
};

// Where `heading` stands on a line of its own in `text`, or -1.
qsizetype FindHeading(const char* heading, const QString& text) {
  const QString line = QString::fromLatin1(heading);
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
  if (topic.heading == nullptr || at == topic.offset) return at;
  // Past the heading's line and the blank line under it.
  qsizetype line = at;
  for (int i = 0; i < 2 && line >= 0; ++i) {
    line = text.indexOf(QLatin1Char('\n'), line);
    if (line >= 0) ++line;
  }
  return line >= 0 && line <= text.size() ? static_cast<int>(line) : at;
}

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
  if (callbacks.opened) QObject::connect(menu, &QMenu::aboutToShow, menu, callbacks.opened);
  int index = 0;
  for (const HelpTopic& topic : HelpTopicsOf(screen)) {
    QAction* item = menu->addAction(QString::fromLatin1(topic.caption));
    item->setObjectName(QStringLiteral("mnuHelpTopic_%1").arg(index++));
    if (callbacks.topicChosen) {
      QObject::connect(item, &QAction::triggered, menu, [chosen = callbacks.topicChosen, topic] {
        chosen(topic.heading == nullptr ? topic.offset : TopicShownAt(topic, ReadHelpText()));
      });
    }
  }
  return menu;
}

}  // namespace bj
