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
    if (!over && !inPhase(QLatin1String("playing"))) {
        resetRound();
        setPhase(QStringLiteral("playing"));
    }
    return over && !inPhase(QLatin1String("over")) && online_->hasState();
}

void OnlineBoardController::playAgain() {
    if (canRematch()) online_->rematch();
}

void OnlineBoardController::toMenu() {
    if (online_) online_->backToRoom();
}

}  // namespace quorvy
