/*
 * Runs a ludo round for the screen: it feeds input to the rules functions, paces the results with
 * delayed callbacks and offers the board as variant lists. A turn goes from beginTurn through
 * rollNow and settle to playChosen and finishMove, which starts the next turn; a roll without a
 * move passes from settle instead. game_ holds the rules' state, while shown_ holds the positions
 * drawn and is walked step by step until finishMove copies the real ones. rolling_, moving_ and
 * choices_ mark the step in progress, and canRoll stays false while one of them is set.
 */
#include "games/board/ludo/LudoController.h"

#include <algorithm>

namespace quorvy {

using namespace ludo;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace

LudoController::LudoController(QObject* parent) : GameController(parent) {
    // canRoll depends on the phase, so a phase change has to be announced through changed as well.
    connect(this, &GameController::phaseChanged, this, &LudoController::changed);
}

void LudoController::setMode(const QString& mode) {
    // The current mode and unknown names are dropped without a signal.
    if (mode == mode_ || (mode != QLatin1String("local") && mode != QLatin1String("ai"))) return;
    mode_ = mode;
    emit changed();
}

void LudoController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    participants_ = players.mid(0, kMaxPlayers);
    emit changed();
}

QString LudoController::variant() const {
    if (mode_ == QLatin1String("ai")) return QStringLiteral("vs-ai");
    return QStringLiteral("%1p").arg(std::clamp(static_cast<int>(participants_.size()), kMinPlayers, kMaxPlayers));
}

QVariantList LudoController::players() const {
    QVariantList out;
    for (int seat = 0; seat < seats_.size(); ++seat) {
        // start fills seats_ before beginGame creates the matching game, so the two lists can
        // differ in length; a seat the game does not have yet scores 0.
        const int home = seat < static_cast<int>(game_.seats.size()) ? tokensHome(game_.seats[static_cast<std::size_t>(seat)]) : 0;
        out << QVariantMap{{QStringLiteral("name"), seats_[seat].name},
                           {QStringLiteral("avatarKey"), seats_[seat].avatar},
                           {QStringLiteral("score"), home},
                           {QStringLiteral("colour"), text(seatColour(seat).hex)}};
    }
    return out;
}

QVariantList LudoController::tokens() const {
    // Passes shown_ rather than game_.seats, so a token in mid-walk appears on the square it has
    // reached so far.
    return tokenEntries(shown_, game_.current, choices_, focusToken_, [this](int seat) { return nameOf(seat); });
}

QVariantList LudoController::tokenEntries(const Seats& shown, int current, const std::vector<Move>& choices, int focusToken,
                                          const std::function<QString(int)>& nameOf) {
    QVariantList out;
    // Tokens sharing a point are fanned out a little so each stays visible and clickable.
    std::vector<std::pair<GridPoint, int>> seen;
    for (int seat = 0; seat < static_cast<int>(shown.size()); ++seat) {
        for (int token = 0; token < kTokensPerPlayer; ++token) {
            const int progress = shown[static_cast<std::size_t>(seat)][static_cast<std::size_t>(token)];
            const GridPoint p = tokenPoint(seat, token, progress);
            auto shared = std::find_if(seen.begin(), seen.end(), [&p](const auto& e) { return e.first == p; });
            // stack is the token's place among those on its point: the first keeps 0, the second
            // takes 1 while the count goes from 1 to 2.
            int stack = 0;
            if (shared == seen.end()) seen.push_back({p, 1});
            else stack = shared->second++;
            // A Move names just a token number, so without the seat test the same-numbered tokens
            // of other players would be marked movable too.
            const bool movable = seat == current &&
                                 std::any_of(choices.begin(), choices.end(), [token](const Move& m) { return m.token == token; });
            out << QVariantMap{{QStringLiteral("seat"), seat},
                               {QStringLiteral("token"), token},
                               {QStringLiteral("name"), QStringLiteral("%1 token %2").arg(nameOf(seat)).arg(token + 1)},
                               {QStringLiteral("row"), p.row},
                               {QStringLiteral("column"), p.column},
                               {QStringLiteral("colour"), text(seatColour(seat).hex)},
                               {QStringLiteral("movable"), movable},
                               {QStringLiteral("focused"), movable && focusToken == token},
                               {QStringLiteral("stack"), stack},
                               {QStringLiteral("home"), progress == kHome}};
        }
    }
    // The number of tokens on each point, for the fan.
    for (QVariant& v : out) {
        // The sizes need a second pass, since a point's count is final only after all tokens are
        // placed. toMap returns a copy, which is why the changed map is stored back into v.
        QVariantMap m = v.toMap();
        // Row and column come back as the same doubles that were stored, so the exact comparison
        // finds the point again.
        const GridPoint p{m.value(QStringLiteral("row")).toDouble(), m.value(QStringLiteral("column")).toDouble()};
        for (const auto& [point, count] : seen) {
            if (point == p) m.insert(QStringLiteral("stackSize"), count);
        }
        v = m;
    }
    return out;
}

QVariantList LudoController::trackSquares() {
    QVariantList out;
    for (int square = 0; square < kTrackSquares; ++square) {
        const GridPoint p = trackCell(square);
        // Starts lie 13 squares apart: square 26 gives startSeat 2, while square 27 gives -1.
        out << QVariantMap{{QStringLiteral("row"), p.row},
                           {QStringLiteral("column"), p.column},
                           {QStringLiteral("safe"), isSafeSquare(square)},
                           {QStringLiteral("startSeat"), square % 13 == 0 ? square / 13 : -1}};
    }
    return out;
}

QVariantList LudoController::homeCells() {
    QVariantList out;
    for (int seat = 0; seat < kMaxPlayers; ++seat) {
        // Steps count from the first home column cell and stop short of kHome, so the final place
        // itself is not listed.
        for (int step = 0; step < kHome - kFirstHomeColumnProgress; ++step) {
            const GridPoint p = homeColumnCell(seat, step);
            out << QVariantMap{{QStringLiteral("row"), p.row}, {QStringLiteral("column"), p.column}, {QStringLiteral("seat"), seat}};
        }
    }
    return out;
}

// A computer seat is refused here, so a click cannot roll on its behalf; beginTurn sends its roll
// straight to rollNow.
bool LudoController::canRoll() const {
    return inPhase(QLatin1String("playing")) && !rolling_ && !moving_ && choices_.empty() && !game_.die &&
           !game_.winner && !computerToMove();
}

QString LudoController::rollLabel() const {
    if (rolling_) return QStringLiteral("Rolling…");
    return QStringLiteral("Roll — ") + nameOf(game_.current);
}

// value gives a default Seat for an index outside the list, so this can be asked before seats_ is
// filled.
bool LudoController::computerToMove() const { return seats_.value(game_.current).computer; }

void LudoController::start() {
    if (!canStart()) return;
    seats_.clear();
    if (mode_ == QLatin1String("ai")) {
        const QVariantMap first = participants_.value(0).toMap();
        Seat you;
        you.name = first.value(QStringLiteral("name")).toString();
        you.avatar = first.value(QStringLiteral("avatarKey")).toString();
        you.profileId = first.value(QStringLiteral("profileId"));
        if (you.name.isEmpty()) {
            you = Seat{QStringLiteral("You"), QStringLiteral("cat"), QVariant(), false};
        }
        seats_ << you << Seat{QStringLiteral("Robo"), QStringLiteral("robot"), QVariant(), true};
    } else {
        for (int i = 0; i < participants_.size(); ++i) {
            const QVariantMap p = participants_[i].toMap();
            QString name = p.value(QStringLiteral("name")).toString();
            if (name.isEmpty()) name = QStringLiteral("Player %1").arg(i + 1);
            seats_ << Seat{name, p.value(QStringLiteral("avatarKey")).toString(), p.value(QStringLiteral("profileId")), false};
        }
    }
    if (session()) session()->markStart(variant());
    beginGame();
}

void LudoController::playAgain() {
    // A rematch keeps the seats that start built, so there has to have been a game, and the menu
    // must not be showing.
    if (inPhase(QLatin1String("menu")) || seats_.isEmpty()) return;
    beginGame();
}

void LudoController::toMenu() {
    // A round can be left in mid-roll or mid-walk, so the marks of the unfinished step go together
    // with the open choices.
    rolling_ = moving_ = false;
    choices_.clear();
    enterMenu();
    emit changed();
}

void LudoController::beginGame() {
    resetRound();
    game_ = newLocalGame(static_cast<int>(seats_.size()));
    // tokens reads shown_, so it has to match the new game before the signals below cause a
    // redraw.
    shown_ = game_.seats;
    choices_.clear();
    rolling_ = moving_ = false;
    dieShown_ = 0;
    focusToken_ = -1;
    message_ = qs(startMessage(ss(nameOf(0)), 0));
    // Must come before beginTurn, which returns at once outside the playing phase.
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
    beginTurn();
}

void LudoController::beginTurn() {
    if (!inPhase(QLatin1String("playing")) || game_.winner) return;
    // A person's turn just waits here for roll; only a computer seat gets a timer.
    if (computerToMove()) after(ms(kComputerRollDelayMs), [this] { rollNow(); });
}

void LudoController::roll() {
    if (!canRoll()) return;
    rollNow();
}

void LudoController::rollNow() {
    if (rolling_ || game_.die || game_.winner) return;
    rolling_ = true;
    playSfx(QStringLiteral("slide"));
    // The result is settled now, before the tumble. The tumble faces change dieShown_ alone, and
    // the rules hear of the value when settle runs.
    const dice::DieRoll r = dice::rollDie(random());
    for (int i = 0; i < dice::kTumbleFaces; ++i) {
        const int face = r.tumble[static_cast<std::size_t>(i)];
        after(ms(i * dice::kTumbleIntervalMs), [this, face] {
            dieShown_ = face;
            emit changed();
        });
    }
    // The value is copied into the callback because r is gone by the time it runs.
    after(ms(dice::kRollDurationMs), [this, value = r.value] { settle(value); });
    emit changed();
}

void LudoController::settle(int value) {
    rolling_ = false;
    dieShown_ = value;
    // The ludo:: prefix is needed, since inside the class plain roll finds the member function.
    const std::vector<Move> moves = ludo::roll(game_, value);
    const QString name = nameOf(game_.current);
    if (moves.empty()) {
        message_ = qs(noMovesMessage(ss(name), value));
        // moving_ also covers plain waiting: it keeps canRoll false until the callback hands the
        // turn on.
        moving_ = true;
        after(ms(kNoMovePassDelayMs), [this] {
            moving_ = false;
            // The pass comes before the message is built, so that the text names the next player
            // and not the one who rolled.
            passTurn(game_);
            message_ = qs(turnMessage(ss(nameOf(game_.current)), game_.current));
            emit changed();
            beginTurn();
        });
    } else if (computerToMove()) {
        moving_ = true;
        // roboChoice returns an index into moves. The list is local to this call, so the callback
        // carries its own copy of the pick.
        const Move pick = moves[static_cast<std::size_t>(roboChoice(moves))];
        after(ms(kComputerMoveDelayMs), [this, pick] { playChosen(pick); });
    } else if (moves.size() == 1) {
        moving_ = true;
        const Move only = moves.front();
        after(ms(kOnlyMoveDelayMs), [this, only] { playChosen(only); });
    } else {
        // Only this branch waits for the player: moving_ stays false and the filled choices_
        // blocks another roll. Focus starts on the first movable token, so activate works straight
        // away.
        choices_ = moves;
        focusToken_ = moves.front().token;
        message_ = qs(pickTokenMessage(ss(name), value));
    }
    emit changed();
}

void LudoController::chooseToken(int token) {
    if (!inPhase(QLatin1String("playing")) || computerToMove()) return;
    const auto it = std::find_if(choices_.begin(), choices_.end(), [token](const Move& m) { return m.token == token; });
    // Tokens that cannot move are ignored, and so is a click outside a pick, when choices_ is
    // empty.
    if (it == choices_.end()) return;
    playChosen(*it);
}

void LudoController::activate() {
    // One action serves both steps of a turn: it plays the focused token while a choice is open
    // and otherwise tries to roll.
    if (!choices_.empty()) {
        chooseToken(focusToken_);
        return;
    }
    roll();
}

void LudoController::moveFocus(const QString& direction) {
    if (choices_.empty()) return;
    auto it = std::find_if(choices_.begin(), choices_.end(), [this](const Move& m) { return m.token == focusToken_; });
    int index = it == choices_.end() ? 0 : static_cast<int>(it - choices_.begin());
    const int n = static_cast<int>(choices_.size());
    // Adding n before taking the remainder keeps the index from going negative: with three
    // choices, left from 0 gives (0 + 3 - 1) % 3 = 2.
    if (direction == QLatin1String("left") || direction == QLatin1String("up")) index = (index + n - 1) % n;
    else index = (index + 1) % n;
    focusToken_ = choices_[static_cast<std::size_t>(index)].token;
    emit changed();
}

void LudoController::playChosen(const Move& move) {
    choices_.clear();
    focusToken_ = -1;
    moving_ = true;
    const std::vector<int> steps = walk(move.from, move.to);
    // A capturing move starts silently, as finishMove plays its own sound when the token lands.
    if (!move.captures) playSfx(QStringLiteral("slide"));
    const int seat = game_.current;
    // The last step is left to finishMove. A walk of four steps shows three of them at 0, 1 and 2
    // times kStepMs and finishes at 3 times.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const int progress = steps[i];
        after(ms(static_cast<int>(i) * kStepMs), [this, seat, token = move.token, progress] {
            shown_[static_cast<std::size_t>(seat)][static_cast<std::size_t>(token)] = progress;
            emit changed();
        });
    }
    after(ms(static_cast<int>(steps.size() - 1) * kStepMs), [this, move] { finishMove(move); });
    emit changed();
}

void LudoController::finishMove(const Move& move) {
    // Name and seat are read before playMove, because current may already point to the next player
    // afterwards.
    const QString name = nameOf(game_.current);
    const int seat = game_.current;
    const auto turn = playMove(game_, move);
    moving_ = false;
    // Ends the walk on the real positions and also moves captured tokens, which the steps did not
    // touch.
    shown_ = game_.seats;
    if (!turn) {
        emit changed();
        return;
    }
    if (!turn->captured.empty()) playSfx(QStringLiteral("whack"));
    if (turn->won) {
        message_ = qs(winMessage(ss(name)));
        // endGame emits changed itself, and returning here keeps beginTurn from opening another
        // turn.
        endGame();
        return;
    }
    message_ = turn->extraTurn ? qs(extraTurnMessage(ss(name), seat))
                               : qs(turnMessage(ss(nameOf(game_.current)), game_.current));
    emit changed();
    // After an extra turn current is still the same seat, so a computer that earned one rolls
    // again from here.
    beginTurn();
}

void LudoController::endGame() {
    // Needs a winner in game_, so it may be called only after a winning move, as finishMove does.
    const int winnerSeat = *game_.winner;
    if (session()) {
        QVariantList people;
        std::vector<double> scores;
        for (int i = 0; i < seats_.size(); ++i) {
            people << QVariantMap{{QStringLiteral("profileId"), seats_[i].computer ? QVariant() : seats_[i].profileId},
                                  {QStringLiteral("name"), seats_[i].name},
                                  {QStringLiteral("avatarKey"), seats_[i].avatar}};
            // The score just marks the winner: if seat 1 of three wins, the list is 0, 1, 0.
            scores.push_back(i == winnerSeat ? 1.0 : 0.0);
        }
        recordPassAndPlay(variant(), people, scores, winnerSeat);
    }
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = nameOf(winnerSeat) + QStringLiteral(" wins!");
    end.subtitle = QStringLiteral("All four tokens made it home!");
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
