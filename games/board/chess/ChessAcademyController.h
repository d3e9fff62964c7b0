#pragma once
// The chess academy screen ("Coach Academy", the chess screen's `drill` mode): the track and
// level pickers with the profile's progress, puzzles built off the GUI thread, the board with
// its marks, the coach feed, hints and resets, and the level counts. QML only draws this
// state and forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/board/chess/academy_generator.h"
#include "games/board/chess/academy_play.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace quorvy {

class ChessAcademyController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString track READ track WRITE setTrack NOTIFY changed)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY changed)
    Q_PROPERTY(QVariantList tracks READ tracks CONSTANT)
    Q_PROPERTY(QVariantList levels READ levels NOTIFY changed)
    Q_PROPERTY(bool freeBrowse READ freeBrowse NOTIFY changed)
    Q_PROPERTY(int progress READ progress NOTIFY changed)
    Q_PROPERTY(int unlocked READ unlocked NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QStringList howToPlay READ howToPlay NOTIFY changed)
    Q_PROPERTY(QString levelLabel READ levelLabel NOTIFY changed)
    Q_PROPERTY(QString levelName READ levelName NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool inputBlocked READ inputBlocked NOTIFY changed)
    Q_PROPERTY(QString puzzleTitle READ puzzleTitle NOTIFY changed)
    Q_PROPERTY(QString goal READ goal NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QStringList board READ board NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(QVariantList captureTargets READ captureTargets NOTIFY changed)
    Q_PROPERTY(QVariantList stars READ stars NOTIFY changed)
    Q_PROPERTY(QVariantList picks READ picks NOTIFY changed)
    Q_PROPERTY(QVariantList goals READ goals NOTIFY changed)
    Q_PROPERTY(QVariantList tempting READ tempting NOTIFY changed)
    Q_PROPERTY(QVariantList hintMarks READ hintMarks NOTIFY changed)
    Q_PROPERTY(QVariantList lastMove READ lastMove NOTIFY changed)
    Q_PROPERTY(int checkSquare READ checkSquare NOTIFY changed)
    Q_PROPERTY(int focusSquare READ focusSquare NOTIFY changed)
    Q_PROPERTY(QVariantList coachMessages READ coachMessages NOTIFY changed)
    Q_PROPERTY(QString coachHeader READ coachHeader NOTIFY changed)
    Q_PROPERTY(bool canHint READ canHint NOTIFY changed)
    Q_PROPERTY(int solvedCount READ solvedCount NOTIFY changed)

public:
    explicit ChessAcademyController(QObject* parent = nullptr);

    QString track() const { return text(trackInfo().id); }
    void setTrack(const QString& id);
    int level() const { return currentLevel(); }
    void setLevel(int level);
    QVariantList tracks() const;
    QVariantList levels() const;
    bool freeBrowse() const { return trackInfo().freeBrowse; }
    int progress() const;
    int unlocked() const { return chess::academy::unlockedLevel(progress()); }
    QString startLabel() const;
    QStringList howToPlay() const;
    QString bestText() const override;
    QString levelLabel() const { return QStringLiteral("Level %1").arg(currentLevel()); }
    QString levelName() const { return text(levelInfo().name); }
    QString progressText() const { return QStringLiteral("%1/%2").arg(levelSolved_).arg(levelInfo().toClear); }
    bool loading() const { return loading_; }
    bool inputBlocked() const { return loading_ || blocked_; }
    QString puzzleTitle() const;
    QString goal() const;
    QString kind() const;
    QString theme() const;
    QStringList board() const;
    int selected() const;
    QVariantList targets() const;
    QVariantList captureTargets() const;
    QVariantList stars() const;
    QVariantList picks() const;
    QVariantList goals() const;
    QVariantList tempting() const;
    QVariantList hintMarks() const;
    QVariantList lastMove() const;
    int checkSquare() const;
    int focusSquare() const { return focusSquare_; }
    QVariantList coachMessages() const;
    QString coachHeader() const { return QString::fromStdString(feed_.headerText()); }
    bool canHint() const { return inPhase(QLatin1String("playing")) && play_ && !inputBlocked(); }
    int solvedCount() const { return sessionSolved_; }

    /// Starts the chosen level: counters reset, the first puzzle is built.
    Q_INVOKABLE void start();
    /// Back to the menu: pending steps and a puzzle being built are dropped, the solved count is recorded.
    Q_INVOKABLE void toMenu();
    /// A tap on a square of the board.
    Q_INVOKABLE void tap(int square);
    /// Keyboard: moves the focus square (up, down, left, right).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: taps the focus square.
    Q_INVOKABLE void activateFocus() { tap(focusSquare_); }
    /// The coach's hint for the puzzle on the board.
    Q_INVOKABLE void hint();
    /// Puts the puzzle back to its starting position (the counts stay as they are).
    Q_INVOKABLE void resetPuzzle();

    /// For tests: the delays of the resets, black's answer and the next puzzle (0 keeps them short).
    void setDelaysForTests(int ms) { fixedDelayMs_ = ms; }
    /// For tests: the puzzle being played.
    const chess::academy::PuzzlePlay* puzzlePlay() const { return play_.get(); }
    /// For tests: plays this puzzle instead of a generated one.
    void loadPuzzleForTests(chess::academy::Puzzle puzzle) { showPuzzle(std::move(puzzle)); }

signals:
    void changed();

private:
    const chess::academy::TrackInfo& trackInfo() const { return chess::academy::trackInfo(track_); }
    const chess::academy::LevelInfo& levelInfo() const { return chess::academy::levelInfo(track_, currentLevel()); }
    int currentLevel() const;
    int delay(int ms) const { return fixedDelayMs_ >= 0 ? fixedDelayMs_ : ms; }
    void loadPuzzle();
    void showPuzzle(chess::academy::Puzzle puzzle);
    void handle(const chess::academy::TapResult& result);
    void solve(const std::string& successText);
    void post(const chess::CoachMessage& message);
    void recordSolved();
    void sessionContextChanged() override { emit changed(); }

    chess::academy::Track track_ = chess::academy::Track::Basics;
    std::optional<int> pick_;  // the user's level choice; none: the unlocked level
    int visitProgress_ = 0;    // the level reached during this visit
    int levelSolved_ = 0;
    int sessionSolved_ = 0;
    bool loading_ = false;
    bool blocked_ = false;
    std::unique_ptr<chess::academy::PuzzlePlay> play_;
    std::vector<chess::Square> hintMarks_;
    chess::CoachFeed feed_;
    int focusSquare_ = chess::makeSquare(6, 4);
    int fixedDelayMs_ = -1;
    QString startVariant_;
};

}  // namespace quorvy
