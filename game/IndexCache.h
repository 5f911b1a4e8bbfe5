#pragma once
// The index plays of each set of rules, computed once off the caller's thread and shared: the
// computation starts as soon as the rules are known (at the deal) and the grading waits for it
// only when it is not done yet.
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/IndexPlays.h"
#include "rules/Rules.h"

namespace bj {

// The rules as the charts read them: the rules of the tables, the others at their defaults, so
// that a change of payout, insurance, surrender or speed computes nothing again.
Rules StrategyRules(const Rules& rules);

class IndexCache {
 public:
  using Compute = std::function<IndexPlays(const Rules&)>;
  // `compute` runs on a thread of its own, once for each set of rules asked for.
  explicit IndexCache(Compute compute = [](const Rules& r) { return ComputeIndexPlays(r); });
  // Waits for the computations under way.
  ~IndexCache();
  IndexCache(const IndexCache&) = delete;
  IndexCache& operator=(const IndexCache&) = delete;

  // How plays not asked for yet are computed (a test's quicker stand-in).
  void SetCompute(Compute compute);

  // Starts the computation for `rules` unless it is done or under way.
  void Start(const Rules& rules);
  // The plays for `rules`, waiting for them if need be.
  std::shared_ptr<const IndexPlays> Get(const Rules& rules);
  // Keeps `plays` as those of `rules` (a test's own).
  void Put(const Rules& rules, std::shared_ptr<const IndexPlays> plays);

 private:
  using Result = std::shared_future<std::shared_ptr<const IndexPlays>>;
  struct Entry {
    Rules rules;
    Result result;
  };
  Result Find(const Rules& rules, bool start);

  Compute compute_;
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace bj
