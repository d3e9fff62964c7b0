/*
 * Turns the saved record of completed levels into progress and back, measured against a list of
 * packs and their level counts. Reading goes pack by pack and entry by entry, keeps the valid
 * level indices and adds a message for whatever it drops, so the caller can log it and save the
 * result again. Writing leaves out indices at or above a pack's count.
 */
#include "games/puzzles/sokoban/LevelProgressRecord.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace quorvy {

ProgressRead readProgress(const QJsonValue& record, const PackSizes& packs) {
    ProgressRead out;
    if (!record.isObject()) {
        out.dropped << QStringLiteral("the record is not an object");
        return out;
    }
    const QJsonValue completed = record.toObject().value(QStringLiteral("completed"));
    if (completed.isUndefined()) return out;  // nothing completed yet
    if (!completed.isObject()) {
        out.dropped << QStringLiteral("\"completed\" is not an object");
        return out;
    }
    const QJsonObject lists = completed.toObject();
    // This loop only reports. An unknown pack never reaches the progress, since the loop below
    // goes by `packs`.
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        const auto known = std::find_if(packs.begin(), packs.end(), [&](const auto& p) { return it.key().toStdString() == p.first; });
        if (known == packs.end()) out.dropped << QStringLiteral("unknown pack \"%1\"").arg(it.key());
    }
    for (const auto& [pack, count] : packs) {
        const QJsonValue list = lists.value(QString::fromStdString(pack));
        if (list.isUndefined()) continue;  // a missing pack reads as empty
        if (!list.isArray()) {
            out.dropped << QStringLiteral("the %1 list is not a list").arg(QString::fromStdString(pack));
            continue;
        }
        for (const QJsonValue& entry : list.toArray()) {
            const double v = entry.toDouble(-1);
            // JSON numbers are doubles, so a level index has to be checked for being whole and in
            // range: in a pack of six, 5 passes while -1, 6 and 2.5 are dropped. The text "2" is
            // not a number and is dropped too.
            const bool whole = entry.isDouble() && std::floor(v) == v && v >= 0 && v < count;
            if (!whole) {
                out.dropped << QStringLiteral("%1 level %2 is not a level")
                                   .arg(QString::fromStdString(pack),
                                        entry.isDouble() ? QString::number(v) : QStringLiteral("entry"));
                continue;
            }
            out.progress.markCompleted(pack, static_cast<int>(v));
        }
    }
    return out;
}

QJsonValue writeProgress(const levels::Progress& progress, const PackSizes& packs) {
    QJsonObject lists;
    for (const auto& [pack, count] : packs) {
        QJsonArray done;
        for (int index : progress.completed(pack))
            if (index < count) done.append(index);
        lists.insert(QString::fromStdString(pack), done);
    }
    return QJsonObject{{QStringLiteral("completed"), lists}};
}

}  // namespace quorvy
