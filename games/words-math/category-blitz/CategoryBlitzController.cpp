/*
 * Runs a timed round in which one player, or up to four in turn, type an answer per category for a
 * drawn letter. start() draws the round once, and beginTurn() then gives each player blank entries
 * and a full countdown. A turn ends in handIn(), reached from done() or from the last tick, which
 * either waits in the handoff phase for ready() or goes on to finish(). Scoring happens once,
 * after all entries are in, and the end panel's properties read that stored result.
 */
#include "games/words-math/category-blitz/CategoryBlitzController.h"

#include <algorithm>

namespace quorvy {

using namespace blitz;

CategoryBlitzController::CategoryBlitzController(QObject* parent) : GameController(parent) {
    // Properties such as results and winnerIndex depend on the phase but notify through changed,
    // so a phase change has to be passed on.
    connect(this, &GameController::phaseChanged, this, &CategoryBlitzController::changed);
}

void CategoryBlitzController::setDifficulty(const QString& id) {
    // An unknown id parses as Easy, so it switches to Easy rather than being ignored.
    const auto next = parseDifficulty(id.toStdString());
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

void CategoryBlitzController::setMode(const QString& id) {
    const bool next = id == QLatin1String("multi");
    if (next == party_) return;
    party_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList CategoryBlitzController::modeOptions() const {
    struct Option {
        const char* id;
        const char* label;
        const char* description;
    };
    static const Option options[] = {{"solo", "Solo", "fill every category"},
                                     {"multi", "2\u20134 Players", "same letter, unique answers shine"}};
    return optionList(options);
}

void CategoryBlitzController::setPlayers(const QVariantList& players) {
    // The list is cut to four before the comparison, so adding a fifth player changes nothing and
    // sends no signal.
    const QVariantList next = players.mid(0, 4);
    if (next == players_) return;
    players_ = next;
    emit changed();
}

QString CategoryBlitzController::startLabel() const {
    return canStart() ? QStringLiteral("Spin the letter") : QStringLiteral("Add at least 2 players");
}

QString CategoryBlitzController::bestText() const {
    if (party_) return {};
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(*best);
}

QVariantList CategoryBlitzController::categoryLabels() const {
    QVariantList out;
    for (int c : round_.categoryIds) out << QString::fromUtf8(categories()[static_cast<std::size_t>(c)].label);
    return out;
}

QVariantMap CategoryBlitzController::activeEntry() const {
    if (!party_) return {};
    // value() gives an empty entry when the index is outside the list, so the map then holds just
    // the name from playerName().
    QVariantMap p = players_.value(active_).toMap();
    p[QStringLiteral("name")] = playerName(players_, active_);
    return p;
}

QString CategoryBlitzController::handoffTitle() const {
    return QStringLiteral("Time for %1!").arg(playerName(players_, active_));
}

QVariantList CategoryBlitzController::results() const {
    QVariantList out;
    if (!inPhase(QLatin1String("over"))) return out;  // answers stay secret until everyone is done
    const QVariantList labels = categoryLabels();
    for (int c = 0; c < labels.size(); ++c) {
        QVariantList chips;
        // Rows are categories and chips are players, the reverse of scored_, which is indexed by
        // player first. Solo rounds have one scored player and so one chip per row.
        for (std::size_t p = 0; p < scored_.size(); ++p) {
            const ScoredAnswer& a = scored_[p][static_cast<std::size_t>(c)];
            const QString answer = a.answer.empty() ? QStringLiteral("\u2014") : QString::fromStdString(a.answer);
            const QString name = playerName(players_, static_cast<int>(p));
            // score() marks a lone player's right answers as unique too, so the flag is shown only
            // in a party, where it earns the bonus.
            chips << QVariantMap{{QStringLiteral("name"), name},
                                 {QStringLiteral("answer"), answer},
                                 {QStringLiteral("text"), party_ ? QStringLiteral("%1: %2").arg(name, answer) : answer},
                                 {QStringLiteral("valid"), a.valid},
                                 {QStringLiteral("unique"), party_ && a.unique}};
        }
        out << QVariantMap{{QStringLiteral("label"), labels[c]}, {QStringLiteral("answers"), chips}};
    }
    return out;
}

QVariantList CategoryBlitzController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size(); ++i) {
        QVariantMap p = players_[i].toMap();
        // scored_ stays empty until finish(), so players show 0 while the round is running.
        p[QStringLiteral("score")] = i < static_cast<int>(scored_.size()) ? total(scored_[static_cast<std::size_t>(i)]) : 0;
        out << p;
    }
    return out;
}

int CategoryBlitzController::topScorer() const {
    // Starting below zero lets a score of 0 become the top. With 25 and 25 the count reaches 2 and
    // the result is -1; with 25 and 40 the higher score resets the count to 1 and index 1 is
    // returned.
    int best = -1, top = -1, count = 0;
    for (std::size_t i = 0; i < scored_.size(); ++i) {
        const int t = total(scored_[i]);
        if (t > top) {
            top = t;
            best = static_cast<int>(i);
            count = 1;
        } else if (t == top) {
            ++count;
        }
    }
    return count == 1 ? best : -1;
}

int CategoryBlitzController::winnerIndex() const {
    // finish() asks topScorer() directly, because the phase is not yet "over" while it prepares
    // the end panel.
    if (!party_ || !inPhase(QLatin1String("over"))) return -1;
    return topScorer();
}

void CategoryBlitzController::clearEntries() {
    entries_ = QStringList();
    // One blank per category of the current round, so the round must be drawn before a turn
    // begins; setEntry() uses this size as its limit.
    for (std::size_t i = 0; i < round_.categoryIds.size(); ++i) entries_ << QString();
    emit entriesReset();
}

void CategoryBlitzController::start() {
    if (!canStart()) return;
    resetRound();
    // Drawn here and not in beginTurn(), so party players all get the same letter and categories,
    // which the unique bonus depends on.
    round_ = drawRound(option(difficulty_).categories, random());
    handedIn_.clear();
    scored_.clear();
    active_ = 0;
    // finish() records results under the same names, such as "easy" and "easy-party"; keep the two
    // places in step.
    if (session()) session()->markStart(party_ ? difficulty() + QStringLiteral("-party") : difficulty());
    beginTurn();
}

void CategoryBlitzController::beginTurn() {
    // Two countdowns at once would take the seconds off twice as fast, so an earlier one is
    // dropped first.
    dropStep(countdown_);
    clearEntries();
    remaining_ = option(difficulty_).seconds;
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    countdown_ = every(tickMs_, [this] { tick(); });
    emit changed();
}

void CategoryBlitzController::tick() {
    if (!inPhase(QLatin1String("playing"))) return;
    remaining_ = std::max(0, remaining_ - 1);
    // Sent before the hand-in so that the display gets to see the 0.
    emit changed();
    if (remaining_ == 0) handIn();
}

void CategoryBlitzController::setEntry(int index, const QString& text) {
    if (!inPhase(QLatin1String("playing")) || index < 0 || index >= entries_.size()) return;
    // Sends no signal on purpose of the contract: entries notifies through entriesReset, which
    // only clearEntries() emits. Longer text is cut, and calls outside the playing phase or with a
    // bad index are ignored.
    entries_[index] = text.left(kMaxAnswerLength);
}

void CategoryBlitzController::done() {
    if (!inPhase(QLatin1String("playing"))) return;
    handIn();
}

void CategoryBlitzController::handIn() {
    // Stopping the countdown first keeps it from handing in the same turn again after "Done!".
    dropStep(countdown_);
    std::vector<std::string> texts;
    for (const QString& e : entries_) texts.push_back(e.toStdString());
    handedIn_.push_back(std::move(texts));
    const int players = party_ ? static_cast<int>(players_.size()) : 1;
    if (static_cast<int>(handedIn_.size()) < players) {
        // The number of hand-ins so far is also the index of the next player: after one, player 1
        // is up.
        active_ = static_cast<int>(handedIn_.size());
        clearEntries();  // the next player never sees what was typed before
        setPhase(QStringLiteral("handoff"));
        playSfx(QStringLiteral("success"));
        emit changed();
        return;
    }
    finish();
}

void CategoryBlitzController::ready() {
    if (!inPhase(QLatin1String("handoff"))) return;
    beginTurn();
}

void CategoryBlitzController::finish() {
    scored_ = score(round_, handedIn_);
    const int n = static_cast<int>(round_.categoryIds.size());
    RoundEnd end;
    if (party_) {
        const int winner = topScorer();
        // A shared top score gives -1, which becomes a draw here and an empty winner in the
        // recorded result.
        end.outcome = winner >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner >= 0 ? QStringLiteral("%1 wins the blitz!").arg(playerName(players_, winner)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("Letter %1 \u00b7 unique answers earned +5").arg(letter());
        end.sound = QStringLiteral("win");
        std::vector<double> scores;
        for (const auto& s : scored_) scores.push_back(total(s));
        recordPassAndPlay(difficulty() + QStringLiteral("-party"), players_, scores,
                          winner >= 0 ? std::optional<int>(winner) : std::nullopt, QStringLiteral("Failed to record blitz session"));
        finishRound(std::move(end));
        emit changed();
        return;
    }
    // handIn() has added an entry list before calling this, so a solo round has exactly one scored
    // player.
    const auto& mine = scored_.front();
    const int valid = validCount(mine);
    const int points = total(mine);
    end.score = points;
    end.outcome = soloWin(valid, n) ? QStringLiteral("win") : QStringLiteral("lose");
    // The title follows the number of right answers and not the outcome: 1 of 4 is a loss but
    // still reads "Nice thinking!".
    end.title = valid == n ? QStringLiteral("Full house!") : valid > 0 ? QStringLiteral("Nice thinking!") : QStringLiteral("Tough letter!");
    end.subtitle = QStringLiteral("%1 of %2 categories with letter %3").arg(valid).arg(n).arg(letter());
    end.stars = stars(valid, n);
    // hasBest and best are read from end after this call, so it has to stay ahead of the stats.
    recordScore(end, difficulty(), QStringLiteral("Failed to record blitz result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), points)};
    // Taking the larger value keeps the shown best from falling below the score just made: a best
    // of 20 with a score of 30 shows 30.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void CategoryBlitzController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
