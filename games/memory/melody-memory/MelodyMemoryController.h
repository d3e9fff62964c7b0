/*
 * Holds the state of a tune-echo round and shows it to QML through properties, of which the
 * difficulty alone can be written. The getters read plain fields, so the view learns of a new
 * value when the code that changed the field emits changed(). The view drives the round through
 * start, tap, replay and toMenu. A tune is a list of indices into the current level's keys, and
 * position_ marks how far the player has echoed it.
 */
#pragma once
// The Melody Memory screen: menu → listen ⇄ echo → over.

#include "games/memory/melody-memory/melody_memory_rules.h"
#include "games/memory/timing-kit/TimedGameController.h"

namespace quorvy {

class MelodyMemoryController : public TimedGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList keyList READ keyList NOTIFY changed)
    Q_PROPERTY(int litKey READ litKey NOTIFY changed)
    Q_PROPERTY(int tuneLength READ tuneLength NOTIFY changed)
    Q_PROPERTY(int echoed READ echoed NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int hearts READ hearts NOTIFY changed)
    Q_PROPERTY(QString heartsText READ heartsText NOTIFY changed)
    Q_PROPERTY(int replaysLeft READ replaysLeft NOTIFY changed)

public:
    explicit MelodyMemoryController(QObject* parent = nullptr);

    QString difficulty() const { return text(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(melody::levels()); }
    /// The level's keys: {label, colour, name, number, letter}.
    QVariantList keyList() const;
    int litKey() const { return lit_; }
    int tuneLength() const { return static_cast<int>(tune_.size()); }
    int echoed() const { return position_; }
    int score() const { return score_; }
    int hearts() const { return hearts_; }
    QString heartsText() const { return QString::fromStdString(melody::hearts(hearts_)); }
    int replaysLeft() const { return replays_; }
    int tunesCompleted() const { return completed_; }
    const std::vector<int>& tune() const { return tune_; }
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// A key tapped (index among the level's keys), by pointer or keyboard.
    Q_INVOKABLE void tap(int key);
    /// "Hear it again ({left})".
    Q_INVOKABLE void replay();
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    void startLevel();
    void playTune();
    void finish();

    // Points into the static level table of the rules, which lives until the program ends, so
    // nothing here owns or frees it.
    const melody::Level* level_ = &melody::level("easy");
    std::vector<int> tune_;
    int level_number_ = 1;
    // An index among the level's keys, or -1 while no key is lit, as in the gap after a note goes
    // dark.
    int lit_ = -1;
    // Counts the notes echoed so far, which makes it the index of the next expected note: at 2 the
    // player must tap tune_[2].
    int position_ = 0;
    int hearts_ = melody::kHearts;
    int replays_ = melody::kReplays;
    int score_ = 0;
    int completed_ = 0;
    timing::Timeline::Id unlight_ = 0;
};

}  // namespace quorvy
