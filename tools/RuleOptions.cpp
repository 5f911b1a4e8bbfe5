#include "tools/RuleOptions.h"

#include <sys/stat.h>

#include <cctype>

#include "files/Settings.h"
#include "tools/CliError.h"
#include "tools/Json.h"

namespace bj::cli {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Index of `value` among `choices` (compared without case), or a CliError listing them.
int Choose(const std::string& option, const std::string& value,
           std::initializer_list<const char*> choices) {
  int index = 0;
  std::string list;
  for (const char* choice : choices) {
    if (Lower(value) == Lower(choice)) return index;
    list += (index == 0 ? "" : "|") + std::string(choice);
    ++index;
  }
  throw CliError(option + " must be one of " + list + ", not '" + value + "'");
}

// Read only: the analyser never creates or rewrites a settings file.
void ApplySettingsFile(const std::string& path, Rules& rules) {
  const FileReadResult read = ReadFileBounded(path, kRecordReadLimit);
  if (!read.ok()) {
    // A file that cannot be opened or a folder has always had the short message; a device, a
    // FIFO or a huge file says why it was not read.
    struct stat st {};
    const bool folder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    throw CliError("cannot read settings file '" + path + "'" +
                   (read.refused && !folder ? ": " + read.problem : ""));
  }
  const SettingsRecord record = DecodeSettings(read.bytes.data(), read.bytes.size());
  for (int k = 1; k <= kGroupCount; ++k) SetRuleVariables(rules, k, record.OptionIndex[k]);
}

std::string Flag(char c) { return JsonQuote(std::string(1, c)); }

}  // namespace

bool ApplyRuleOption(const std::string& option, CommandLine& args, Rules& rules) {
  if (option == "--decks") {
    SetRuleVariables(rules, kGroupDecks, ParseInt(args.Value(), 1, 8, "--decks") - 1);
  } else if (option == "--peek") {
    SetRuleVariables(rules, kGroupPeek, Choose(option, args.Value(), {"Y", "A", "N"}));
  } else if (option == "--h17" || option == "--s17") {
    args.NoValue();
    SetRuleVariables(rules, kGroupStand, option == "--h17" ? 1 : 0);
  } else if (option == "--double") {
    SetRuleVariables(rules, kGroupDoubleDown,
                     Choose(option, args.Value(), {"any2", "9-11", "10-11", "any"}));
  } else if (option == "--das" || option == "--no-das") {
    args.NoValue();
    SetRuleVariables(rules, kGroupDoubleAfterSplit, option == "--das" ? 0 : 1);
  } else if (option == "--split-aces") {
    SetRuleVariables(rules, kGroupSplitAces, Choose(option, args.Value(), {"one", "any"}));
  } else if (option == "--settings") {
    ApplySettingsFile(args.Value(), rules);
  } else {
    return false;
  }
  return true;
}

bool ApplyRoundRuleOption(const std::string& option, CommandLine& args, Rules& rules) {
  if (option == "--surrender") {
    args.NoValue();
    SetRuleVariables(rules, kGroupSurrender, 1);
  } else if (option == "--bj") {
    SetRuleVariables(rules, kGroupBlackjackPays, Choose(option, args.Value(), {"1.5", "1"}));
  } else {
    return false;
  }
  return true;
}

std::string RoundRulesText(const Rules& r) {
  std::string text = r.BlackjackPays > 1.25f ? "blackjack pays 3:2" : "blackjack pays 1:1";
  text += r.LateSurrender ? ", late surrender" : ", no surrender";
  return text;
}

std::string RulesJson(const Rules& r) {
  return "{\"decks\": " + std::to_string(r.NumDecks) + ", \"peek\": " + Flag(r.PeekRule) +
         ", \"hit_soft_17\": " + Flag(r.HitSoft17) +
         ", \"double_min_total\": " + std::to_string(r.DoubleMinTotal) +
         ", \"double_any_cards\": " + Flag(r.DoubleAnyCards) +
         ", \"double_any_total\": " + Flag(r.DoubleAnyTotal) +
         ", \"double_after_split\": " + Flag(r.DoubleAfterSplit) +
         ", \"split_aces\": " + std::to_string(r.SplitAcesRule) + "}";
}

std::string RulesText(const Rules& r) {
  std::string text = std::to_string(r.NumDecks) + (r.NumDecks == 1 ? " deck" : " decks");
  text += r.HitSoft17 == 'Y' ? "; dealer hits soft 17" : "; dealer stands on soft 17";
  text += r.PeekRule == 'Y'   ? ", peeks under aces and 10s"
          : r.PeekRule == 'A' ? ", peeks under aces only"
                              : ", doesn't peek";
  if (r.DoubleAnyCards == 'Y') {
    text += "; double on any number of cards";
  } else if (r.DoubleAnyTotal == 'Y') {
    text += "; double on any first 2 cards";
  } else {
    text += "; double on a first-2-card total of " +
            std::string(r.DoubleMinTotal == 9 ? "9-11" : "10-11");
  }
  text += r.DoubleAfterSplit == 'Y' ? ", also after a split" : ", not after a split";
  text += r.SplitAcesRule == 1 ? "; split aces get 1 card" : "; split aces get any number of hits";
  return text;
}

}  // namespace bj::cli
