/*
 * Runs a timed word hunt in which words are spelled from a rack of letters, by one player or by
 * several in turn on the same rack. start() deals the rack and sizes the results per player,
 * beginTurn() resets the turn and starts the countdown, and tap(), undo(), clear() and submit()
 * work on a list of tapped tile indices. When tick() reaches zero, turnOver() stores the result
 * and either waits in the handoff phase for ready() or calls finish(). Play input is ignored
 * outside the playing phase, and changed() makes the bound properties be read again.
 */
#include "games/words-math/anagram-attack/AnagramAttackController.h"

#include "app/core/Log.h"
#include "games/words-math/word-lists/word_rounds.h"

#include <algorithm>

namespace quorvy {

using namespace anagram;

namespace {

QVariantMap option(const QString& id, const QString& label, const QString& description) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("description"), description}};
}

}  // namespace

AnagramAttackController::AnagramAttackController(QObject* parent) : GameController(parent) {
    // Forwards one signal to the other, because properties such as winnerIndex depend on the phase
    // but notify through changed().
    connect(this, &GameController::phaseChanged, this, &AnagramAttackController::changed);
}

void AnagramAttackController::setDifficulty(const QString& id) {
    // Keeps the id of the level that findLevel returns rather than the argument, so difficulty_
    // always matches an entry of the lookup.
    const QString next = QString::fromUtf8(findLevel(id.toStdString()).id);
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList AnagramAttackController::difficultyOptions() const { return optionList(levels()); }

void AnagramAttackController::setMode(const QString& id) {
    // Any id other than "multi" selects solo.
    const bool next = id == QLatin1String("multi");
    if (next == multi_) return;
    multi_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList AnagramAttackController::modeOptions() const {
    return {option(QStringLiteral("solo"), QStringLiteral("Solo"), QStringLiteral("race the clock")),
            option(QStringLiteral("multi"), QStringLiteral("2\u20134 Players"), QStringLiteral("same letters, top score wins"))};
}

void AnagramAttackController::setPlayers(const QVariantList& players) {
    if (players == players_) return;
    // Keeps the first four entries at most; a shorter list passes through whole.
    players_ = players.mid(0, 4);
    emit changed();
}

// Use is tracked by tile index, not by letter, so when the rack holds the same letter twice only
// the tapped tile shows as used.
QVariantList AnagramAttackController::tiles() const {
    QVariantList out;
    for (int i = 0; i < static_cast<int>(rack_.letters.size()); ++i)
        out << QVariantMap{{QStringLiteral("letter"), QString(QChar(rack_.letters[static_cast<std::size_t>(i)]))},
                           {QStringLiteral("used"), std::find(taps_.begin(), taps_.end(), i) != taps_.end()}};
    return out;
}

QString AnagramAttackController::entry() const {
    QString out;
    // Letters come out in tap order: with r, a, n on the rack, taps 2, 1, 0 spell "nar".
    for (int t : taps_) out += QChar(rack_.letters[static_cast<std::size_t>(t)]);
    return out;
}

QStringList AnagramAttackController::foundWords() const {
    QStringList out;
    for (const auto& w : found_) out << QString::fromStdString(w);
    return out;
}

QVariantList AnagramAttackController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size(); ++i) {
        QVariantMap p = players_[i].toMap();
        p[QStringLiteral("name")] = playerName(players_, i);
        // The running turn's points are only in score_ until turnOver() copies them to scores_, so
        // the active player is read from there. The others use their stored result, or 0 while no
        // game has sized scores_.
        const bool live = i == active_ && inPhase(QLatin1String("playing"));
        p[QStringLiteral("score")] = live ? score_ : i < static_cast<int>(scores_.size()) ? scores_[static_cast<std::size_t>(i)] : 0;
        out << p;
    }
    return out;
}

int AnagramAttackController::winnerIndex() const {
    if (!multi_ || !inPhase(QLatin1String("over"))) return -1;
    return winner(scores_).value_or(-1);
}

int AnagramAttackController::topScorer() const { return multi_ ? winner(scores_).value_or(-1) : -1; }

QString AnagramAttackController::handoffScoreText() const {
    // A binding may read this before the first game, when scores_ is still empty, so 0 stands in
    // for the missing entry.
    return QStringLiteral("%1 scored %2!").arg(playerName(players_, active_)).arg(scores_.empty() ? 0 : scores_[static_cast<std::size_t>(active_)]);
}

QString AnagramAttackController::handoffPassText() const {
    // During a handoff active_ still points at the player who has just finished, because ready()
    // is what moves it on.
    return QStringLiteral("Same letters, fresh clock \u2014 pass the device to %1").arg(playerName(players_, active_ + 1));
}

// Solo and multiplayer rounds are recorded apart: medium gives "medium" for one and "medium-blitz"
// for the other.
QString AnagramAttackController::variant() const { return multi_ ? difficulty_ + QStringLiteral("-blitz") : difficulty_; }

QString AnagramAttackController::bestText() const {
    if (multi_) return {};
    const auto best = bestFor(difficulty_);
    return best ? QStringLiteral("Best on %1: %2 points").arg(difficulty_).arg(*best) : QString();
}

void AnagramAttackController::setTickMs(int ms) {
    tickMs_ = ms;
    // The countdown is started again only if one was dropped, so changing the speed between turns
    // does not set a clock going.
    if (dropStep(countdown_)) countdown_ = every(tickMs_, [this] { tick(); });
}

void AnagramAttackController::start() {
    if (!canStart()) return;
    resetRound();
    // A preset word serves one game and is then cleared. Its letters are still shuffled, so tile
    // positions are not known in advance.
    if (!nextRackWord_.empty()) {
        rack_ = rackFrom(level(), nextRackWord_, words::shuffled(std::vector<char>(nextRackWord_.begin(), nextRackWord_.end()), random()));
        nextRackWord_.clear();
    } else {
        rack_ = newRack(level(), random());
    }
    // Solo uses a single slot even if names are in players_. In multiplayer canStart() has already
    // made sure of at least two.
    const std::size_t n = multi_ ? static_cast<std::size_t>(players_.size()) : 1;
    scores_.assign(n, 0);
    words_.assign(n, {});
    active_ = 0;
    if (session()) session()->markStart(variant());
    beginTurn();
}

void AnagramAttackController::beginTurn() {
    // Drops any earlier countdown first, since two running at once would take two seconds off per
    // tick.
    dropStep(countdown_);
    taps_.clear();
    found_.clear();
    score_ = 0;
    rejection_ = Rejection::None;
    remaining_ = level().seconds;
    // The turn state is reset before the phase is set, because the phase change itself emits
    // changed() and would otherwise show the previous player's entry and score.
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    countdown_ = every(tickMs_, [this] { tick(); });
    emit changed();
}

void AnagramAttackController::tick() {
    if (!inPhase(QLatin1String("playing"))) return;
    remaining_ = std::max(0, remaining_ - 1);
    // Emitted before the turn ends, so that the display gets to show zero.
    emit changed();
    if (remaining_ == 0) turnOver();
}

void AnagramAttackController::tap(int index) {
    if (!inPhase(QLatin1String("playing")) || index < 0 || index >= static_cast<int>(rack_.letters.size())) return;
    // A tile can be used only once per word.
    if (std::find(taps_.begin(), taps_.end(), index) != taps_.end()) return;
    taps_.push_back(index);
    rejection_ = Rejection::None;
    playSfx(QStringLiteral("click"));
    emit changed();
}

void AnagramAttackController::typeLetter(const QString& letter) {
    if (!inPhase(QLatin1String("playing")) || letter.size() != 1) return;
    const char c = letter.toLower().at(0).toLatin1();
    // Takes the leftmost free tile with that letter, so typing a doubled letter moves on to its
    // second tile. If none is free, nothing happens.
    for (int i = 0; i < static_cast<int>(rack_.letters.size()); ++i)
        if (rack_.letters[static_cast<std::size_t>(i)] == c && std::find(taps_.begin(), taps_.end(), i) == taps_.end()) return tap(i);
}

void AnagramAttackController::undo() {
    if (!inPhase(QLatin1String("playing")) || taps_.empty()) return;
    taps_.pop_back();
    rejection_ = Rejection::None;
    emit changed();
}

void AnagramAttackController::clear() {
    if (!inPhase(QLatin1String("playing")) || taps_.empty()) return;
    taps_.clear();
    rejection_ = Rejection::None;
    emit changed();
}

void AnagramAttackController::submit() {
    if (!inPhase(QLatin1String("playing")) || taps_.empty()) return;
    const std::string word = entry().toStdString();
    // The words already found in this turn are passed in so that a repeat is refused. A refused
    // word leaves the taps in place, so the player can correct it instead of starting again.
    rejection_ = check(word, rack_, level(), found_);
    if (rejection_ != Rejection::None) {
        playSfx(QStringLiteral("wrong"));
    } else {
        found_.push_back(word);
        score_ += points(word.size());
        taps_.clear();
        playSfx(QStringLiteral("match"));
    }
    emit changed();
}

void AnagramAttackController::turnOver() {
    dropStep(countdown_);
    // Stored before the phase changes, because the handoff text reads the score from scores_.
    scores_[static_cast<std::size_t>(active_)] = score_;
    words_[static_cast<std::size_t>(active_)] = found_;
    // With three players, turns 0 and 1 lead to a handoff and turn 2 falls through to the end of
    // the round.
    if (multi_ && active_ + 1 < static_cast<int>(scores_.size())) {
        setPhase(QStringLiteral("handoff"));
        playSfx(QStringLiteral("success"));
        emit changed();
        return;
    }
    finish();
}

void AnagramAttackController::ready() {
    // Without this check a second press would skip a player.
    if (!inPhase(QLatin1String("handoff"))) return;
    ++active_;
    beginTurn();
}

void AnagramAttackController::finish() {
    RoundEnd end;
    if (multi_) {
        // winnerIndex() would not do here: it returns -1 until the phase is "over", and the phase
        // is still "playing" at this point.
        const int w = topScorer();
        end.sound = QStringLiteral("win");
        end.outcome = w >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w >= 0 ? QStringLiteral("%1 wins the attack!").arg(playerName(players_, w)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("Everyone hunted the same %1 letters").arg(rack_.letters.size());
        std::vector<double> scores(scores_.begin(), scores_.end());
        recordPassAndPlay(variant(), players_, scores, w >= 0 ? std::optional<int>(w) : std::nullopt,
                          QStringLiteral("Failed to record anagram session"));
        finishRound(std::move(end));
        emit changed();
        return;
    }
    const int foundCount = static_cast<int>(found_.size());
    // The solo outcome depends on the number of words, not on points: three short words win, two
    // long ones do not.
    end.sound = foundCount >= 3 ? QStringLiteral("win") : QStringLiteral("lose");
    end.outcome = foundCount >= 3 ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(foundCount));
    end.subtitle = QStringLiteral("You found %1 of %2 hidden words").arg(foundCount).arg(rack_.findableCount);
    end.score = score_;
    end.stars = stars(foundCount);
    // Score and stars must be filled in before this call, and the best-score fields read below are
    // not set anywhere in this method, so the stats have to be built after it.
    recordScore(end, variant(), QStringLiteral("Failed to record anagram result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Words found"), foundCount)};
    // Takes the larger value so that a new record shows at once: an earlier best of 60 and a score
    // of 80 give 80.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void AnagramAttackController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
