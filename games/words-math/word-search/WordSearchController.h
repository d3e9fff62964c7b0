#pragma once
// The Word Search screen: menu → playing → over. Owns the grid, the anchor of a selection,
// the found words and the keyboard cursor; the base owns the session, the round clock and
// the end-of-round record. The grid is built off the GUI thread.

#include "framework/session/GameController.h"
#include "games/words-math/word-search/word_search_rules.h"

#include <QVariantList>

#include <map>

namespace quorvy {

class WordSearchController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(int size READ size NOTIFY changed)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QVariantList wordList READ wordList NOTIFY changed)
    Q_PROPERTY(int anchor READ anchor NOTIFY changed)
    Q_PROPERTY(int cursor READ cursor NOTIFY changed)
    Q_PROPERTY(int foundCount READ foundCount NOTIFY changed)
    Q_PROPERTY(int totalWords READ totalWords NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit WordSearchController(QObject* parent = nullptr);

    QString category() const { return category_; }
    void setCategory(const QString& id);
    QVariantList categoryOptions() const;
    QString difficulty() const { return difficulty_; }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !generating_ && (!twoPlayer_ || players_.size() == 2); }
    QString startLabel() const;
    bool generating() const { return generating_; }
    int size() const { return puzzle_.size; }
    /// One entry per cell: {letter, colour ("" unless found), anchor}.
    QVariantList cells() const;
    /// The words to find: {word, found, colour}.
    QVariantList wordList() const;
    int anchor() const { return anchor_; }
    int cursor() const { return cursor_; }
    int foundCount() const { return static_cast<int>(found_.size()); }
    int totalWords() const { return static_cast<int>(puzzle_.words.size()); }
    int activePlayer() const { return active_; }
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString variant() const;
    QString bestText() const override;

    /// "Start searching" / "Play again": builds a grid, then the round begins.
    Q_INVOKABLE void start();
    /// A tap on cell `index`: sets or clears the anchor, or closes a line.
    Q_INVOKABLE void select(int index);
    /// Keyboard: moves the cursor by whole cells (stays inside the grid).
    Q_INVOKABLE void moveCursor(int rowStep, int columnStep);
    /// Keyboard: Enter or Space at the cursor selects its cell.
    Q_INVOKABLE void selectCursor() { select(cursor_); }
    Q_INVOKABLE void toMenu();

    const wordsearch::Puzzle& puzzle() const { return puzzle_; }
    bool isFound(int wordIndex) const { return found_.contains(wordIndex); }

signals:
    void changed();

private:
    void begin(wordsearch::Puzzle puzzle);
    void finish();
    /// The two-player winner by the words found, or -1 for a tie.
    int winner() const;

    QString category_ = QStringLiteral("animals");
    QString difficulty_ = QStringLiteral("easy");
    bool twoPlayer_ = false;
    QVariantList players_;
    bool generating_ = false;
    wordsearch::Puzzle puzzle_;
    std::map<int, int> found_;  // word index → finder
    std::vector<int> foundOrder_;
    int anchor_ = -1;
    int cursor_ = 0;
    int active_ = 0;
    int scores_[2] = {0, 0};
};

}  // namespace quorvy
