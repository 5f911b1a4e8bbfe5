#include "tools/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <map>

#include "tools/CliError.h"

namespace bj::cli {

namespace {

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// CLI11 reads a few words otherwise than the analyser: "--" ends its options; it takes
// "--json=true" (or "=false", "=") as a flag's value; after "--decks=" it takes the next
// argument as the value. Such a word reaches CLI11 as a stand-in, "\x01" and the word's index:
// a plain word, which CLI11 hands back as the value of the option before it or as a word it
// does not know, and which is then put back. Every word holding a "\x01" anywhere is stood in
// for too, so that CLI11 never sees the byte in the user's text; a stand-in is put back only
// when it is one made here, found in the table of stand-ins, never by reading the index out of
// the text.
constexpr char kStandIn = '\x01';

// A word that is not one of the command's options, as the analyser reads it: "--name=value"
// names "--name" (so that "--decks=" is an empty value and "--json=x" a flag given a value).
void SplitWord(const std::string& word, std::string& name, std::optional<std::string>& value) {
  const std::size_t eq = word.find('=');
  if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
    name = word.substr(0, eq);
    value = word.substr(eq + 1);
  } else {
    name = word;
    value.reset();
  }
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::string>& args,
                         const std::vector<CommandOption>& options) {
  std::vector<std::string> words;
  words.reserve(args.size());
  std::map<std::string, std::size_t> standIns;  // stand-in -> index of the word in `args`
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool standIn = arg == "--" || arg.find(kStandIn) != std::string::npos;
    const std::size_t eq = arg.find('=');
    if (!standIn && arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      for (const CommandOption& option : options) {
        if (arg.compare(0, eq, option.name) == 0) {
          standIn = option.value == nullptr || eq + 1 == arg.size();
        }
      }
    }
    if (standIn) {
      words.push_back(kStandIn + std::to_string(i));
      standIns.emplace(words.back(), i);
    } else {
      words.push_back(arg);
    }
  }
  const auto original = [&args, &standIns](const std::string& word) -> const std::string& {
    const auto it = standIns.find(word);
    return it == standIns.end() ? word : args[it->second];
  };

  // Each option as CLI11 matches it, with the count of other words before it, so that the
  // options and the other words can be put back in the order given.
  struct Matched {
    std::size_t wordsBefore;
    Item item;
  };
  std::vector<Matched> matched;
  CLI::App app;
  app.set_help_flag();  // help is ours: only where an option is expected, whatever the command
  app.allow_extras();   // a word that is no option is told in its turn, as "unknown option"
  for (const CommandOption& option : options) {
    const std::string name = option.name;
    if (option.value != nullptr) {
      app.add_option(name,
                     [&, name](const CLI::results_t& results) {
                       matched.push_back(
                           {app.remaining_size(), Item{name, original(results.front()), false}});
                       return true;
                     })
          ->allow_extra_args(false)  // "[a,b]" is one value, not a list
          ->trigger_on_parse();
    } else {
      app.add_flag_callback(
             name,
             [&, name] {
               matched.push_back({app.remaining_size(), Item{name, std::nullopt, false}});
             })
          ->trigger_on_parse();
    }
  }
  bool valueMissing = false;
  std::vector<std::string> reversed(words.rbegin(), words.rend());  // CLI11 takes from the back
  try {
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch&) {
    valueMissing = true;  // the last word is an option that takes a value
  }

  const std::vector<std::string> others = app.remaining();
  std::size_t m = 0;
  for (std::size_t w = 0; w <= others.size(); ++w) {
    while (m < matched.size() && matched[m].wordsBefore <= w) items_.push_back(matched[m++].item);
    if (w == others.size()) break;
    const std::string& word = original(others[w]);
    help_ = help_ || IsHelp(word);
    Item item;
    SplitWord(word, item.name, item.value);
    item.attached = item.value.has_value();
    items_.push_back(std::move(item));
  }
  if (valueMissing) items_.push_back(Item{args.back(), std::nullopt, false});
}

bool CommandLine::HelpAsked() const { return help_; }

std::string CommandLine::NextOption() { return items_[next_++].name; }

std::string CommandLine::Value() {
  const Item& item = items_[next_ - 1];
  if (!item.value) throw CliError(item.name + " needs a value");
  return *item.value;
}

void CommandLine::NoValue() const {
  const Item& item = items_[next_ - 1];
  if (item.attached) throw CliError(item.name + " takes no value");
}

bool HelpAsked(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (IsHelp(args.front())) return true;
  const Command* command = FindCommand(args.front());
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  return CommandLine(rest, command ? command->declared() : std::vector<CommandOption>{})
      .HelpAsked();
}

void ReadOptions(const std::vector<std::string>& args, const std::vector<CommandOption>& options,
                 const std::string& command) {
  CommandLine line(args, options);
  while (!line.AtEnd()) {
    const std::string name = line.NextOption();
    const CommandOption* option = nullptr;
    for (const CommandOption& o : options) option = name == o.name ? &o : option;
    if (option == nullptr) throw CliError("unknown option '" + name + "' for " + command);
    if (option->value == nullptr) {
      line.NoValue();
      option->apply("");
    } else {
      option->apply(line.Value());
    }
  }
}

int Choose(const std::string& option, const std::string& value,
           std::initializer_list<const char*> choices, Case match) {
  const auto fold = [match](std::string s) {
    if (match == Case::Ignored) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
  };
  int index = 0;
  std::string list;
  for (const char* choice : choices) {
    if (fold(value) == fold(choice)) return index;
    list += (index == 0 ? "" : "|") + std::string(choice);
    ++index;
  }
  throw CliError(option + " must be one of " + list + ", not '" + value + "'");
}

int ParseInt(const std::string& text, int min, int max, const std::string& what) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end || value < min || value > max) {
    throw CliError(what + " must be a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max) + ", not '" + text + "'");
  }
  return value;
}

}  // namespace bj::cli
