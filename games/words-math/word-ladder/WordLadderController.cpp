/*
 * Runs a word ladder round for one climber, or for two who take turns on the same puzzle. start()
 * takes a puzzle set in advance or has one built in the background, and both ways meet in begin(),
 * which clears the results and calls beginClimb(). Picks and letters go to climb_, which judges
 * them, while the controller adds sounds, the flash and the changed signal. Reaching the target or
 * giving up leads to finishClimb(), which scores the climb and either waits in the handoff phase
 * for ready() or lets finish() report and store the round.
 */
#include "games/words-math/word-ladder/WordLadderController.h"

#include "app/core/Log.h"

#include <algorithm>

namespace quorvy {

using namespace ladder;

namespace {

QVariantMap option(const QString& id, const QString& label, const QString& description) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("description"), description}};
}

}  // namespace

WordLadderController::WordLadderController(QObject* parent) : GameController(parent) {
    // Some properties, such as winnerIndex, depend on the phase but notify through changed, so a
    // phase change has to raise that signal too.
    connect(this, &GameController::phaseChanged, this, &WordLadderController::changed);
}

void WordLadderController::setDifficulty(const QString& id) {
    // The id goes through findLevel(), so difficulty_ only takes ids from the level table: an
    // unknown one such as "extreme" becomes "easy".
    const QString next = QString::fromUtf8(findLevel(id.toStdString()).id);
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordLadderController::difficultyOptions() const { return optionList(levels()); }

void WordLadderController::setMode(const QString& id) {
    // Any id other than "multi" selects solo.
    const bool next = id == QLatin1String("multi");
    if (next == twoPlayer_) return;
    twoPlayer_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordLadderController::modeOptions() const {
    return {option(QStringLiteral("solo"), QStringLiteral("Solo"), QStringLiteral("beat the par")),
            option(QStringLiteral("multi"), QStringLiteral("2 Players"), QStringLiteral("same ladder, best score wins"))};
}

void WordLadderController::setPlayers(const QVariantList& players) {
    if (players == players_) return;
    // Extra players are cut off, so a list of three leaves two and canStart() holds in two-player
    // mode.
    players_ = players.mid(0, 2);
    emit changed();
}

QStringList WordLadderController::trail() const {
    QStringList out;
    const auto& path = climb_.path();
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty path. A path of
    // cat, hat, hot gives cat and hat.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) out << QString::fromStdString(path[i]);
    return out;
}

QVariantList WordLadderController::tiles() const {
    QVariantList out;
    if (climb_.path().empty()) return out;
    const std::string& word = climb_.current();
    const std::string& goal = climb_.puzzle().target;
    // A letter matches only in its own place: for "hot" against "dog" just the o does.
    for (std::size_t i = 0; i < word.size(); ++i)
        out << QVariantMap{{QStringLiteral("letter"), QString(QChar(word[i]))},
                           {QStringLiteral("selected"), static_cast<int>(i) == climb_.selected()},
                           {QStringLiteral("matches"), i < goal.size() && goal[i] == word[i]}};
    return out;
}

QString WordLadderController::tip() const {
    return climb_.selected() < 0 ? QStringLiteral("Tap the letter you want to change") : QStringLiteral("Now pick its new letter below");
}

QVariantList WordLadderController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size() && i < 2; ++i) {
        QVariantMap p = players_[i].toMap();
        p[QStringLiteral("name")] = playerName(players_, i);
        p[QStringLiteral("score")] = scores_[i];
        out << p;
    }
    return out;
}

// Held back until the round is over. During the handoff the second score is still 0, so
// raceWinner() would already name a first climber who has points.
int WordLadderController::winnerIndex() const { return inPhase(QLatin1String("over")) ? raceWinner() : -1; }

int WordLadderController::raceWinner() const { return twoPlayer_ ? winner(scores_[0], scores_[1]).value_or(-1) : -1; }

QString WordLadderController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(players_, 0)).arg(scores_[0]);
}

QString WordLadderController::handoffPassText() const {
    return QStringLiteral("Same ladder, fresh climb \u2014 pass the device to %1").arg(playerName(players_, 1));
}

// Races are stored under their own variant, such as "hard-race", apart from solo results on the
// same level.
QString WordLadderController::variant() const { return twoPlayer_ ? difficulty_ + QStringLiteral("-race") : difficulty_; }

QString WordLadderController::bestText() const {
    if (twoPlayer_) return {};
    const auto best = bestFor(difficulty_);
    return best ? QStringLiteral("Best on %1: %2 points").arg(difficulty_).arg(*best) : QString();
}

void WordLadderController::start() {
    if (!canStart()) return;
    resetRound();
    if (nextPuzzle_) {
        Puzzle p = std::move(*nextPuzzle_);
        // Moving the puzzle out leaves the optional still holding a moved-from value. Without the
        // reset the next start() would play that instead of generating a new one.
        nextPuzzle_.reset();
        begin(std::move(p));
        return;
    }
    const Level level = findLevel(difficulty_.toStdString());
    const Random rnd = random();
    // The worker gets its own copies of the level and the random source, so it reads no controller
    // members while it runs.
    runInBackground<Puzzle>([level, rnd](const std::atomic_bool&) { return ladder::generate(level, rnd); },
                            [this](Puzzle puzzle) { begin(std::move(puzzle)); });
}

void WordLadderController::begin(Puzzle puzzle) {
    climb_ = Climb(std::move(puzzle));
    active_ = 0;
    // Cleared here and not in beginClimb(), which runs again for the second climber and must keep
    // the first one's result.
    scores_[0] = scores_[1] = 0;
    gaveUp_[0] = gaveUp_[1] = false;
    if (session()) session()->markStart(variant());
    beginClimb();
}

void WordLadderController::beginClimb() {
    dropStep(flashStep_);
    wrongFlash_ = false;
    // Starts over on the same puzzle: path, selection and give-up state go, start and target stay.
    // The second climber gets the same ladder this way.
    climb_ = Climb(climb_.puzzle());
    // Each climber's time starts at 0.
    resetClock();
    setPhase(QStringLiteral("playing"));
    startClock();
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void WordLadderController::selectPosition(int position) {
    if (!inPhase(QLatin1String("playing")) || !climb_.select(position)) return;
    playSfx(QStringLiteral("click"));
    emit changed();
}

void WordLadderController::moveSelection(int step) {
    if (!inPhase(QLatin1String("playing"))) return;
    const int n = static_cast<int>(climb_.current().size());
    // With nothing selected, a step right lands on the first letter and a step left on the last.
    // Otherwise the move stops at the ends: in a three-letter word, position 2 plus 1 stays 2.
    const int at = climb_.selected() < 0 ? (step > 0 ? 0 : n - 1) : std::clamp(climb_.selected() + step, 0, n - 1);
    // Needed at the ends of the word, because selecting the position already selected would clear
    // it.
    if (at == climb_.selected()) return;
    selectPosition(at);
}

void WordLadderController::typeLetter(const QString& letter) {
    if (!inPhase(QLatin1String("playing")) || letter.size() != 1) return;
    // A character with no Latin-1 form turns into 0 here, which Climb::type() ignores as not being
    // a letter.
    switch (climb_.type(letter.at(0).toLatin1())) {
        case Rung::Ignored: return;
        case Rung::Rejected:
            playSfx(QStringLiteral("wrong"));
            wrongFlash_ = true;
            dropStep(flashStep_);  // a new rejection restarts the flash
            // Rejections at 0 and 400 ms keep the flash on until 900 ms; the first timer, if left
            // running, would end it at 500.
            flashStep_ = after(kWrongFlashMs, [this] {
                wrongFlash_ = false;
                emit changed();
            });
            break;
        case Rung::Step: playSfx(QStringLiteral("match")); break;
        case Rung::Goal:
            playSfx(QStringLiteral("success"));
            // finishClimb() sends changed itself, hence the return instead of the break.
            finishClimb();
            return;
    }
    emit changed();
}

void WordLadderController::undo() {
    if (!inPhase(QLatin1String("playing")) || !climb_.undo()) return;
    playSfx(QStringLiteral("flip"));
    emit changed();
}

void WordLadderController::giveUp() {
    if (!inPhase(QLatin1String("playing"))) return;
    // The climb has to be marked before finishClimb() reads gaveUp(), or it would be scored as a
    // completed one.
    climb_.giveUp();
    finishClimb();
}

void WordLadderController::finishClimb() {
    // The order matters: the clock stops before the time is read, and steps and seconds are saved
    // before finish() uses them for the title, stars and stats.
    stopClock();
    dropStep(flashStep_);
    wrongFlash_ = false;
    lastSteps_ = climb_.steps();
    lastSeconds_ = elapsed();
    const int s = score(lastSteps_, climb_.puzzle().par, lastSeconds_, climb_.gaveUp());
    if (twoPlayer_) {
        scores_[active_] = s;
        gaveUp_[active_] = climb_.gaveUp();
        // The first climber's result is parked in slot 0 and nothing is recorded yet; finish()
        // runs only after the second climb.
        if (active_ == 0) {
            setPhase(QStringLiteral("handoff"));
            playSfx(QStringLiteral("success"));
            emit changed();
            return;
        }
    } else {
        scores_[0] = s;
    }
    finish();
}

void WordLadderController::ready() {
    if (!inPhase(QLatin1String("handoff"))) return;
    // Set before the climb begins, so that finishClimb() writes to slot 1 and goes on to finish()
    // instead of a second handoff.
    active_ = 1;
    beginClimb();
}

void WordLadderController::finish() {
    RoundEnd end;
    const Puzzle& p = climb_.puzzle();
    const QString route = QStringLiteral("%1 \u2192 %2").arg(QString::fromStdString(p.start).toUpper(), QString::fromStdString(p.target).toUpper());
    if (twoPlayer_) {
        const int w = raceWinner();
        end.sound = QStringLiteral("win");
        end.outcome = w >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w >= 0 ? QStringLiteral("%1 wins the race!").arg(playerName(players_, w)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
        recordSession();
        finishRound(std::move(end));
        emit changed();
        return;
    }
    const bool gaveUp = climb_.gaveUp();
    // The screen calls a completed solo climb a "win", while the stored result below calls it
    // "complete". A climb given up is "lose" in both.
    end.outcome = gaveUp ? QStringLiteral("lose") : QStringLiteral("win");
    end.title = QString::fromUtf8(endTitle(lastSteps_, p.par, gaveUp));
    end.subtitle = route;
    end.score = scores_[0];
    end.stars = stars(lastSteps_, p.par, gaveUp);
    if (session()) {
        // Submitted before finishRound() because the reply fills in the best score and the
        // new-best mark. On an error the round still ends normally, only without a best.
        const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()},
                                                       {QStringLiteral("score"), end.score},
                                                       {QStringLiteral("outcome"), gaveUp ? QStringLiteral("lose") : QStringLiteral("complete")}});
        if (r.contains(QStringLiteral("error"))) {
            logFailure(QStringLiteral("Failed to record word ladder result"), r.value(QStringLiteral("error")).toString());
        } else if (session()->profileId()) {
            end.isNewBest = r.value(QStringLiteral("isNewBest")).toBool();
            end.hasBest = true;
            end.best = r.value(QStringLiteral("best"), end.score).toDouble();
        }
    }
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Steps"), QStringLiteral("%1 (par %2)").arg(lastSteps_).arg(p.par)),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText())};
    // Takes the larger value, so the trophy line cannot fall below the score just made: a best of
    // 88 and a score of 92 show 92.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void WordLadderController::recordSession() {
    if (!session()) return;
    static const char* const kGuestAvatars[] = {"fox", "owl"};
    QVariantList people;
    for (int i = 0; i < 2; ++i) {
        // value() yields an empty entry when there is no such player, so the lookups below come
        // back empty instead of reading past the list.
        const QVariantMap p = players_.value(i).toMap();
        const QString avatar = p.value(QStringLiteral("avatarKey")).toString();
        QVariantMap person{{QStringLiteral("profileId"), p.value(QStringLiteral("profileId"))},
                           {QStringLiteral("playerName"), playerName(players_, i)},
                           {QStringLiteral("avatarKey"), avatar.isEmpty() ? QString::fromLatin1(kGuestAvatars[i]) : avatar},
                           {QStringLiteral("score"), scores_[i]}};
        // A climber who gave up lost, whoever won.
        if (gaveUp_[i]) person.insert(QStringLiteral("outcome"), QStringLiteral("lose"));
        people << person;
    }
    QVariantMap round{{QStringLiteral("variant"), variant()},
                      {QStringLiteral("participants"), people},
                      {QStringLiteral("timeMs"), session()->sessionTimeMs()}};
    // Left out on a tie or when neither climber scored, since there is no winner to name.
    if (const int w = raceWinner(); w >= 0) round.insert(QStringLiteral("winnerIndex"), w);
    bool recorded = false;
    try {
        // Failure can come as an exception or as false. Both are only logged, so finish() still
        // gets to show the result.
        recorded = session()->submitSession(round);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Failed to record word ladder session"), QString::fromUtf8(e.what()));
        return;
    }
    if (!recorded) logFailure(QStringLiteral("Failed to record word ladder session"), variant());
}

void WordLadderController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
