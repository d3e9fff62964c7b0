/*
 * Presents a networked Ludo match without keeping a board of its own: the getters work out seats,
 * die, winner and legal moves afresh from the state JSON held by online_. sync() takes in a new
 * state: it closes a finished round, plans a lone move or places the focus, then emits changed()
 * so the getters are read again. roll() and send() hand a request to online_ and leave tokens and
 * die alone until the state itself changes. Between calls this class keeps the focused token, the
 * pending lone move and the state version that move was planned on.
 */
#include "games/board/ludo/LudoOnlineController.h"

#include "games/board/ludo/LudoController.h"
#include "games/board/ludo/die_roll.h"
#include "games/board/ludo/ludo_online_view.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace quorvy {

using namespace ludo;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace

LudoOnlineController::LudoOnlineController(QObject* parent) : OnlineBoardController(parent) {}

Seats LudoOnlineController::seats() const {
    Seats out;
    if (!online_) return out;
    for (const QJsonValue& p : online_->state().value(QStringLiteral("players")).toArray()) {
        Tokens t = baseTokens();
        const QJsonArray tokens = p.toObject().value(QStringLiteral("tokens")).toArray();
        for (int i = 0; i < kTokensPerPlayer && i < tokens.size(); ++i) t[static_cast<std::size_t>(i)] = std::clamp(tokens[i].toInt(kBase), kBase, kHome);
        out.push_back(t);
        if (static_cast<int>(out.size()) == kMaxPlayers) break;
    }
    return out;
}

// Empty means no roll is showing. Anything but a whole number from 1 to 6 counts as that too: null
// fails isDouble(), 7 is out of range, and 2.5 makes toInt() return 0.
std::optional<int> LudoOnlineController::die() const {
    if (!online_) return std::nullopt;
    const QJsonValue d = online_->state().value(QStringLiteral("die"));
    if (!d.isDouble() || d.toInt() < 1 || d.toInt() > 6) return std::nullopt;
    return d.toInt();
}

int LudoOnlineController::current() const { return online_ ? online_->state().value(QStringLiteral("turnIndex")).toInt() : 0; }

QString LudoOnlineController::nameOf(int seat) const {
    const QString fallback = qs(std::string(seatColour(seat).name)) + QStringLiteral(" player");
    if (!online_) return fallback;
    const QStringList ids = online_->playerIds();
    return seat >= 0 && seat < ids.size() ? online_->memberName(ids[seat], fallback) : fallback;
}

QVariantList LudoOnlineController::players() const {
    if (!online_) return {};
    const Seats s = seats();
    QStringList fallbacks;
    for (int seat = 0; seat < kMaxPlayers; ++seat) fallbacks << qs(std::string(seatColour(seat).name)) + QStringLiteral(" player");
    // A fallback name is prepared for each possible seat first, since the number of participants
    // is known only from the list that comes back.
    QVariantList out = online_->participants(fallbacks);
    for (int seat = 0; seat < out.size(); ++seat) {
        QVariantMap m = out[seat].toMap();
        m.insert(QStringLiteral("score"), seat < static_cast<int>(s.size()) ? tokensHome(s[static_cast<std::size_t>(seat)]) : 0);
        m.insert(QStringLiteral("colour"), qs(std::string(seatColour(seat).hex)));
        // toMap() returned a copy, so the extended map has to be stored back into the list.
        out[seat] = m;
    }
    return out;
}

// The game-over notice takes precedence; the state is consulted when the notice holds no string,
// such as a null winner. With ids m-0 and m-1, a winner of m-1 gives seat 1; an id that is not in
// the list gives −1, the same as no winner.
int LudoOnlineController::winner() const {
    if (!online_) return -1;
    const QJsonValue fromNotice = online_->gameOver().value(QStringLiteral("winnerPlayerId"));
    const QString id = fromNotice.isString() ? fromNotice.toString() : online_->state().value(QStringLiteral("winnerPlayerId")).toString();
    return id.isEmpty() ? -1 : static_cast<int>(online_->playerIds().indexOf(id));
}

QString LudoOnlineController::currentColour() const { return qs(std::string(seatColour(current()).hex)); }

// The single gate for moves: choosing(), tokens(), the keys and sync() all rely on it being empty
// unless the viewer is to play, a die is showing and the viewer's seat is the current one. The
// range check also keeps a seat of −1 away from legalMoves().
std::vector<Move> LudoOnlineController::choices() const {
    const auto d = die();
    if (!viewerToPlay() || !d) return {};
    const Seats s = seats();
    const int seat = online_->mySeat();
    if (seat < 0 || seat >= static_cast<int>(s.size()) || seat != current()) return {};
    return legalMoves(s, seat, *d);
}

QVariantList LudoOnlineController::tokens() const {
    const std::vector<Move> moves = choices();
    // A lone move plays itself: its token is not offered as a choice.
    const std::vector<Move> offered = moves.size() > 1 ? moves : std::vector<Move>{};
    return LudoController::tokenEntries(seats(), current(), offered, focusToken_, [this](int seat) { return nameOf(seat); });
}

QString LudoOnlineController::message() const {
    if (!online_ || !online_->hasState()) {
        if (online_ && !online_->loadError().isEmpty()) return online_->loadError();
        return QStringLiteral("Joining the game…");
    }
    ludo::online::TurnFacts f;
    f.complete = complete();
    const int w = winner();
    if (w >= 0) f.winnerName = ss(nameOf(w));
    f.myTurn = online_->isMyTurn();
    f.moverSeat = current();
    f.moverName = ss(nameOf(current()));
    f.die = die();
    // Counts the viewer's own moves, so it is 0 during another player's turn even when a die is
    // showing.
    f.legalMoves = static_cast<int>(choices().size());
    return qs(ludo::online::message(f));
}

QString LudoOnlineController::dieFace() const { return qs(std::string(dice::dieFace(die().value_or(0)))); }

QString LudoOnlineController::dieName() const {
    const auto d = die();
    return d ? QStringLiteral("Rolled %1").arg(*d) : QStringLiteral("Dice");
}

// A die still showing means this turn's roll has been made, which blocks a second one until the
// state clears it.
bool LudoOnlineController::canRoll() const { return viewerToPlay() && !die(); }

QString LudoOnlineController::rollLabel() const {
    const bool mine = online_ && online_->isMyTurn() && !complete();
    return qs(ludo::online::rollLabel(complete(), mine, ss(nameOf(current()))));
}

QVariantList LudoOnlineController::trackSquares() { return LudoController::trackSquares(); }
QVariantList LudoOnlineController::homeCells() { return LudoController::homeCells(); }

void LudoOnlineController::roll() {
    if (!canRoll()) return;
    if (online_->sendMove(QVariantMap{{QStringLiteral("kind"), QStringLiteral("roll")}})) playSfx(QStringLiteral("slide"));
    emit changed();
}

void LudoOnlineController::send(const Move& move) {
    // Drops the planned lone move first; otherwise a player who presses the key during the pause
    // would have the same move sent again by the timer.
    dropStep(onlyMove_);
    focusToken_ = -1;
    const QVariantMap record{{QStringLiteral("kind"), QStringLiteral("move")}, {QStringLiteral("tokenIndex"), move.token}};
    if (online_->sendMove(record)) playSfx(move.captures ? QStringLiteral("whack") : QStringLiteral("slide"));
    emit changed();
}

void LudoOnlineController::chooseToken(int token) {
    const std::vector<Move> moves = choices();
    const auto it = std::find_if(moves.begin(), moves.end(), [token](const Move& m) { return m.token == token; });
    if (it != moves.end()) send(*it);
}

// With no moves it falls through to roll(), which checks canRoll() itself, so the key does nothing
// on another player's turn or when a die is showing without a legal move.
void LudoOnlineController::activate() {
    const std::vector<Move> moves = choices();
    if (moves.size() == 1) send(moves.front());  // the lone move at once, without the pause
    else if (moves.size() > 1) chooseToken(focusToken_);
    else roll();
}

void LudoOnlineController::moveFocus(const QString& direction) {
    const std::vector<Move> moves = choices();
    if (moves.size() < 2) return;
    auto it = std::find_if(moves.begin(), moves.end(), [this](const Move& m) { return m.token == focusToken_; });
    int index = it == moves.end() ? 0 : static_cast<int>(it - moves.begin());
    const int n = static_cast<int>(moves.size());
    // Adding n keeps the index from going negative: with tokens 0, 2 and 3 movable and the focus
    // on 0, left gives (0 + 3 − 1) % 3 = 2, which is token 3. Directions other than left and up
    // step forward.
    if (direction == QLatin1String("left") || direction == QLatin1String("up")) index = (index + n - 1) % n;
    else index = (index + 1) % n;
    focusToken_ = moves[static_cast<std::size_t>(index)].token;
    emit changed();
}

void LudoOnlineController::sync() {
    if (!online_ || !online_->active()) {
        emit changed();
        return;
    }
    if (followPhase()) {
        // A move planned before the end must not be sent into a finished game.
        dropStep(onlyMove_);
        const int w = winner();
        const QJsonObject notice = online_->gameOver();
        ludo::online::EndFacts facts;
        facts.resigned = online_->resigned();
        facts.decided = w >= 0 || notice.value(QStringLiteral("isDraw")).toBool();
        // Without the w >= 0 test, no winner (−1) would equal a viewer's seat of −1.
        facts.viewerWon = w >= 0 && w == online_->mySeat();
        facts.winnerName = w >= 0 ? ss(nameOf(w)) : std::string();
        facts.resignationLine = ss(online_->resignationLine());
        const auto text = ludo::online::endText(facts);
        if (text.showPanel) {
            RoundEnd end;
            end.outcome = qs(text.outcome);
            end.title = qs(text.title);
            end.subtitle = qs(text.subtitle);
            finishRound(end);
        } else {
            setPhase(QStringLiteral("over"));
        }
    }
    // Plan a lone legal move once per shown state; a newer state drops the plan.
    const std::vector<Move> moves = choices();
    const int version = online_->stateVersion();
    // If the plan was made on version 3, further calls at version 3 leave it alone, while version
    // 4 cancels it. Because onlyMoveVersion_ stays at 3 after the timer has fired, the same state
    // cannot plan its move twice.
    if (onlyMoveVersion_ != version) dropStep(onlyMove_);
    if (moves.size() == 1 && !isWaiting(onlyMove_) && onlyMoveVersion_ != version) {
        onlyMoveVersion_ = version;
        const Move only = moves.front();
        // The move is captured by value because the local list is gone when the timer fires. The
        // choices are worked out again at that point, and the move is sent only if it is still the
        // single one.
        onlyMove_ = after(kOnlyMoveDelayMs, [this, only] {
            if (choices().size() == 1 && choices().front() == only) send(only);
        });
    } else if (moves.size() > 1 && std::none_of(moves.begin(), moves.end(), [this](const Move& m) { return m.token == focusToken_; })) {
        // Reached only when the focused token cannot move, so a focus the player has set with the
        // arrows survives repeated calls on the same state.
        focusToken_ = moves.front().token;
    }
    emit changed();
}

}  // namespace quorvy
