#pragma once
// The Marble Drop screen: menu → predict → dropping → landed (→ next drop) → over, solo or
// pass-and-play for 2–4. The view's frame clock calls `frame` while the marble falls; the
// physics runs here, so nothing moves (and nothing runs) between drops.

#include "framework/session/GameController.h"
#include "games/quiz/marble-drop/marble_drop_rules.h"

#include <QVariantList>

namespace quorvy {

class MarbleDropController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString board READ board WRITE setBoard NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList boardOptions READ boardOptions CONSTANT)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList pegs READ pegList NOTIFY changed)
    Q_PROPERTY(int slotCount READ slotCount NOTIFY changed)
    Q_PROPERTY(double marbleX READ marbleX NOTIFY marbleMoved)
    Q_PROPERTY(double marbleY READ marbleY NOTIFY marbleMoved)
    Q_PROPERTY(int predicted READ predicted NOTIFY changed)
    Q_PROPERTY(int landedSlot READ landedSlot NOTIFY changed)
    Q_PROPERTY(int turn READ turn NOTIFY changed)
    Q_PROPERTY(int totalTurns READ totalTurns NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int exactHits READ exactHits NOTIFY changed)
    Q_PROPERTY(int lastPoints READ lastPoints NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(bool isLastDrop READ isLastDrop NOTIFY changed)

public:
    explicit MarbleDropController(QObject* parent = nullptr);

    QString board() const { return text(board_->id); }
    void setBoard(const QString& id);
    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList boardOptions() const { return optionList(marbledrop::boards()); }
    QVariantList modeOptions() const;
    QVariantList players() const;
    bool multi() const { return mode_ == QLatin1String("multi"); }
    bool canStart() const { return !multi() || participants_.size() >= 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Rack up the marble") : QStringLiteral("Add at least 2 players"); }
    QString bestText() const override;
    QString variant() const { return multi() ? board() + QStringLiteral("-turns") : board(); }

    QVariantList pegList() const;
    int slotCount() const { return board_->slotCount; }
    double marbleX() const { return marble_.x; }
    double marbleY() const { return marble_.y; }
    int predicted() const { return predicted_; }
    int landedSlot() const { return landed_; }
    int turn() const { return turn_; }
    int totalTurns() const { return marbledrop::totalDrops(playerCount()); }
    int score() const { return score_; }
    int exactHits() const { return exactHits_; }
    int lastPoints() const { return lastPoints_; }
    QString prompt() const;
    int activePlayer() const { return marbledrop::activePlayer(turn_, playerCount()); }
    int winnerIndex() const { return winner_; }
    bool isLastDrop() const { return turn_ + 1 >= totalTurns(); }
    const marbledrop::Marble& marble() const { return marble_; }
    const std::vector<int>& playerScores() const { return playerScores_; }

    /// Start (also "Play again"): scores cleared, the first drop waits for a call.
    Q_INVOKABLE void start();
    /// Calls slot `slot` (0-based) for the waiting marble.
    Q_INVOKABLE void callSlot(int slot);
    /// Lets the marble go once a slot is called.
    Q_INVOKABLE void release();
    /// One display frame `seconds` after the previous one, while the marble falls.
    Q_INVOKABLE void frame(double seconds);
    /// From a landed marble: the next drop, or the end after the last.
    Q_INVOKABLE void nextDrop();
    /// Back to the menu; the falling marble stops.
    Q_INVOKABLE void toMenu();

signals:
    void changed();
    void marbleMoved();

private:
    int playerCount() const { return multi() ? static_cast<int>(participants_.size()) : 1; }
    void newDrop(int turn);
    void land();
    void finish();

    const marbledrop::Board* board_;
    std::vector<marbledrop::Peg> pegs_;
    QString mode_ = QStringLiteral("solo");
    QVariantList participants_;
    marbledrop::Marble marble_;
    int turn_ = 0;
    int predicted_ = -1;
    int landed_ = -1;
    int lastPoints_ = 0;
    int score_ = 0;
    int exactHits_ = 0;
    std::vector<int> playerScores_;
    int winner_ = -1;
};

}  // namespace quorvy
