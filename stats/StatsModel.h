#pragma once
// What the statistics window shows, kept up to date: this session's and all time's figures,
// the count practice and the last mistakes. Read in full once (Reload, from the sums the
// history file keeps); after that each round and answer recorded is added to what was read
// (Update), which gives what a full reading would.
#include <array>
#include <cstddef>
#include <vector>

#include "stats/StatsFigures.h"

namespace bj {

class HistoryStore;

class StatsModel {
 public:
  StatsModel(const HistoryStore& store, std::size_t mistakes);

  // Reads the history; answers the running totals after each round, which it does not keep.
  std::vector<RunningPoint> Reload();

  // What Update changed.
  struct Change {
    bool reloaded = false;            // the history was cleared (or never read): read in full
    std::vector<RunningPoint> added;  // the totals after each round added (all of them on a reload)
    std::array<bool, 3> mistakes{};   // the last mistakes under each standard changed
  };
  // Adds the rounds and answers recorded since the last reading.
  Change Update();

  const Figures& Session() const { return session_; }
  const PracticeFigures& SessionPractice() const { return sessionPractice_; }
  const Figures& AllTime() const { return allTime_; }
  const PracticeFigures& AllTimePractice() const { return allTimePractice_; }
  // The last mistakes under a standard, the latest first.
  const std::vector<Decision>& LastMistakes(Standard s) const;

 private:
  const HistoryStore& store_;
  std::size_t mistakes_;
  bool loaded_ = false;
  int clears_ = 0;                 // the store's when read
  std::size_t sessionRounds_ = 0;  // the store's session rounds counted
  Figures session_;
  PracticeFigures sessionPractice_;
  Figures allTime_;
  PracticeFigures allTimePractice_;
  RunningPoint last_;                                  // the totals after the last round
  std::array<std::vector<Decision>, 3> lastMistakes_;  // indexed by Standard
};

}  // namespace bj
