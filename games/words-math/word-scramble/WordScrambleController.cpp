/*
 * Runs a timed unscrambling game for one or two players. start() checks the players, clears the
 * scores and calls beginTurn(), which deals fresh rounds and starts the countdown; taps, typed
 * letters and hints all end in afterTap(), which plays the sounds and schedules the flash step.
 * When tick() reaches 0, turnOver() either pauses for the second player or calls finish(). The
 * state of a rush lives in turn_, which is replaced for the next one, so a two-player score has to
 * be copied to scores_ first.
 */
#include "games/words-math/word-scramble/WordScrambleController.h"

#include "games/words-math/word-lists/word_categories.h"

#include <algorithm>

namespace quorvy {

using namespace scramble;

namespace {

QVariantMap option(const QString& id, const QString& label, const QString& description) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("description"), description}};
}

}  // namespace

WordScrambleController::WordScrambleController(QObject* parent) : GameController(parent) {
    // Some properties, such as winnerIndex and the live score in scoredPlayers, depend on the
    // phase but notify through changed(), so each phase change is passed on as one.
    connect(this, &GameController::phaseChanged, this, &WordScrambleController::changed);
}

void WordScrambleController::setCategory(const QString& id) {
    // findCategory turns an unknown id into animals, so category_ holds a known id; "planets"
    // while on animals counts as no change. The best text is refreshed too, because the variant is
    // built from category and band.
    const QString next = text(words::findCategory(id.toStdString()).id);
    if (next == category_) return;
    category_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordScrambleController::categoryOptions() const {
    QVariantList out;
    for (const auto& c : words::wordCategories()) out << QVariantMap{{QStringLiteral("id"), text(c.id)}, {QStringLiteral("label"), text(c.label)}};
    return out;
}

void WordScrambleController::setBand(const QString& id) {
    const QString next = text(words::findBand(id.toStdString()).id);
    if (next == band_) return;
    band_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordScrambleController::bandOptions() const {
    QVariantList out;
    for (const auto& b : words::wordBands()) out << option(text(b.id), text(b.label), text(b.description));
    return out;
}

void WordScrambleController::setMode(const QString& id) {
    const bool next = id == QLatin1String("multi");
    if (next == twoPlayer_) return;
    twoPlayer_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordScrambleController::modeOptions() const {
    return {option(QStringLiteral("solo"), QStringLiteral("Solo"), QStringLiteral("90-second word rush")),
            option(QStringLiteral("multi"), QStringLiteral("2 Players"), QStringLiteral("One rush each, top score wins"))};
}

void WordScrambleController::setPlayers(const QVariantList& players) {
    if (players == players_) return;
    players_ = players.mid(0, 2);
    emit changed();
}

QString WordScrambleController::categoryLabel() const { return turn_.empty() ? QString() : text(turn_.current().category); }

QVariantList WordScrambleController::slotList() const {
    QVariantList out;
    if (turn_.empty()) return out;
    const std::string entry = turn_.entry();
    // Slots fill from the left: with "be" entered for "bear" they are "b", "e" and two empty ones.
    for (std::size_t i = 0; i < turn_.current().word.size(); ++i)
        out << QVariantMap{{QStringLiteral("letter"), i < entry.size() ? QString(QChar(entry[i])) : QString()}};
    return out;
}

QVariantList WordScrambleController::tiles() const {
    QVariantList out;
    if (turn_.empty()) return out;
    const auto& letters = turn_.current().scrambled;
    for (int i = 0; i < static_cast<int>(letters.size()); ++i)
        out << QVariantMap{{QStringLiteral("letter"), QString(QChar(letters[static_cast<std::size_t>(i)]))},
                           {QStringLiteral("used"), turn_.tileUsed(i)}};
    return out;
}

QString WordScrambleController::flash() const {
    switch (turn_.flash()) {
        case Flash::Correct: return QStringLiteral("correct");
        case Flash::Wrong: return QStringLiteral("wrong");
        case Flash::None: break;
    }
    return {};
}

QVariantList WordScrambleController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size() && i < 2; ++i) {
        QVariantMap p = players_[i].toMap();
        p[QStringLiteral("name")] = playerName(players_, i);
        // The player in mid-rush shows the running score, as scores_ takes it only when the turn
        // ends.
        p[QStringLiteral("score")] = i == active_ && inPhase(QLatin1String("playing")) ? turn_.score() : scores_[i];
        out << p;
    }
    return out;
}

// Held back until the game is over, since at the handoff scores_ has only the first player's
// result and could name a winner too early.
int WordScrambleController::winnerIndex() const { return inPhase(QLatin1String("over")) ? winner() : -1; }

int WordScrambleController::winner() const {
    if (!twoPlayer_ || scores_[0] == scores_[1]) return -1;
    return scores_[0] > scores_[1] ? 0 : 1;
}

QString WordScrambleController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(players_, 0)).arg(scores_[0]);
}

QString WordScrambleController::handoffPassText() const {
    return QStringLiteral("Pass the device to %1").arg(playerName(players_, 1));
}

QString WordScrambleController::variant() const {
    return QString::fromStdString(scramble::variant(category_.toStdString(), band_.toStdString()));
}

QString WordScrambleController::bestText() const {
    if (twoPlayer_) return {};
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best here: %1 points").arg(*best) : QString();
}

void WordScrambleController::setTickMs(int ms) {
    tickMs_ = ms;
    // The result of dropStep decides whether to restart, so setting the length with no countdown
    // running only stores it.
    if (dropStep(countdown_)) countdown_ = every(tickMs_, [this] { tick(); });
}

void WordScrambleController::start() {
    if (!canStart()) return;
    resetRound();
    active_ = 0;
    scores_[0] = scores_[1] = 0;
    // Marked once per game: the second player's rush starts from ready(), which does not come
    // through here.
    if (session()) session()->markStart(variant());
    beginTurn();
}

void WordScrambleController::beginTurn() {
    // start() can be called in the middle of a rush, so old steps go first; a leftover countdown
    // would tick alongside the new one, and a leftover flash would act on the new turn.
    dropStep(countdown_);
    dropStep(flashStep_);
    turn_ = Turn(words::buildRounds(category_.toStdString(), band_.toStdString(), random()));
    remaining_ = kRushSeconds;
    ++roundKey_;
    // The turn, time and key are set before the phase, because the phase change is passed on as
    // changed() and the view may read them at once.
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    countdown_ = every(tickMs_, [this] { tick(); });
    emit changed();
}

void WordScrambleController::tick() {
    if (!inPhase(QLatin1String("playing"))) return;
    remaining_ = std::max(0, remaining_ - 1);
    emit changed();
    if (remaining_ == 0) turnOver();
}

void WordScrambleController::afterTap(TapResult result) {
    switch (result) {
        case TapResult::Ignored: return;
        case TapResult::Added: playSfx(QStringLiteral("click")); break;
        case TapResult::Solved:
            playSfx(QStringLiteral("click"));
            playSfx(QStringLiteral("match"));
            // The solved word stays up for the flash before the next one replaces it; roundKey_
            // moves only then. After a wrong answer the same word goes on and the key stays.
            flashStep_ = after(kCorrectFlashMs, [this] {
                turn_.next();
                ++roundKey_;
                emit changed();
            });
            break;
        case TapResult::Wrong:
            playSfx(QStringLiteral("click"));
            playSfx(QStringLiteral("wrong"));
            flashStep_ = after(kWrongFlashMs, [this] {
                turn_.clearWrong();
                emit changed();
            });
            break;
    }
    emit changed();
}

void WordScrambleController::tap(int index) {
    if (!inPhase(QLatin1String("playing"))) return;
    afterTap(turn_.tap(index));
}

void WordScrambleController::typeLetter(const QString& letter) {
    if (!inPhase(QLatin1String("playing")) || letter.size() != 1 || turn_.empty()) return;
    // A character outside Latin-1 becomes 0 here and matches no tile.
    const char c = letter.toLower().at(0).toLatin1();
    const auto& letters = turn_.current().scrambled;
    // Used tiles are passed over, so a second "e" takes the next tile holding one. Going through
    // tap() gives typing the same sounds and flashes as touch.
    for (int i = 0; i < static_cast<int>(letters.size()); ++i)
        if (letters[static_cast<std::size_t>(i)] == c && !turn_.tileUsed(i)) return tap(i);
}

void WordScrambleController::undo() {
    if (!inPhase(QLatin1String("playing"))) return;
    if (turn_.undo()) emit changed();
}

void WordScrambleController::hint() {
    if (!inPhase(QLatin1String("playing"))) return;
    afterTap(turn_.hint());
}

void WordScrambleController::skip() {
    if (!inPhase(QLatin1String("playing")) || !turn_.skip()) return;
    playSfx(QStringLiteral("slide"));
    ++roundKey_;
    emit changed();
}

void WordScrambleController::turnOver() {
    // Both steps stop before the phase changes, so no tick or pending next word can run during the
    // handoff or after the end.
    dropStep(countdown_);
    dropStep(flashStep_);
    if (twoPlayer_) {
        // Stored before finish(), because winner() compares scores_, and before ready() lets
        // beginTurn() replace turn_.
        scores_[active_] = turn_.score();
        if (active_ == 0) {
            setPhase(QStringLiteral("handoff"));
            playSfx(QStringLiteral("success"));
            emit changed();
            return;
        }
    }
    finish();
}

void WordScrambleController::ready() {
    if (!inPhase(QLatin1String("handoff"))) return;
    active_ = 1;
    beginTurn();
}

void WordScrambleController::finish() {
    RoundEnd end;
    const int solvedNow = turn_.solved();
    end.sound = solvedNow >= 2 ? QStringLiteral("win") : QStringLiteral("lose");
    if (twoPlayer_) {
        const int w = winner();
        end.outcome = w >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w >= 0 ? QStringLiteral("%1 wins!").arg(playerName(players_, w)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
        finishRound(std::move(end));
        emit changed();
        return;
    }
    end.score = turn_.score();
    // Two solved words make a win, the same mark at which starsForRun gives its first star; five
    // give 2 stars and eight give 3.
    end.outcome = solvedNow >= 2 ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(solvedNow));
    end.subtitle = QStringLiteral("%1 words solved \u00b7 %2 skipped").arg(solvedNow).arg(turn_.skipped());
    end.stars = words::starsForRun(solvedNow);
    // Needs the score set above, and comes before the stats, which read hasBest and best from the
    // same record. The two-player branch returns earlier, so its scores are not recorded here.
    recordScore(end, variant(), QStringLiteral("Failed to record word scramble result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Words solved"), solvedNow),
                 RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Hints used"), turn_.hintsUsed())};
    // The larger value is shown, so a best of 120 with a new score of 150 reads 150.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void WordScrambleController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
