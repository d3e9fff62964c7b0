/*
 * Takes a word search from its settings to its result. start() builds a grid in the background,
 * begin() resets the round and starts the clock, select() turns pairs of cells into finds or
 * misses, and finish() closes the round once the last word is found. The found words are kept
 * twice: found_ maps a word to its finder, and foundOrder_ keeps the order of the finds for
 * colouring. The properties that can change share the changed() signal, so a method that alters
 * their state has to emit it.
 */
#include "games/words-math/word-search/WordSearchController.h"

#include "app/core/Log.h"
#include "games/words-math/word-lists/word_categories.h"

#include <algorithm>

namespace quorvy {

using namespace wordsearch;

namespace {

QVariantMap option(const QString& id, const QString& label, const QString& description) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("description"), description}};
}

}  // namespace

WordSearchController::WordSearchController(QObject* parent) : GameController(parent) {
    // Values such as winnerIndex() depend on the phase, so a phase change has to refresh them too.
    connect(this, &GameController::phaseChanged, this, &WordSearchController::changed);
}

void WordSearchController::setCategory(const QString& id) {
    // The id is looked up first, so an unknown one is stored as the fallback category and never as
    // given.
    const QString next = text(words::findCategory(id.toStdString()).id);
    if (next == category_) return;
    category_ = next;
    emit changed();
    // The best score is kept per variant, which contains the category, so its text changes as
    // well.
    emit bestTextChanged();
}

QVariantList WordSearchController::categoryOptions() const {
    QVariantList out;
    for (const auto& c : words::wordCategories()) out << QVariantMap{{QStringLiteral("id"), text(c.id)}, {QStringLiteral("label"), text(c.label)}};
    return out;
}

void WordSearchController::setDifficulty(const QString& id) {
    const QString next = QString::fromUtf8(findLevel(id.toStdString()).id);
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordSearchController::difficultyOptions() const { return optionList(levels()); }

void WordSearchController::setMode(const QString& id) {
    // Any id other than "multi" means solo.
    const bool next = id == QLatin1String("multi");
    if (next == twoPlayer_) return;
    twoPlayer_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList WordSearchController::modeOptions() const {
    return {option(QStringLiteral("solo"), QStringLiteral("Solo"), QStringLiteral("Find them all")),
            option(QStringLiteral("multi"), QStringLiteral("2 Players"), QStringLiteral("Take turns spotting words"))};
}

void WordSearchController::setPlayers(const QVariantList& players) {
    if (players == players_) return;
    // Keeps two players at most. A shorter list is accepted, but canStart() then stays false in
    // two-player mode.
    players_ = players.mid(0, 2);
    emit changed();
}

QString WordSearchController::startLabel() const {
    return twoPlayer_ && players_.size() != 2 ? QStringLiteral("Add 2 players to start") : QStringLiteral("Start searching");
}

QVariantList WordSearchController::cells() const {
    QVariantList out;
    std::vector<QString> colour(puzzle_.letters.size());
    // Walks the finds in order rather than found_, which is sorted by word index. Where two words
    // cross, the shared cell takes the colour of the later find.
    for (int w : foundOrder_) {
        const QString c = QString::fromLatin1(finderColour(found_.at(w)));
        for (int cell : puzzle_.words[static_cast<std::size_t>(w)].cells) colour[static_cast<std::size_t>(cell)] = c;
    }
    for (std::size_t i = 0; i < puzzle_.letters.size(); ++i)
        out << QVariantMap{{QStringLiteral("letter"), QString(QChar(puzzle_.letters[i]))},
                           {QStringLiteral("colour"), colour[i]},
                           {QStringLiteral("anchor"), static_cast<int>(i) == anchor_}};
    return out;
}

QVariantList WordSearchController::wordList() const {
    QVariantList out;
    for (std::size_t i = 0; i < puzzle_.words.size(); ++i) {
        const auto hit = found_.find(static_cast<int>(i));
        out << QVariantMap{{QStringLiteral("word"), QString::fromStdString(puzzle_.words[i].word)},
                           {QStringLiteral("found"), hit != found_.end()},
                           {QStringLiteral("colour"), hit != found_.end() ? QString::fromLatin1(finderColour(hit->second)) : QString()}};
    }
    return out;
}

QVariantList WordSearchController::scoredPlayers() const {
    QVariantList out;
    // The second bound matches scores_, which has just two slots.
    for (int i = 0; i < players_.size() && i < 2; ++i) {
        QVariantMap p = players_[i].toMap();
        p[QStringLiteral("name")] = playerName(players_, i);
        p[QStringLiteral("score")] = scores_[i];
        out << p;
    }
    return out;
}

// Hides a running lead: a winner is reported only once the round is over.
int WordSearchController::winnerIndex() const { return inPhase(QLatin1String("over")) ? winner() : -1; }

int WordSearchController::winner() const {
    if (!twoPlayer_ || scores_[0] == scores_[1]) return -1;
    return scores_[0] > scores_[1] ? 0 : 1;
}

QString WordSearchController::variant() const {
    return QString::fromStdString(wordsearch::variant(category_.toStdString(), difficulty_.toStdString()));
}

QString WordSearchController::bestText() const {
    if (twoPlayer_) return {};
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best here: %1 points").arg(*best) : QString();
}

void WordSearchController::start() {
    // canStart() is false while a grid is being built, so a second press cannot launch another
    // build.
    if (!canStart()) return;
    resetRound();
    generating_ = true;
    emit changed();
    // The worker gets its own copies of the settings and so reads no member of this object off the
    // GUI thread.
    const std::string category = category_.toStdString(), level = difficulty_.toStdString();
    const Random rnd = random();
    runInBackground<std::optional<Puzzle>>(
        [category, level, rnd](const std::atomic_bool&) { return wordsearch::generate(category, level, rnd); },
        [this](std::optional<Puzzle> puzzle) {
            generating_ = false;
            // Without a grid there is no round to play, so the screen returns to the menu unless
            // it is already there. generating_ is cleared first, which lets the player try again.
            if (!puzzle) {
                logFailure(QStringLiteral("Word search generation failed"), variant());
                if (!inPhase(QLatin1String("menu"))) enterMenu();
                emit changed();
                return;
            }
            begin(std::move(*puzzle));
        });
}

void WordSearchController::begin(Puzzle puzzle) {
    puzzle_ = std::move(puzzle);
    // The anchor, cursor and finds are indexes into the previous puzzle and would point at wrong
    // cells or words in the new one.
    anchor_ = -1;
    cursor_ = 0;
    found_.clear();
    foundOrder_.clear();
    active_ = 0;
    scores_[0] = scores_[1] = 0;
    resetClock();
    if (session()) session()->markStart(variant());
    // The phase change also triggers changed(), so the grid and counters must be reset before it.
    setPhase(QStringLiteral("playing"));
    startClock();
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void WordSearchController::select(int index) {
    if (!inPhase(QLatin1String("playing")) || index < 0 || index >= static_cast<int>(puzzle_.letters.size())) return;
    // The cursor follows a tap, so the arrow keys carry on from the tapped cell.
    cursor_ = index;
    if (anchor_ < 0) {
        anchor_ = index;
        playSfx(QStringLiteral("click"));
        emit changed();
        return;
    }
    const int from = anchor_;
    // The second tap ends the selection whatever comes of it, so the anchor is dropped before any
    // of the cases below.
    anchor_ = -1;
    // Tapping the anchor again just cancels it and does not cost the turn.
    if (from == index) {
        emit changed();
        return;
    }
    const auto cells = line(puzzle_.size, from, index);
    // The two cells are not on one line. In a grid of 12, cells 0 and 25 are two rows and one
    // column apart, so nothing is matched and the turn stays.
    if (!cells) {
        playSfx(QStringLiteral("tick"));
        emit changed();
        return;
    }
    const int word = matchWord(puzzle_, *cells);
    // A proper line that spells no listed word, or one already found, is a miss. It passes the
    // turn between two players and costs nothing in solo.
    if (word < 0 || found_.contains(word)) {
        playSfx(QStringLiteral("wrong"));
        if (twoPlayer_) active_ = 1 - active_;
        emit changed();
        return;
    }
    playSfx(QStringLiteral("match"));
    found_[word] = twoPlayer_ ? active_ : 0;
    foundOrder_.push_back(word);
    // active_ is left alone here, so a player who finds a word goes again.
    if (twoPlayer_) ++scores_[active_];
    emit changed();
    // Repeats were turned away above, so the counts meet exactly when each word has been found
    // once.
    if (foundCount() == totalWords()) finish();
}

void WordSearchController::moveCursor(int rowStep, int columnStep) {
    // An empty puzzle has size 0, which would make the divisions below fail.
    if (!inPhase(QLatin1String("playing")) || puzzle_.size == 0) return;
    // Row and column are clamped separately, so the cursor stops at an edge instead of running
    // into the next row. In a grid of 12, a step right from cell 11 stays at 11 rather than
    // reaching 12.
    const int r = std::clamp(cursor_ / puzzle_.size + rowStep, 0, puzzle_.size - 1);
    const int c = std::clamp(cursor_ % puzzle_.size + columnStep, 0, puzzle_.size - 1);
    cursor_ = r * puzzle_.size + c;
    emit changed();
}

void WordSearchController::finish() {
    // Stopped before the time is read, so the score, the stars and the shown time all rest on the
    // same value.
    stopClock();
    RoundEnd end;
    const int n = totalWords();
    const int t = elapsed();
    end.sound = QStringLiteral("win");
    // Two-player rounds leave through this branch before recordScore(), so they get no score or
    // stars and are not recorded.
    if (twoPlayer_) {
        const int w = winner();
        end.outcome = w >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w >= 0 ? QStringLiteral("%1 wins!").arg(playerName(players_, w)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("All %1 words found in %2").arg(n).arg(timeText());
        finishRound(std::move(end));
        emit changed();
        return;
    }
    end.outcome = QStringLiteral("win");
    end.title = QStringLiteral("All words found!");
    end.subtitle = QStringLiteral("%1 words in %2").arg(n).arg(timeText());
    end.score = soloScore(n, t);
    end.stars = stars(n, t);
    // The score and stars must be set before this call, and the best-score fields of end are read
    // only after it.
    recordScore(end, variant(), QStringLiteral("Failed to record word-search result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText())};
    // The larger of the two is shown, so a new record appears at once: a best of 900 and a score
    // of 950 show 950.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void WordSearchController::toMenu() {
    // A build still marked as running would keep canStart() false in the menu.
    generating_ = false;
    enterMenu();
    emit changed();
}

}  // namespace quorvy
