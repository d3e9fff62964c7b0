/*
 * Runs a game of code breaking on top of the plain rules in the mastermind namespace. Mode and
 * difficulty can change only in the menu; start then either draws a code or opens the setcode
 * phase, where the players build it in the same row that later holds the guesses. Each full row
 * passes through submit, which locks the code or hands the guess to the rules, and a cracked code
 * or the last guess leads to finish. Everything the view reads comes from round_, mode_,
 * paletteFocus_ and the phase, so a method that alters them must emit changed afterwards.
 */
#include "games/puzzles/mastermind/MastermindController.h"

#include "app/core/Log.h"


#include <algorithm>

namespace quorvy {

using namespace mastermind;

namespace {

// Passes the length along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QVariantList toList(const Code& code) {
    QVariantList out;
    for (int c : code) out << c;
    return out;
}

QString pinsName(const Feedback& f) {
    if (f.exact == 0 && f.partial == 0) return QStringLiteral("No matches at all");
    return QStringLiteral("%1 in place, %2 misplaced").arg(f.exact).arg(f.partial);
}

}  // namespace

MastermindController::MastermindController(QObject* parent) : GameController(parent) {
    // Several properties, such as code, canSubmit and submitLabel, depend on the phase but notify
    // through changed, so each phase change has to be passed on or their bindings would go stale.
    connect(this, &GameController::phaseChanged, this, &MastermindController::changed);
}

void MastermindController::setMode(const QString& mode) {
    if (mode == mode_ || !inPhase(QLatin1String("menu")) || (mode != QLatin1String("solo") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
    // The best score is shown for solo only, so switching mode turns that text on or off.
    emit bestTextChanged();
}

QString MastermindController::difficulty() const { return qs(round_.difficulty.id); }

void MastermindController::setDifficulty(const QString& id) {
    if (!inPhase(QLatin1String("menu")) || id == difficulty()) return;
    const Difficulty& d = findDifficulty(id.toStdString());
    // findDifficulty answers an unknown id with easy, so comparing the ids is what rejects a bad
    // one instead of silently switching to easy.
    if (qs(d.id) != id) return;
    // A row or history from the old difficulty may not fit the new peg and colour counts, so the
    // round starts empty. The focus goes back to 0 because its old index may lie beyond a smaller
    // palette.
    round_ = Round{d, {}, {}, {}};
    paletteFocus_ = 0;
    emit changed();
    emit bestTextChanged();
}

QStringList MastermindController::colours() const {
    QStringList out;
    for (int i = 0; i < round_.difficulty.colours; ++i) out << qs(colourHexes()[static_cast<std::size_t>(i)]);
    return out;
}

QVariantList MastermindController::row() const { return toList(round_.row); }

QVariantList MastermindController::history() const {
    QVariantList out;
    for (const Turn& t : round_.history)
        out << QVariantMap{{QStringLiteral("guess"), toList(t.guess)},
                           {QStringLiteral("exact"), t.pins.exact},
                           {QStringLiteral("partial"), t.pins.partial},
                           {QStringLiteral("pinsName"), pinsName(t.pins)}};
    return out;
}

QVariantList MastermindController::code() const {
    // The secret stays hidden from the view until the game is over.
    return inPhase(QLatin1String("over")) ? toList(round_.code) : QVariantList{};
}

bool MastermindController::canSubmit() const {
    // Both phases need a full row, since the secret code and a guess have the same number of pegs.
    return (inPhase(QLatin1String("playing")) || inPhase(QLatin1String("setcode"))) &&
           static_cast<int>(round_.row.size()) == round_.difficulty.pegs;
}

QString MastermindController::submitLabel() const {
    return inPhase(QLatin1String("setcode")) ? QStringLiteral("Lock it in!") : QStringLiteral("Check guess");
}

QString MastermindController::startLabel() const {
    return mode_ == QLatin1String("2p") ? QStringLiteral("Set the secret code") : QStringLiteral("Crack the code");
}

// Two-player rounds share one key whatever the difficulty, while solo rounds use the difficulty
// id, the same key bestText and finish look up.
QString MastermindController::variant() const { return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : difficulty(); }

QString MastermindController::bestText() const {
    if (mode_ != QLatin1String("solo")) return {};
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(qs(round_.difficulty.label)).arg(*best) : QString();
}

void MastermindController::start() {
    resetRound();
    // Keeps the chosen difficulty and drops the code, guesses and row, so playAgain can come here
    // straight from a finished round.
    round_ = Round{round_.difficulty, {}, {}, {}};
    paletteFocus_ = 0;
    if (session()) session()->markStart(variant());
    if (mode_ == QLatin1String("2p")) {
        setPhase(QStringLiteral("setcode"));
        emit changed();
        return;
    }
    round_.code = makeCode(round_.difficulty, random());
    beginGuessing();
}

void MastermindController::beginGuessing() {
    // Both ways into guessing meet here with round_.code already set. Clearing the row matters
    // after setcode, where it still holds the secret that was just copied.
    round_.history.clear();
    round_.row.clear();
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void MastermindController::addColour(int colour) {
    const bool guessing = inPhase(QLatin1String("playing"));
    if (!guessing && !inPhase(QLatin1String("setcode"))) return;
    // addPeg applies the difficulty's limits in both phases, so a secret code obeys the same
    // repeat rule as a guess.
    if (!addPeg(round_, colour)) return;
    if (guessing) playSfx(QStringLiteral("click"));
    emit changed();
}

void MastermindController::undo() {
    if (!inPhase(QLatin1String("playing")) && !inPhase(QLatin1String("setcode"))) return;
    if (undoPeg(round_)) emit changed();
}

void MastermindController::submit() {
    if (!canSubmit()) return;
    if (inPhase(QLatin1String("setcode"))) {
        round_.code = round_.row;
        beginGuessing();
        return;
    }
    // The rules file the guess in the history and clear the row, so guessesUsed already includes
    // this guess when finish runs.
    const GuessResult result = mastermind::submit(round_);
    if (result == GuessResult::Refused) return;
    const char* sound = result == GuessResult::Cracked     ? "match"
                        : result == GuessResult::OutOfGuesses ? "wrong"
                        : result == GuessResult::SomeExact    ? "match"
                                                              : "slide";
    playSfx(QString::fromLatin1(sound));
    if (result == GuessResult::Cracked || result == GuessResult::OutOfGuesses) {
        finish(result == GuessResult::Cracked);
        return;
    }
    emit changed();
}

void MastermindController::finish(bool won) {
    RoundEnd end;
    end.outcome = won ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = won ? QStringLiteral("Code cracked!") : QStringLiteral("The code held!");
    end.subtitle = won ? QStringLiteral("Solved in %1 of 10 guesses").arg(guessesUsed())
                       : QStringLiteral("Out of guesses — the code stayed secret");
    // With 5 pegs and 2 guesses a win scores (11 − 2) × 5 × 12 = 540; a loss scores 0.
    end.score = mastermind::score(won, guessesUsed(), round_.difficulty.pegs);
    end.stars = won ? mastermind::stars(won, guessesUsed()) : -1;  // stars rate wins only
    if (won) end.stats << RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score);
    end.stats << RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Guesses used"), QStringLiteral("%1/10").arg(guessesUsed()));
    if (mode_ == QLatin1String("solo")) {
        // Only a solved solo code counts; a lost one still shows the best to beat.
        if (won) recordScore(end, difficulty(), QStringLiteral("Failed to record Mastermind result"));
        else if (const auto best = bestFor(difficulty())) {
            end.hasBest = true;
            end.best = *best;
        }
        // Comes after the branch above because hasBest and best are settled there. After a win it
        // therefore shows a best that takes the new score into account.
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), end.best);
    }
    finishRound(std::move(end));
    emit changed();
}

void MastermindController::toMenu() {
    enterMenu();
    // Drops the old code and guesses but keeps the difficulty; mode_ is untouched as well, so the
    // menu reopens with the last choices.
    round_ = Round{round_.difficulty, {}, {}, {}};
    emit changed();
}

void MastermindController::movePaletteFocus(int delta) {
    const int n = round_.difficulty.colours;
    // Wraps at both ends. The % of a negative number is negative in C++, hence the added n: from 0
    // with delta −1 and 8 colours, −1 % 8 is −1, plus 8 gives 7.
    paletteFocus_ = ((paletteFocus_ + delta) % n + n) % n;
    emit changed();
}

}  // namespace quorvy
