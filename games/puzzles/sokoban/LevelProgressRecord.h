#pragma once
// The saved form of the completed levels (one `gameState` record per profile and game):
// {"completed": {"easy": [0, 2], "medium": [], "hard": [5]}}. Reading keeps whatever part of
// a damaged record still makes sense: a pack list or an entry that does not parse is dropped
// and reported, and every other completed level stays completed.

#include "games/puzzles/sokoban/level_progress.h"

#include <QJsonValue>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace quorvy {

/// The packs of a game: id and level count, in menu order.
using PackSizes = std::vector<std::pair<std::string, int>>;

/// What a stored record gave: the usable progress and what had to be dropped (empty when the
/// record was sound).
struct ProgressRead {
    levels::Progress progress;
    QStringList dropped;
};

ProgressRead readProgress(const QJsonValue& record, const PackSizes& packs);
/// The record of `progress`, every pack of `packs` listed (empty lists included).
QJsonValue writeProgress(const levels::Progress& progress, const PackSizes& packs);

}  // namespace quorvy
