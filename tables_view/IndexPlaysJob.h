#pragma once
// The index plays worked out off the user-interface thread, which they would hold up for about
// a second. Only the latest computation counts: starting another, dropping it or destroying the
// job discards whatever an earlier one returns.
#include <QObject>
#include <functional>

#include "engine/IndexPlays.h"
#include "rules/Rules.h"

template <typename T>
class QFutureWatcher;

namespace bj {

class IndexPlaysJob : public QObject {
  Q_OBJECT

 public:
  // Runs on a worker thread; it must not touch anything of the caller's.
  using Compute = std::function<IndexPlays(const Rules&)>;

  explicit IndexPlaysJob(Compute compute, QObject* parent = nullptr);
  ~IndexPlaysJob() override;

  void Start(const Rules& rules);
  // The same with `compute` in place of the job's own.
  void Start(const Rules& rules, Compute compute);
  void Drop();
  bool Running() const { return watcher_ != nullptr; }

 signals:
  // On the user-interface thread, once, for the latest Start.
  void ready(const bj::IndexPlays& plays);

 private:
  Compute compute_;
  QFutureWatcher<IndexPlays>* watcher_ = nullptr;
};

}  // namespace bj
