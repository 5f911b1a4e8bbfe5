// "BJstats.db" as the program reads it, and the statistics worked out from it. The first byte
// chooses what the rest is: the file itself, or rounds of any values that one store writes
// and a second reads back. Every round read back is in range; every round the game could have
// played comes back the same; the figures agree with the rounds. Each input gets a temporary
// folder of its own, removed after it.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/Decision.h"
#include "game/Hand.h"
#include "rules/Cards.h"
#include "stats/HistoryStore.h"
#include "stats/StatsFigures.h"

namespace {

using namespace bj;

// The fuzzer's bytes read as values of any kind; zeros once they run out.
class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  T Take() {
    T v{};
    const std::size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
    std::memcpy(&v, data_, n);
    data_ += n;
    size_ -= n;
    return v;
  }
  int Small(int count) { return Take<uint8_t>() % count; }
  bool Empty() const { return size_ == 0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
};

// A round: tame ones take only what the game gives, the others any bytes.
RoundSummary DecodeRound(Bytes& in, bool tame) {
  RoundSummary r;
  const auto rank = [&] { return tame ? 1 + in.Small(10) : static_cast<int>(in.Take<int8_t>()); };
  const auto flag = [&](const char* allowed) {
    return tame ? allowed[in.Small(static_cast<int>(std::strlen(allowed)))] : in.Take<char>();
  };
  r.endedAt = tame ? in.Take<uint32_t>() : in.Take<int64_t>();
  r.rules.NumDecks = tame ? static_cast<int16_t>(1 + in.Small(kMaxDecks)) : in.Take<int16_t>();
  r.rules.PeekRule = flag("YAN");
  r.rules.HitSoft17 = flag("YN");
  r.rules.SplitAcesRule = tame ? static_cast<int16_t>(1 + in.Small(2)) : in.Take<int16_t>();
  r.rules.DoubleMinTotal = tame ? static_cast<int16_t>(7 + in.Small(4)) : in.Take<int16_t>();
  r.rules.DoubleAnyCards = flag("YN");
  r.rules.DoubleAnyTotal = flag("YN");
  r.rules.DoubleAfterSplit = flag("YN");
  r.rules.BlackjackPays = tame ? (in.Small(2) == 0 ? 1.5f : 1.0f) : in.Take<float>();
  r.rules.InsuranceOffered = flag("YN");
  r.rules.LateSurrender = in.Small(2) == 1;
  for (int n = in.Small(tame ? 12 : 30); n > 0; --n) r.dealerCards.push_back(rank());
  const int hands = tame ? 1 + in.Small(2) : in.Small(5);
  for (int h = 0; h < hands; ++h) {
    r.hands.emplace_back();
    for (int n = (tame ? 1 : 0) + in.Small(tame ? 8 : 30); n > 0; --n) {
      r.hands.back().push_back(rank());
    }
    r.results.push_back(static_cast<HandResult>(tame ? in.Small(4) : in.Take<uint8_t>()));
  }
  r.bet = tame ? Money{5 + in.Small(100)} * kMoneyUnit : in.Take<int64_t>();
  r.won = tame ? r.bet * (in.Small(9) - 4) / 2 : in.Take<int64_t>();
  r.blackjack = in.Small(2) == 1;
  r.doubles = tame ? in.Small(3) : in.Take<int32_t>();
  r.split = in.Small(2) == 1;
  r.surrendered = in.Small(2) == 1;
  r.insuranceTaken = in.Small(2) == 1;
  for (int n = in.Small(5); n > 0; --n) {
    Decision d;
    d.upCard = rank();
    for (int c = 2 + in.Small(4); c > 0; --c) d.cards.push_back(rank());
    d.total = tame ? 2 + in.Small(20) : in.Take<int32_t>();
    d.kind = static_cast<PositionKind>(tame ? in.Small(4) : in.Take<uint8_t>());
    const auto play = [&] { return static_cast<Play>(tame ? in.Small(8) : in.Take<uint8_t>()); };
    const auto value = [&] {
      return tame ? static_cast<float>(in.Take<int8_t>()) / 32 : in.Take<float>();
    };
    d.chosen = play();
    d.chosenValue = value();
    d.best = play();
    d.bestValue = value();
    d.standardsKnown = in.Small(4) != 0;
    d.chartPlay = play();
    d.chartValue = value();
    d.countPlay = play();
    d.countValue = value();
    d.trueCount = tame ? in.Small(41) - 20 : in.Take<int32_t>();
    d.stake = tame ? r.bet : in.Take<int64_t>();
    d.valued = in.Small(2) == 1;
    r.decisions.push_back(d);
  }
  return r;
}

bool Ranks(const std::vector<int>& ranks) {
  for (int r : ranks) {
    if (r < 1 || r > 10) return false;
  }
  return ranks.size() <= static_cast<std::size_t>(Hand::kMaxCards);
}

// What the reader promises of every round it gives.
bool InRange(const RoundSummary& r) {
  if (!Ranks(r.dealerCards) || r.hands.size() > 2 || r.results.size() > 2) return false;
  for (const auto& h : r.hands) {
    if (!Ranks(h)) return false;
  }
  for (HandResult x : r.results) {
    if (x > HandResult::Surrendered) return false;
  }
  if (r.bet < 0 || r.doubles < 0 || r.doubles > 2 || r.rules.NumDecks < 1 ||
      r.rules.NumDecks > kMaxDecks) {
    return false;
  }
  for (const Decision& d : r.decisions) {
    if (d.upCard < 1 || d.upCard > 10 || !Ranks(d.cards) || d.total < 2 || d.total > 21 ||
        d.kind > PositionKind::Insurance || d.chosen > Play::NoAnswer || d.best > Play::NoAnswer ||
        !std::isfinite(d.chosenValue) || !std::isfinite(d.bestValue) || d.stake < 0) {
      return false;
    }
    if (d.standardsKnown && (d.chartPlay > Play::NoAnswer || d.countPlay > Play::NoAnswer ||
                             !std::isfinite(d.chartValue) || !std::isfinite(d.countValue) ||
                             d.trueCount < -60 || d.trueCount > 60)) {
      return false;
    }
  }
  return true;
}

bool Same(const RoundSummary& a, const RoundSummary& b) {
  const auto sameDecision = [](const Decision& x, const Decision& y) {
    return x.upCard == y.upCard && x.cards == y.cards && x.total == y.total && x.kind == y.kind &&
           x.chosen == y.chosen && x.chosenValue == y.chosenValue && x.best == y.best &&
           x.bestValue == y.bestValue && x.stake == y.stake && x.valued == y.valued &&
           x.standardsKnown == y.standardsKnown &&
           (!x.standardsKnown || (x.chartPlay == y.chartPlay && x.chartValue == y.chartValue &&
                                  x.countPlay == y.countPlay && x.countValue == y.countValue &&
                                  x.trueCount == y.trueCount));
  };
  const Rules& p = a.rules;
  const Rules& q = b.rules;
  if (!(p.NumDecks == q.NumDecks && p.PeekRule == q.PeekRule && p.HitSoft17 == q.HitSoft17 &&
        p.SplitAcesRule == q.SplitAcesRule && p.DoubleMinTotal == q.DoubleMinTotal &&
        p.DoubleAnyCards == q.DoubleAnyCards && p.DoubleAnyTotal == q.DoubleAnyTotal &&
        p.DoubleAfterSplit == q.DoubleAfterSplit && p.BlackjackPays == q.BlackjackPays &&
        p.InsuranceOffered == q.InsuranceOffered && p.LateSurrender == q.LateSurrender)) {
    return false;
  }
  if (!(a.endedAt == b.endedAt && a.dealerCards == b.dealerCards && a.hands == b.hands &&
        a.results == b.results && a.bet == b.bet && a.won == b.won && a.blackjack == b.blackjack &&
        a.doubles == b.doubles && a.split == b.split && a.surrendered == b.surrendered &&
        a.insuranceTaken == b.insuranceTaken && a.decisions.size() == b.decisions.size())) {
    return false;
  }
  for (std::size_t i = 0; i < a.decisions.size(); ++i) {
    if (!sameDecision(a.decisions[i], b.decisions[i])) return false;
  }
  return true;
}

// The figures of any rounds: defined, and adding up.
void CheckFigures(const std::vector<RoundSummary>& rounds) {
  const Figures f = Summarise(rounds);
  BJ_FUZZ_CHECK(static_cast<std::size_t>(f.rounds) == rounds.size());
  BJ_FUZZ_CHECK(f.grades.correct >= 0 && f.grades.correct <= f.grades.decisions);
  int byKind = 0;
  for (const GradeFigures& g : f.byKind) byKind += g.decisions;
  BJ_FUZZ_CHECK(byKind == f.grades.decisions);
  BJ_FUZZ_CHECK(RunningTotals(rounds).size() == rounds.size());
  BJ_FUZZ_CHECK(LastMistakes(rounds, 50).size() <= 50);
  // Each standard grades the same decisions, and none makes more mistakes than there are.
  for (const auto& [key, sums] : f.positions) {
    for (const MistakeSums& m : sums.by) {
      BJ_FUZZ_CHECK(m.mistakes >= 0 && m.mistakes <= sums.decisions);
    }
  }
}

void Quiet(const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The count of rows left out goes to stderr for every input otherwise.
  setenv("QT_LOGGING_RULES", "default.warning=false", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace fs = std::filesystem;
  // In memory where there is such a folder: SQLite syncs the file at every write.
  std::error_code error;
  const fs::path base = std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", error)
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  std::string folder = (base / "bj-history-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 0;
  const QString path = QString::fromStdString(folder + "/BJstats.db");
  Bytes in(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    // The bytes are the file.
    {
      std::ofstream file(folder + "/BJstats.db", std::ios::binary);
      file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    HistoryStore store(path, Quiet);
    const std::vector<RoundSummary> all = store.AllTime();
    for (const RoundSummary& r : all) BJ_FUZZ_CHECK(InRange(r));
    CheckFigures(all);
    const PracticeFigures p = store.AllTimePractice();
    BJ_FUZZ_CHECK(p.correct >= 0 && p.correct <= p.tries);
  } else {
    // Rounds, tame or not, written by one store and read back by another.
    std::vector<RoundSummary> written;
    std::vector<bool> tame;
    while (!in.Empty() && written.size() < 8) {
      tame.push_back(in.Small(2) == 0);
      written.push_back(DecodeRound(in, tame.back()));
    }
    CheckFigures(written);
    {
      HistoryStore store(path, Quiet);
      for (const RoundSummary& r : written) store.Record(r);
      store.RecordPractice(data[0] % 4 == 1);
      BJ_FUZZ_CHECK(store.Session().size() == written.size());
    }
    HistoryStore again(path, Quiet);
    const std::vector<RoundSummary> all = again.AllTime();
    BJ_FUZZ_CHECK(all.size() <= written.size());
    // The tame rounds, in order, among those read back.
    std::size_t at = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (!tame[i]) continue;
      while (at < all.size() && !Same(all[at], written[i])) ++at;
      BJ_FUZZ_CHECK(at < all.size());
      ++at;
    }
    for (const RoundSummary& r : all) BJ_FUZZ_CHECK(InRange(r));
    CheckFigures(all);
    BJ_FUZZ_CHECK(again.AllTimePractice() == (PracticeFigures{1, data[0] % 4 == 1 ? 1 : 0}));
  }
  fs::remove_all(folder, error);
  return 0;
}
