/*
 * Turns command-line options into changes to a caller's Rules, and writes rules out as words or
 * JSON. Each choice becomes an index within a rule group and reaches the Rules through
 * SetRuleVariables, whether it came from an option or a settings file. The handlers work on the
 * caller's object by reference, so it must outlive the option list. Since they write straight into
 * it, a later option replaces what an earlier one set for the same group.
 */
#include "tools/RuleOptions.h"

#include <sys/stat.h>

#include "files/Settings.h"
#include "rules/RuleWords.h"
#include "tools/CliError.h"
#include "tools/CommandLine.h"
#include "tools/Json.h"

namespace bj::cli {

namespace {

// Read only: the analyser never creates or rewrites a settings file.
void ApplySettingsFile(const std::string& path, Rules& rules) {
  const FileReadResult read = ReadFileBounded(path, kRecordReadLimit);
  if (!read.ok()) {
    // A file that cannot be opened or a folder has always had the short message; a device, a
    // FIFO or a huge file says why it was not read.
    struct stat st {};
    // If stat itself fails, this stays false and a refused file still gets its reason in the
    // message.
    const bool folder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    throw CliError("cannot read settings file '" + path + "'" +
                   (read.refused && !folder ? ": " + read.problem : ""));
  }
  const SettingsRecord record = DecodeSettings(read.bytes.data(), read.bytes.size());
  // Groups are numbered from 1. The file sets them all, so rule options given before --settings
  // lose their effect.
  for (int k = 1; k <= kGroupCount; ++k) SetRuleVariables(rules, k, record.OptionIndex[k]);
}

std::string Flag(char c) { return JsonQuote(std::string(1, c)); }

}  // namespace

std::vector<CommandOption> RuleOptions(Rules& r) {
  // Handlers copy this small lambda, as the local is gone by the time they run; the copies still
  // refer to the caller's rules.
  const auto set = [&r](int group, int index) { SetRuleVariables(r, group, index); };
  // The order of the words in each Choose list is the group's index order: "--peek A" sets index
  // 1, "--double 10-11" index 2. Reordering a list would change which rule a word selects. Decks
  // count from 1 but indices from 0, so "--decks 6" sets index 5.
  return {
      {"--decks", "N", "1..8 decks in the shoe (1)",
       [set](const std::string& v) { set(kGroupDecks, ParseInt(v, 1, 8, "--decks") - 1); },
       CommandOption::Rule},
      {"--peek", "Y|A|N", "dealer peeks under aces and 10s, aces only, never",
       [set](const std::string& v) {
         set(kGroupPeek, Choose("--peek", v, {"Y", "A", "N"}));
       },
       CommandOption::Rule},
      {"--s17", nullptr, "dealer stands on soft 17",
       [set](const std::string&) { set(kGroupStand, 0); }, CommandOption::Rule},
      {"--h17", nullptr, "dealer hits soft 17", [set](const std::string&) { set(kGroupStand, 1); },
       CommandOption::Rule},
      {"--double", "any2|9-11|10-11|any",
       "double on any first 2 cards, on a first-2-card\ntotal of 9-11 or 10-11, or on any number "
       "of cards",
       [set](const std::string& v) {
         set(kGroupDoubleDown, Choose("--double", v, {"any2", "9-11", "10-11", "any"}));
       },
       CommandOption::Rule},
      {"--das", nullptr, "doubling after a split allowed",
       [set](const std::string&) { set(kGroupDoubleAfterSplit, 0); }, CommandOption::Rule},
      {"--no-das", nullptr, "doubling after a split not allowed",
       [set](const std::string&) { set(kGroupDoubleAfterSplit, 1); }, CommandOption::Rule},
      {"--split-aces", "one|any", "split aces get one card / any number of hits",
       [set](const std::string& v) {
         set(kGroupSplitAces, Choose("--split-aces", v, {"one", "any"}));
       },
       CommandOption::Rule},
      {"--settings", "FILE",
       "the rules of a \"Bjinit.dat\" settings file (only\nread); options after it override it",
       [&r](const std::string& v) { ApplySettingsFile(v, r); }, CommandOption::Rule},
  };
}

std::vector<CommandOption> RoundRuleOptions(Rules& r) {
  std::vector<CommandOption> options = RuleOptions(r);
  options.push_back({"--surrender", nullptr, "late surrender is offered",
                     [&r](const std::string&) { SetRuleVariables(r, kGroupSurrender, 1); }});
  // Index 0 is the 3 to 2 payout and index 1 is even money, following the order of the words.
  options.push_back({"--bj", "1.5|1", "a natural pays 3 to 2 (the default) or 1 to 1",
                     [&r](const std::string& v) {
                       SetRuleVariables(r, kGroupBlackjackPays, Choose("--bj", v, {"1.5", "1"}));
                     }});
  return options;
}

std::string RoundRulesText(const Rules& r) {
  const RuleDescription d = DescribeRules(r);
  return WordsOf(d, RuleId::BlackjackPays).plain + ", " + WordsOf(d, RuleId::Surrender).plain;
}

// Rules held as a character are written as one-letter strings, the others as numbers. Surrender
// and the natural's payout are not included.
std::string RulesJson(const Rules& r) {
  return "{\"decks\": " + std::to_string(r.NumDecks) + ", \"peek\": " + Flag(r.PeekRule) +
         ", \"hit_soft_17\": " + Flag(r.HitSoft17) +
         ", \"double_min_total\": " + std::to_string(r.DoubleMinTotal) +
         ", \"double_any_cards\": " + Flag(r.DoubleAnyCards) +
         ", \"double_any_total\": " + Flag(r.DoubleAnyTotal) +
         ", \"double_after_split\": " + Flag(r.DoubleAfterSplit) +
         ", \"split_aces\": " + std::to_string(r.SplitAcesRule) + "}";
}

// Leaves out the same two rules, which RoundRulesText puts into words.
std::string RulesText(const Rules& r) {
  const RuleDescription d = DescribeRules(r);
  auto words = [&d](RuleId id) { return WordsOf(d, id).plain; };
  return words(RuleId::Decks) + "; " + words(RuleId::Soft17) + ", " + words(RuleId::Peek) + "; " +
         words(RuleId::Doubling) + ", " + words(RuleId::DoubleAfterSplit) + "; " +
         words(RuleId::SplitAces);
}

}  // namespace bj::cli
