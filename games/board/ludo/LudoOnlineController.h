#pragma once
// The Ludo screen in online mode: it draws the match an OnlineGameController follows with the
// properties the local board binds to. On the viewer's turn the roll button sends a roll; once
// the server shows the die, the legal moves are worked out here, a lone move is sent by itself
// after a short pause and several are offered as highlighted tokens. Nothing is recorded locally.

#include "games/board/online-match/OnlineBoardController.h"
#include "games/board/ludo/ludo_rules.h"

#include <QPointer>
#include <QVariantList>

#include <vector>

namespace quorvy {

class LudoOnlineController : public OnlineBoardController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int current READ current NOTIFY changed)
    Q_PROPERTY(int winner READ winner NOTIFY changed)
    Q_PROPERTY(QString currentColour READ currentColour NOTIFY changed)
    Q_PROPERTY(QVariantList tokens READ tokens NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString dieFace READ dieFace NOTIFY changed)
    Q_PROPERTY(QString dieName READ dieName NOTIFY changed)
    Q_PROPERTY(bool canRoll READ canRoll NOTIFY changed)
    Q_PROPERTY(bool choosing READ choosing NOTIFY changed)
    Q_PROPERTY(QString rollLabel READ rollLabel NOTIFY changed)
    Q_PROPERTY(int focusToken READ focusToken NOTIFY changed)
    Q_PROPERTY(QVariantList trackSquares READ trackSquares CONSTANT)
    Q_PROPERTY(QVariantList homeCells READ homeCells CONSTANT)

public:
    /// The pause before a lone legal move is sent by itself.
    static constexpr int kOnlyMoveDelayMs = 550;

    explicit LudoOnlineController(QObject* parent = nullptr);

    QVariantList players() const;
    int current() const;
    int winner() const;
    QString currentColour() const;
    QVariantList tokens() const;
    QString message() const;
    QString dieFace() const;
    QString dieName() const;
    bool canRoll() const;
    bool choosing() const { return choices().size() > 1; }
    QString rollLabel() const;
    int focusToken() const { return focusToken_; }
    static QVariantList trackSquares();
    static QVariantList homeCells();

    /// The viewer's legal moves for the die showing on their turn (none otherwise).
    std::vector<ludo::Move> choices() const;

    Q_INVOKABLE void roll();
    /// Sends the move of one of the viewer's tokens, when it is one of the choices.
    Q_INVOKABLE void chooseToken(int token);
    /// Space and Enter: the focused token while choosing, else the roll.
    Q_INVOKABLE void activate();
    Q_INVOKABLE void moveFocus(const QString& direction);

private:
    void sync() override;
    ludo::Seats seats() const;
    std::optional<int> die() const;
    QString nameOf(int seat) const;
    void send(const ludo::Move& move);

    int focusToken_ = -1;
    QPointer<QTimer> onlyMove_;
    int onlyMoveVersion_ = -1;  // the state version the lone move was planned on
};

}  // namespace quorvy
