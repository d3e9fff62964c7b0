#pragma once
// The Anagram Attack screen: menu → playing (→ handoff → playing for each further player) →
// over. Owns the rack, the entry, the found words, the countdown and every player's turn
// result; the base owns the session, the pending steps and the end-of-round record.

#include "framework/session/GameController.h"
#include "games/words-math/anagram-attack/anagram_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class AnagramAttackController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString entry READ entry NOTIFY changed)
    Q_PROPERTY(QString rejection READ rejection NOTIFY changed)
    Q_PROPERTY(QStringList foundWords READ foundWords NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(QString hidingText READ hidingText NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)
    Q_PROPERTY(QVariantMap nextPlayer READ nextPlayer NOTIFY changed)

public:
    explicit AnagramAttackController(QObject* parent = nullptr);

    QString difficulty() const { return difficulty_; }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString mode() const { return multi_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !multi_ || players_.size() >= 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start the attack") : QStringLiteral("Add at least 2 players"); }
    /// The rack tiles: {letter, used}.
    QVariantList tiles() const;
    QString entry() const;
    QString rejection() const { return QString::fromUtf8(anagram::message(rejection_)); }
    QStringList foundWords() const;
    int score() const { return score_; }
    int remaining() const { return remaining_; }
    QString hidingText() const { return QStringLiteral("%1 words are hiding in these letters").arg(rack_.findableCount); }
    int activePlayer() const { return active_; }
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QVariantMap nextPlayer() const { return players_.value(active_ + 1).toMap(); }
    QString variant() const;
    QString bestText() const override;

    /// "Start the attack" / "Play again": a new rack, the first player's turn.
    Q_INVOKABLE void start();
    /// A tap on rack tile `index`.
    Q_INVOKABLE void tap(int index);
    /// A typed letter: taps the first unused tile holding it.
    Q_INVOKABLE void typeLetter(const QString& letter);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void clear();
    /// "Submit word".
    Q_INVOKABLE void submit();
    /// "I'm ready!": the next player's turn on the same rack.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();

    /// For tests: the length of one countdown second (a running countdown takes it at once),
    /// and the next game's rack word.
    void setTickMs(int ms);
    void setNextRackWord(std::string word) { nextRackWord_ = std::move(word); }
    const anagram::Rack& rack() const { return rack_; }

signals:
    void changed();

private:
    const anagram::Level& level() const { return anagram::findLevel(difficulty_.toStdString()); }
    void beginTurn();
    void tick();
    void turnOver();
    void finish();
    /// The single top scorer so far, or -1 when the top is shared.
    int topScorer() const;

    QString difficulty_ = QStringLiteral("easy");
    bool multi_ = false;
    QVariantList players_;
    anagram::Rack rack_;
    std::string nextRackWord_;
    std::vector<int> taps_;
    std::vector<std::string> found_;
    int score_ = 0;
    anagram::Rejection rejection_ = anagram::Rejection::None;
    int remaining_ = 0;
    int active_ = 0;
    std::vector<int> scores_;
    std::vector<std::vector<std::string>> words_;
    int tickMs_ = 1000;
    QPointer<QTimer> countdown_;
};

}  // namespace quorvy
