/*
 * Keeps the statistics in step with a history store by reading it in full once and then adding
 * just the session rounds past a counter. Update compares the store's clear count and session
 * length with those noted by Reload, and falls back to Reload when they no longer fit. The store
 * is held by reference, so it must outlive the model.
 */
#include "stats/StatsModel.h"

#include <algorithm>
#include <utility>

#include "stats/HistoryStore.h"

namespace bj {

StatsModel::StatsModel(const HistoryStore& store, std::size_t mistakes)
    : store_(store), mistakes_(mistakes) {}

std::vector<RunningPoint> StatsModel::Reload() {
  HistoryFigures all = store_.AllTimeFigures(mistakes_);
  loaded_ = true;
  clears_ = store_.Clears();
  sessionRounds_ = store_.Session().size();
  session_ = Summarise(store_.Session());
  sessionPractice_ = store_.SessionPractice();
  allTime_ = all.figures;
  allTimePractice_ = store_.AllTimePractice();
  // Read before the totals are moved out below. An empty history starts from zeros, which Update's
  // first After builds on.
  last_ = all.running.empty() ? RunningPoint{} : all.running.back();
  lastMistakes_ = std::move(all.lastMistakes);
  return std::move(all.running);
}

const std::vector<Decision>& StatsModel::LastMistakes(Standard s) const {
  return lastMistakes_.at(static_cast<std::size_t>(s));
}

StatsModel::Change StatsModel::Update() {
  Change change;
  const std::vector<RoundSummary>& session = store_.Session();
  // A session shorter than the rounds already counted means that some are gone, and sums cannot be
  // taken back.
  if (!loaded_ || store_.Clears() != clears_ || session.size() < sessionRounds_) {
    change.reloaded = true;
    change.added = Reload();
    change.mistakes.fill(true);
    return change;
  }
  for (; sessionRounds_ < session.size(); ++sessionRounds_) {
    const RoundSummary& round = session[sessionRounds_];
    Tally(session_, round);
    Tally(allTime_, round);
    last_ = After(last_, round);
    change.added.push_back(last_);
    // The round's mistakes, the latest first, before the earlier ones.
    for (std::size_t s = 0; s < lastMistakes_.size(); ++s) {
      std::vector<Decision> latest = bj::LastMistakes({round}, mistakes_, static_cast<Standard>(s));
      if (latest.empty()) continue;
      change.mistakes[s] = true;
      latest.insert(latest.end(), lastMistakes_[s].begin(), lastMistakes_[s].end());
      // With a limit of 5, two new mistakes before five earlier ones make 7, and the two oldest
      // drop off.
      latest.resize(std::min(latest.size(), mistakes_));
      lastMistakes_[s] = std::move(latest);
    }
  }
  // The answers given since: the file holds them too now, or they wait, counted either way.
  const PracticeFigures now = store_.SessionPractice();
  // Adds the difference alone: 10 tries counted and 12 now raise all time by 2.
  allTimePractice_.tries += now.tries - sessionPractice_.tries;
  allTimePractice_.correct += now.correct - sessionPractice_.correct;
  sessionPractice_ = now;
  return change;
}

}  // namespace bj
