/*
 * Computes the strategy tables for a set of rules by the classic or the exact method, then stores
 * them in a file if asked and prints them in one of three formats. The tables are checked for
 * finite numbers before either step, so a failed computation leaves no file and no output. The
 * text and CSV writers walk the same chart descriptions, which tie a table to its rows, heading
 * and letters; the JSON writer goes over the tables by index and puts the ace first.
 */
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <ostream>

#include "engine/BasicTables.h"
#include "engine/ExactTables.h"
#include "files/ProbTables.h"
#include "present/Format.h"
#include "tools/CardText.h"
#include "tools/CliError.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Json.h"
#include "tools/MethodOption.h"
#include "tools/RuleOptions.h"

namespace bj::cli {

namespace {

enum class Format { Text, Csv, Json };

// Up-cards in the order of the strategy charts: 2..10, then the ace.
constexpr int kChartUpCards[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1};

// Decides how a row number is labelled in the text, and Pair also heads its column differently.
enum class RowKind { Total, SoftDouble, Pair };

// Describes one printed chart as data, so that a single loop can serve them all. The pointer to
// member names a table without needing a StrategyTables object yet.
struct Chart {
  const char* key;      // JSON key and CSV table name
  const char* heading;  // text heading
  const char* legend;   // the letters of the better play
  char yes;             // the first-named play is better (value above 0)
  char no;
  TotalTable StrategyTables::*table;  // nullptr for the pairs
  RowKind kind;
  std::vector<int> rows;  // second index of the table, top row first
};

// The order of the charts and of their rows is the order of the text and the CSV. Soft totals
// count the ace as 11, so the lowest row, 13, is an ace and a two.
std::vector<Chart> Charts() {
  return {
      {"hard_strategy",
       "Drawing or Standing with a Hard Hand (draw minus stand)",
       "D = draw, S = stand",
       'D',
       'S',
       &StrategyTables::HardStrategy,
       RowKind::Total,
       {21, 20, 19, 18, 17, 16, 15, 14, 13, 12}},
      {"soft_strategy",
       "Drawing or Standing with a Soft Hand (draw minus stand)",
       "D = draw, S = stand",
       'D',
       'S',
       &StrategyTables::SoftStrategy,
       RowKind::Total,
       {21, 20, 19, 18, 17, 16, 15, 14, 13}},
      {"hard_double_strategy",
       "Hard Double Down (double minus draw)",
       "Y = double, N = don't double",
       'Y',
       'N',
       &StrategyTables::HardDoubleStrategy,
       RowKind::Total,
       {11, 10, 9}},
      {"soft_double_strategy",
       "Soft Double Down (double minus the better of draw and stand)",
       "Y = double, N = don't double",
       'Y',
       'N',
       &StrategyTables::SoftDoubleStrategy,
       RowKind::SoftDouble,
       {18, 17, 16, 15, 14, 13}},
      {"pair_split_strategy",
       "Pair Splitting (split minus the best other play)",
       "Y = split, N = don't split",
       'Y',
       'N',
       nullptr,
       RowKind::Pair,
       {1, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
  };
}

// The up-card is the first index and the ace is 1, so hard 16 against an ace is
// HardStrategy[1][16]. The pair table is named directly because its chart has no member pointer.
float Cell(const StrategyTables& t, const Chart& chart, int up, int row) {
  return chart.table ? (t.*chart.table)[up][row] : t.PairSplitStrategy[up][row];
}

std::string RowLabel(const Chart& chart, int row) {
  switch (chart.kind) {
    case RowKind::Pair:
      return CardName(row) + "," + CardName(row);
    case RowKind::SoftDouble:
      // Takes the ace's 11 off the soft total to get the other card: 18 becomes "A,7" and 13
      // becomes "A,2".
      return "A," + std::to_string(row - 11);
    case RowKind::Total:
      break;
  }
  return std::to_string(row);
}

void WriteText(std::ostream& out, const Rules& rules, Method method, const StrategyTables& t) {
  out << "Basic strategy for: " << RulesText(rules) << "\n";
  if (method == Method::Exact) {
    out << "Exact method: each cell valued for a hand of its own, every card removed as dealt\n";
  }
  for (const Chart& chart : Charts()) {
    out << "\n" << chart.heading << "\n" << chart.legend << "\n";
    out << (chart.kind == RowKind::Pair ? "Pair " : "Total") << "   Dealer shows\n     ";
    // The five spaces before this match the width of the row labels, and eight characters a column
    // match the seven of the number plus its letter.
    for (const int up : kChartUpCards) out << std::setw(8) << CardName(up);
    out << "\n";
    for (const int row : chart.rows) {
      // std::left stays in force until changed, unlike setw, so std::right must follow or the
      // numbers would be aligned to the left.
      out << std::left << std::setw(5) << RowLabel(chart, row) << std::right;
      for (const int up : kChartUpCards) {
        const float v = Cell(t, chart, up, row);
        // The test is strict: a value of exactly zero gets the letter of the second play.
        out << std::setw(7) << FormatNumber(v, "##.000") << (v > 0 ? chart.yes : chart.no);
      }
      out << "\n";
    }
    // Comparing member pointers picks out the hard chart, whose rows end at 12; this line covers
    // the totals below it.
    if (chart.table == &StrategyTables::HardStrategy) out << "11 and less: always draw\n";
  }
}

// Rows carry the plain index and not the text label: the soft double row shown as "A,7" in the
// text is 18 here, and a pair of aces is 1.
void WriteCsv(std::ostream& out, const StrategyTables& t) {
  out << "table,row";
  for (const int up : kChartUpCards) out << "," << CardName(up);
  out << "\n";
  for (const Chart& chart : Charts()) {
    for (const int row : chart.rows) {
      out << chart.key << "," << row;
      for (const int up : kChartUpCards) out << "," << JsonNumber(Cell(t, chart, up, row));
      out << "\n";
    }
  }
}

// A template because the tables need not share one type. It starts with a comma, so the object
// must already hold a member. Index 0 is left out on both levels, which shifts the positions by
// one: hard 16 against a ten is at [9][15] of the printed array.
template <typename Table>
void WriteJsonTable(std::ostream& out, const char* key, const Table& table, int columns) {
  out << ", " << JsonQuote(key) << ": [";
  for (int up = 1; up <= 10; ++up) {
    out << (up > 1 ? ", [" : "[");
    for (int i = 1; i <= columns; ++i) out << (i > 1 ? ", " : "") << JsonNumber(table[up][i]);
    out << "]";
  }
  out << "]";
}

// Prints columns from 1 for the full width of a table, so totals that the charts leave out appear
// here as well.
void WriteJson(std::ostream& out, const Rules& rules, Method method, const StrategyTables& t) {
  out << "{\"rules\": " << RulesJson(rules);
  if (method == Method::Exact) out << ", \"method\": \"exact\"";
  WriteJsonTable(out, "hard_strategy", t.HardStrategy, 21);
  WriteJsonTable(out, "soft_strategy", t.SoftStrategy, 21);
  WriteJsonTable(out, "hard_double_strategy", t.HardDoubleStrategy, 21);
  WriteJsonTable(out, "soft_double_strategy", t.SoftDoubleStrategy, 21);
  WriteJsonTable(out, "pair_split_strategy", t.PairSplitStrategy, 10);
  out << "}\n";
}

// Looks at whole arrays, index 0 and cells no chart prints included, so a single infinity or NaN
// anywhere in them makes the result false.
bool AllFinite(const StrategyTables& t) {
  auto check = [](const auto& table) {
    for (const auto& row : table) {
      for (const float v : row) {
        if (!std::isfinite(v)) return false;
      }
    }
    return true;
  };
  return check(t.HardStrategy) && check(t.SoftStrategy) && check(t.HardDoubleStrategy) &&
         check(t.SoftDoubleStrategy) && check(t.PairSplitStrategy);
}

struct TablesRequest {
  Rules rules;
  Format format = Format::Text;
  std::string writePath;
  bool write = false;
  Method method = Method::Classic;
};

std::vector<CommandOption> Options(TablesRequest& req) {
  std::vector<CommandOption> options = RuleOptions(req.rules);
  options.insert(
      options.end(),
      {
          {"--format", "text|csv|json", "how the tables are printed (text)",
           [&req](const std::string& f) {
             // Must keep the order of the words given to Choose, which returns a position: "json"
             // is 2 in both.
             const Format formats[] = {Format::Text, Format::Csv, Format::Json};
             req.format = formats[Choose("--format", f, {"text", "csv", "json"}, Case::Exact)];
           }},
          {"--write", "FILE",
           "also store them as a \"BJprob.dat\" record (the exact\ntables in the same record, "
           "in a file of their own)",
           [&req](const std::string& path) {
             // Refused while the arguments are read, before any time is spent on the tables.
             if (path.empty()) throw CliError("--write needs a file name");
             req.writePath = path;
             req.write = true;
           }},
          MethodOption(req.method),
      });
  return options;
}

}  // namespace

std::vector<CommandOption> TablesOptions() {
  // The callbacks made by Options refer to the request, so it has to live on after this function
  // returns.
  static TablesRequest unused;
  return Options(unused);
}

int RunTables(const std::vector<std::string>& argv, std::istream&, std::ostream& out) {
  TablesRequest req;
  ReadOptions(argv, Options(req), "tables");
  const Rules& rules = req.rules;
  const Format format = req.format;

  auto tables = std::make_unique<ProbTables>();
  if (req.method == Method::Exact) {
    // Two workers, as the exact edge runs; the tables do not depend on how many.
    CalcExactTables(rules, tables->Tables, 2);
  } else {
    auto engine = std::make_unique<Engine>();
    CalcBasicTables(*engine, rules, tables->Tables);
  }
  // Puts the rules beside the tables in the same object, so it must come before the record is
  // written.
  tables->StoreRules(rules);
  if (!AllFinite(tables->Tables)) throw CliError("the tables could not be computed", kExitFailed);

  if (req.write) {
    // The file comes before the printing: if it cannot be written, the command fails without
    // having printed any tables.
    const FileWriteResult result = WriteProbTables(req.writePath, *tables);
    if (!result.ok) throw CliError(result.error, kExitFailed);
  }
  switch (format) {
    case Format::Text:
      WriteText(out, rules, req.method, tables->Tables);
      break;
    case Format::Csv:
      WriteCsv(out, tables->Tables);
      break;
    case Format::Json:
      WriteJson(out, rules, req.method, tables->Tables);
      break;
  }
  return kExitOk;
}

}  // namespace bj::cli
