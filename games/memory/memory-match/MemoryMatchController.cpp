/*
 * Runs a card-matching round between the rules and the view. start deals into game_ and opens the
 * playing phase; flip turns a card and, when a second one is up, schedules settlePair, which
 * resolves the pair and ends the round after the last one. The card model reads game_ by
 * reference, so a change to it needs a refresh of the cards or a model reset around it. Grid,
 * theme, mode and participants can change in the menu phase alone, so they stay fixed while a deal
 * depends on them.
 */
#include "games/memory/memory-match/MemoryMatchController.h"

#include "app/core/Log.h"

#include <algorithm>
#include <cmath>

namespace quorvy {

using namespace memorymatch;

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

MemoryMatchController::MemoryMatchController(QObject* parent)
    : GameController(parent), grid_(&gridById("4x4")), theme_(&themeById("animals")), cards_(new MemoryMatchCards(game_, this)) {
    // Properties such as players depend on the phase but notify through changed, so a phase change
    // has to raise it too.
    connect(this, &GameController::phaseChanged, this, &MemoryMatchController::changed);
}

QString MemoryMatchController::grid() const { return qs(grid_->id); }
QString MemoryMatchController::theme() const { return qs(theme_->id); }

void MemoryMatchController::setGrid(const QString& id) {
    const Grid* next = &gridById(id.toStdString());
    // The grid must keep matching the dealt deck: its pair count decides when the round ends and
    // its columns drive the focus moves.
    if (next == grid_ || !inPhase(QLatin1String("menu"))) return;
    grid_ = next;
    emit changed();
}

void MemoryMatchController::setTheme(const QString& id) {
    const Theme* next = &themeById(id.toStdString());
    if (next == theme_ || !inPhase(QLatin1String("menu"))) return;
    theme_ = next;
    emit changed();
}

void MemoryMatchController::setMode(const QString& mode) {
    // Refusing other words lets the rest of the code test for one mode and take the other as
    // given.
    if (mode == mode_ || (mode != QLatin1String("solo") && mode != QLatin1String("multi")) || !inPhase(QLatin1String("menu"))) return;
    mode_ = mode;
    emit changed();
}

void MemoryMatchController::setParticipants(const QVariantList& players) {
    // Capped before the comparison, so a longer list with the same first four players counts as no
    // change.
    const QVariantList capped = players.mid(0, 4);
    if (capped == participants_ || !inPhase(QLatin1String("menu"))) return;
    participants_ = capped;
    emit changed();
}

QVariantList MemoryMatchController::gridOptions() const {
    QVariantList out;
    for (const Grid& g : grids())
        out << QVariantMap{{QStringLiteral("id"), qs(g.id)}, {QStringLiteral("label"), qs(g.label)}, {QStringLiteral("description"), qs(g.description)}};
    return out;
}

QVariantList MemoryMatchController::themeOptions() const {
    QVariantList out;
    for (const Theme& t : themes()) out << QVariantMap{{QStringLiteral("id"), qs(t.id)}, {QStringLiteral("label"), qs(t.label)}};
    return out;
}

QString MemoryMatchController::keyOf(int id) const {
    return id >= 0 && id < static_cast<int>(game_.cards.size()) ? qs(game_.cards[id].symbol.key) : QString();
}

QVariantList MemoryMatchController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = participants_[i].toMap();
        // game_ keeps the scores of the last round until the next deal, so the menu shows 0
        // instead. The index check covers players for whom the game holds no score.
        p.insert(QStringLiteral("score"), i < static_cast<int>(game_.scores.size()) && !inPhase(QLatin1String("menu")) ? game_.scores[i] : 0);
        out << p;
    }
    return out;
}

QString MemoryMatchController::bestText() const {
    // The best score belongs to solo play, so pass-and-play shows no line.
    if (mode_ != QLatin1String("solo")) return {};
    const auto best = bestFor(grid());
    if (!best) return {};
    return QStringLiteral("Best score on %1: %2").arg(qs(grid_->label)).arg(std::llround(*best));
}

void MemoryMatchController::start() {
    if (!canStart()) return;
    resetRound();
    // Drops a result taken for a last pair that had not settled yet, or the new round could end
    // with the old one's result.
    pendingEnd_.reset();
    // Zero players tells the rules that this is a solo round.
    const int players = mode_ == QLatin1String("multi") ? static_cast<int>(participants_.size()) : 0;
    // The model refers to game_ itself, so the new deal replaces it inside the reset; the number
    // of rows may change too, as from 16 to 64.
    cards_->resetWith([&] { game_ = newGame(dealDeck(*theme_, grid_->pairs(), random()), players); });
    winner_ = -1;
    focusCard_ = 0;
    if (session()) session()->markStart(grid());
    setPhase(QStringLiteral("playing"));
    startClock();
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void MemoryMatchController::flip(int card) {
    if (!inPhase(QLatin1String("playing"))) return;
    const FlipResult result = memorymatch::flip(game_, card);
    // A refused card makes no sound, redraws nothing and starts no pause.
    if (result == FlipResult::Ignored) return;
    playSfx(QStringLiteral("flip"));
    cards_->refresh({card});
    if (result == FlipResult::PairUp) {
        const bool match = pairMatches(game_);
        // The pair now showing is not yet counted as matched, hence the + 1: on a board of 8,
        // seven settled pairs plus this one end the round.
        if (match && memorymatch::matchedPairs(game_) + 1 == grid_->pairs()) {
            // The round ends on this flip: the time and the result are taken now, the panel
            // follows once the pair has shown.
            stopClock();
            // The result needs the pair resolved, but the board must still show it during the
            // pause, so a copy is resolved and game_ is left for settlePair.
            memorymatch::Game last = game_;
            resolvePair(last);
            pendingEnd_ = endOf(last);
        }
        after(match ? matchDelayMs_ : missDelayMs_, [this] { settlePair(); });
    }
    emit changed();
}

void MemoryMatchController::settlePair() {
    if (!inPhase(QLatin1String("playing"))) return;
    // Copied before resolvePair changes the game, because these cards must be redrawn afterwards.
    const std::vector<int> pair = game_.faceUp;
    const Resolution r = resolvePair(game_);
    if (r == Resolution::None) return;
    playSfx(r == Resolution::Match ? QStringLiteral("match") : QStringLiteral("wrong"));
    cards_->refresh(pair);
    if (isOver(game_)) {
        // Prefers the result taken on the last flip, since building it again would record the
        // round a second time. The reset that follows is needed because an optional still holds a
        // value after being moved from.
        finishRound(pendingEnd_ ? std::move(*pendingEnd_) : endOf(game_));
        pendingEnd_.reset();
        emit changed();
        return;
    }
    emit changed();
}

// Turns a finished game into the result for the end panel and records it on the way, so it should
// run once for a round. Solo gives a score and stars; several players give a winner or a draw and
// one shared recording call.
RoundEnd MemoryMatchController::endOf(const memorymatch::Game& game) {
    // Stopped before elapsed() and timeText() are read, so the score and the shown time agree.
    stopClock();
    const QString variant = grid();
    RoundEnd end;
    if (!game.multi()) {
        end.subtitle = QStringLiteral("You cleared the %1 board!").arg(qs(grid_->label));
        end.score = soloScore(grid_->pairs(), game.moves, elapsed());
        end.stars = soloStars(grid_->pairs(), game.moves);
        // Comes before the stats are listed, because the best-score row reads hasBest and best
        // from the end filled in here.
        recordScore(end, variant, QStringLiteral("Failed to record memory match result"));
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                     RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Moves"), game.moves),
                     RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText())};
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best score"), static_cast<qlonglong>(std::llround(end.best)));
    } else {
        const auto w = winner(game);
        // -1 stands for a tie.
        winner_ = w ? *w : -1;
        if (w) {
            end.title = nameOf(*w) + QStringLiteral(" wins!");
            end.subtitle = QStringLiteral("%1 pairs collected").arg(game.scores[*w]);
        } else {
            // max_element on an empty list returns the end iterator, which must not be read, so
            // that case gives 0.
            const int top = game.scores.empty() ? 0 : *std::max_element(game.scores.begin(), game.scores.end());
            end.outcome = QStringLiteral("draw");
            end.title = QStringLiteral("It's a tie!");
            end.subtitle = QStringLiteral("%1 pairs each — evenly matched!").arg(top);
        }
        recordPassAndPlay(variant, participants_, std::vector<double>(game.scores.begin(), game.scores.end()), w,
                          QStringLiteral("Failed to record memory-match session"));
    }
    return end;
}

void MemoryMatchController::toMenu() {
    if (!game_.faceUp.empty()) {
        // The ids are kept because the cards can be redrawn as face down only after faceUp has
        // been emptied.
        const std::vector<int> up = game_.faceUp;
        game_.faceUp.clear();
        cards_->refresh(up);
    }
    // The settling that would have lifted the lock no longer runs after leaving the round.
    game_.locked = false;
    enterMenu();
    emit changed();
}

void MemoryMatchController::moveFocus(const QString& direction) {
    const int cols = grid_->cols;
    // At least one row, so that the modulo below cannot divide by zero before a deal.
    const int rows = std::max(1, static_cast<int>(game_.cards.size()) / cols);
    // Splits the index into row and column and wraps within the same line: on four columns and
    // four rows, up from card 1 gives row (0 + 4 - 1) % 4 = 3 and so card 13. An unknown direction
    // leaves the focus where it is.
    int row = focusCard_ / cols, col = focusCard_ % cols;
    if (direction == QLatin1String("up")) row = (row + rows - 1) % rows;
    else if (direction == QLatin1String("down")) row = (row + 1) % rows;
    else if (direction == QLatin1String("left")) col = (col + cols - 1) % cols;
    else if (direction == QLatin1String("right")) col = (col + 1) % cols;
    focusCard_ = row * cols + col;
    emit changed();
}

}  // namespace quorvy
