#pragma once
// Waiting on futures inside tests, and reading how they ended.

#include "online/ApiError.h"

#include <QFuture>
#include <QTest>
#include <optional>

namespace quorvy::testing {

/// Runs the event loop until the future finishes (false after `ms`).
template <class T>
bool waitFor(const QFuture<T>& future, int ms = 10000) {
    return QTest::qWaitFor([&] { return future.isFinished(); }, ms);
}

/// How a finished future ended.
enum class Ending { Value, Error, Cancelled };

template <class T>
Ending endingOf(const QFuture<T>& future, std::optional<ApiError>* error = nullptr) {
    try {
        QFuture<T> copy = future;
        copy.waitForFinished();
    } catch (const ApiError& e) {
        if (error) *error = e;
        return Ending::Error;
    } catch (...) {
        return Ending::Error;
    }
    return future.isCanceled() ? Ending::Cancelled : Ending::Value;
}

/// The ApiError a future failed with; none when it did not fail with one.
template <class T>
std::optional<ApiError> apiErrorOf(const QFuture<T>& future) {
    std::optional<ApiError> error;
    endingOf(future, &error);
    return error;
}

}  // namespace quorvy::testing
