/*
 * Keeps questions in a queue whose head is the one on show; answering removes the head and brings
 * up the next.
 */
#include "app/services/ConfirmService.h"

namespace quorvy {

int ConfirmService::ask(const QString& title, const QString& message, const QString& confirmLabel,
                        const QString& cancelLabel, bool dangerous, std::function<void(bool)> done) {
    const int id = nextId_++;
    queue_.enqueue({id, title, message, confirmLabel, cancelLabel, dangerous, std::move(done)});
    // A question queued behind another leaves the visible one unchanged, so no signal is needed.
    if (queue_.size() == 1) emit changed();
    return id;
}

int ConfirmService::askQml(const QString& title, const QString& message, const QString& confirmLabel,
                           const QString& cancelLabel, bool dangerous) {
    return ask(title, message, confirmLabel, cancelLabel, dangerous, nullptr);
}

void ConfirmService::answer(bool yes) {
    if (queue_.isEmpty()) return;
    // Removed before the callback runs, so a callback may ask a new question.
    Question q = queue_.dequeue();
    emit changed();
    if (q.done) q.done(yes);
    emit answered(q.id, yes);
}

}  // namespace quorvy
