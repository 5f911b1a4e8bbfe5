/*
 * Keeps one shared future per set of table rules, in a list searched under a mutex. Start and Get
 * both go through Find, which launches a missing computation; Get then waits with the mutex
 * already released.
 */
#include "game/IndexCache.h"

#include <utility>

namespace bj {

Rules StrategyRules(const Rules& rules) {
  Rules key;
  // The cast limits the assignment to the base part of Rules.
  static_cast<TableRules&>(key) = rules;
  return key;
}

IndexCache::IndexCache(Compute compute) : compute_(std::move(compute)) {}

IndexCache::~IndexCache() {
  for (Entry& e : entries_) {
    if (e.result.valid()) e.result.wait();
  }
}

void IndexCache::SetCompute(Compute compute) {
  const std::lock_guard lock(mutex_);
  compute_ = std::move(compute);
}

IndexCache::Result IndexCache::Find(const Rules& rules, bool start) {
  const Rules key = StrategyRules(rules);
  const std::lock_guard lock(mutex_);
  for (const Entry& e : entries_) {
    if (e.rules == key) return e.result;
  }
  if (!start) return {};
  // The task holds its own copies, so a later SetCompute leaves it alone. An exception it throws
  // stays in the future and reaches each Get.
  Result result =
      std::async(std::launch::async, [compute = compute_, key] {
        return std::shared_ptr<const IndexPlays>(std::make_shared<IndexPlays>(compute(key)));
      }).share();
  entries_.push_back({key, result});
  return result;
}

void IndexCache::Start(const Rules& rules) { Find(rules, true); }

std::shared_ptr<const IndexPlays> IndexCache::Get(const Rules& rules) {
  return Find(rules, true).get();
}

void IndexCache::Put(const Rules& rules, std::shared_ptr<const IndexPlays> plays) {
  const Rules key = StrategyRules(rules);
  std::promise<std::shared_ptr<const IndexPlays>> ready;
  ready.set_value(std::move(plays));
  const std::lock_guard lock(mutex_);
  for (Entry& e : entries_) {
    if (e.rules == key) {
      // Holders of the earlier future keep its plays; only later lookups see these.
      e.result = ready.get_future().share();
      return;
    }
  }
  entries_.push_back({key, ready.get_future().share()});
}

}  // namespace bj
