#pragma once
// The Minesweeper screen: menu → playing → over. Owns the field, the single-click delay that
// tells a click from a double-click, the keyboard focus cell, the clock and the saved field,
// and reports results through the game session; the view draws and forwards input.

#include "framework/session/GameController.h"
#include "games/puzzles/minesweeper/MinesweeperCellModel.h"
#include "games/puzzles/minesweeper/minesweeper_rules.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

namespace quorvy {

class MinesweeperController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList levelOptions READ levelOptions NOTIFY levelOptionsChanged)
    Q_PROPERTY(int viewWidth READ viewWidth WRITE setViewWidth NOTIFY changed)
    Q_PROPERTY(int windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)
    Q_PROPERTY(int boardTop READ boardTop WRITE setBoardTop NOTIFY changed)
    Q_PROPERTY(bool coarsePointer READ coarsePointer WRITE setCoarsePointer NOTIFY pointerChanged)
    Q_PROPERTY(int cellSize READ cellSize NOTIFY changed)
    Q_PROPERTY(int rows READ rows NOTIFY changed)
    Q_PROPERTY(int cols READ cols NOTIFY changed)
    Q_PROPERTY(MinesweeperCellModel* cells READ cells CONSTANT)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(int minesLeft READ minesLeft NOTIFY changed)
    Q_PROPERTY(QString clearedText READ clearedText NOTIFY changed)
    Q_PROPERTY(bool hasSaved READ hasSaved NOTIFY changed)
    Q_PROPERTY(QStringList howToPlay READ howToPlay NOTIFY pointerChanged)
    Q_PROPERTY(QString digHint READ digHint NOTIFY pointerChanged)
    Q_PROPERTY(QString flagHint READ flagHint NOTIFY pointerChanged)
    Q_PROPERTY(QString gridName READ gridName NOTIFY changed)

public:
    /// How long a single click waits for a second one.
    static constexpr int ClickDelayMs = 300;

    explicit MinesweeperController(QObject* parent = nullptr);


    QString difficulty() const;
    void setDifficulty(const QString& id);
    QVariantList levelOptions() const;
    int viewWidth() const { return viewWidth_; }
    void setViewWidth(int width);
    int windowHeight() const { return windowHeight_; }
    void setWindowHeight(int height);
    int boardTop() const { return boardTop_; }
    void setBoardTop(int top);
    bool coarsePointer() const { return coarse_; }
    void setCoarsePointer(bool coarse);
    int cellSize() const;
    int rows() const { return board_.rows; }
    int cols() const { return board_.cols; }
    MinesweeperCellModel* cells() { return &cells_; }
    int focusCell() const { return focus_; }
    int minesLeft() const { return board_.mines - minesweeper::flagCount(board_); }
    QString clearedText() const;
    bool hasSaved() const { return hasSaved_; }
    QString bestText() const override;
    QStringList howToPlay() const;
    QString digHint() const;
    QString flagHint() const;
    QString gridName() const { return QStringLiteral("Minefield %1 by %2").arg(rows()).arg(cols()); }
    QString outcome() const { return roundEnd().outcome; }

    /// A fresh field of the chosen difficulty; mines come with the first dig.
    Q_INVOKABLE void start();
    /// Continues the saved field; when none is found the continue button goes away.
    Q_INVOKABLE void continueSaved();
    Q_INVOKABLE void playAgain() { start(); }
    /// Back to the menu; a field in play after its first dig is saved first.
    Q_INVOKABLE void toMenu();
    /// A single click or tap: acts after ClickDelayMs unless a second click on the same cell
    /// turns the pair into the secondary action.
    Q_INVOKABLE void click(int cell);
    /// The platform's double-click or double-tap report; a pair already turned into the
    /// secondary action by click() is not acted on again.
    Q_INVOKABLE void doubleClick(int cell);
    /// A right click: the secondary action at once.
    Q_INVOKABLE void rightClick(int cell);
    /// Keyboard: moves the focus cell up, down, left or right.
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: dig (or chord) the focus cell at once.
    Q_INVOKABLE void digFocus();
    /// Keyboard: flag (or chord) the focus cell at once.
    Q_INVOKABLE void flagFocus();
    /// Looks the saved field up again (a broken record is dropped and logged).
    Q_INVOKABLE void reloadSaved();

    /// For tests: the field as it is.
    const minesweeper::Board& board() const { return board_; }
    std::optional<int> exploded() const { return exploded_; }

signals:
    void changed();
    void levelOptionsChanged();
    void pointerChanged();

private:
    const minesweeper::Level& level() const;
    bool fitsWindow(const minesweeper::Level& level) const;
    void act(int cell, bool primary);
    void flushPendingClick();
    bool swallowDoubleTail(int cell);
    void applyStep(const minesweeper::Step& step);
    void finish(bool won);
    void beginPlay(const minesweeper::Board& board, int elapsedOffset);
    void save();
    void clearSaved();
    std::optional<std::pair<minesweeper::Board, int>> loadSaved(QString* difficulty);
    void sessionContextChanged() override { reloadSaved(); }
    void refreshCells();
    void updateClock();

    QString difficulty_ = QStringLiteral("easy");
    QString playDifficulty_ = QStringLiteral("easy");
    minesweeper::Board board_;
    MinesweeperCellModel cells_;
    std::optional<int> exploded_;
    int focus_ = 0;
    int viewWidth_ = 0;
    int windowHeight_ = 0;
    int boardTop_ = 0;
    bool coarse_ = false;
    bool hasSaved_ = false;
    QPointer<QTimer> clickTimer_;  // a single click waiting for a possible second one
    int pendingCell_ = -1;
    int doubleCell_ = -1;  // the cell whose double click was just acted on
    QElapsedTimer doubleClock_;
};

}  // namespace quorvy
