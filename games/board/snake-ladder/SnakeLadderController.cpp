/*
 * Runs a snakes-and-ladders race for players sharing one device and turns it into lists, labels
 * and signals for the screen. beginRace builds the board's drawing data once; after that each turn
 * goes from roll through settle to complete, with timed callbacks in between, and endRace closes a
 * won race. race_ holds the position by the rules and changes only when a turn completes, while
 * shown_ holds where the tokens are drawn and runs ahead of it during the animation. rolling_ and
 * moving_ mark the two animated stretches and keep a second roll out.
 */
#include "games/board/snake-ladder/SnakeLadderController.h"

#include <algorithm>

namespace quorvy {

using namespace snakeladder;

namespace {

QVariantList xy(Point p) { return {p.x, p.y}; }

QVariantList segment(Point a, Point b) { return {a.x, a.y, b.x, b.y}; }

// Puts the coordinates in one plain list, so points (1,2) and (3,4) become 1, 2, 3, 4.
QVariantList flat(const std::vector<Point>& points) {
    QVariantList out;
    for (const Point& p : points) out << p.x << p.y;
    return out;
}

}  // namespace

SnakeLadderController::SnakeLadderController(QObject* parent) : GameController(parent) {
    // canRoll and players depend on the phase, so a phase change has to reach the screen as
    // changed too.
    connect(this, &GameController::phaseChanged, this, &SnakeLadderController::changed);
}

void SnakeLadderController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // Players beyond kMaxPlayers are dropped. A running race keeps the seats it began with,
    // because race_ is not rebuilt here.
    participants_ = players.mid(0, kMaxPlayers);
    emit changed();
}

// The key names the player count, such as "3p" for three, clamped so that a short or empty list
// still gives a key within the limits.
QString SnakeLadderController::variant() const {
    return QStringLiteral("%1p").arg(std::clamp(static_cast<int>(participants_.size()), kMinPlayers, kMaxPlayers));
}

QString SnakeLadderController::nameOf(int seat) const { return playerName(participants_, seat); }

// Seats come from race_, not from the participant list, so a seat without a participant still gets
// a row with a fallback avatar chosen by seat. The score is the square by the rules, so it stays
// put until the turn completes.
QVariantList SnakeLadderController::players() const {
    static const char* const kGuestAvatars[] = {"fox", "owl", "panda", "bunny"};
    QVariantList out;
    if (inPhase(QLatin1String("menu"))) return out;
    for (int seat = 0; seat < static_cast<int>(race_.positions.size()); ++seat) {
        const QString avatar = participants_.value(seat).toMap().value(QStringLiteral("avatarKey")).toString();
        out << QVariantMap{{QStringLiteral("name"), nameOf(seat)},
                           {QStringLiteral("avatarKey"), avatar.isEmpty() ? QString::fromLatin1(kGuestAvatars[seat % 4]) : avatar},
                           {QStringLiteral("score"), race_.positions[static_cast<std::size_t>(seat)]},
                           {QStringLiteral("colour"), text(seatColour(seat))}};
    }
    return out;
}

QVariantList SnakeLadderController::tokens() const {
    QVariantList out;
    for (int seat = 0; seat < static_cast<int>(shown_.size()); ++seat) {
        // Tokens sharing a point sit in the corners of the square so all of them show.
        Point p = shown_[static_cast<std::size_t>(seat)];
        // Exact comparison of doubles works because resting tokens all take their point from
        // squareCentre.
        int sharing = 0;
        for (int other = 0; other < static_cast<int>(shown_.size()); ++other) {
            if (other != seat && shown_[static_cast<std::size_t>(other)].x == p.x && shown_[static_cast<std::size_t>(other)].y == p.y) ++sharing;
        }
        if (sharing > 0) {
            // Seat 0 moves by (-2.2, -2.2), seat 1 by (2.2, -2.2), seat 2 by (-2.2, 2.2) and seat
            // 3 by (2.2, 2.2). Only the copy p moves; shifting shown_ itself would break the
            // sharing test.
            p.x += (seat % 2 == 0 ? -2.2 : 2.2);
            p.y += (seat < 2 ? -2.2 : 2.2);
        }
        out << QVariantMap{{QStringLiteral("seat"), seat},
                           {QStringLiteral("x"), p.x},
                           {QStringLiteral("y"), p.y},
                           {QStringLiteral("colour"), text(seatColour(seat))},
                           {QStringLiteral("name"), nameOf(seat)}};
    }
    return out;
}

bool SnakeLadderController::canRoll() const {
    return inPhase(QLatin1String("playing")) && !rolling_ && !moving_ && !race_.winner;
}

QString SnakeLadderController::rollLabel() const {
    if (rolling_) return QStringLiteral("Rolling…");
    return QStringLiteral("Roll — ") + nameOf(race_.current);
}

// Moves the square and the drawn token together and ignores an unknown seat. Turn and winner stay
// as they were, so no placement ends the race by itself.
void SnakeLadderController::setPositionForTests(int seat, int square) {
    if (seat < 0 || seat >= static_cast<int>(race_.positions.size())) return;
    race_.positions[static_cast<std::size_t>(seat)] = square;
    shown_[static_cast<std::size_t>(seat)] = squareCentre(square);
    emit changed();
}

void SnakeLadderController::start() {
    if (!canStart()) return;
    // Only a start from the menu marks the session; playAgain goes straight to beginRace.
    if (session()) session()->markStart(variant());
    beginRace();
}

void SnakeLadderController::playAgain() {
    if (inPhase(QLatin1String("menu"))) return;
    beginRace();
}

void SnakeLadderController::toMenu() {
    rolling_ = moving_ = false;
    activeLink_ = -1;
    enterMenu();
    emit changed();
}

void SnakeLadderController::beginRace() {
    resetRound();
    // A fixedBoard_ of zero or more selects that board; a negative value draws one at random.
    const int index = fixedBoard_ >= 0 ? fixedBoard_ : randomBoardIndex(random());
    race_ = newRace(static_cast<int>(participants_.size()), index);
    shown_.assign(race_.positions.size(), squareCentre(kFirstSquare));
    const Board& b = board(race_.boardIndex);
    ladders_.clear();
    for (const Link& l : b.ladders) {
        const LadderShape shape = ladderShape(l);
        QVariantList rungs;
        // The QVariant wrapper keeps each rung as a nested list; appending a QVariantList directly
        // would join its four numbers onto the others.
        for (const auto& r : shape.rungs) rungs << QVariant(segment(r[0], r[1]));
        ladders_ << QVariantMap{{QStringLiteral("left"), segment(shape.left[0], shape.left[1])},
                                {QStringLiteral("right"), segment(shape.right[0], shape.right[1])},
                                {QStringLiteral("rungs"), rungs}};
    }
    snakes_.clear();
    for (int i = 0; i < static_cast<int>(b.snakes.size()); ++i) {
        const SnakeShape shape = snakeShape(b.snakes[static_cast<std::size_t>(i)], i);
        QVariantList chunks;
        for (const auto& c : shape.chunks) chunks << QVariant(flat(c));
        QVariantList widths;
        for (double w : shape.widths) widths << w;
        snakes_ << QVariantMap{{QStringLiteral("chunks"), chunks},
                               {QStringLiteral("widths"), widths},
                               {QStringLiteral("head"), xy(shape.head)},
                               {QStringLiteral("radius"), shape.headRadius},
                               {QStringLiteral("eyes"), segment(shape.eyes[0], shape.eyes[1])},
                               {QStringLiteral("tongue"), QVariantList{shape.tongue[0].x, shape.tongue[0].y, shape.tongueFork.x,
                                                                       shape.tongueFork.y, shape.tongue[1].x, shape.tongue[1].y,
                                                                       shape.tongue[2].x, shape.tongue[2].y}},
                               {QStringLiteral("colour"), text(shape.colour)},
                               {QStringLiteral("accent"), text(shape.accent)}};
    }
    rolling_ = moving_ = false;
    activeLink_ = -1;
    dieShown_ = 0;
    message_ = QString::fromStdString(startMessage(nameOf(0).toStdString()));
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit boardChanged();
    emit changed();
}

// The value is drawn before the animation starts; the tumbling faces are only for show, at 0, 1, 2
// and so on times kTumbleIntervalMs, and settle receives the real value.
void SnakeLadderController::roll() {
    if (!canRoll()) return;
    rolling_ = true;
    playSfx(QStringLiteral("slide"));
    const dice::DieRoll r = dice::rollDie(random());
    for (int i = 0; i < dice::kTumbleFaces; ++i) {
        const int face = r.tumble[static_cast<std::size_t>(i)];
        after(ms(i * dice::kTumbleIntervalMs), [this, face] {
            dieShown_ = face;
            emit changed();
        });
    }
    after(ms(dice::kRollDurationMs), [this, value = r.value] { settle(value); });
    emit changed();
}

// Plans the whole move at once and queues its steps as timers. race_ stays untouched until
// complete, so the callbacks carry their own copies of seat, square and plan.
void SnakeLadderController::settle(int value) {
    rolling_ = false;
    dieShown_ = value;
    const int seat = race_.current;
    const RollPlan plan = planRoll(board(race_.boardIndex), race_.positions[static_cast<std::size_t>(seat)], value);
    // An overshooting roll has no walk to show, so the turn completes at once.
    if (plan.overshoot) {
        complete(plan);
        return;
    }
    moving_ = true;
    const int steps = static_cast<int>(plan.walk.size());
    for (int k = 0; k < steps; ++k) {
        const int square = plan.walk[static_cast<std::size_t>(k)];
        after(ms(kWalkStartDelayMs + k * kWalkStepMs), [this, seat, square] {
            shown_[static_cast<std::size_t>(seat)] = squareCentre(square);
            playSfx(QStringLiteral("tick"));
            emit changed();
        });
    }
    // The time of the last step: with four steps, the start delay plus three step intervals.
    const int arrived = kWalkStartDelayMs + (steps - 1) * kWalkStepMs;
    if (plan.link == LinkKind::None) {
        after(ms(arrived), [this, plan] { complete(plan); });
        emit changed();
        return;
    }
    // On the link: its sound at once, then after a pause the token rides it to the far end.
    const Board& b = board(race_.boardIndex);
    const int target = plan.walk.back();
    int linkId = -1;
    std::vector<Point> ride;
    if (plan.link == LinkKind::Ladder) {
        for (int i = 0; i < static_cast<int>(b.ladders.size()); ++i) {
            if (b.ladders[static_cast<std::size_t>(i)].from != target) continue;
            linkId = i;
            const Point from = squareCentre(target);
            const Point to = squareCentre(plan.end);
            // Twelve equal parts, starting at k = 1 because the token already stands at the foot;
            // k = 12 reaches the top.
            for (int k = 1; k <= 12; ++k) ride.push_back({from.x + (to.x - from.x) * k / 12.0, from.y + (to.y - from.y) * k / 12.0});
        }
    } else {
        for (int i = 0; i < static_cast<int>(b.snakes.size()); ++i) {
            if (b.snakes[static_cast<std::size_t>(i)].from != target) continue;
            // Snake ids start at 100 to keep them apart from ladder ids: ladder 2 is 2, snake 2 is
            // 102, and -1 means no link.
            linkId = 100 + i;
            const SnakeShape shape = snakeShape(b.snakes[static_cast<std::size_t>(i)], i);
            ride.assign(shape.body.begin() + 1, shape.body.end());
        }
    }
    after(ms(arrived), [this, linkId, ladder = plan.link == LinkKind::Ladder] {
        playSfx(ladder ? QStringLiteral("success") : QStringLiteral("wrong"));
        activeLink_ = linkId;
        emit changed();
    });
    const int rideStart = arrived + kLinkDelayMs;
    for (int k = 0; k < static_cast<int>(ride.size()); ++k) {
        after(ms(rideStart + k * kRideStepMs), [this, seat, p = ride[static_cast<std::size_t>(k)]] {
            shown_[static_cast<std::size_t>(seat)] = p;
            emit changed();
        });
    }
    // Due one interval after the last ride point, so that point is seen before the turn completes.
    after(ms(rideStart + static_cast<int>(ride.size()) * kRideStepMs), [this, plan] { complete(plan); });
    emit changed();
}

void SnakeLadderController::complete(const RollPlan& plan) {
    // Seat and name are read before applyRoll updates race_; the message also needs the name of
    // whoever is current afterwards.
    const int seat = race_.current;
    const QString name = nameOf(seat);
    applyRoll(race_, plan);
    moving_ = false;
    activeLink_ = -1;
    // Puts the token on the exact centre of its square, whatever rounding the ride left, so tokens
    // sharing a square compare equal in tokens.
    shown_[static_cast<std::size_t>(seat)] = squareCentre(race_.positions[static_cast<std::size_t>(seat)]);
    message_ = QString::fromStdString(rollMessage(plan, name.toStdString(), nameOf(race_.current).toStdString()));
    if (race_.winner) {
        endRace();
        return;
    }
    emit changed();
}

// Needs race_.winner to be set, which complete checks first. The final squares are recorded as the
// scores, in seat order.
void SnakeLadderController::endRace() {
    const int winnerSeat = *race_.winner;
    std::vector<double> scores;
    for (int p : race_.positions) scores.push_back(p);
    recordPassAndPlay(variant(), participants_, scores, winnerSeat);
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = nameOf(winnerSeat) + QStringLiteral(" wins the race!");
    end.subtitle = QStringLiteral("First to square 100!");
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
