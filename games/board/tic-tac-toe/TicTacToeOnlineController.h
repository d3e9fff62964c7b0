#pragma once
// The Tic Tac Toe screen in online mode: it draws the match that an OnlineGameController
// follows (the server decides every state) with the same properties the local board binds to,
// sends the viewer's taps as moves, and opens the end panel from the game-over notice.
// Nothing is recorded locally: the server keeps the results of online matches.

#include "games/board/online-match/OnlineBoardController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

namespace quorvy {

class TicTacToeOnlineController : public OnlineBoardController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(QVariantList winLine READ winLine NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(QString myMark READ myMark NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking CONSTANT)
    Q_PROPERTY(QString xName READ xName NOTIFY changed)
    Q_PROPERTY(QString oName READ oName NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)

public:
    explicit TicTacToeOnlineController(QObject* parent = nullptr);

    QStringList board() const;
    QVariantList winLine() const;
    /// The mark to move: "O" when turnIndex is 1, else "X".
    QString toMove() const;
    /// The viewer's mark from their seat, "" for a viewer who does not play.
    QString myMark() const;
    bool thinking() const { return false; }
    QString xName() const { return nameOf(0); }
    QString oName() const { return nameOf(1); }
    QString status() const;
    /// The viewer may place a mark now.
    bool canPlay() const;
    int focusCell() const { return focusCell_; }

    /// A tap on a cell: sent as a move only on the viewer's turn on an empty cell of a running game.
    Q_INVOKABLE void tap(int cell);
    Q_INVOKABLE void moveFocus(const QString& direction);
    Q_INVOKABLE void activateFocus() { tap(focusCell_); }

private:
    void sync() override;
    QString nameOf(int seat) const;

    int focusCell_ = 4;
};

}  // namespace quorvy
