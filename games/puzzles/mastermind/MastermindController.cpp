/*
 * Drives a Mastermind game through its phases, with phase_ deciding which calls have an effect.
 * Pegs and guesses are delegated to the rules functions, which modify round_; the controller adds
 * sounds, result texts and recording through the session. Both modes meet in beginGuessing() once
 * a code exists, and a final guess goes on to finish(). The view is refreshed by the single
 * changed() signal, so a method completes its state changes before emitting it. The session may be
 * null, and the game then runs without sound or records.
 */
#include "games/puzzles/mastermind/MastermindController.h"

#include "app/core/Log.h"
#include "framework/session/GameSession.h"

#include <QRandomGenerator>

#include <algorithm>

namespace quorvy {

using namespace mastermind;

namespace {

// Passes the length explicitly because a string_view need not end in a null character.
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

// The default source yields values from 0 up to but not including 1; setRandom() can replace it
// before a game starts.
MastermindController::MastermindController(QObject* parent) : QObject(parent) {
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
}

void MastermindController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Drops the old session's connections to this object, so its score changes no longer refresh
    // this screen.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    // bestText() is read from the session, so a change of best scores has to reach the view as
    // changed().
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &MastermindController::changed);
    emit sessionChanged();
    emit changed();
}

void MastermindController::setMode(const QString& mode) {
    // The mode is fixed once a game has begun, and values other than "solo" and "2p" are ignored.
    if (mode == mode_ || phase_ != QLatin1String("menu") || (mode != QLatin1String("solo") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
}

QString MastermindController::difficulty() const { return qs(round_.difficulty.id); }

void MastermindController::setDifficulty(const QString& id) {
    if (phase_ != QLatin1String("menu") || id == difficulty()) return;
    const Difficulty& d = findDifficulty(id.toStdString());
    // findDifficulty() falls back to the first entry for an unknown id; without this comparison a
    // misspelt id would select that entry.
    if (qs(d.id) != id) return;
    round_ = Round{d, {}, {}, {}};
    // The new palette may be smaller: a focus of 7 fits the eight colours of hard but not the five
    // of easy.
    paletteFocus_ = 0;
    emit changed();
}

// The position in this list is the colour number used in rows, guesses and codes. A difficulty may
// have at most as many colours as colourHexes() has entries.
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
    return phase_ == QLatin1String("over") ? toList(round_.code) : QVariantList{};
}

// Guards submit() as well as the button, for guesses and for the secret code alike.
bool MastermindController::canSubmit() const {
    return (phase_ == QLatin1String("playing") || phase_ == QLatin1String("setcode")) &&
           static_cast<int>(round_.row.size()) == round_.difficulty.pegs;
}

QString MastermindController::submitLabel() const {
    return phase_ == QLatin1String("setcode") ? QStringLiteral("Lock it in!") : QStringLiteral("Check guess");
}

QString MastermindController::startLabel() const {
    return mode_ == QLatin1String("2p") ? QStringLiteral("Set the secret code") : QStringLiteral("Crack the code");
}

// Two-player games share one key whatever their difficulty, while solo games are told apart by
// difficulty id.
QString MastermindController::variant() const { return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : difficulty(); }

// Empty in two-player mode, without a session, or when no best exists for this difficulty.
QString MastermindController::bestText() const {
    if (mode_ != QLatin1String("solo") || !session_) return {};
    const auto best = session_->bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(qs(round_.difficulty.label)).arg(*best) : QString();
}

QString MastermindController::overTitle() const {
    return outcome_ == QLatin1String("win") ? QStringLiteral("Code cracked!") : QStringLiteral("The code held!");
}

QString MastermindController::overSubtitle() const {
    return outcome_ == QLatin1String("win") ? QStringLiteral("Solved in %1 of 10 guesses").arg(guessesUsed())
                                            : QStringLiteral("Out of guesses — the code stayed secret");
}

void MastermindController::start() {
    // Keeps only the chosen difficulty, so playAgain() can call this directly from the finished
    // game.
    round_ = Round{round_.difficulty, {}, {}, {}};
    paletteFocus_ = 0;
    outcome_.clear();
    score_ = stars_ = 0;
    isNewBest_ = false;
    overStats_.clear();
    // Comes before the branch, so a two-player start is marked when code setting begins, not at
    // the first guess.
    if (session_) session_->markStart(variant());
    if (mode_ == QLatin1String("2p")) {
        phase_ = QStringLiteral("setcode");
        emit changed();
        return;
    }
    // The code must be in place before beginGuessing() announces the playing phase.
    round_.code = makeCode(round_.difficulty, random_);
    beginGuessing();
}

void MastermindController::beginGuessing() {
    round_.history.clear();
    // In a two-player game the row still holds the secret pegs; left there, they would appear as a
    // ready-made correct first guess.
    round_.row.clear();
    phase_ = QStringLiteral("playing");
    if (session_) session_->playSfx(QStringLiteral("pop"));
    emit changed();
}

void MastermindController::addColour(int colour) {
    const bool guessing = phase_ == QLatin1String("playing");
    if (!guessing && phase_ != QLatin1String("setcode")) return;
    // A full row, a colour outside the palette or a forbidden repeat changes nothing, so neither
    // sound nor signal follows.
    if (!addPeg(round_, colour)) return;
    if (guessing && session_) session_->playSfx(QStringLiteral("click"));
    emit changed();
}

void MastermindController::undo() {
    if (phase_ != QLatin1String("playing") && phase_ != QLatin1String("setcode")) return;
    if (undoPeg(round_)) emit changed();
}

void MastermindController::submit() {
    if (!canSubmit()) return;
    if (phase_ == QLatin1String("setcode")) {
        // Copies the row before beginGuessing() empties it.
        round_.code = round_.row;
        beginGuessing();
        return;
    }
    // Needs the namespace, since a plain submit here would name this member function.
    const GuessResult result = mastermind::submit(round_);
    if (result == GuessResult::Refused) return;
    // The last guess sounds "wrong" even with some exact pins, because the rules report
    // OutOfGuesses ahead of SomeExact.
    const char* sound = result == GuessResult::Cracked     ? "match"
                        : result == GuessResult::OutOfGuesses ? "wrong"
                        : result == GuessResult::SomeExact    ? "match"
                                                              : "slide";
    if (session_) session_->playSfx(QString::fromLatin1(sound));
    if (result == GuessResult::Cracked || result == GuessResult::OutOfGuesses) {
        // finish() emits changed() itself, after the result fields are filled in.
        finish(result == GuessResult::Cracked);
        return;
    }
    emit changed();
}

void MastermindController::finish(bool won) {
    phase_ = QStringLiteral("over");
    outcome_ = won ? QStringLiteral("win") : QStringLiteral("lose");
    // The deciding guess is already in the history, so it counts: a win on the second guess with
    // five pegs scores (11 − 2) × 5 × 12 = 540.
    score_ = mastermind::score(won, guessesUsed(), round_.difficulty.pegs);
    stars_ = mastermind::stars(won, guessesUsed());
    isNewBest_ = false;
    overStats_.clear();
    if (won)
        overStats_ << QVariantMap{{QStringLiteral("icon"), QStringLiteral("star")}, {QStringLiteral("label"), QStringLiteral("Score")}, {QStringLiteral("value"), score_}};
    overStats_ << QVariantMap{{QStringLiteral("icon"), QStringLiteral("refresh")}, {QStringLiteral("label"), QStringLiteral("Guesses used")},
                              {QStringLiteral("value"), QStringLiteral("%1/10").arg(guessesUsed())}};
    if (session_) {
        // The outcome doubles as the sound name, "win" or "lose", and follows the sound of the
        // guess itself.
        session_->playSfx(outcome_);
        const bool solo = mode_ == QLatin1String("solo");
        // Losses and two-player games are never submitted.
        if (solo && won) {
            const QVariantMap r = session_->submitResult({{QStringLiteral("variant"), difficulty()}, {QStringLiteral("score"), score_}});
            if (r.contains(QStringLiteral("error"))) logFailure(QStringLiteral("Failed to record Mastermind result"), r.value(QStringLiteral("error")).toString());
            // A result without this key reads as false, so a failed submission doesn't claim a new
            // best.
            isNewBest_ = r.value(QStringLiteral("isNewBest")).toBool();
        }
        // A solo loss still shows the earlier best. Taking the maximum keeps the row from falling
        // below the current score: with a stored 480 and an unrecorded 540 it shows 540.
        if (solo)
            if (const auto best = session_->bestFor(difficulty()))
                overStats_ << QVariantMap{{QStringLiteral("icon"), QStringLiteral("trophy")}, {QStringLiteral("label"), QStringLiteral("Best")},
                                          {QStringLiteral("value"), std::max(*best, static_cast<double>(score_))}};
    }
    emit changed();
}

void MastermindController::toMenu() {
    phase_ = QStringLiteral("menu");
    // Discards the secret and the guesses but keeps the difficulty; outcome, score and statistics
    // stay until the next start().
    round_ = Round{round_.difficulty, {}, {}, {}};
    emit changed();
}

void MastermindController::movePaletteFocus(int delta) {
    const int n = round_.difficulty.colours;
    // In C++ the remainder of a negative number is negative, hence the added n: from 0 with delta
    // −1 and five colours, −1 + 5 gives 4, the last colour.
    paletteFocus_ = ((paletteFocus_ + delta) % n + n) % n;
    emit changed();
}

}  // namespace quorvy
