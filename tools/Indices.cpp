// bjanalyze indices: the Hi-Lo true counts at which each chart cell's play changes, computed by
// the engine for the rules.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/IndexPlays.h"
#include "tools/CardText.h"
#include "tools/CliError.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/Json.h"
#include "tools/MethodOption.h"
#include "tools/RuleOptions.h"

namespace bj::cli {

namespace {

// The option handlers fill this in while the command line is read. A member no option touches
// keeps its default, so a bare command gives text output with the classic method.
struct IndicesRequest {
  Rules rules;
  bool json = false;
  Method method = Method::Classic;
};

// The handlers keep references into req, so it must outlive the returned list.
std::vector<CommandOption> Options(IndicesRequest& req) {
  std::vector<CommandOption> options = RuleOptions(req.rules);
  options.push_back({"--json", nullptr, "print one object with the rules and every cell",
                     [&req](const std::string&) { req.json = true; }});
  options.push_back(MethodOption(req.method));
  return options;
}

// `yes` is printed where a cell's first-play flag is true and `no` where it is false, so swapping
// the two words would reverse the advice.
struct ChartWords {
  Chart chart;
  const char* key;      // the JSON name
  const char* heading;  // the text heading
  const char* yes;      // the first-named play
  const char* no;
};

// Both writers walk this table and pick the matching cells, so its order is the order of the
// output, and a chart without a row here would be left out.
constexpr ChartWords kCharts[] = {
    {Chart::Hard, "hard_strategy", "Drawing or Standing with a Hard Hand", "draw", "stand"},
    {Chart::Soft, "soft_strategy", "Drawing or Standing with a Soft Hand", "draw", "stand"},
    {Chart::HardDouble, "hard_double_strategy", "Hard Double Down", "double", "don't double"},
    {Chart::SoftDouble, "soft_double_strategy", "Soft Double Down", "double", "don't double"},
    {Chart::Pairs, "pair_split_strategy", "Pair Splitting", "split", "don't split"},
    {Chart::Surrender, "surrender", "Late Surrender", "surrender", "don't surrender"},
    {Chart::Insurance, "insurance", "Insurance (dealer shows an ace)", "insure", "don't insure"},
};

// Up-cards in the order of the strategy charts: 2..10, then the ace.
constexpr int kChartUpCards[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1};

// The sign is kept on zero and above: 0 gives "+0", 3 gives "+3".
std::string Count(int t) {
  char s[8];
  std::snprintf(s, sizeof s, "%+d", t);
  return s;
}

// The row means a different thing in each chart: a card for pairs, a total elsewhere. A soft
// double row of 18 becomes "A,7", since the ace counts 11.
std::string CellLabel(const IndexCell& c) {
  const int row = c.row;
  std::string hand;
  switch (c.chart) {
    case Chart::Pairs:
      hand = CardName(row) + "," + CardName(row);
      break;
    case Chart::Soft:
      hand = "soft " + std::to_string(row);
      break;
    case Chart::SoftDouble:
      hand = "A," + std::to_string(row - 11);
      break;
    // Returns at once, as this label has no hand or up-card to add.
    case Chart::Insurance:
      return "insurance";
    case Chart::Hard:
    case Chart::HardDouble:
    case Chart::Surrender:
      hand = std::to_string(row);
      break;
  }
  return hand + " v " + CardName(c.upCard);
}

// "stand at +0 and above, draw below"; with more changes, each one from the lowest count.
std::string ChangesText(const IndexCell& c, const ChartWords& w) {
  auto play = [&w](bool first) { return std::string(first ? w.yes : w.no); };
  // With changes {3} and the first play true at 3, a hard cell reads "draw at +3 and above, stand
  // below". The list must not be empty; WriteText skips such cells.
  if (c.changes.size() == 1) {
    const int t = c.changes.front();
    return play(c.FirstAt(t)) + " at " + Count(t) + " and above, " + play(!c.FirstAt(t)) + " below";
  }
  // With changes {-2, 4} and drawing first, this gives "draw below -2, stand from -2, draw from
  // +4".
  std::string text = play(c.firstAt.front()) + " below " + Count(c.changes.front());
  for (const int t : c.changes) text += ", " + play(c.FirstAt(t)) + " from " + Count(t);
  return text;
}

void WriteText(std::ostream& out, const IndexPlays& p, Method method) {
  out << "Index plays for: " << RulesText(p.rules) << "\n";
  if (method == Method::Exact) {
    out << "Exact method: each shoe's cells valued for a hand of their own, every card removed "
           "as dealt\n";
  }
  out << "Hi-Lo true counts " << Count(kIndexLowest) << " to " << Count(kIndexHighest)
      << "; cells whose play changes within them (* more than once)\n";
  for (const ChartWords& w : kCharts) {
    out << "\n" << w.heading << "\n";
    bool any = false;
    // Cells are scanned once per up-card so that lines come out in chart order, whatever order the
    // engine listed them in.
    for (const int up : kChartUpCards) {
      for (const IndexCell& c : p.cells) {
        if (c.chart != w.chart || c.upCard != up || c.changes.empty()) continue;
        // Holds a label of up to 13 characters, the star or space, a blank and the terminator.
        char label[16];
        std::snprintf(label, sizeof label, "%-11s%c ", CellLabel(c).c_str(),
                      c.changes.size() > 1 ? '*' : ' ');
        out << label << ChangesText(c, w) << "\n";
        any = true;
      }
    }
    if (!any) out << "no changes\n";
  }
}

// Unlike the text, this keeps cells whose play never changes: their list is empty and
// first_at_lowest alone tells the play. So firstAt needs an entry in every cell.
void WriteJson(std::ostream& out, const IndexPlays& p, Method method) {
  out << "{\"rules\": " << RulesJson(p.rules);
  if (method == Method::Exact) out << ", \"method\": \"exact\"";
  out << ", \"lowest\": " << kIndexLowest << ", \"highest\": " << kIndexHighest << ", \"cells\": [";
  // Shared by all charts, so the comma is also right between the last cell of one and the first of
  // the next.
  bool first = true;
  for (const ChartWords& w : kCharts) {
    for (const IndexCell& c : p.cells) {
      if (c.chart != w.chart) continue;
      out << (first ? "" : ", ") << "{\"chart\": " << JsonQuote(w.key)
          << ", \"row\": " << static_cast<int>(c.row)
          << ", \"up_card\": " << static_cast<int>(c.upCard) << ", \"changes\": [";
      for (std::size_t i = 0; i < c.changes.size(); ++i) out << (i ? ", " : "") << c.changes[i];
      out << "], \"first_at_lowest\": " << (c.firstAt.front() ? "true" : "false") << "}";
      first = false;
    }
  }
  out << "]}\n";
}

}  // namespace

std::vector<CommandOption> IndicesOptions() {
  // Static because the returned handlers refer to it after this function ends.
  static IndicesRequest unused;
  return Options(unused);
}

int RunIndices(const std::vector<std::string>& argv, std::istream&, std::ostream& out) {
  IndicesRequest req;
  // Must come before the computation, which takes the rules and method the handlers store.
  ReadOptions(argv, Options(req), "indices");
  const IndexPlays plays = ComputeIndexPlays(req.rules, req.method, 2);
  if (req.json) {
    WriteJson(out, plays, req.method);
  } else {
    WriteText(out, plays, req.method);
  }
  return kExitOk;
}

}  // namespace bj::cli
