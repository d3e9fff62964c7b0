#pragma once
// The part of the level games' screens (Sokoban, Rush Hour) that is the same in both: the
// pack choice, the level picker with the profile's completed levels, loading a level, and
// the end of a level (completed record saved, score recorded, level-clear or pack-complete
// panel). A game's controller adds its board and moves.

#include "framework/session/GameController.h"
#include "games/puzzles/sokoban/LevelProgressRecord.h"

#include <QVariantList>

namespace quorvy {

class LevelGameController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the level games' controllers")
    Q_PROPERTY(QString packId READ packId WRITE setPackId NOTIFY levelChanged)
    Q_PROPERTY(QVariantList packOptions READ packOptions CONSTANT)
    Q_PROPERTY(QVariantList levels READ levelList NOTIFY levelChanged)
    Q_PROPERTY(QVariantList completed READ completedList NOTIFY progressChanged)
    Q_PROPERTY(int levelIndex READ levelIndex NOTIFY levelChanged)
    Q_PROPERTY(int levelNumber READ levelNumber NOTIFY levelChanged)
    Q_PROPERTY(int levelCount READ levelCount NOTIFY levelChanged)
    Q_PROPERTY(QString levelName READ levelName NOTIFY levelChanged)
    Q_PROPERTY(int par READ par NOTIFY levelChanged)
    Q_PROPERTY(QString title READ title NOTIFY levelChanged)
    Q_PROPERTY(QString variant READ variant NOTIFY levelChanged)

public:
    explicit LevelGameController(QObject* parent = nullptr);

    QString packId() const { return packIdAt(pack_); }
    void setPackId(const QString& id);
    QVariantList packOptions() const;
    QVariantList levelList() const;
    QVariantList completedList() const;
    int levelIndex() const { return level_; }
    int levelNumber() const { return level_ + 1; }
    int levelCount() const { return levelCountOf(pack_); }
    QString levelName() const { return levelNameAt(pack_, level_); }
    int par() const { return parAt(pack_, level_); }
    /// "{levelNumber}. {levelName}".
    QString title() const { return QStringLiteral("%1. %2").arg(levelNumber()).arg(levelName()); }
    /// "{pack}-{levelNumber}".
    QString variant() const;
    const levels::Progress& progress() const { return progress_; }

    /// Loads level 1 of the chosen pack.
    Q_INVOKABLE void startPack() { loadLevel(0); }
    /// Loads one level of the chosen pack (the level picker).
    Q_INVOKABLE void pickLevel(int index);
    /// Loads the level in play again from its start.
    Q_INVOKABLE void restart();
    /// The end panel's Play again: the next level, or level 1 once the pack is complete.
    Q_INVOKABLE void playAgain();
    /// Back to the menu with its level picker.
    Q_INVOKABLE void toMenu();

signals:
    void levelChanged();
    void progressChanged();

protected:
    // What each game tells the base about its packs.
    virtual int packCount() const = 0;
    virtual QString packIdAt(int pack) const = 0;
    virtual QString packLabelAt(int pack) const = 0;
    virtual QString packDescriptionAt(int pack) const = 0;
    virtual int levelCountOf(int pack) const = 0;
    virtual QString levelNameAt(int pack, int level) const = 0;
    virtual int parAt(int pack, int level) const = 0;
    /// Sets the game's board to the level's start; false when it cannot be read.
    virtual bool resetBoard(int pack, int level) = 0;
    /// The game's name in log texts, e.g. "Sokoban".
    virtual QString gameLabel() const = 0;

    int packIndex() const { return pack_; }
    /// Ends the level in play: the level is marked completed and the record saved, the score
    /// recorded, and the level-clear panel (or, after the last level, the pack-complete one)
    /// shown. `clearTitle` and `packSubtitle` are the game's own texts.
    void completeLevel(int moves, int score, int stars, const QString& clearTitle, const QString& packSubtitle);

    void sessionContextChanged() override { reloadProgress(); }

private:
    void loadLevel(int index);
    PackSizes packSizes() const;
    /// Reads the profile's record again (a damaged part is dropped, logged and written back clean).
    void reloadProgress();

    int pack_ = 0;
    int level_ = 0;
    levels::Progress progress_;
};

}  // namespace quorvy
