/*
 * Runs the game as a chain of phases: start resets the totals, beginRound draws a challenge and
 * opens guessing, lockIn scores it and moves to reveal, and next either begins another round or
 * calls finish. Solo play adds points to a running total, while party play collects guesses in a
 * PartyRound and counts round wins per seat. Each action checks the phase or the start condition
 * first, so a late click does nothing. State is written before the phase changes, and the text and
 * list getters build their results from it on every read.
 */
#include "games/words-math/estimation-station/EstimationStationController.h"

#include <algorithm>

namespace quorvy {

using namespace estimation;

EstimationStationController::EstimationStationController(QObject* parent) : GameController(parent) {
    // winnerIndex depends on the phase but notifies through changed, so phase changes are
    // forwarded to that signal.
    connect(this, &GameController::phaseChanged, this, &EstimationStationController::changed);
}

void EstimationStationController::setDifficulty(const QString& id) {
    // Parsing comes before the comparison, so an unknown id counts as Easy and emits nothing if
    // Easy is already set.
    const auto next = parseDifficulty(id.toStdString());
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

void EstimationStationController::setMode(const QString& id) {
    const bool next = id == QLatin1String("multi");
    if (next == party_) return;
    party_ = next;
    emit changed();
    // The best-score text exists for solo play only, so switching mode has to refresh it as well.
    emit bestTextChanged();
}

QVariantList EstimationStationController::modeOptions() const {
    struct Option {
        const char* id;
        const char* label;
        const char* description;
    };
    static const Option options[] = {{"solo", "Solo", "points for closeness"},
                                     {"multi", "2\u20134 Players", "closest guess wins the round"}};
    return optionList(options);
}

void EstimationStationController::setPlayers(const QVariantList& players) {
    // The list is cut to four before it is compared, so a change beyond the fourth player is
    // ignored.
    const QVariantList next = players.mid(0, 4);
    if (next == players_) return;
    players_ = next;
    emit changed();
}

QString EstimationStationController::startLabel() const {
    return canStart() ? QStringLiteral("Start estimating") : QStringLiteral("Add at least 2 players");
}

QString EstimationStationController::bestText() const {
    if (party_) return {};
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(*best);
}

QVariantMap EstimationStationController::picture() const {
    QVariantMap out{{QStringLiteral("kind"), QString::fromLatin1(kindId(challenge_.kind))},
                    {QStringLiteral("label"), QString::fromUtf8(pictureLabel(challenge_.kind))}};
    switch (challenge_.kind) {
        case Kind::Count: {
            QVariantList dots;
            // Appending a plain QVariantList would merge its elements into dots; wrapping it in a
            // QVariant keeps each dot as its own [x, y] pair.
            for (const Dot& d : challenge_.dots) dots << QVariant::fromValue(QVariantList{d.x, d.y});
            out.insert(QStringLiteral("dots"), dots);
            break;
        }
        case Kind::Length: out.insert(QStringLiteral("barWidth"), barWidth(challenge_.actual)); break;
        case Kind::Angle: {
            // The picture gets the end point of the ray as well as the angle, so the view needs no
            // trigonometry.
            const Dot tip = angleTip(challenge_.actual);
            out.insert(QStringLiteral("tipX"), tip.x);
            out.insert(QStringLiteral("tipY"), tip.y);
            out.insert(QStringLiteral("degrees"), challenge_.actual);
            break;
        }
        case Kind::Percent: out.insert(QStringLiteral("fill"), fillHeight(challenge_.actual)); break;
    }
    return out;
}

QString EstimationStationController::bannerText() const {
    if (!party_ || partyRound_.complete()) return {};
    return QStringLiteral("%1, your guess \u2014 no peeking, everyone else!").arg(playerName(players_, partyRound_.active()));
}

QVariantList EstimationStationController::lockedPlayers() const {
    QVariantList out;
    if (!party_) return out;
    for (const auto& g : partyRound_.guesses()) {
        // value() returns an empty entry for a seat that is no longer in the list, where
        // operator[] would be out of range. Only the name is added here, not the guess, which
        // stays hidden until partyResults.
        QVariantMap p = players_.value(g.player).toMap();
        p[QStringLiteral("name")] = playerName(players_, g.player);
        out << p;
    }
    return out;
}

QString EstimationStationController::revealText() const {
    return QStringLiteral("It was %1 %2").arg(challenge_.actual).arg(unit());
}

QString EstimationStationController::pointsText() const {
    if (party_) return {};
    return lastPoints_ > 0 ? QStringLiteral("+%1 of 20 points").arg(lastPoints_)
                           : QStringLiteral("Way off \u2014 no points this time!");
}

QVariantList EstimationStationController::partyResults() const {
    QVariantList out;
    if (!party_ || !partyRound_.complete()) return out;  // nobody sees a guess before the reveal
    for (const auto& g : partyRound_.guesses()) {
        QVariantMap p = players_.value(g.player).toMap();
        p[QStringLiteral("name")] = playerName(players_, g.player);
        p[QStringLiteral("text")] = QStringLiteral("%1: %2").arg(playerName(players_, g.player)).arg(g.value);
        // On a tie several entries carry the winner flag, as winners_ holds each of the closest
        // seats.
        p[QStringLiteral("winner")] = std::find(winners_.begin(), winners_.end(), g.player) != winners_.end();
        out << p;
    }
    return out;
}

QString EstimationStationController::nextLabel() const {
    return round_ >= kRounds ? QStringLiteral("See results") : QStringLiteral("Next round");
}

QVariantList EstimationStationController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size(); ++i) {
        QVariantMap p = players_[i].toMap();
        // wins_ is empty in solo play and gets its size in start(), while setPlayers may replace
        // the list at any time, so a player without a counter shows 0.
        p[QStringLiteral("score")] = i < static_cast<int>(wins_.size()) ? wins_[static_cast<std::size_t>(i)] : 0;
        out << p;
    }
    return out;
}

int EstimationStationController::winnerIndex() const {
    if (!party_ || !inPhase(QLatin1String("over"))) return -1;
    // A tie at the top gives -1, the same value as before the game is over.
    return estimate::singleTop(wins_).value_or(-1);
}

void EstimationStationController::start() {
    if (!canStart()) return;
    resetRound();
    total_ = 0;
    lastPoints_ = 0;
    // beginRound counts up before it plays, so starting from 0 makes the first round number 1.
    round_ = 0;
    wins_.assign(party_ ? static_cast<std::size_t>(players_.size()) : 0, 0);
    // The suffix keeps party sessions apart from solo ones of the same difficulty; finish records
    // under the same key.
    if (session()) session()->markStart(party_ ? difficulty() + QStringLiteral("-party") : difficulty());
    beginRound();
}

void EstimationStationController::beginRound() {
    ++round_;
    challenge_ = makeChallenge(difficulty_, random());
    // The midpoint comes from the new challenge's range, so the challenge must be drawn first. The
    // phase is set only after the guess, seats and winners are fresh, so nothing reading them on
    // the phase change sees the last round.
    guess_ = challenge_.range().midpoint();
    partyRound_ = estimate::PartyRound(party_ ? static_cast<int>(players_.size()) : 1);
    winners_.clear();
    setPhase(QStringLiteral("guessing"));
    playSfx(QStringLiteral("flip"));
    emit changed();
}

void EstimationStationController::setGuess(int value) {
    if (!inPhase(QLatin1String("guessing"))) return;
    const int next = challenge_.range().clamp(value);
    // Compared after snapping, so a drag that stays on the same slider position emits no signal.
    if (next == guess_) return;
    guess_ = next;
    emit changed();
}

void EstimationStationController::nudge(int steps) {
    if (!inPhase(QLatin1String("guessing"))) return;
    // moveBy already keeps the bounds; going through setGuess adds its check for an unchanged
    // value and its signal.
    setGuess(challenge_.range().moveBy(guess_, steps));
}

void EstimationStationController::lockIn() {
    if (!inPhase(QLatin1String("guessing"))) return;
    if (!party_) {
        // Points and total are updated before the reveal phase is set, so the reveal reads this
        // round's figures. The sound then follows the points: 15 or more, 1 to 14, or 0.
        lastPoints_ = points(challenge_, guess_, difficulty_);
        total_ += lastPoints_;
        setPhase(QStringLiteral("reveal"));
        playSfx(lastPoints_ >= 15 ? QStringLiteral("match") : lastPoints_ > 0 ? QStringLiteral("success") : QStringLiteral("wrong"));
        emit changed();
        return;
    }
    // The seat is taken from the round itself, so locking also passes the turn to the next player.
    // The phase stays at guessing until the last seat has locked.
    partyRound_.lock(guess_);
    guess_ = challenge_.range().midpoint();  // the next player starts from the middle, not from the last guess
    if (!partyRound_.complete()) {
        playSfx(QStringLiteral("click"));
        emit changed();
        return;
    }
    winners_ = partyRound_.winners(challenge_.actual);
    // Each tied seat gets a full win, so one round can raise several counters. The bounds check
    // covers a player list that has grown since start() sized wins_.
    for (int w : winners_)
        if (w >= 0 && w < static_cast<int>(wins_.size())) ++wins_[static_cast<std::size_t>(w)];
    setPhase(QStringLiteral("reveal"));
    playSfx(QStringLiteral("match"));
    emit changed();
}

void EstimationStationController::next() {
    if (!inPhase(QLatin1String("reveal"))) return;
    // round_ is the number of the round just revealed, so the last one leads to the results.
    if (round_ >= kRounds) {
        finish();
        return;
    }
    beginRound();
}

void EstimationStationController::finish() {
    RoundEnd end;
    if (party_) {
        // Only a single seat with the most round wins counts as the winner; a shared top makes the
        // game a draw and is recorded without one.
        const auto winner = estimate::singleTop(wins_);
        end.outcome = winner ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner ? QStringLiteral("%1 has the sharpest eyes!").arg(playerName(players_, *winner)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("Round wins after 5 rounds");
        end.sound = QStringLiteral("win");
        std::vector<double> scores(wins_.begin(), wins_.end());
        recordPassAndPlay(difficulty() + QStringLiteral("-party"), players_, scores, winner,
                          QStringLiteral("Failed to record estimation session"));
        finishRound(std::move(end));
        emit changed();
        return;
    }
    end.score = total_;
    end.outcome = total_ >= kWinTotal ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(total_));
    end.subtitle = QStringLiteral("%1 of 100 possible points").arg(total_);
    end.stars = stars(total_);
    // The score must be in the record before this call, and hasBest is read only after it to
    // decide on the second stat.
    recordScore(end, difficulty(), QStringLiteral("Failed to record estimation result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), total_)};
    // Taking the larger value makes a new record show up as the best at once.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void EstimationStationController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
