/*
 * Runs the computation on Qt's global thread pool and listens through a watcher; watcher_ points
 * to the one whose result still counts, or is null.
 */
#include "tables_view/IndexPlaysJob.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace bj {

IndexPlaysJob::IndexPlaysJob(Compute compute, QObject* parent)
    : QObject(parent), compute_(std::move(compute)) {}

IndexPlaysJob::~IndexPlaysJob() { Drop(); }

void IndexPlaysJob::Start(const Rules& rules) { Start(rules, compute_); }

void IndexPlaysJob::Start(const Rules& rules, Compute compute) {
  Drop();
  auto* watcher = new QFutureWatcher<IndexPlays>(this);
  watcher_ = watcher;
  // Connected before setFuture, so even a task that finishes at once is heard.
  connect(watcher, &QFutureWatcher<IndexPlays>::finished, this, [this, watcher] {
    if (watcher != watcher_) return;
    // Cleared before ready goes out, so a slot may call Start again and finds Running already
    // false.
    watcher_ = nullptr;
    watcher->deleteLater();
    const QFuture<IndexPlays> future = watcher->future();
    if (future.isCanceled() || future.resultCount() == 0) return;
    emit ready(future.result());
  });
  // The task holds copies only: it may outlive the job.
  watcher->setFuture(
      QtConcurrent::run([compute = std::move(compute), rules] { return compute(rules); }));
}

// Does not wait for a running task, so neither Start nor the destructor blocks on it.
void IndexPlaysJob::Drop() {
  if (watcher_ == nullptr) return;
  QFutureWatcher<IndexPlays>* watcher = std::exchange(watcher_, nullptr);
  watcher->disconnect(this);
  // A task still queued never starts; one running finishes unheard.
  watcher->cancel();
  watcher->deleteLater();
}

}  // namespace bj
