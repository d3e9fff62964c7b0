#pragma once
// The Memory Match screen: menu → playing → over, solo or pass-and-play for two to four.
// Owns the round, the pause before a turned pair is settled (350 ms for a match, 900 ms
// for a miss), the clock and the calls to the game session; the view draws and forwards input.

#include "framework/session/GameController.h"
#include "games/memory/memory-match/MemoryMatchCards.h"
#include "games/memory/memory-match/memory_match_rules.h"

#include <QVariantList>

namespace quorvy {


class MemoryMatchController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString grid READ grid WRITE setGrid NOTIFY changed)
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList gridOptions READ gridOptions CONSTANT)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions CONSTANT)
    Q_PROPERTY(MemoryMatchCards* cards READ cards CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(int pairs READ pairs NOTIFY changed)
    Q_PROPERTY(int matchedPairs READ matchedPairs NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(int currentPlayer READ currentPlayer NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int focusCard READ focusCard NOTIFY changed)

public:
    explicit MemoryMatchController(QObject* parent = nullptr);

    QString grid() const;
    void setGrid(const QString& id);
    QString theme() const;
    void setTheme(const QString& id);
    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList gridOptions() const;
    QVariantList themeOptions() const;
    MemoryMatchCards* cards() const { return cards_; }
    int columns() const { return grid_->cols; }
    int pairs() const { return grid_->pairs(); }
    int matchedPairs() const { return memorymatch::matchedPairs(game_); }
    int moves() const { return game_.moves; }
    bool locked() const { return game_.locked; }
    int currentPlayer() const { return game_.currentPlayer; }
    QVariantList players() const;
    int winnerIndex() const { return winner_; }
    bool canStart() const { return mode_ == QLatin1String("solo") || participants_.size() >= 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start game") : QStringLiteral("Add players to start"); }
    QString bestText() const override;
    int focusCard() const { return focusCard_; }
    /// The card ids now face up and not yet matched (for tests and the view's hints).
    std::vector<int> faceUp() const { return game_.faceUp; }
    /// The symbol key of a card, for tests that must find pairs.
    QString keyOf(int id) const;

    /// Start (also "Play again"): a new deal, scores and clock reset, the round begins.
    Q_INVOKABLE void start();
    /// A tap on a card; ignored unless it may be turned now.
    Q_INVOKABLE void flip(int card);
    /// Back to the menu: the pending pause is cancelled, face-up cards turn back, options stay.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus card (up, down, left, right).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: turns the focus card.
    Q_INVOKABLE void activateFocus() { flip(focusCard_); }

    /// For tests: the two pauses.
    void setDelaysForTests(int matchMs, int missMs) { matchDelayMs_ = matchMs; missDelayMs_ = missMs; }

signals:
    void changed();

private:
    void settlePair();
    QString nameOf(int index) const { return playerName(participants_, index); }
    // The end of a round over `game` (recorded as it is built).
    RoundEnd endOf(const memorymatch::Game& game);
    void stopRound();

    const memorymatch::Grid* grid_;
    const memorymatch::Theme* theme_;
    QString mode_ = QStringLiteral("solo");
    QVariantList participants_;
    memorymatch::Game game_;
    MemoryMatchCards* cards_;
    int matchDelayMs_ = 350;
    int missDelayMs_ = 900;
    int winner_ = -1;
    std::optional<RoundEnd> pendingEnd_;  // taken when the last pair turned up
    int focusCard_ = 0;
};

}  // namespace quorvy
