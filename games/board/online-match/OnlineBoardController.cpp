#include "games/board/online-match/OnlineBoardController.h"

#include <QJsonObject>

namespace quorvy {

OnlineBoardController::OnlineBoardController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &OnlineBoardController::changed);
}

void OnlineBoardController::setOnline(OnlineGameController* online) {
    if (online_ == online) return;
    if (link_) disconnect(link_);
    online_ = online;
    if (online_) link_ = connect(online_, &OnlineGameController::changed, this, [this] { sync(); });
    emit onlineChanged();
    sync();
}

bool OnlineBoardController::complete() const {
    return online_ && (online_->hasGameOver() || online_->state().value(QStringLiteral("isComplete")).toBool());
}

bool OnlineBoardController::viewerToPlay() const {
    return online_ && online_->hasState() && online_->isMyTurn() && !complete() && inPhase(QLatin1String("playing"));
}

bool OnlineBoardController::followPhase() {
    const bool over = complete();
    if (!over) {
        awaitingNotice_ = noticeLate_ = false;
        if (!inPhase(QLatin1String("playing"))) {
            resetRound();
            setPhase(QStringLiteral("playing"));
        }
        return false;
    }
    if (inPhase(QLatin1String("over")) || !online_->hasState()) return false;
    // The server sends the final state just before its game-over notice, and only the notice
    // tells who resigned: the end is worded from the notice. A finished state with no notice
    // after it (a game that ended before this screen followed it) is worded from the state.
    if (online_->hasGameOver() || noticeLate_) return true;
    if (!awaitingNotice_) {
        awaitingNotice_ = true;
        after(kNoticeGraceMs, [this] {
            noticeLate_ = true;
            sync();
        });
    }
    return false;
}

void OnlineBoardController::playAgain() {
    if (canRematch()) online_->rematch();
}

void OnlineBoardController::toMenu() {
    if (online_) online_->backToRoom();
}

}  // namespace quorvy
