/*
 * Runs a dominoes game for a screen that reads its state through getters and is told to read again
 * by the changed signal. start fills the seats and beginGame deals. beginTurn then either waits
 * for the player's tap or key, or sets a delayed computerTurn. Plays and passes from both sides
 * change game_ and hand the result to afterAction, which opens the next turn or goes to endGame.
 * Drawing stays inside the turn and skips that step. In pass-and-play a turn opens in the
 * "handoff" turn phase, and ready must be called before the hand is shown or can be played.
 */
#include "games/board/dominoes/DominoesController.h"

#include "app/core/Log.h"
#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy {

using namespace dominoes;

namespace {
// The numbers keep their stored order, so a tile laid as 2 and 3 reads "2-3" and the same tile
// turned round reads "3-2".
QString tileName(const Tile& t) { return QStringLiteral("%1-%2").arg(t.a).arg(t.b); }
}  // namespace

// status, hand, handVisible and others depend on the phase but notify through changed, so a phase
// change has to be passed on or the view would keep old values.
DominoesController::DominoesController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &DominoesController::changed);
}

// Text other than "ai" or "multi" is ignored. The best score belongs to the variant, which depends
// on the mode, so its text is announced separately from changed.
void DominoesController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("multi"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

// Text that parseLevel can't read leaves the level as it was. The level is part of the variant in
// "ai" mode, so the best score text may change with it.
void DominoesController::setLevel(const QString& level) {
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
        emit bestTextChanged();
    }
}

// Entries past kMaxPlayers are dropped here, so in "multi" mode canStart can only be false for
// having too few players.
void DominoesController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    participants_ = players.mid(0, kMaxPlayers);
    emit changed();
}

// The key under which best scores and results are kept, such as "ai-hard" or "3p". The clamp gives
// a valid key while players are still being added: with none, the count used is kMinPlayers.
QString DominoesController::variant() const {
    if (mode_ == QLatin1String("ai")) return QStringLiteral("ai-") + level();
    return QStringLiteral("%1p").arg(std::clamp(static_cast<int>(participants_.size()), kMinPlayers, kMaxPlayers));
}

QString DominoesController::bestText() const {
    if (mode_ != QLatin1String("ai")) return {};
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best win: %1 pips collected").arg(*best) : QString();
}

QVariantList DominoesController::players() const {
    QVariantList out;
    // Seats and hands are filled at different moments, so the loop stops at the shorter of the
    // two.
    for (int seat = 0; seat < seats_.size() && seat < static_cast<int>(game_.hands.size()); ++seat) {
        const Hand& h = game_.hands[static_cast<std::size_t>(seat)];
        out << QVariantMap{{QStringLiteral("name"), seats_[seat].name},
                           {QStringLiteral("tiles"), static_cast<int>(h.size())},
                           {QStringLiteral("pips"), pipTotal(h)},
                           {QStringLiteral("current"), seat == game_.current && inPhase(QLatin1String("playing"))}};
    }
    return out;
}

QString DominoesController::status() const {
    // The finished phase is tested first because computerToMove looks only at the current seat,
    // which may still be the computer's when the game is over.
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Game finished");
    if (computerToMove()) return QStringLiteral("Computer is thinking…");
    return text(turnLabel(nameOf(game_.current).toStdString())) + QStringLiteral(" — %1 in the boneyard").arg(boneyard());
}

QVariantList DominoesController::line() const {
    QVariantList out;
    for (const Tile& t : game_.line.tiles) {
        out << QVariantMap{{QStringLiteral("a"), t.a}, {QStringLiteral("b"), t.b}, {QStringLiteral("name"), QStringLiteral("Domino ") + tileName(t)}};
    }
    return out;
}

// Against the computer the player's own hand, seat 0, stays on show during both turns. In
// pass-and-play the hand follows the current seat.
int DominoesController::shownSeat() const {
    if (mode_ == QLatin1String("ai")) return 0;
    return game_.current;
}

bool DominoesController::handVisible() const {
    if (inPhase(QLatin1String("menu"))) return false;
    if (mode_ == QLatin1String("ai")) return true;
    // In pass-and-play a hand shows only after ready, or once the game is over and there is
    // nothing left to hide.
    return inPhase(QLatin1String("over")) || turnPhase_ == QLatin1String("play");
}

QVariantList DominoesController::hand() const {
    QVariantList out;
    const int seat = shownSeat();
    // A hidden hand gives an empty list, so during the hand-over the view doesn't receive the
    // tiles at all.
    if (!handVisible() || seat >= static_cast<int>(game_.hands.size())) return out;
    const Hand& h = game_.hands[static_cast<std::size_t>(seat)];
    // False while the computer moves, as the hand shown is seat 0 and the current seat is 1. The
    // tiles then stay visible, but none is playable or focused.
    const bool myTurn = humanToMove() && game_.current == seat;
    for (int i = 0; i < static_cast<int>(h.size()); ++i) {
        const Tile& t = h[static_cast<std::size_t>(i)];
        out << QVariantMap{{QStringLiteral("a"), t.a},
                           {QStringLiteral("b"), t.b},
                           {QStringLiteral("name"), QStringLiteral("Play domino ") + tileName(t)},
                           {QStringLiteral("playable"), myTurn && !endsFor(game_.line, t).empty()},
                           {QStringLiteral("focused"), myTurn && i == focusTile_}};
    }
    return out;
}

QString DominoesController::choicePrompt() const {
    const Hand* h = game_.hands.empty() ? nullptr : &game_.hands[static_cast<std::size_t>(game_.current)];
    // An empty prompt means no choice is open. The index is checked against the current hand
    // before it is used.
    if (pendingTile_ < 0 || !h || pendingTile_ >= static_cast<int>(h->size())) return {};
    return QStringLiteral("Play %1 on which end?").arg(tileName((*h)[static_cast<std::size_t>(pendingTile_)]));
}

// The gate for tapTile, playOn, moveFocus, canDraw and canPass. It is closed during the hand-over,
// the computer's pause and after a win, so late taps and keys do nothing.
bool DominoesController::humanToMove() const {
    return inPhase(QLatin1String("playing")) && !game_.winner && turnPhase_ == QLatin1String("play") && !computerToMove() &&
           !thinking_;
}

void DominoesController::start() {
    if (!canStart()) return;
    seats_.clear();
    if (mode_ == QLatin1String("ai")) {
        // The player must be seat 0: shownSeat shows that hand and endGame counts a win by seat 0
        // as the player's.
        seats_ << Seat{QStringLiteral("You"), QString(), QVariant(), false}
               << Seat{QStringLiteral("Computer"), QStringLiteral("robot"), QVariant(), true};
    } else {
        for (int i = 0; i < participants_.size(); ++i) {
            const QVariantMap p = participants_[i].toMap();
            seats_ << Seat{playerName(participants_, i), p.value(QStringLiteral("avatarKey")).toString(), p.value(QStringLiteral("profileId")), false};
        }
    }
    if (session()) session()->markStart(variant());
    beginGame();
}

// Deals again for the seats that start filled, so it does nothing from the menu or before a first
// start.
void DominoesController::playAgain() {
    if (inPhase(QLatin1String("menu")) || seats_.isEmpty()) return;
    beginGame();
}

void DominoesController::toMenu() {
    // computerTurn normally clears this flag, but its delayed call is meant to be dropped on
    // leaving, so it is cleared here.
    thinking_ = false;
    pendingTile_ = -1;
    enterMenu();
    emit changed();
}

void DominoesController::beginGame() {
    resetRound();
    thinking_ = false;
    pendingTile_ = -1;
    focusTile_ = 0;
    notice_.clear();
    game_ = deal(static_cast<int>(seats_.size()), random());
    // Set before the phase changes, because that change makes the view read again. After a
    // finished pass-and-play game the value is still "play", which would show the first hand
    // before the hand-over.
    turnPhase_ = mode_ == QLatin1String("ai") ? QStringLiteral("play") : QStringLiteral("handoff");
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
    beginTurn();
}

// Replaces only the game and the selection. Phase, seats and turn phase stay, so the game has to
// be started first and the new hands should match the seats.
void DominoesController::setGameForTests(const Game& game) {
    game_ = game;
    pendingTile_ = -1;
    focusTile_ = 0;
    emit changed();
}

void DominoesController::beginTurn() {
    // The game can already have a winner here, in which case no turn is opened.
    if (!inPhase(QLatin1String("playing")) || game_.winner) return;
    // The keyboard starts on the first tile that fits.
    focusTile_ = 0;
    // With open ends 3 and 5 and a hand of 1-2, 4-4, 3-6, the focus lands on index 2. If nothing
    // fits it stays at 0.
    const Hand& h = game_.hands[static_cast<std::size_t>(game_.current)];
    for (int i = 0; i < static_cast<int>(h.size()); ++i) {
        if (!endsFor(game_.line, h[static_cast<std::size_t>(i)]).empty()) {
            focusTile_ = i;
            break;
        }
    }
    pendingTile_ = -1;
    if (computerToMove()) {
        thinking_ = true;
        // A fixed pause of 0 counts as set; only a negative one gives the random pause, which
        // starts at 800 ms. With a fixed pause no number is taken from random() here.
        const int delay = fixedDelayMs_ >= 0 ? fixedDelayMs_ : 800 + randomInt(random(), 0, 500);
        after(delay, [this] { computerTurn(); });
    }
    emit changed();
}

// Plays the whole computer turn in one call: it draws as long as the rules allow, then lays a tile
// or passes.
void DominoesController::computerTurn() {
    thinking_ = false;
    const QString name = nameOf(game_.current);
    int drawn = 0;
    while (dominoes::canDraw(game_)) {
        drawTile(game_);
        ++drawn;
    }
    if (drawn > 0) {
        playSfx(QStringLiteral("flip"));
        notice_ = QStringLiteral("%1 drew %2 %3").arg(name).arg(drawn).arg(drawn == 1 ? QStringLiteral("tile") : QStringLiteral("tiles"));
    }
    const Hand& h = game_.hands[static_cast<std::size_t>(game_.current)];
    // Chosen after the drawing, so the index in the pick refers to the hand with the new tiles in
    // it.
    const auto pick = computerChoice(game_.line, h, level_, random());
    if (!pick) {
        // Replaces the notice about drawn tiles, so a computer that draws and still can't play is
        // reported only as having passed.
        notice_ = QStringLiteral("%1 passed").arg(name);
        playSfx(QStringLiteral("tick"));
        afterAction(passTurn(game_));
        return;
    }
    playSfx(QStringLiteral("slide"));
    afterAction(playTile(game_, pick->tile, pick->end));
}

// Takes the result of a play or pass. An invalid one leaves the turn where it is, and a result
// other than Next must come with a winner, which endGame reads without checking.
void DominoesController::afterAction(After result) {
    if (result == After::Invalid) {
        emit changed();
        return;
    }
    if (result != After::Next) {
        endGame();
        return;
    }
    // The rules have already moved on to the next seat, so the hand-over must be set before
    // beginTurn tells the view, or the next player's hand would show.
    if (mode_ != QLatin1String("ai") && !computerToMove()) turnPhase_ = QStringLiteral("handoff");
    beginTurn();
}

void DominoesController::tapTile(int index) {
    if (!humanToMove()) return;
    const Hand& h = game_.hands[static_cast<std::size_t>(game_.current)];
    if (index < 0 || index >= static_cast<int>(h.size())) return;
    focusTile_ = index;
    const std::vector<End> ends = endsFor(game_.line, h[static_cast<std::size_t>(index)]);
    if (ends.empty()) {
        playSfx(QStringLiteral("tick"));
        emit changed();
    } else if (ends.size() == 1) {
        pendingTile_ = -1;
        notice_.clear();
        playSfx(QStringLiteral("slide"));
        afterAction(playTile(game_, index, ends.front()));
    } else {
        // The tile stays in the hand and the turn stays open until chooseEnd or another action
        // settles it.
        pendingTile_ = index;
        playSfx(QStringLiteral("click"));
        emit changed();
    }
}

void DominoesController::playOn(int index, const QString& end) {
    if (!humanToMove()) return;
    const Hand& h = game_.hands[static_cast<std::size_t>(game_.current)];
    if (index < 0 || index >= static_cast<int>(h.size())) return;
    focusTile_ = index;
    // Any text other than "left" means right.
    const End want = end == QLatin1String("left") ? End::Left : End::Right;
    const std::vector<End> ends = endsFor(game_.line, h[static_cast<std::size_t>(index)]);
    if (ends.empty()) {
        playSfx(QStringLiteral("tick"));
        emit changed();
        return;
    }
    // Before the first tile there is only one place: the start of the line.
    const End use = std::find(ends.begin(), ends.end(), want) != ends.end() ? want : (ends.size() == 1 && game_.line.empty() ? ends.front() : want);
    // Refuses a tile that fits only the other end: with ends 3 and 5, asking for 3-6 on the right
    // plays nothing and keeps the focus on it.
    if (std::find(ends.begin(), ends.end(), use) == ends.end()) {
        playSfx(QStringLiteral("tick"));
        emit changed();
        return;
    }
    pendingTile_ = -1;
    notice_.clear();
    playSfx(QStringLiteral("slide"));
    afterAction(playTile(game_, index, use));
}

void DominoesController::chooseEnd(const QString& end) {
    if (pendingTile_ < 0) return;
    const int index = pendingTile_;
    pendingTile_ = -1;
    // Cancelling has to be caught here, because playOn would take the empty text as right.
    if (end.isEmpty()) {
        emit changed();
        return;
    }
    playOn(index, end);
}

// Takes one tile per call and leaves the turn open, so the player may have to draw again before
// playing or passing.
void DominoesController::draw() {
    if (!canDraw()) return;
    drawTile(game_);
    notice_.clear();
    playSfx(QStringLiteral("flip"));
    // Focus goes to the last tile: a hand that grows from 5 to 6 tiles gets focus 5.
    focusTile_ = static_cast<int>(game_.hands[static_cast<std::size_t>(game_.current)].size()) - 1;
    emit changed();
}

void DominoesController::pass() {
    if (!canPass()) return;
    // The name is read before passTurn, which moves the current seat on.
    notice_ = QStringLiteral("%1 passed").arg(nameOf(game_.current));
    playSfx(QStringLiteral("tick"));
    afterAction(passTurn(game_));
}

// beginTurn has already set the focus for this hand, so only the turn phase changes.
void DominoesController::ready() {
    if (!inPhase(QLatin1String("playing")) || turnPhase_ != QLatin1String("handoff")) return;
    turnPhase_ = QStringLiteral("play");
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void DominoesController::moveFocus(const QString& direction) {
    if (!humanToMove()) return;
    const int n = static_cast<int>(game_.hands[static_cast<std::size_t>(game_.current)].size());
    if (n == 0) return;
    pendingTile_ = -1;
    // Adding n keeps the left step from going below zero. With 5 tiles, left from 0 gives 4 and
    // right from 4 gives 0. Any direction but "left" or "up" steps right.
    if (direction == QLatin1String("left") || direction == QLatin1String("up")) focusTile_ = (focusTile_ + n - 1) % n;
    else focusTile_ = (focusTile_ + 1) % n;
    emit changed();
}

// Needs game_.winner to be set. It builds the result text, records the result where one is due and
// then closes the round.
void DominoesController::endGame() {
    thinking_ = false;
    pendingTile_ = -1;
    const int winnerSeat = *game_.winner;
    // At least 1, so a win is told apart from the 0 that losing seats get.
    const int points = std::max(1, pointsFor(game_, winnerSeat));
    const bool ai = mode_ == QLatin1String("ai");
    RoundEnd end;
    end.outcome = ai && winnerSeat != 0 ? QStringLiteral("lose") : QStringLiteral("win");
    end.title = ai ? (winnerSeat == 0 ? QStringLiteral("You win!") : QStringLiteral("Computer wins!"))
                   : nameOf(winnerSeat) + QStringLiteral(" wins!");
    if (game_.blocked) {
        QStringList parts;
        for (int seat = 0; seat < seats_.size(); ++seat) {
            parts << QStringLiteral("%1 %2").arg(nameOf(seat)).arg(pipTotal(game_.hands[static_cast<std::size_t>(seat)]));
        }
        end.subtitle = QStringLiteral("Game blocked — lowest pips wins (%1)").arg(parts.join(QStringLiteral(", ")));
    } else {
        end.subtitle = QStringLiteral("All tiles played!");
    }
    if (session()) {
        // Against the computer only a win is submitted; a loss leaves no record. A failed submit
        // is logged and the round still ends normally.
        if (ai && winnerSeat == 0) {
            end.score = points;
            const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), points}});
            if (r.contains(QStringLiteral("error"))) {
                logFailure(QStringLiteral("Failed to record Dominoes result"), r.value(QStringLiteral("error")).toString());
            }
        } else if (!ai) {
            // Both lists are in seat order, so winnerSeat points at the same player in each. With
            // three seats and seat 1 winning 14 points, the scores are 0, 14, 0.
            QVariantList people;
            std::vector<double> scores;
            for (int seat = 0; seat < seats_.size(); ++seat) {
                people << QVariantMap{{QStringLiteral("profileId"), seats_[seat].profileId},
                                      {QStringLiteral("name"), seats_[seat].name},
                                      {QStringLiteral("avatarKey"), seats_[seat].avatar}};
                scores.push_back(seat == winnerSeat ? points : 0.0);
            }
            recordPassAndPlay(variant(), people, scores, winnerSeat);
        }
    }
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
