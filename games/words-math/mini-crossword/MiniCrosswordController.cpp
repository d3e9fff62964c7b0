/*
 * Runs a Mini Crossword round and turns the Play object into the lists and texts the screen shows.
 * start() generates a puzzle in the background and hands it to begin(), which sets up the board,
 * the clock and the "playing" phase. Input methods act only in that phase, pass the work to play_
 * and emit changed() so the screen reads its properties again. Letters and hints can complete the
 * grid, so both end in checkSolved(), which stops the clock, records the score and finishes the
 * round.
 */
#include "games/words-math/mini-crossword/MiniCrosswordController.h"

#include "app/core/Log.h"

#include <algorithm>

namespace quorvy {

using namespace crossword;

MiniCrosswordController::MiniCrosswordController(QObject* parent) : GameController(parent) {
    // Some properties depend on the phase, such as cursorCell, which is -1 in the menu, yet they
    // notify through changed(). Forwarding phaseChanged keeps them current.
    connect(this, &GameController::phaseChanged, this, &MiniCrosswordController::changed);
}

void MiniCrosswordController::setDifficulty(const QString& id) {
    const auto next = parseDifficulty(id.toStdString());
    // Setting the same difficulty again emits nothing, so bindings are not re-evaluated for no
    // change.
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    // The best score is kept per difficulty, so its text changes along with the selection.
    emit bestTextChanged();
}

QString MiniCrosswordController::bestText() const {
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(QString::fromUtf8(option(difficulty_).label)).arg(*best);
}

QVariantList MiniCrosswordController::cells() const {
    QVariantList out;
    const Puzzle& p = play_.puzzle;
    // Before the first puzzle there are no entries, and the screen gets an empty list.
    if (p.entries.empty()) return out;
    std::vector<bool> inWord(p.solution.size(), false);
    // The active index is checked before it is used, so an index outside the entries simply
    // highlights no word.
    if (play_.active >= 0 && play_.active < static_cast<int>(p.entries.size()))
        for (int c : p.entries[static_cast<std::size_t>(play_.active)].cells) inWord[static_cast<std::size_t>(c)] = true;
    const int cursor = play_.cursorCell();
    for (int i = 0; i < static_cast<int>(p.solution.size()); ++i) {
        const char b = play_.board[static_cast<std::size_t>(i)];
        // A space in the board means a cell not yet filled and is sent as an empty string. Whether
        // a cell takes a letter at all is told separately by "blank".
        out << QVariantMap{{QStringLiteral("blank"), !p.isLetter(i)},
                           {QStringLiteral("letter"), b == ' ' ? QString() : QString(QChar::fromLatin1(b)).toUpper()},
                           {QStringLiteral("number"), p.numbers[static_cast<std::size_t>(i)]},
                           {QStringLiteral("inWord"), static_cast<bool>(inWord[static_cast<std::size_t>(i)])},
                           {QStringLiteral("cursor"), i == cursor}};
    }
    return out;
}

QString MiniCrosswordController::activeTag() const {
    const auto& entries = play_.puzzle.entries;
    if (play_.active < 0 || play_.active >= static_cast<int>(entries.size())) return {};
    const Entry& e = entries[static_cast<std::size_t>(play_.active)];
    // Joins number and arrow, so entry 3 across reads "3 →" and entry 3 down reads "3 ↓".
    return QStringLiteral("%1 %2").arg(e.number).arg(e.dir == Dir::Across ? QStringLiteral("\u2192") : QStringLiteral("\u2193"));
}

QString MiniCrosswordController::activeClue() const {
    const auto& entries = play_.puzzle.entries;
    if (play_.active < 0 || play_.active >= static_cast<int>(entries.size())) return {};
    return QString::fromStdString(entries[static_cast<std::size_t>(play_.active)].clue);
}

QVariantList MiniCrosswordController::clueList(Dir dir) const {
    QVariantList out;
    const auto& entries = play_.puzzle.entries;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i)];
        if (e.dir != dir) continue;
        // The index is the position among all entries, not within this direction's list, because
        // selectEntry() and play_.active count that way. If entries run across, down, across, the
        // across list carries 0 and 2.
        out << QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("text"), QStringLiteral("%1. %2").arg(e.number).arg(QString::fromStdString(e.clue))},
                           {QStringLiteral("active"), i == play_.active},
                           {QStringLiteral("done"), play_.entryDone(i)}};
    }
    return out;
}

void MiniCrosswordController::start() {
    // A second press while a grid is being made is ignored, so only one generation is started at a
    // time from here.
    if (generating_) return;
    resetRound();
    generating_ = true;
    emit changed();
    // The difficulty and random source are copied into locals because the first lambda runs off
    // the GUI thread and must not read the controller's members.
    const Difficulty d = difficulty_;
    const Random random = this->random();
    runInBackground<std::optional<Puzzle>>([d, random](const std::atomic_bool&) { return generate(d, random); },
                                           [this](std::optional<Puzzle> puzzle) {
                                               // Cleared first on both outcomes, since start()
                                               // refuses to run while the flag is set. A failed
                                               // generation is logged and returns to the menu
                                               // instead of starting an empty board.
                                               generating_ = false;
                                               if (!puzzle) {
                                                   logFailure(QStringLiteral("Crossword generation failed"));
                                                   enterMenu();
                                                   emit changed();
                                                   return;
                                               }
                                               begin(std::move(*puzzle));
                                           });
}

void MiniCrosswordController::begin(Puzzle puzzle) {
    // The new Play replaces the old one whole, so letters and hint count from an earlier round do
    // not carry over. Selecting the first entry gives the player a clue and cursor at once.
    play_ = Play(std::move(puzzle));
    play_.selectEntry(0);
    resetClock(0);
    // The controller can be without a session, in which case the start is not marked but play goes
    // on.
    if (session()) session()->markStart(difficulty());
    setPhase(QStringLiteral("playing"));
    startClock();
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void MiniCrosswordController::selectCell(int cell) {
    if (!inPhase(QLatin1String("playing"))) return;
    // A selection that play_ turns down makes no sound and triggers no refresh.
    if (!play_.select(cell)) return;
    playSfx(QStringLiteral("click"));
    emit changed();
}

void MiniCrosswordController::selectEntry(int entry) {
    if (!inPhase(QLatin1String("playing"))) return;
    play_.selectEntry(entry);
    emit changed();
}

void MiniCrosswordController::typeLetter(const QString& letter) {
    if (!inPhase(QLatin1String("playing")) || letter.size() != 1) return;
    const QChar ch = letter.at(0).toLower();
    // Checked after lowercasing, so "Q" is taken as q while digits and accented letters such as
    // "é" are dropped. What remains is plain a–z, so toLatin1 loses nothing.
    if (ch < QLatin1Char('a') || ch > QLatin1Char('z')) return;
    play_.type(ch.toLatin1());
    playSfx(QStringLiteral("click"));
    emit changed();
    // Runs after changed() so that the last letter is on the board before the round ends.
    checkSolved();
}

void MiniCrosswordController::erase() {
    if (!inPhase(QLatin1String("playing"))) return;
    play_.erase();
    emit changed();
}

void MiniCrosswordController::hint() {
    if (!inPhase(QLatin1String("playing"))) return;
    // When no hint can be given, nothing is played or redrawn. A given hint may fill the last open
    // cell, which is why the solved check follows here too.
    if (!play_.hint(random())) return;
    playSfx(QStringLiteral("match"));
    emit changed();
    checkSolved();
}

void MiniCrosswordController::move(int dRow, int dCol) {
    if (!inPhase(QLatin1String("playing"))) return;
    if (play_.move(dRow, dCol)) emit changed();
}

void MiniCrosswordController::nextClue(int delta) {
    if (!inPhase(QLatin1String("playing"))) return;
    play_.nextEntry(delta);
    emit changed();
}

void MiniCrosswordController::checkSolved() {
    if (!play_.solved()) return;
    // The clock stops before the time is read, so the score, the stars and the displayed time all
    // rest on the same final value.
    stopClock();
    const int seconds = elapsed();
    const int words = static_cast<int>(play_.puzzle.entries.size());
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = QStringLiteral("Crossword complete!");
    end.subtitle = QStringLiteral("Solved in %1").arg(timeText());
    end.score = score(words, seconds, play_.hintsUsed);
    end.stars = stars(play_.hintsUsed, seconds, option(difficulty_).parSeconds);
    // Score and stars are filled in before recording. Nothing in this method sets hasBest or best,
    // so they are read only after this call.
    recordScore(end, difficulty(), QStringLiteral("Failed to record crossword result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText()),
                 RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Hints used"), play_.hintsUsed)};
    // Taking the larger value means the row never shows less than the round just played: an
    // earlier best of 400 with a new score of 450 shows 450.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    // end is moved away here, so anything that reads it has to come before.
    finishRound(std::move(end));
    emit changed();
}

void MiniCrosswordController::toMenu() {
    // Leaving during generation must clear the flag, otherwise start() would keep returning early.
    generating_ = false;
    enterMenu();
    emit changed();
}

}  // namespace quorvy
