#pragma once
// The Pattern Cracker screen: menu → playing (five rounds) → over. Owns the run; the base
// owns the session and the end-of-round record. The view draws the round and forwards picks.

#include "framework/session/GameController.h"
#include "games/puzzles/pattern-cracker/pattern_cracker_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class PatternCrackerController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int cracked READ cracked NOTIFY changed)
    Q_PROPERTY(bool numberRound READ numberRound NOTIFY changed)
    Q_PROPERTY(QVariantList examples READ examples NOTIFY changed)      // [{input, output}]
    Q_PROPERTY(int query READ query NOTIFY changed)
    Q_PROPERTY(QVariantList sequence READ sequence NOTIFY changed)      // [{name, value}]
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(QVariantList choiceColours READ choiceColours NOTIFY changed)  // colour value per choice, or ""
    Q_PROPERTY(QStringList wrongPicks READ wrongPicks NOTIFY changed)
    Q_PROPERTY(bool resolved READ resolved NOTIFY changed)
    Q_PROPERTY(int points READ points NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString secret READ secret NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)

public:
    explicit PatternCrackerController(QObject* parent = nullptr);

    QString difficulty() const { return text(pattern::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(pattern::difficultyOptions()); }
    int round() const { return run_.round; }
    int score() const { return run_.score; }
    int cracked() const { return run_.cracked; }
    bool numberRound() const { return run_.current.numbers; }
    QVariantList examples() const;
    int query() const { return run_.current.query; }
    QVariantList sequence() const;
    QStringList choices() const;
    QVariantList choiceColours() const;
    QStringList wrongPicks() const;
    bool resolved() const { return run_.resolved; }
    int points() const { return run_.points; }
    /// The right choice, once the round is resolved (empty before, so the view cannot give it away).
    QString answer() const { return run_.resolved ? QString::fromStdString(run_.current.answer) : QString(); }
    QString secret() const { return run_.resolved ? QString::fromStdString(run_.current.secret) : QString(); }
    QString nextLabel() const { return run_.round >= pattern::kRounds ? QStringLiteral("See results") : QStringLiteral("Next rule"); }
    QString bestText() const override;

    /// "Crack the code" / play again: round 1 of a new run.
    Q_INVOKABLE void start();
    Q_INVOKABLE void pick(const QString& choice);
    /// Keyboard: the choice at `index` (0..3).
    Q_INVOKABLE void pickIndex(int index);
    /// "Next rule" / "See results", once the round is resolved.
    Q_INVOKABLE void next();
    Q_INVOKABLE void toMenu();

    /// For tests: the run in play, with the answer of an unresolved round.
    const pattern::Run& run() const { return run_; }

signals:
    void changed();

private:
    void finish();

    pattern::Difficulty difficulty_ = pattern::Difficulty::Easy;
    pattern::Run run_;
};

}  // namespace quorvy
