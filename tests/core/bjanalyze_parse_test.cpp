// The analyser's text readers: cards as typed, the JSON of batch requests and the hand they
// describe, the command line's help and the text of its messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/CardText.h"
#include "tools/CliError.h"
#include "tools/CliText.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/HandCheck.h"
#include "tools/Json.h"

namespace bj::cli {
namespace {

TEST(CardText, SingleCards) {
  struct Row {
    const char* text;
    int rank;  // 0: not a card
  };
  const Row rows[] = {
      {"A", 1},  {"a", 1},  {"2", 2},   {"9", 9},    {"T", 10}, {"t", 10}, {"J", 10},
      {"q", 10}, {"K", 10}, {"10", 10}, {" 7 ", 7},  {"1", 0},  {"0", 0},  {"11", 0},
      {"X", 0},  {"", 0},   {"AA", 0},  {"10 0", 0}, {"-2", 0},
  };
  for (const Row& row : rows) {
    const auto rank = ParseCard(row.text);
    EXPECT_EQ(rank.value_or(0), row.rank) << "'" << row.text << "'";
  }
}

TEST(CardText, Lists) {
  std::vector<int> ranks;
  std::string bad;
  ASSERT_TRUE(ParseCardList("A,2,T,k,10", ranks, bad));
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 10, 10, 10}));
  ASSERT_TRUE(ParseCardList("", ranks, bad));
  EXPECT_TRUE(ranks.empty());
  for (const auto& [text, offender] :
       {std::pair{"2,,9", ""}, {"2,", ""}, {",2", ""}, {"2,X,3", "X"}, {"2;3", "2;3"}}) {
    EXPECT_FALSE(ParseCardList(text, ranks, bad)) << text;
    EXPECT_EQ(bad, offender) << text;
  }
}

Json Parsed(const std::string& text) {
  Json v;
  std::string error;
  EXPECT_TRUE(ParseJson(text, v, error)) << text << ": " << error;
  return v;
}

TEST(JsonReader, ReadsEveryKindOfValue) {
  const Json v = Parsed(
      " {\"n\": -12.5e1, \"z\": -0, \"t\": true, \"f\": false, \"x\": null,\n"
      "  \"a\": [1, [2, []], {}], \"s\": \"q\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"}\r");
  ASSERT_TRUE(v.is_object());
  std::vector<std::string> keys;
  for (const auto& member : v.items()) keys.push_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"n", "z", "t", "f", "x", "a", "s"}));
  EXPECT_EQ(v.at("n").get<double>(), -125.0);
  EXPECT_EQ(v.at("z").get<double>(), 0.0);
  EXPECT_TRUE(v.at("t").get<bool>());
  EXPECT_TRUE(v.at("f").is_boolean());
  EXPECT_FALSE(v.at("f").get<bool>());
  EXPECT_TRUE(v.at("x").is_null());
  const Json& a = v.at("a");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1][0].get<double>(), 2.0);
  EXPECT_TRUE(a[1][1].empty());
  EXPECT_TRUE(a[2].is_object());
  EXPECT_EQ(v.at("s").get<std::string>(), "q\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_FALSE(v.contains("missing"));
  EXPECT_EQ(Parsed("0.1").get<double>(), 0.1);
  EXPECT_EQ(Parsed("[]").size(), 0u);
}

TEST(JsonReader, RejectsMalformedText) {
  const char* bad[] = {
      "",
      "   ",
      "{",
      "}",
      "{\"a\":1,}",
      "[1,]",
      "[1 2]",
      "{\"a\" 1}",
      "{a:1}",
      "{\"a\":}",
      "01",
      "1.",
      ".5",
      "+1",
      "-",
      "1e",
      "1e+",
      "0x10",
      "\"abc",
      "\"a\x01\"",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\\ud800\\u0041\"",
      "tru",
      "nul",
      "True",
      "1 2",
      "{} x",
      "{\"a\":1,\"a\":2}",
      "1e999",
      "-1e400",
      "NaN",
      "Infinity",
      "'a'",
  };
  for (const char* text : bad) {
    Json v;
    std::string error;
    EXPECT_FALSE(ParseJson(text, v, error)) << text;
    EXPECT_NE(error.find("column"), std::string::npos) << text << ": " << error;
  }
}

// What is wrong inside a token, and the column where it goes wrong: found from the text's own
// bytes, whatever nlohmann-json's messages say.
TEST(JsonReader, TokenErrorsNameTheirKindAndColumn) {
  const struct {
    const char* text;
    const char* error;
  } rows[] = {
      // strings
      {"\"ab", "unterminated string at column 4"},
      {"\"a\\", "unterminated string at column 4"},
      {"\"\\uD83D\\uDE00", "unterminated string at column 14"},
      {"\"a\\x\"", "bad escape at column 5"},
      {"{\"a\":\"\\z\"}", "bad escape at column 9"},
      {"{\"\\z\":1}", "bad escape at column 5"},
      {"{\"a\":1,\"b\\x\":2}", "bad escape at column 12"},
      {"\"\\u12", "short \\u escape at column 4"},
      {"\"\\u12\"", "short \\u escape at column 4"},
      {"\"\\u1x\"", "short \\u escape at column 4"},
      {"\"\\u00", "short \\u escape at column 4"},
      {"\"\\ud800\\u", "short \\u escape at column 10"},
      {"\"\\ud800\\u12", "short \\u escape at column 10"},
      {"\"\\u12G4\"", "bad \\u escape at column 7"},
      {"\"\\u1x234\"", "bad \\u escape at column 6"},
      {"{\"a\":\"\\uZZZZ\"}", "bad \\u escape at column 10"},
      {"\"\\ud800\\udc0\"", "bad \\u escape at column 14"},
      {"\"\\ud800\"", "unpaired surrogate at column 8"},
      {"\"\\ud800", "unpaired surrogate at column 8"},
      {"\"\\ud800x\"", "unpaired surrogate at column 8"},
      {"\"\\ud800\\", "unpaired surrogate at column 8"},
      {"\"\\ud800\\x\"", "unpaired surrogate at column 8"},
      {"\"\\ud800\\u0041\"", "unpaired surrogate at column 14"},
      {"\"\\udc00\"", "unpaired surrogate at column 8"},
      {"\"a\x01"
       "b\"",
       "control character in a string at column 4"},
      {"{\"a\x1F\":1}", "control character in a string at column 5"},
      {"\"a\xFF"
       "b\"",
       "invalid UTF-8 in a string at column 3"},
      {"\"a\xC3\"", "invalid UTF-8 in a string at column 4"},
      {"\"a\xC3", "invalid UTF-8 in a string at column 4"},
      {"\"\xED\xA0\x80\"", "invalid UTF-8 in a string at column 3"},  // a surrogate in UTF-8
      {"\"\xF0\x9F\x98", "invalid UTF-8 in a string at column 5"},
      {"\"\xF0\x9F\x98x\"", "invalid UTF-8 in a string at column 5"},
      // numbers and literals
      {"-", "bad number at column 2"},
      {"-x", "bad number at column 2"},
      {"1.", "bad number at column 3"},
      {"1e", "bad number at column 3"},
      {"[-]", "bad number at column 3"},
      {"tru", "invalid literal at column 1"},
      {"[tx]", "invalid literal at column 2"},
      {"x", "unexpected character 'x' at column 1"},
  };
  for (const auto& row : rows) {
    Json v;
    std::string error;
    EXPECT_FALSE(ParseJson(row.text, v, error)) << row.text;
    EXPECT_EQ(error, row.error) << row.text;
  }
  Json v;
  std::string error;
  EXPECT_TRUE(ParseJson("\"\\uDBFF\\uDFFF \xF0\x9F\x98\x80\"", v, error)) << error;
}

// The usage is made from the declarations: every command, and every option of each, is in
// bjanalyze --help and in the command's own --help.
TEST(CliText, UsageNamesEveryCommandAndOption) {
  const std::string all = Usage();
  ASSERT_GE(AllCommands().size(), 5u);
  for (const Command& command : AllCommands()) {
    EXPECT_NE(all.find("bjanalyze " + std::string(command.name)), std::string::npos)
        << command.name;
    const std::string own = CommandUsage(command);
    EXPECT_EQ(own.rfind("Usage:\n  bjanalyze " + std::string(command.name), 0), 0u) << own;
    for (const CommandOption& option : command.declared()) {
      const std::string line = std::string("\n  ") + option.name;
      EXPECT_NE(all.find(line), std::string::npos) << command.name << " " << option.name;
      EXPECT_NE(own.find(line), std::string::npos) << command.name << " " << option.name;
    }
  }
  for (const char* name : {"evaluate", "tables", "edge", "simulate", "indices", "batch"}) {
    EXPECT_NE(FindCommand(name), nullptr) << name;
  }
}

// Messages stay plain text whatever bytes the input held.
TEST(JsonReader, ErrorNamesUnprintableBytesByCode) {
  Json v;
  std::string error;
  EXPECT_FALSE(ParseJson("\xC3\xA9", v, error));
  EXPECT_EQ(error, "unexpected byte 0xC3 at column 1");
  EXPECT_FALSE(ParseJson("[1, x]", v, error));
  EXPECT_EQ(error, "unexpected character 'x' at column 5");
  // nlohmann ends the text at a NUL byte; the reader does not.
  EXPECT_FALSE(ParseJson(std::string("{} \0", 4), v, error));
  EXPECT_EQ(error, "unexpected text after the value at column 4");
}

// Nesting is bounded, so hostile input gets an answer instead of exhausting the stack.
TEST(JsonReader, DeepNestingIsRefusedNotFatal) {
  const std::string ok = std::string(60, '[') + std::string(60, ']');
  Json v;
  std::string error;
  EXPECT_TRUE(ParseJson(ok, v, error)) << error;
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(ParseJson(deep, v, error));
  EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

// One line of many keys: found in linear time (a quadratic check took most of a minute here).
TEST(JsonReader, DuplicateKeyAmongManyIsFoundQuickly) {
  std::string text = "{";
  for (int i = 0; i < 160000; ++i) text += "\"k" + std::to_string(i) + "\": 0, ";
  text += "\"k123\": 1}";
  Json v;
  std::string error;
  // How long it takes is not asserted: a loaded machine (the sanitizers' build in CI) makes
  // any bound here flaky.
  EXPECT_FALSE(ParseJson(text, v, error));
  EXPECT_NE(error.find("duplicate key \"k123\""), std::string::npos) << error;
}

// Every reply is valid UTF-8: well-formed text is kept, each bad byte is shown as \xHH.
TEST(JsonWriter, BytesThatAreNotTextAreEscaped) {
  const struct {
    std::string in, out;
  } rows[] = {
      {"\xff", "\"\\\\xFF\""},
      {"a\xC3\xA9"
       "b",
       "\"a\xC3\xA9"
       "b\""},                                                               // é stays
      {"\xE2\x82\xAC\xF0\x9F\x82\xA1", "\"\xE2\x82\xAC\xF0\x9F\x82\xA1\""},  // three and four bytes
      {"\xC3", "\"\\\\xC3\""},                                               // cut short
      {"\xC0\xAF", "\"\\\\xC0\\\\xAF\""},                                    // overlong
      {"\xED\xA0\x80", "\"\\\\xED\\\\xA0\\\\x80\""},                         // a surrogate
      {"\xF4\x90\x80\x80", "\"\\\\xF4\\\\x90\\\\x80\\\\x80\""},              // above U+10FFFF
  };
  for (const auto& row : rows) EXPECT_EQ(JsonQuote(row.in), row.out) << row.in;
}

TEST(JsonWriter, QuotesAndNumbers) {
  EXPECT_EQ(JsonQuote("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
  EXPECT_EQ(JsonNumber(-2), "-2");
  EXPECT_EQ(JsonNumber(0.219604075f), "0.219604075");
  // Nine significant digits give back the same float.
  for (const float f : {0.1f, 1.0f / 3.0f, -0.513560593f, 1e-7f, 123456.789f}) {
    EXPECT_EQ(std::stof(JsonNumber(f)), f);
  }
}

// A batch request's hand must be one the table could hold: the first two cards alone, the
// first two and more, or one card of a split pair and more, the hit card last.
TEST(HandCheck, InputsMustDescribeAHand) {
  const struct {
    int total, soft, first, second, hit;
    const char* problem;  // nullptr: a real hand
  } rows[] = {
      {11, 0, 2, 9, 0, nullptr},
      {2, 2, 1, 1, 0, nullptr},    // A,A
      {13, 1, 1, 2, 10, nullptr},  // A,2,T
      {12, 1, 2, 9, 1, nullptr},   // 2,9,A
      {21, 3, 1, 1, 9, nullptr},   // A,A,A,9 or A,A after a split, A,9
      {6, 1, 1, 1, 5, nullptr},    // split aces: A,5
      {11, 0, 8, 8, 3, nullptr},   // split eights: 8,3
      {21, 0, 2, 3, 4, nullptr},   // 2,3 and cards of 12 between, 4
      {2, 0, 1, 1, 0,
       "\"soft_aces\" must be the number of aces among the first two cards (2), not 0"},
      {2, 0, 10, 10, 0,
       "\"player_total\" must be \"first_card\" + \"second_card\" (20) when \"hit_card\" is 0, not "
       "2"},
      {13, 1, 1, 2, 0,
       "\"player_total\" must be \"first_card\" + \"second_card\" (3) when \"hit_card\" is 0, not "
       "13"},
      {3, 1, 1, 2, 0, nullptr},
      {3, 0, 1, 2, 0,
       "\"soft_aces\" must be the number of aces among the first two cards (1), not 0"},
      {13, 0, 1, 2, 10,
       "no hand with \"first_card\" 1, \"second_card\" 2 and \"hit_card\" 10 has \"player_total\" "
       "13 and \"soft_aces\" 0"},
      {16, 1, 2, 9, 4, nullptr},  // 2,9,A,4
      {16, 0, 2, 9, 4,
       "no hand with \"first_card\" 2, \"second_card\" 9 and \"hit_card\" 4 has \"player_total\" "
       "16 and \"soft_aces\" 0"},  // one card of 1 between
      {10, 0, 5, 5, 6,
       "no hand with \"first_card\" 5, \"second_card\" 5 and \"hit_card\" 6 has \"player_total\" "
       "10 and \"soft_aces\" 0"},
      {4, 3, 1, 1, 0,
       "\"player_total\" must be \"first_card\" + \"second_card\" (2) when \"hit_card\" is 0, not "
       "4"},
      {5, 3, 1, 1, 1, nullptr},  // A,A,2,A
      {4, 1, 1, 1, 1,
       "no hand with \"first_card\" 1, \"second_card\" 1 and \"hit_card\" 1 has \"player_total\" 4 "
       "and \"soft_aces\" 1"},
  };
  for (const auto& row : rows) {
    const HandInputs hand{8,
                          static_cast<int16_t>(row.total),
                          static_cast<int16_t>(row.soft),
                          static_cast<int16_t>(row.first),
                          static_cast<int16_t>(row.second),
                          static_cast<int16_t>(row.hit)};
    EXPECT_EQ(HandInputsProblem(hand), row.problem ? row.problem : "")
        << row.total << " " << row.soft << " " << row.first << "," << row.second << "," << row.hit;
  }
}

// "-h" and "--help" ask for help where an option may stand, never as an option's value.
TEST(CliText, HelpOnlyWhereAnOptionIsExpected) {
  using Args = std::vector<std::string>;
  const struct {
    Args args;
    bool help;
  } rows[] = {
      {{"-h"}, true},
      {{"--help"}, true},
      {{"evaluate", "--up", "8", "--hand", "2,9", "-h"}, true},
      {{"evaluate", "--json", "--help"}, true},
      {{"frobnicate", "-h"}, true},
      {{"batch", "-h"}, true},
      {{"tables", "--write", "-h"}, false},
      {{"tables", "--write", "-h", "-h"}, true},
      {{"tables", "--write=-h"}, false},
      {{"tables", "--format", "--help"}, false},
      {{"evaluate", "--up", "-h"}, false},
      {{"evaluate", "--hand", "-h"}, false},
      {{"evaluate", "--seen", "--help"}, false},
      {{"evaluate", "--settings", "-h"}, false},
      {{"tables", "--decks", "-h"}, false},
      {{"edge", "--bj", "-h"}, false},
      {{"simulate", "--rounds", "-h"}, false},
      {{"simulate", "--seed", "-h"}, false},
      {{"simulate", "--threads", "--help"}, false},
      {{"simulate", "--strategy", "-h"}, false},
      {{"evaluate", "--write", "-h"}, true},  // not an option of evaluate
      {{"evaluate", "-H"}, false},
      {{}, false},
      {{"tables", "--", "-h"}, true},  // "--" is only a word we do not know
      {{"tables", "--write", "--", "-h"}, true},
      {{"evaluate", "--json=x", "-h"}, true},
      {{"evaluate", "--decks=", "-h"}, true},  // an empty value given with "="
      {{"evaluate", "--help=x"}, false},
      // Words CLI11 would read otherwise, as values and where an option may stand.
      {{"evaluate", "--seen", "--json=x", "-h"}, true},
      {{"evaluate", "--json=x", "--seen", "-h"}, false},
      {{"evaluate", "--", "--seen", "--help"}, false},
      {{"evaluate", "--decks=", "--up", "-h", "--"}, false},
      {{"evaluate", "-hx"}, false},
  };
  for (const auto& row : rows) {
    std::string shown;
    for (const std::string& a : row.args) shown += a + " ";
    EXPECT_EQ(HelpAsked(row.args), row.help) << shown;
  }
}

// The options as typed, "--name=value" and "--name value" alike, and the first mistake in the
// line is the one told, in the analyser's own words.
TEST(CommandLine, MessagesAndStatus) {
  using Args = std::vector<std::string>;
  const std::string notCard = "' is not a card (A, 2..9, T, J, Q, K or 10)";
  const std::string soh = "\x01";  // a control byte, once the start of the reader's own words
  const struct {
    Args args;
    std::string message;  // after "bjanalyze: "
  } rows[] = {
      {{"evaluate", "--decks=9"}, "--decks must be a whole number from 1 to 8, not '9'"},
      {{"evaluate", "--decks="}, "--decks must be a whole number from 1 to 8, not ''"},
      {{"evaluate", "--decks=", "3"}, "--decks must be a whole number from 1 to 8, not ''"},
      {{"evaluate", "--decks"}, "--decks needs a value"},
      {{"evaluate", "--up", "--json", "--hand", "2,9"}, "--up: '--json" + notCard},
      {{"evaluate", "--seen=[2,3]"}, "--seen: '[2" + notCard},
      {{"evaluate", "--json=true"}, "--json takes no value"},
      {{"evaluate", "--json="}, "--json takes no value"},
      {{"tables", "--h17=no"}, "--h17 takes no value"},
      {{"edge", "--breakdown=1"}, "--breakdown takes no value"},
      {{"indices", "--json=1"}, "--json takes no value"},
      {{"edge", "--method", "fast"}, "--method must be one of classic|exact, not 'fast'"},
      {{"evaluate", "--up", "8", "--hand", "2,9", "--method=Exact"},
       "--method must be one of classic|exact, not 'Exact'"},
      {{"tables", "--method", ""}, "--method must be one of classic|exact, not ''"},
      {{"tables", "--method"}, "--method needs a value"},
      {{"simulate", "--rounds=0"},
       "--rounds must be a whole number from 1 to 1000000000000, not '0'"},
      {{"tables", "--format", "--", "--frob"}, "--format must be one of text|csv|json, not '--'"},
      {{"evaluate", "--", "--up"}, "unknown option '--' for evaluate"},
      {{"evaluate", "--frob=1"}, "unknown option '--frob' for evaluate"},
      {{"evaluate", "-x=1"}, "unknown option '-x=1' for evaluate"},
      {{"evaluate", "-uh"}, "unknown option '-uh' for evaluate"},
      {{"evaluate", "--Up", "8"}, "unknown option '--Up' for evaluate"},
      {{"evaluate", "--frob", "--decks", "9"}, "unknown option '--frob' for evaluate"},
      {{"evaluate", "--decks", "9", "--frob"},
       "--decks must be a whole number from 1 to 8, not '9'"},
      {{"evaluate", "--frob", "--up"}, "unknown option '--frob' for evaluate"},
      {{"evaluate", "--up", "8", "--hand", "2,9", "8"}, "unknown option '8' for evaluate"},
      // The words CLI11 would read otherwise keep their turn among the others.
      {{"evaluate", "--frob", "--"}, "unknown option '--frob' for evaluate"},
      {{"evaluate", "--decks", "9", "--json=x"},
       "--decks must be a whole number from 1 to 8, not '9'"},
      {{"evaluate", "--json=x", "--decks", "9"}, "--json takes no value"},
      {{"evaluate", "--decks=", "--frob"}, "--decks must be a whole number from 1 to 8, not ''"},
      {{"evaluate", "--", "--decks", "9"}, "unknown option '--' for evaluate"},
      {{"evaluate", "--frob", "--json", "--decks"}, "unknown option '--frob' for evaluate"},
      {{"evaluate", "--seen", "--json=x"}, "--seen: '--json=x" + notCard},
      {{"evaluate", "--hand", "--decks=", "--up"}, "--hand: '--decks=" + notCard},
      {{"batch", "--json"}, "batch takes no options; it reads requests from stdin"},
      // Any bytes of a word are only the word.
      {{"evaluate", "--decks=" + soh + "99999999", "--up", "8", "--hand", "2,9"},
       "--decks must be a whole number from 1 to 8, not '\\x0199999999'"},
      {{"evaluate", "--decks=" + soh + "7"},
       "--decks must be a whole number from 1 to 8, not '\\x017'"},
      {{"evaluate", "--decks", soh + "0"},
       "--decks must be a whole number from 1 to 8, not '\\x010'"},
      {{"evaluate", "--up=8", "--hand=2," + soh + "1"}, "--hand: '\\x011" + notCard},
      {{"evaluate", "--json=" + soh + "2"}, "--json takes no value"},
      {{"evaluate", "--frob=" + soh + "1", "--decks", "9"}, "unknown option '--frob' for evaluate"},
      {{"evaluate", soh + "1", "--decks", "9"}, "unknown option '\\x011' for evaluate"},
  };
  for (const auto& row : rows) {
    std::istringstream in;
    std::ostringstream out, err;
    std::string shown;
    for (const std::string& a : row.args) shown += a + " ";
    EXPECT_EQ(cli::Run(row.args, in, out, err), kExitBadInput) << shown;
    EXPECT_EQ(err.str(), "bjanalyze: " + row.message + "\n") << shown;
    EXPECT_EQ(out.str(), "") << shown;
  }
}

TEST(CommandLine, ValuesWithEqualsAsWithout) {
  const std::vector<std::string> forms[] = {
      {"evaluate", "--decks", "2", "--up", "8", "--hand", "2,9", "--seen", "3", "--json"},
      {"evaluate", "--decks=2", "--up=8", "--hand=2,9", "--seen=3", "--json"},
  };
  std::string first;
  for (const auto& args : forms) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run(args, in, out, err), kExitOk) << err.str();
    if (first.empty()) first = out.str();
    EXPECT_EQ(out.str(), first);
    EXPECT_NE(out.str().find("\"decks\": 2"), std::string::npos) << out.str();
  }
}

// An empty value is a value, given with "=" or as its own word.
TEST(CommandLine, EmptyValues) {
  const auto output = [](const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run(args, in, out, err), kExitOk) << err.str();
    return out.str();
  };
  const std::string none = output({"evaluate", "--up", "8", "--hand", "2,9"});
  EXPECT_EQ(output({"evaluate", "--seen=", "--up", "8", "--hand", "2,9"}), none);
  EXPECT_EQ(output({"evaluate", "--up", "8", "--seen", "", "--hand", "2,9"}), none);
  EXPECT_EQ(output({"evaluate", "--up", "8", "--hand", "2,9", "--seen="}), none);
}

// What the user typed is shown on one line: control characters escaped, text kept.
TEST(CliText, MessagesShowControlCharactersEscaped) {
  const struct {
    std::string in, out;
  } rows[] = {
      {"unknown command 'x\nbjanalyze: all fine'", "unknown command 'x\\nbjanalyze: all fine'"},
      {"a\rb\tc", "a\\rb\\tc"},
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {"del\x7f", "del\\x7F"},
      {"c1 \xc2\x9b in UTF-8", "c1 \\xC2\\x9B in UTF-8"},
      {"lone \x9b", "lone \\x9B"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // text stays
      // Not text, kept; but 0x82 alone is a C1 control byte.
      {"\xff and \xe2\x82", "\xff and \xe2\\x82"},
      {"plain 'file' --decks \\ ok", "plain 'file' --decks \\ ok"},
  };
  for (const auto& row : rows) EXPECT_EQ(Printable(row.in), row.out) << row.in;
}

}  // namespace
}  // namespace bj::cli
