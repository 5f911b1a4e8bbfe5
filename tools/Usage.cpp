// The usage texts, made from the commands' declarations of their options.
#include <string>
#include <vector>

#include "tools/Commands.h"

namespace bj::cli {

namespace {

constexpr std::size_t kWidth = 79;       // the longest line the usage lines wrap at
constexpr std::size_t kHelpColumn = 30;  // where an option's help starts
// Column where the descriptions start: "evaluate" has eight letters, so two spaces follow it.
constexpr std::size_t kAboutColumn = 10;

const char* const kCards =
    "Cards: A, 2..9, and T, J, Q, K or 10 for a ten-valued card; lower case too.\n";
const char* const kRulesHeading = "(the default is the first choice of each):\n";
const char* const kExitStatus =
    "Exit status: 0 done, 1 a file or the output could not be written, 2 bad input.\n";

// `text` with every line after the first indented by `column` spaces.
std::string Indented(const std::string& text, std::size_t column) {
  std::string out;
  for (const char c : text) {
    out += c;
    // Indents after every line break, so a text that ended in one would leave a row of spaces
    // behind it.
    if (c == '\n') out.append(column, ' ');
  }
  return out;
}

// Collects the words first and then lays them out, as the line breaks depend on the length of each
// word.
std::string Synopsis(const Command& command) {
  const std::string start = "  bjanalyze " + std::string(command.name);
  std::vector<std::string> words;
  bool rules = false;
  for (const CommandOption& o : command.declared()) {
    if (o.kind == CommandOption::Rule) {
      // All rule options shrink to a single "[rules]", placed where the first of them was
      // declared.
      if (!rules) words.emplace_back("[rules]");
      rules = true;
      continue;
    }
    std::string word = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
    words.push_back(o.kind == CommandOption::Required ? word : "[" + word + "]");
  }
  if (*command.operands != '\0') words.emplace_back(command.operands);
  std::string out = start;
  for (const std::string& word : words) {
    // On the first line rfind finds nothing and returns npos; adding 1 wraps it to 0, so the width
    // is then the whole text.
    const std::size_t width = out.size() - (out.rfind('\n') + 1);  // of the line being written
    // At width 70 a word of 8 letters makes 79 and fits, while one of 9 starts a new line. The
    // second test stops a word too long for any line from being moved down again from a line that
    // holds only the indent.
    if (width + 1 + word.size() > kWidth && width > start.size()) {
      out += "\n" + std::string(start.size(), ' ');
    }
    out += " " + word;
  }
  return out + "\n";
}

// The rule options ("--decks N" and its help), or the others.
std::string OptionList(const std::vector<CommandOption>& options, bool rules) {
  std::string out;
  for (const CommandOption& o : options) {
    if ((o.kind == CommandOption::Rule) != rules) continue;
    std::string line = "  " + std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
    // Help needs two spaces before it. "  --rounds N" is 12 long and is padded to 30; "
    // --strategy best|tables|count" is already 30, so its help starts on the next line.
    if (line.size() + 2 > kHelpColumn) {
      line += "\n";
      line.append(kHelpColumn, ' ');
    } else {
      line.append(kHelpColumn - line.size(), ' ');
    }
    out += line + Indented(o.help, kHelpColumn) + "\n";
  }
  return out;
}

bool TakesCards(const std::vector<CommandOption>& options) {
  for (const CommandOption& o : options) {
    // Goes by the placeholder text, so an option that takes cards must have CARD in capitals in
    // it. Flags have a null value, which must be tested before a string is made of it.
    if (o.value != nullptr && std::string(o.value).find("CARD") != std::string::npos) return true;
  }
  return false;
}

std::string About(const Command& command) {
  std::string name = command.name;
  // Pads a short name with spaces but would cut one longer than the column.
  name.resize(kAboutColumn, ' ');
  return name + Indented(command.about, kAboutColumn) + "\n";
}

}  // namespace

std::string Usage() {
  std::string out = "Usage:\n";
  for (const Command& command : AllCommands()) out += Synopsis(command);
  out += "  bjanalyze COMMAND --help\n\n";
  for (const Command& command : AllCommands()) out += About(command) + "\n";
  std::vector<std::string> ruleUsers;
  std::vector<CommandOption> rules;
  for (const Command& command : AllCommands()) {
    const std::vector<CommandOption> options = command.declared();
    const std::string own = OptionList(options, false);
    if (!own.empty()) out += "Options of " + std::string(command.name) + ":\n" + own + "\n";
    if (!OptionList(options, true).empty()) {
      ruleUsers.emplace_back(command.name);
      // The first command with rule options supplies the list, which is printed once under the
      // names of all the commands collected here.
      if (rules.empty()) rules = options;
    }
  }
  out += kCards;
  std::string users;
  for (std::size_t i = 0; i < ruleUsers.size(); ++i) {
    // Joins the names as a sentence would: one stands alone, two give "a and b", three give "a, b
    // and c".
    users += (i == 0 ? "" : i + 1 == ruleUsers.size() ? " and " : ", ") + ruleUsers[i];
  }
  out += "\nRules of " + users + "\n" + kRulesHeading + OptionList(rules, true) + "\n";
  return out + kExitStatus;
}

// Sections without content are dropped together with their headings, so a command without options
// shows only its synopsis, description and exit statuses.
std::string CommandUsage(const Command& command) {
  const std::vector<CommandOption> options = command.declared();
  std::string out = "Usage:\n" + Synopsis(command) + "\n" + About(command) + "\n";
  const std::string own = OptionList(options, false);
  if (!own.empty()) out += "Options:\n" + own + "\n";
  if (TakesCards(options)) out += std::string(kCards) + "\n";
  const std::string rules = OptionList(options, true);
  if (!rules.empty()) out += std::string("Rules ") + kRulesHeading + rules + "\n";
  return out + kExitStatus;
}

}  // namespace bj::cli
