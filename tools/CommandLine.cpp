#include "tools/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

#include "tools/CliError.h"
#include "tools/Commands.h"

namespace bj::cli {

namespace {

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// What the line holds, in the order given: an option of the command, or a word that is none.
struct Item {
  const CommandOption* option;       // nullptr: `word` is no option of the command
  std::string word;                  // as typed, for a word that is no option
  std::optional<std::string> value;  // an option's value, if one was given
};

const CommandOption* Declared(const std::vector<CommandOption>& options, const std::string& name) {
  for (const CommandOption& o : options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// Each declared option is a CLI11 option or flag whose callback runs as CLI11 reaches it and
// notes how many of the words CLI11 does not know (allow_extras) came before it, so that
// everything is told in the order given.
std::vector<Item> Items(const std::vector<std::string>& args,
                        const std::vector<CommandOption>& options) {
  struct Read {
    std::size_t extrasBefore;
    Item item;
  };
  std::vector<Read> read;
  CLI::App app;
  app.set_help_flag();  // help is ours: only where an option is expected, whatever the command
  app.allow_extras();
  for (const CommandOption& o : options) {
    if (o.value != nullptr) {
      app.add_option(
             o.name,
             [&, option = &o](const CLI::results_t& values) {
               read.push_back({app.remaining_size(), {option, option->name, values.front()}});
               return true;
             })
          ->allow_extra_args(false)  // "[a,b]" is one value, not a list
          ->trigger_on_parse();
    } else {
      app.add_flag_callback(o.name,
                            [&, option = &o] {
                              read.push_back({app.remaining_size(), {option, option->name, {}}});
                            })
          ->trigger_on_parse();
    }
  }

  // CLI11 reads a few words otherwise than the analyser: "--" ends its options, "--json=true"
  // gives a flag a value, after "--decks=" it takes the next word as the value, and an option
  // without its value at the end is its own error. Where an option may stand, such a word is
  // taken here, and CLI11 reads the words between them.
  std::vector<Item> items;
  std::size_t from = 0;
  const auto parseUpTo = [&](std::size_t to) {
    read.clear();
    // CLI11 takes the words last first.
    app.parse(std::vector<std::string>(std::make_reverse_iterator(args.begin() + to),
                                       std::make_reverse_iterator(args.begin() + from)));
    const std::vector<std::string> extras = app.remaining();
    std::size_t e = 0;
    for (Read& r : read) {
      for (; e < r.extrasBefore; ++e) items.push_back({nullptr, extras[e], {}});
      items.push_back(std::move(r.item));
    }
    for (; e < extras.size(); ++e) items.push_back({nullptr, extras[e], {}});
    from = to + 1;
  };
  bool isValue = false;  // the word is the value of the option before it
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (std::exchange(isValue, false)) continue;
    const std::string& word = args[i];
    const std::size_t eq = word.find('=');
    const bool attached = eq != std::string::npos;  // "--name=value"
    const CommandOption* option = Declared(options, word.substr(0, eq));
    const bool takesValue = option != nullptr && option->value != nullptr;
    if (word == "--" || (option != nullptr && attached && (!takesValue || eq + 1 == word.size())) ||
        (takesValue && !attached && i + 1 == args.size())) {
      parseUpTo(i);
      items.push_back(
          {option, word, attached ? word.substr(eq + 1) : std::optional<std::string>()});
    } else {
      isValue = takesValue && !attached;
    }
  }
  parseUpTo(args.size());
  return items;
}

}  // namespace

bool HelpAsked(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  if (IsHelp(args.front())) return true;
  const Command* command = FindCommand(args.front());
  const std::vector<CommandOption> options =
      command ? command->declared() : std::vector<CommandOption>{};
  for (const Item& item : Items({args.begin() + 1, args.end()}, options)) {
    if (item.option == nullptr && IsHelp(item.word)) return true;
  }
  return false;
}

void ReadOptions(const std::vector<std::string>& args, const std::vector<CommandOption>& options,
                 const std::string& command) {
  for (const Item& item : Items(args, options)) {
    const CommandOption* option = item.option;
    if (option == nullptr) {
      // "--frob=1" names "--frob"
      const std::string& word = item.word;
      const std::string name = word.rfind("--", 0) == 0 ? word.substr(0, word.find('=')) : word;
      throw CliError("unknown option '" + name + "' for " + command);
    }
    if (option->value == nullptr && item.value) {
      throw CliError(std::string(option->name) + " takes no value");
    }
    if (option->value != nullptr && !item.value) {
      throw CliError(std::string(option->name) + " needs a value");
    }
    option->apply(item.value.value_or(""));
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
