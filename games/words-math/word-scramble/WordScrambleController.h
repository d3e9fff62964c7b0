#pragma once
// The Word Scramble screen: menu → playing (→ handoff → playing for two players) → over.
// Owns the turn (rounds, taps, hints), the 90-second countdown and the flash; the base owns
// the session, the pending steps and the end-of-round record.

#include "framework/session/GameController.h"
#include "games/words-math/word-scramble/word_scramble_rules.h"

#include <QVariantList>

namespace quorvy {

class WordScrambleController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QString band READ band WRITE setBand NOTIFY changed)
    Q_PROPERTY(QVariantList bandOptions READ bandOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(QVariantList entrySlots READ slotList NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString flash READ flash NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int solved READ solved NOTIFY changed)
    Q_PROPERTY(int hintsLeft READ hintsLeft NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(int roundKey READ roundKey NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    explicit WordScrambleController(QObject* parent = nullptr);

    QString category() const { return category_; }
    void setCategory(const QString& id);
    QVariantList categoryOptions() const;
    QString band() const { return band_; }
    void setBand(const QString& id);
    QVariantList bandOptions() const;
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !twoPlayer_ || players_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start unscrambling") : QStringLiteral("Add 2 players to start"); }
    QString categoryLabel() const;
    /// One entry per letter of the word: {letter} ("" while empty).
    QVariantList slotList() const;
    /// The scrambled tiles: {letter, used}.
    QVariantList tiles() const;
    QString flash() const;
    int score() const { return turn_.score(); }
    int solved() const { return turn_.solved(); }
    int hintsLeft() const { return scramble::kHints - turn_.hintsUsed(); }
    bool canUndo() const { return !turn_.taps().empty() && turn_.flash() == scramble::Flash::None; }
    int remaining() const { return remaining_; }
    /// Changes with every new word, so the board can pop it in.
    int roundKey() const { return roundKey_; }
    int activePlayer() const { return active_; }
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString variant() const;
    QString bestText() const override;

    /// "Start unscrambling" / "Play again".
    Q_INVOKABLE void start();
    /// A tap on tile `index`.
    Q_INVOKABLE void tap(int index);
    /// A typed letter: taps the first unused tile holding it.
    Q_INVOKABLE void typeLetter(const QString& letter);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void hint();
    Q_INVOKABLE void skip();
    /// "I'm ready!": the second player's rush begins.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();

    /// For tests: the length of one countdown second (a running countdown takes it at once).
    void setTickMs(int ms);
    const scramble::Turn& turn() const { return turn_; }

signals:
    void changed();

private:
    void beginTurn();
    void tick();
    void afterTap(scramble::TapResult result);
    void turnOver();
    void finish();
    /// The two-player winner by the scores so far, or -1 for a tie.
    int winner() const;

    QString category_ = QStringLiteral("animals");
    QString band_ = QStringLiteral("easy");
    bool twoPlayer_ = false;
    QVariantList players_;
    scramble::Turn turn_;
    int remaining_ = scramble::kRushSeconds;
    int roundKey_ = 0;
    int active_ = 0;
    int scores_[2] = {0, 0};
    int tickMs_ = 1000;
    QPointer<QTimer> countdown_;
    QPointer<QTimer> flashStep_;
};

}  // namespace quorvy
