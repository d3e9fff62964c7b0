/*
 * A list model of toasts, each with its own single-shot timer. show appends a row and starts the
 * countdown, pause and resume stop and continue it, and timeout or dismiss both go through expire,
 * which marks the toast as leaving. removeNow then drops the row, at once under reduced motion and
 * otherwise after the exit time. Toasts are looked up by id at every step, because rows shift as
 * earlier toasts go.
 */
#include "app/services/MessageService.h"

#include "app/core/AppContext.h"

namespace quorvy {

MessageService::MessageService(bool reducedMotion) : reducedMotion_(reducedMotion) {}
MessageService::~MessageService() = default;

MessageService* MessageService::create(QQmlEngine*, QJSEngine*) {
    return AppContext::exposeToQml(AppContext::current().messages());
}

QString MessageService::defaultTitle(const QString& type) {
    if (type == QLatin1String("success")) return QStringLiteral("Success");
    if (type == QLatin1String("error")) return QStringLiteral("Error");
    if (type == QLatin1String("warning")) return QStringLiteral("Warning");
    return QStringLiteral("Info");
}

int MessageService::show(const QString& message, const QString& type, const QString& title) {
    static const QStringList known{QStringLiteral("success"), QStringLiteral("error"), QStringLiteral("info"),
                                   QStringLiteral("warning")};
    auto t = std::make_unique<Toast>();
    t->id = nextId_++;
    // An unknown type falls back to info before the title is chosen, so "mystery" also gets the
    // title "Info".
    t->type = known.contains(type) ? type : QStringLiteral("info");
    t->title = title.isEmpty() ? defaultTitle(t->type) : title;
    t->message = message;
    t->running.start();
    t->timer = std::make_unique<QTimer>();
    t->timer->setSingleShot(true);
    const int id = t->id;
    // Captures the id and not the row or a pointer: if the toast is gone by then, expire finds
    // nothing and returns.
    connect(t->timer.get(), &QTimer::timeout, this, [this, id] { expire(id); });
    t->timer->start(t->timeoutMs);

    const int row = count();
    beginInsertRows({}, row, row);
    toasts_.push_back(std::move(t));
    endInsertRows();
    emit countChanged();
    return id;
}

int MessageService::rowOf(int id) const {
    for (std::size_t i = 0; i < toasts_.size(); ++i)
        if (toasts_[i]->id == id) return static_cast<int>(i);
    return -1;
}

void MessageService::changed(int row) {
    // No role list is given, so views treat every role of the row as changed.
    const QModelIndex i = index(row);
    emit dataChanged(i, i);
}

void MessageService::pause(int id) {
    const int row = rowOf(id);
    if (row < 0) return;
    Toast& t = *toasts_[row];
    if (t.paused || t.leaving) return;
    // Paused 1000 ms into a fresh toast, 3500 - 1000 leaves 2500. The early return above keeps a
    // second pause from subtracting the same elapsed time again.
    t.remainingMs = std::max<qint64>(0, t.remainingMs - t.running.elapsed());
    t.timer->stop();
    t.paused = true;
    changed(row);
}

void MessageService::resume(int id) {
    const int row = rowOf(id);
    if (row < 0) return;
    Toast& t = *toasts_[row];
    if (!t.paused || t.leaving) return;
    t.paused = false;
    // The clock must restart along with the timer, since remainingMs already excludes the time
    // before the pause.
    t.running.restart();
    t.timer->start(static_cast<int>(t.remainingMs));
    changed(row);
}

void MessageService::dismiss(int id) { expire(id); }

void MessageService::expire(int id) {
    const int row = rowOf(id);
    if (row < 0) return;
    Toast& t = *toasts_[row];
    // A second dismiss during the exit animation must not restart the exit timer.
    if (t.leaving) return;
    t.leaving = true;
    t.remainingMs = 0;
    t.timer->stop();
    changed(row);
    if (reducedMotion_) {
        // The toast is destroyed in this call, so the reference t must not be used afterwards.
        removeNow(id);
        return;
    }
    // Leave time for the exit animation, then drop the row.
    disconnect(t.timer.get(), nullptr, this, nullptr);
    // The same timer is reused, now to remove the row after kExitMs.
    connect(t.timer.get(), &QTimer::timeout, this, [this, id] { removeNow(id); });
    t.timer->start(kExitMs);
}

void MessageService::removeNow(int id) {
    const int row = rowOf(id);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    // Moved out before the erase, so the toast and its timer outlive the row until the end of this
    // method.
    auto doomed = std::move(toasts_[row]);
    toasts_.erase(toasts_.begin() + row);
    endRemoveRows();
    doomed->timer->stop();
    doomed->timer.release()->deleteLater();  // we may be inside its timeout signal
    emit countChanged();
}

int MessageService::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant MessageService::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Toast& t = *toasts_[index.row()];
    switch (role) {
    case IdRole: return t.id;
    case TypeRole: return t.type;
    case TitleRole: return t.title;
    case MessageRole: return t.message;
    case TimeoutRole: return t.timeoutMs;
    case RemainingRole:
        // While the countdown runs, the stored value is the time left at the last start, so the
        // elapsed time is subtracted on each read. Ticking emits no dataChanged; a view wanting a
        // live value has to read again.
        return t.paused || t.leaving ? t.remainingMs : std::max<qint64>(0, t.remainingMs - t.running.elapsed());
    case PausedRole: return t.paused;
    case LeavingRole: return t.leaving;
    default: return {};
    }
}

QHash<int, QByteArray> MessageService::roleNames() const {
    return {{IdRole, "toastId"},         {TypeRole, "type"},       {TitleRole, "title"},
            {MessageRole, "message"},    {TimeoutRole, "timeout"}, {RemainingRole, "remaining"},
            {PausedRole, "paused"},      {LeavingRole, "leaving"}};
}

}  // namespace quorvy
