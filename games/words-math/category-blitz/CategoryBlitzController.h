#pragma once
// The Category Blitz screen: menu → playing (→ handoff → playing for each party player) → over.
// Owns the round, the typed entries, the countdown and the scored answers; nobody's entries are
// shown to the next player, only in the end panel once everyone has answered.

#include "framework/session/GameController.h"
#include "games/words-math/category-blitz/category_blitz_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class CategoryBlitzController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString letter READ letter NOTIFY changed)
    Q_PROPERTY(QVariantList categoryLabels READ categoryLabels NOTIFY changed)
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesReset)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantMap activeEntry READ activeEntry NOTIFY changed)
    Q_PROPERTY(QString handoffTitle READ handoffTitle NOTIFY changed)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit CategoryBlitzController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(blitz::option(difficulty_).id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(blitz::difficultyOptions()); }
    QString mode() const { return party_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !party_ || players_.size() >= 2; }
    QString startLabel() const;
    QString bestText() const override;

    QString letter() const { return QString(QChar::fromLatin1(round_.letter)).toUpper(); }
    QVariantList categoryLabels() const;
    QStringList entries() const { return entries_; }
    int remaining() const { return remaining_; }
    int activePlayer() const { return active_; }
    QVariantMap activeEntry() const;
    QString handoffTitle() const;
    /// The end panel's rows: per category its label and, solo, the answer with its tick or cross,
    /// in a party one chip per player.
    QVariantList results() const;
    QVariantList scoredPlayers() const;
    int winnerIndex() const;

    /// "Spin the letter" / "Play again".
    Q_INVOKABLE void start();
    /// The text typed for category `index` (kept to 24 characters).
    Q_INVOKABLE void setEntry(int index, const QString& text);
    /// "Done!": the active player's entries are handed in.
    Q_INVOKABLE void done();
    /// "I'm ready!": the next player's turn begins.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();

    /// For tests: the length of one countdown second, and the round.
    void setTickMs(int ms) { tickMs_ = ms; }
    const blitz::Round& round() const { return round_; }

signals:
    void changed();
    void entriesReset();

private:
    void beginTurn();
    void tick();
    void handIn();
    void finish();
    void clearEntries();
    /// The single top scorer, or -1 on a tie.
    int topScorer() const;

    blitz::Difficulty difficulty_ = blitz::Difficulty::Easy;
    bool party_ = false;
    QVariantList players_;
    blitz::Round round_;
    QStringList entries_;
    std::vector<std::vector<std::string>> handedIn_;
    std::vector<std::vector<blitz::ScoredAnswer>> scored_;
    int active_ = 0;
    int remaining_ = 0;
    int tickMs_ = 1000;
    QPointer<QTimer> countdown_;
};

}  // namespace quorvy
