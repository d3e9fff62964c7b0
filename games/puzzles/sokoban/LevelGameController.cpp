/*
 * Runs a level game from menu to end panel, over packs and a board that the game supplies through
 * virtual functions. Each start goes through loadLevel, which resets the round, has the game set
 * its board and then enters the playing phase. When the board is solved the game calls
 * completeLevel, which saves the completed record, records the score and ends the round. The pack
 * and level indices choose the title, par and score variant, and a changed session context rereads
 * the record.
 */
#include "games/puzzles/sokoban/LevelGameController.h"

#include "app/core/Log.h"

namespace quorvy {

LevelGameController::LevelGameController(QObject* parent) : GameController(parent) {}

void LevelGameController::setPackId(const QString& id) {
    // The pack is chosen in the menu; a level in play keeps its own.
    if (!inPhase(QLatin1String("menu"))) return;
    for (int p = 0; p < packCount(); ++p) {
        if (packIdAt(p) != id || p == pack_) continue;
        pack_ = p;
        // The old index may lie past the end of the new pack, so the choice falls back to its
        // first level.
        level_ = 0;
        emit levelChanged();
        // No level was completed, but `completed` lists the chosen pack only and has to be read
        // again.
        emit progressChanged();
        emit bestTextChanged();
        return;
    }
}

QVariantList LevelGameController::packOptions() const {
    QVariantList out;
    for (int p = 0; p < packCount(); ++p)
        out << QVariantMap{{QStringLiteral("id"), packIdAt(p)},
                           {QStringLiteral("label"), packLabelAt(p)},
                           {QStringLiteral("description"), packDescriptionAt(p)}};
    return out;
}

QVariantList LevelGameController::levelList() const {
    QVariantList out;
    for (int l = 0; l < levelCountOf(pack_); ++l)
        out << QVariantMap{{QStringLiteral("name"), levelNameAt(pack_, l)}, {QStringLiteral("par"), parAt(pack_, l)}};
    return out;
}

QVariantList LevelGameController::completedList() const {
    QVariantList out;
    for (int index : progress_.completed(packId().toStdString())) out << index;
    return out;
}

QString LevelGameController::variant() const {
    // The index passed counts from 0 and the key from 1: level_ 4 of "medium" gives "medium-5".
    return QString::fromStdString(levels::variantKey(packId().toStdString(), level_));
}

PackSizes LevelGameController::packSizes() const {
    PackSizes out;
    for (int p = 0; p < packCount(); ++p) out.emplace_back(packIdAt(p).toStdString(), levelCountOf(p));
    return out;
}

void LevelGameController::pickLevel(int index) {
    if (index < 0 || index >= levelCount()) return;
    loadLevel(index);
}

void LevelGameController::restart() {
    if (!inPhase(QLatin1String("playing"))) return;
    loadLevel(level_);
}

void LevelGameController::playAgain() {
    // levelClear is set only while the pack has a level left; after its last level the phase is
    // another one and the pack starts over at index 0.
    if (inPhase(QLatin1String("levelClear")) && level_ + 1 < levelCount()) loadLevel(level_ + 1);
    else loadLevel(0);
}

void LevelGameController::toMenu() {
    enterMenu();
    emit levelChanged();
}

void LevelGameController::loadLevel(int index) {
    resetRound();
    // Set before the board loads, because variant() reads it and the failure log must name the
    // level that failed.
    level_ = index;
    if (!resetBoard(pack_, level_)) {
        // Levels are checked by the tests; this only guards against a broken build.
        logFailure(QStringLiteral("Failed to load the %1 level").arg(gameLabel()), variant());
        enterMenu();
        emit levelChanged();
        return;
    }
    if (session()) session()->markStart(variant());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    emit levelChanged();
}

void LevelGameController::reloadProgress() {
    const std::optional<QJsonValue> stored = loadGameState(QStringLiteral("Failed to load the %1 progress").arg(gameLabel()));
    // With nothing loaded the progress starts empty and nothing counts as dropped, so no record is
    // written back.
    ProgressRead read = stored ? readProgress(*stored, packSizes()) : ProgressRead{};
    progress_ = std::move(read.progress);
    if (!read.dropped.isEmpty()) {
        // What still reads stays; the rest is logged once and the clean record written back.
        logFailure(QStringLiteral("Dropped part of the saved %1 progress").arg(gameLabel()), read.dropped.join(QStringLiteral("; ")));
        saveGameState(writeProgress(progress_, packSizes()), QStringLiteral("Failed to save the %1 progress").arg(gameLabel()));
    }
    emit progressChanged();
}

void LevelGameController::completeLevel(int moves, int score, int stars, const QString& clearTitle, const QString& packSubtitle) {
    // The stored record may have grown meanwhile (another window); nothing completed is lost.
    const std::optional<QJsonValue> stored = loadGameState(QStringLiteral("Failed to load the %1 progress").arg(gameLabel()));
    levels::Progress merged = stored ? readProgress(*stored, packSizes()).progress : levels::Progress{};
    // Stored levels {0, 2}, {0, 1} in memory and index 3 just solved are saved as {0, 1, 2, 3}.
    merged.mergeFrom(progress_);
    merged.markCompleted(packId().toStdString(), level_);
    progress_ = std::move(merged);
    saveGameState(writeProgress(progress_, packSizes()), QStringLiteral("Failed to save the %1 progress").arg(gameLabel()));
    emit progressChanged();

    // Goes by position, not by the completed record: solving index 5 of six ends the pack even if
    // earlier levels are still open.
    const bool packDone = level_ + 1 >= levelCount();
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.score = score;
    end.stars = stars;
    // Runs before the panel is filled, as end.hasBest and end.best are read below.
    recordScore(end, variant(), QStringLiteral("Failed to record %1 result").arg(gameLabel()));
    if (packDone) {
        end.title = QStringLiteral("Pack complete!");
        end.subtitle = packSubtitle;
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Final level score"), score),
                     RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Moves"), moves)};
    } else {
        end.title = clearTitle;
        end.subtitle = QStringLiteral("%1 moves (par %2)").arg(moves).arg(par());
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score),
                     RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Moves"), moves)};
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(end.best));
    }
    finishRound(std::move(end));
    // Comes after finishRound, which on its own leaves the phase at "over", the state that follows
    // a pack's last level.
    if (!packDone) setPhase(QStringLiteral("levelClear"));
}

}  // namespace quorvy
