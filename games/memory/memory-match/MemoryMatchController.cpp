/*
 * Runs a Memory Match round for QML as a state machine over phase_: "menu", "playing" and "over".
 * Settings change only in the menu; start() deals, flip() turns cards, and a second card starts
 * pause_, whose timeout calls settlePair() and, once the board is done, finish(). The card model
 * reads game_ by reference, so a card change has to be announced through cards_ as well as by
 * changed(). The session is optional: without one a round plays the same, but with no sounds, best
 * scores or recorded results.
 */
#include "games/memory/memory-match/MemoryMatchController.h"

#include "app/core/Log.h"
#include "framework/session/GameSession.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace quorvy {

using namespace memorymatch;

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Seconds are padded to two digits and minutes have no upper limit: 65 gives "1:05" and 3600 gives
// "60:00".
QString clockText(int seconds) { return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')); }

}  // namespace

MemoryMatchController::MemoryMatchController(QObject* parent)
    : QObject(parent), grid_(&gridById("4x4")), theme_(&themeById("animals")), cards_(new MemoryMatchCards(game_, this)) {
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    // Single shot, so each completed pair is settled by one timeout.
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &MemoryMatchController::settlePair);
    connect(&clock_, &TickCounter::countChanged, this, &MemoryMatchController::secondsChanged);
}

void MemoryMatchController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Drops every connection from the old session to this object, so its best scores no longer
    // trigger updates here.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &MemoryMatchController::changed);
    emit sessionChanged();
    emit changed();
}

QString MemoryMatchController::grid() const { return qs(grid_->id); }
QString MemoryMatchController::theme() const { return qs(theme_->id); }

void MemoryMatchController::setGrid(const QString& id) {
    const Grid* next = &gridById(id.toStdString());
    // Options are compared by address, as grid_ points at the entry returned by the lookup. The
    // grid stays fixed outside the menu because scoring, focus movement and the submitted variant
    // all read it during a round.
    if (next == grid_ || phase_ != QLatin1String("menu")) return;
    grid_ = next;
    emit changed();
}

void MemoryMatchController::setTheme(const QString& id) {
    const Theme* next = &themeById(id.toStdString());
    if (next == theme_ || phase_ != QLatin1String("menu")) return;
    theme_ = next;
    emit changed();
}

void MemoryMatchController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("solo") && mode != QLatin1String("multi")) || phase_ != QLatin1String("menu")) return;
    mode_ = mode;
    emit changed();
}

void MemoryMatchController::setParticipants(const QVariantList& players) {
    // Players past the fourth are dropped before the comparison, so a change only among those
    // emits nothing.
    const QVariantList capped = players.mid(0, 4);
    if (capped == participants_ || phase_ != QLatin1String("menu")) return;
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

QString MemoryMatchController::timeText() const { return clockText(clock_.count()); }

QString MemoryMatchController::keyOf(int id) const {
    return id >= 0 && id < static_cast<int>(game_.cards.size()) ? qs(game_.cards[id].symbol.key) : QString();
}

QVariantList MemoryMatchController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = participants_[i].toMap();
        // Scores from an earlier round stay in game_ after toMenu(), so the menu shows 0 for
        // everyone. The size check covers solo deals and players without a score.
        p.insert(QStringLiteral("score"), i < static_cast<int>(game_.scores.size()) && phase_ != QLatin1String("menu") ? game_.scores[i] : 0);
        out << p;
    }
    return out;
}

QString MemoryMatchController::playerName(int index) const {
    // An index out of range yields an empty name too, so index 0 falls back to "Player 1".
    const QString name = participants_.value(index).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? QStringLiteral("Player %1").arg(index + 1) : name;
}

QString MemoryMatchController::bestText() const {
    if (mode_ != QLatin1String("solo") || !session_) return {};
    const auto best = session_->bestFor(grid());
    if (!best) return {};
    return QStringLiteral("Best score on %1: %2").arg(qs(grid_->label)).arg(std::llround(*best));
}

QString MemoryMatchController::outcome() const {
    // A solo round leaves winner_ at -1, so multi() is tested first to keep it from reading as a
    // draw.
    return game_.multi() && winner_ < 0 ? QStringLiteral("draw") : QStringLiteral("win");
}

QString MemoryMatchController::overTitle() const {
    if (!game_.multi()) return {};
    if (winner_ < 0) return QStringLiteral("It's a tie!");
    return playerName(winner_) + QStringLiteral(" wins!");
}

QString MemoryMatchController::overSubtitle() const {
    if (!game_.multi()) return QStringLiteral("You cleared the %1 board!").arg(qs(grid_->label));
    if (winner_ >= 0) return QStringLiteral("%1 pairs collected").arg(game_.scores[winner_]);
    const int top = game_.scores.empty() ? 0 : *std::max_element(game_.scores.begin(), game_.scores.end());
    return QStringLiteral("%1 pairs each — evenly matched!").arg(top);
}

QVariantList MemoryMatchController::overStats() const {
    if (game_.multi()) return {};
    auto row = [](const char* icon, const char* label, const QVariant& value) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)}, {QStringLiteral("label"), QString::fromLatin1(label)}, {QStringLiteral("value"), value}};
    };
    QVariantList out{row("star", "Score", score_), row("refresh", "Moves", game_.moves), row("timer", "Time", clockText(clock_.count()))};
    if (session_) {
        // finish() emits changed() before it submits, so the stored best may not include this
        // round yet. Taking the larger value covers that: a best of 80 with a score of 95 shows
        // 95.
        if (const auto best = session_->bestFor(grid())) out << row("trophy", "Best score", static_cast<qlonglong>(std::llround(std::max(*best, static_cast<double>(score_)))));
    }
    return out;
}

void MemoryMatchController::start() {
    if (!canStart()) return;
    // A pause left over from an earlier round must not fire into the new one and settle a pair
    // early.
    pause_.stop();
    // Solo is dealt as zero players, even when participants are set.
    const int players = mode_ == QLatin1String("multi") ? static_cast<int>(participants_.size()) : 0;
    // The deal happens inside the reset because the model reads game_ directly. Assigning in place
    // keeps the model's reference valid.
    cards_->resetWith([&] { game_ = newGame(dealDeck(*theme_, grid_->pairs(), random_), players); });
    winner_ = -1;
    score_ = stars_ = 0;
    newBest_ = false;
    focusCard_ = 0;
    clock_.setRunning(false);
    clock_.reset();
    if (session_) session_->markStart(grid());
    phase_ = QStringLiteral("playing");
    clock_.setRunning(true);
    if (session_) session_->playSfx(QStringLiteral("pop"));
    emit changed();
}

void MemoryMatchController::flip(int card) {
    if (phase_ != QLatin1String("playing")) return;
    // Qualified because the member flip() hides the rules function of the same name.
    const FlipResult result = memorymatch::flip(game_, card);
    if (result == FlipResult::Ignored) return;
    if (session_) session_->playSfx(QStringLiteral("flip"));
    cards_->refresh({card});
    // Both cards stay visible for the pause, whose length depends on whether they match;
    // settlePair() then resolves them.
    if (result == FlipResult::PairUp) pause_.start(pairMatches(game_) ? matchDelayMs_ : missDelayMs_);
    emit changed();
}

void MemoryMatchController::settlePair() {
    if (phase_ != QLatin1String("playing")) return;
    // Copied before resolving, since resolvePair() may change faceUp while refresh() still needs
    // both ids.
    const std::vector<int> pair = game_.faceUp;
    const Resolution r = resolvePair(game_);
    if (r == Resolution::None) return;
    if (session_) session_->playSfx(r == Resolution::Match ? QStringLiteral("match") : QStringLiteral("wrong"));
    cards_->refresh(pair);
    if (isOver(game_)) {
        finish();
        return;
    }
    emit changed();
}

void MemoryMatchController::finish() {
    // Stopped before scoring, so the time that enters the score is the time shown in the
    // statistics.
    clock_.setRunning(false);
    const QString variant = grid();
    phase_ = QStringLiteral("over");
    if (!game_.multi()) {
        score_ = soloScore(grid_->pairs(), game_.moves, clock_.count());
        stars_ = soloStars(grid_->pairs(), game_.moves);
        // Shows the result before it is submitted; the changed() at the end then publishes
        // newBest_.
        emit changed();
        if (session_) {
            const QVariantMap r = session_->submitResult({{QStringLiteral("variant"), variant}, {QStringLiteral("score"), score_}});
            // A failed submission is logged and claims no new best, but the round still ends with
            // its score and stars.
            if (r.contains(QStringLiteral("error"))) {
                logFailure(QStringLiteral("Failed to record memory match result"), r.value(QStringLiteral("error")).toString());
                newBest_ = false;
            } else {
                newBest_ = r.value(QStringLiteral("isNewBest")).toBool();
            }
        }
    } else {
        const auto w = winner(game_);
        winner_ = w ? *w : -1;
        emit changed();
        if (session_) {
            QVariantList people;
            for (int i = 0; i < participants_.size(); ++i) {
                const QVariantMap p = participants_[i].toMap();
                people << QVariantMap{{QStringLiteral("profileId"), p.value(QStringLiteral("profileId"))},
                                      {QStringLiteral("playerName"), playerName(i)},
                                      {QStringLiteral("avatarKey"), p.value(QStringLiteral("avatarKey"))},
                                      {QStringLiteral("score"), game_.scores[i]}};
            }
            QVariantMap round{{QStringLiteral("variant"), variant},
                              {QStringLiteral("participants"), people},
                              {QStringLiteral("timeMs"), session_->sessionTimeMs()}};
            // A tie sends no winnerIndex at all, rather than the -1 used internally.
            if (w) round.insert(QStringLiteral("winnerIndex"), *w);
            session_->submitSession(round);
        }
    }
    emit changed();
}

void MemoryMatchController::toMenu() {
    // Stopped first, so an unsettled pair is abandoned instead of being resolved after the round
    // was left.
    pause_.stop();
    clock_.setRunning(false);
    if (!game_.faceUp.empty()) {
        // The ids are saved, then faceUp is cleared, and only then is the view told: the model
        // reads live, so refreshing earlier would still report the cards as face up.
        const std::vector<int> up = game_.faceUp;
        game_.faceUp.clear();
        cards_->refresh(up);
    }
    // With the pause stopped, settlePair() will not run for a waiting pair, so the lock is
    // released here.
    game_.locked = false;
    phase_ = QStringLiteral("menu");
    emit changed();
}

void MemoryMatchController::moveFocus(const QString& direction) {
    const int cols = grid_->cols;
    // At least one row, so the modulo below never divides by zero before the first deal.
    const int rows = std::max(1, static_cast<int>(game_.cards.size()) / cols);
    int row = focusCard_ / cols, col = focusCard_ % cols;
    // Adding rows - 1 steps back without going negative. With 4 columns and 16 cards, "up" from
    // card 1 gives row (0 + 3) % 4 = 3, which is card 13. Left and right wrap within their row,
    // and an unknown direction keeps the row and column.
    if (direction == QLatin1String("up")) row = (row + rows - 1) % rows;
    else if (direction == QLatin1String("down")) row = (row + 1) % rows;
    else if (direction == QLatin1String("left")) col = (col + cols - 1) % cols;
    else if (direction == QLatin1String("right")) col = (col + 1) % cols;
    focusCard_ = row * cols + col;
    emit changed();
}

}  // namespace quorvy
