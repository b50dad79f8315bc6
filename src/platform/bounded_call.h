#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace haltbox {

// Runs `work` on a thread of its own and calls `done` on the thread of `context` (the window
// thread) exactly once: with the result, or with nothing when `limit` passes first. A call that
// never returns (a file system that does not answer) holds only its own thread, which is left
// behind and ends with the process; the caller goes on. `done` is not called once `context` has
// gone.
template <typename T>
void runBounded(QObject* context, std::function<T()> work, std::chrono::milliseconds limit,
                std::function<void(std::optional<T>)> done)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();

    auto* watcher = new QFutureWatcher<T>(context);
    auto* timer = new QTimer(watcher);
    timer->setSingleShot(true);
    auto answer = [watcher, timer, done = std::move(done)](std::optional<T> result) {
        // The first of the two answers counts; the watcher and its timer go with it.
        QObject::disconnect(watcher, nullptr, nullptr, nullptr);
        QObject::disconnect(timer, nullptr, nullptr, nullptr);
        timer->stop();
        watcher->deleteLater();
        done(std::move(result));
    };
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, answer] {
        const QFuture<T> f = watcher->future();
        answer(f.resultCount() > 0 ? std::optional<T>(f.result()) : std::nullopt);
    });
    QObject::connect(timer, &QTimer::timeout, watcher, [answer] { answer(std::nullopt); });
    watcher->setFuture(future);
    timer->start(limit);

    std::thread([promise = std::move(promise), work = std::move(work)]() mutable {
        promise.addResult(work());
        promise.finish();
    }).detach();
}

} // namespace haltbox
