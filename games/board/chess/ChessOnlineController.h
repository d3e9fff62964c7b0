#pragma once
// The chess screen in online mode: it draws the match an OnlineGameController follows with the
// properties the local board and clocks bind to, turned for black. Selection and targets work as
// in local play, only on the viewer's turn and for the viewer's pieces; the targets are the
// moves the shared rule set accepts. The clocks count from the state's clock record on the
// server's time, and a flag that falls on the side to move is claimed once per turn. Nothing is
// recorded locally.

#include "games/board/online-match/OnlineBoardController.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

namespace quorvy {

class ChessOnlineController : public OnlineBoardController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(bool flipped READ flipped NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QVariantList captureTargets READ captureTargets NOTIFY changed)
    Q_PROPERTY(QVariantList lastMove READ lastMove NOTIFY changed)
    Q_PROPERTY(QVariantList hintMove READ hintMove CONSTANT)
    Q_PROPERTY(int checkSquare READ checkSquare NOTIFY changed)
    Q_PROPERTY(int focusSquare READ focusSquare NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking CONSTANT)
    Q_PROPERTY(QString whiteName READ whiteName NOTIFY changed)
    Q_PROPERTY(QString blackName READ blackName NOTIFY changed)
    Q_PROPERTY(QString capturedByWhite READ capturedByWhite NOTIFY changed)
    Q_PROPERTY(QString capturedByBlack READ capturedByBlack NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(bool timed READ timed NOTIFY changed)
    Q_PROPERTY(QString whiteTime READ whiteTime NOTIFY clockChanged)
    Q_PROPERTY(QString blackTime READ blackTime NOTIFY clockChanged)
    Q_PROPERTY(bool whiteLow READ whiteLow NOTIFY clockChanged)
    Q_PROPERTY(bool blackLow READ blackLow NOTIFY clockChanged)
    Q_PROPERTY(QString activeClock READ activeClock NOTIFY clockChanged)

public:
    /// How often the running clock is redrawn.
    static constexpr int kClockTickMs = 100;

    explicit ChessOnlineController(QObject* parent = nullptr);

    /// 64 FEN letters (upper case white), "" for an empty square; square 0 is a8.
    QStringList board() const;
    /// The viewer plays black: the board and the clocks are turned.
    bool flipped() const;
    int selected() const { return selected_; }
    QVariantList targets() const { return targets_; }
    QVariantList captureTargets() const { return captureTargets_; }
    QVariantList lastMove() const;
    QVariantList hintMove() const { return {}; }
    int checkSquare() const;
    int focusSquare() const { return focusSquare_; }
    QString toMove() const;
    bool thinking() const { return false; }
    QString whiteName() const { return nameOf(0); }
    QString blackName() const { return nameOf(1); }
    QString capturedByWhite() const;
    QString capturedByBlack() const;
    QString status() const;
    /// PlayersHud entries, white first.
    QVariantList players() const;
    /// 0 white, 1 black, -1 while nobody has won.
    int winnerIndex() const;
    bool timed() const;
    QString whiteTime() const;
    QString blackTime() const;
    bool whiteLow() const;
    bool blackLow() const;
    /// "white" or "black" while that clock runs, else "".
    QString activeClock() const;

    /// A tap on a square (square index, not the drawn position): select one of the viewer's
    /// pieces, move the selected piece to a target, or drop the selection.
    Q_INVOKABLE void tap(int square);
    /// Arrow keys as the viewer sees the board (turned for black).
    Q_INVOKABLE void moveFocus(const QString& direction);
    Q_INVOKABLE void activateFocus() { tap(focusSquare_); }

    /// The remaining time of a colour ("w" or "b") at the server's time now, in ms.
    qint64 remainingMs(const QString& color) const;

signals:
    void clockChanged();

private:
    void sync() override;
    void tickClock();
    QString myColor() const;
    QString nameOf(int seat) const;
    QJsonObject pieceAt(int square) const;
    void select(int square);
    void clearSelection();

    int selected_ = -1;
    QVariantList targets_;
    QVariantList captureTargets_;
    int focusSquare_ = 52;  // e2
    int shownVersion_ = -1;
    int claimedForMove_ = -1;  // the moveCount whose flag was claimed
    bool wasFlipped_ = false;
    QPointer<QTimer> clockStep_;
};

}  // namespace quorvy
