#pragma once
// The base of the board screens' online modes: it follows one OnlineGameController (the
// server decides every state), knows when the match is over, and gives the end panel its
// rematch and "Back to room". Each game draws the state with the properties its local board
// binds to and words its own end panel in `sync`. Nothing is recorded locally: the server keeps
// the results of online matches.

#include "framework/session/GameController.h"
#include "online/matches/OnlineGameController.h"

#include <QPointer>

namespace quorvy {

class OnlineBoardController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the online board controllers")
    Q_PROPERTY(OnlineGameController* online READ online WRITE setOnline NOTIFY onlineChanged)
    Q_PROPERTY(bool canRematch READ canRematch NOTIFY changed)

public:
    explicit OnlineBoardController(QObject* parent = nullptr);

    OnlineGameController* online() const { return online_; }
    void setOnline(OnlineGameController* online);

    /// Play again is a rematch, never offered after a resignation.
    bool canRematch() const { return online_ && !online_->resigned(); }

    /// The end panel's play again: asks the server for a rematch.
    Q_INVOKABLE void playAgain();
    /// The end panel's second button and Back: the room page.
    Q_INVOKABLE void toMenu();

signals:
    void onlineChanged();
    void changed();

protected:
    /// The match is over: a game-over notice, or a complete state.
    bool complete() const;
    /// The viewer may act now: a state, their turn, the match running.
    bool viewerToPlay() const;
    /// The state or session changed: the game redraws and words its end here.
    virtual void sync() = 0;
    /// Called from sync: back to "playing" for a running match (the first state, or the new
    /// session of a rematch); true when the match is over and the end panel has not opened yet.
    bool followPhase();

    QPointer<OnlineGameController> online_;

private:
    /// How long a finished state waits for the game-over notice that words its end.
    static constexpr int kNoticeGraceMs = 1000;
    QMetaObject::Connection link_;
    bool awaitingNotice_ = false;  // a finished state arrived; its notice is awaited
    bool noticeLate_ = false;      // no notice came in time: the state alone words the end
};

}  // namespace quorvy
