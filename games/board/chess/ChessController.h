#pragma once
// The chess screen: menu → playing → over, against the computer (the human plays white) or
// for two players on one device, with an optional clock. Owns the game, the clock, the
// computer's move and the calls to the game session; the view only draws this state and
// forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/board/chess/chess_coach_feed.h"
#include "games/board/chess/chess_engine.h"
#include "games/board/chess/local_clock.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvy {

class ChessController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QString timeControl READ timeControl WRITE setTimeControl NOTIFY changed)
    Q_PROPERTY(QVariantList timeControlGroups READ timeControlGroups CONSTANT)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QVariantList captureTargets READ captureTargets NOTIFY changed)
    Q_PROPERTY(QVariantList lastMove READ lastMove NOTIFY changed)
    Q_PROPERTY(int checkSquare READ checkSquare NOTIFY changed)
    Q_PROPERTY(int focusSquare READ focusSquare NOTIFY changed)
    Q_PROPERTY(QString toMove READ toMove NOTIFY changed)
    Q_PROPERTY(bool thinking READ thinking NOTIFY changed)
    Q_PROPERTY(int p1 READ p1 NOTIFY changed)
    Q_PROPERTY(int p2 READ p2 NOTIFY changed)
    Q_PROPERTY(int draws READ draws NOTIFY changed)
    Q_PROPERTY(QString whiteName READ whiteName NOTIFY changed)
    Q_PROPERTY(QString blackName READ blackName NOTIFY changed)
    Q_PROPERTY(QString capturedByWhite READ capturedByWhite NOTIFY changed)
    Q_PROPERTY(QString capturedByBlack READ capturedByBlack NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(bool timed READ timed NOTIFY changed)
    Q_PROPERTY(QString whiteTime READ whiteTime NOTIFY clockChanged)
    Q_PROPERTY(QString blackTime READ blackTime NOTIFY clockChanged)
    Q_PROPERTY(bool whiteLow READ whiteLow NOTIFY clockChanged)
    Q_PROPERTY(bool blackLow READ blackLow NOTIFY clockChanged)
    Q_PROPERTY(QString activeClock READ activeClock NOTIFY clockChanged)
    Q_PROPERTY(QVariantList coachMessages READ coachMessages NOTIFY changed)
    Q_PROPERTY(QString coachHeader READ coachHeader NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canHint READ canHint NOTIFY changed)
    Q_PROPERTY(QVariantList hintMove READ hintMove NOTIFY changed)
    Q_PROPERTY(bool hasSaved READ hasSaved NOTIFY changed)
    Q_PROPERTY(QString savedDetail READ savedDetail NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    explicit ChessController(QObject* parent = nullptr);


    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString level() const { return QString::fromUtf8(chess::levelId(level_).data()); }
    void setLevel(const QString& level);
    QString timeControl() const { return timeControl_; }
    void setTimeControl(const QString& id);
    QVariantList timeControlGroups() const;
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QStringList board() const;
    int selected() const { return selected_; }
    QVariantList targets() const;
    QVariantList captureTargets() const;
    QVariantList lastMove() const;
    int checkSquare() const;
    int focusSquare() const { return focusSquare_; }
    QString toMove() const;
    bool thinking() const { return thinking_; }
    int p1() const { return p1_; }
    int p2() const { return p2_; }
    int draws() const { return draws_; }
    QString whiteName() const { return nameOf(chess::Color::White); }
    QString blackName() const { return nameOf(chess::Color::Black); }
    QString capturedByWhite() const { return capturedText(capturedByWhite_); }
    QString capturedByBlack() const { return capturedText(capturedByBlack_); }
    QString status() const;
    QString outcome() const { return roundEnd().outcome; }
    QString variant() const;
    bool canStart() const { return mode_ != QLatin1String("2p") || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start"); }
    QString bestText() const override;
    bool timed() const;
    QString whiteTime() const;
    QString blackTime() const;
    bool whiteLow() const { return clock_.isLow(chess::Color::White); }
    bool blackLow() const { return clock_.isLow(chess::Color::Black); }
    QString activeClock() const;

    QVariantList coachMessages() const;
    QString coachHeader() const { return QString::fromStdString(feed_.headerText()); }
    bool canUndo() const { return isLearn() && humanToMove() && undo_.canUndo(); }
    bool canHint() const { return isLearn() && humanToMove(); }
    QVariantList hintMove() const;
    bool hasSaved() const { return saved_.has_value(); }
    QString savedDetail() const;
    bool canSave() const;

    /// Start from the menu: scores reset, a new game begins.
    Q_INVOKABLE void start();
    /// A human tap on a square: selects, deselects or moves; ignored when it is not a human's turn.
    Q_INVOKABLE void tap(int square);
    /// A new game in the same mode; scores carry on.
    Q_INVOKABLE void playAgain();
    /// Back to the menu; the clock stops and a pending computer move is cancelled. An
    /// unfinished game that could be saved is saved first, as "Save & exit" does.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus square (up, down, left, right).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: taps the focus square.
    Q_INVOKABLE void activateFocus() { tap(focusSquare_); }

    /// Learning game: takes back the last move of the user (and the computer's reply).
    Q_INVOKABLE void takeBack();
    /// Learning game: the coach suggests a move and marks it on the board.
    Q_INVOKABLE void hint();
    /// Stores the game being played for the active profile and returns to the menu.
    Q_INVOKABLE void saveAndExit();
    /// Continues the stored game.
    Q_INVOKABLE void resume();
    /// Forgets the stored game.
    Q_INVOKABLE void discard();
    /// Reads the stored game of the active profile; a record that does not hold a sound game is dropped.
    Q_INVOKABLE void reloadSaved();

    /// For tests: a fixed thinking delay.
    void setThinkingDelayForTests(int ms) { fixedDelayMs_ = ms; }
    /// The current position.
    const chess::Position& position() const { return position_; }

signals:
    void changed();
    void clockChanged();

private:
    bool isAi() const { return mode_ == QLatin1String("ai") || mode_ == QLatin1String("learn"); }
    bool isLearn() const { return mode_ == QLatin1String("learn"); }
    bool humanToMove() const;
    void beginGame();
    void stopPlay();
    void play(chess::Move move);
    void finish(std::optional<chess::Color> winner, const QString& reason);
    QString endTitle() const;
    void sessionContextChanged() override { reloadSaved(); }
    void scheduleComputer();
    void tickClock();
    QString nameOf(chess::Color c) const;
    static QString capturedText(const std::vector<chess::Piece>& pieces);
    void clearSaved();
    void resetBoard();
    // Writes the game in play as the saved game; false (logged) when the write failed.
    bool writeSave();
    void leaveToMenu(bool saved);
    // While the menu shows a saved game, its "saved …" time is refreshed now and then.
    void refreshSavedTicker();

    // A stored game as read back: already checked, so resuming cannot fail.
    struct SavedGame {
        QString mode;
        chess::Level level = chess::Level::Easy;
        QString timeControl;
        QVariantList participants;
        chess::Position position;
        std::vector<chess::Piece> capturedByWhite, capturedByBlack;
        std::optional<chess::Move> lastMove;
        int p1 = 0, p2 = 0, draws = 0;
        chess::ClockValues clock;
        qint64 savedAt = 0;
    };
    std::optional<SavedGame> saved_;
    chess::CoachFeed feed_;
    chess::UndoHistory undo_;
    std::optional<chess::Move> hint_;

    QString mode_ = QStringLiteral("ai");
    chess::Level level_ = chess::Level::Easy;
    QString timeControl_ = QStringLiteral("none");
    QVariantList participants_;
    chess::Position position_ = chess::Position::start();
    std::vector<chess::Piece> capturedByWhite_, capturedByBlack_;
    std::optional<chess::Move> lastMove_;
    int selected_ = chess::NoSquare;
    int focusSquare_ = chess::makeSquare(6, 4);
    QString endReason_;  // "checkmate", "stalemate", "dead" or "timeout"
    std::optional<chess::Color> winner_;
    int p1_ = 0, p2_ = 0, draws_ = 0;
    bool thinking_ = false;
    chess::LocalClock clock_;
    QPointer<QTimer> clockTimer_;  // the 100 ms tick of a timed game
    QPointer<QTimer> savedTicker_;  // re-reads "saved …" while the menu shows it
    bool keepSaved_ = false;        // a resumed game: every move rewrites the saved record
    int fixedDelayMs_ = -1;
};

}  // namespace quorvy
