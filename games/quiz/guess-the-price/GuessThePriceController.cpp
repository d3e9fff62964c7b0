/*
 * Drives a game from start() to finish() over challenges_, the items drawn from the chosen pack,
 * with roundNumber_ as the 1-based position that current() turns into the item on show. showItem()
 * opens an item, setGuess() and nudge() move the guess, lockIn() scores it and next() goes on or
 * ends the game. Those four do nothing outside their phase, so a late tap cannot score twice or
 * skip an item. Solo play adds up score_, while a party fills partyRound_ seat by seat and counts
 * items won in wins_.
 */
#include "games/quiz/guess-the-price/GuessThePriceController.h"

#include <algorithm>

namespace quorvy {

using namespace price;

namespace {

// fromStdString reads the bytes as UTF-8, which the rupee sign in the text needs.
QString rupeeText(int amount) { return QString::fromStdString(rupees(amount)); }

}  // namespace

GuessThePriceController::GuessThePriceController(QObject* parent) : GameController(parent) {
    // priceTag and winnerIndex depend on the phase but notify through changed(), so a phase change
    // has to be passed on as changed() or their bindings would go stale.
    connect(this, &GameController::phaseChanged, this, &GuessThePriceController::changed);
}

void GuessThePriceController::setPack(const QString& id) {
    // pack() returns a reference into a static list, so the address stays valid and comparing
    // pointers is enough to tell packs apart. An unknown id selects the first pack.
    const Pack* next = &pack(id.toStdString());
    if (next == pack_) return;
    pack_ = next;
    emit changed();
    // bestText() depends on both pack and mode, so both setters send its signal beside changed().
    emit bestTextChanged();
}

QVariantList GuessThePriceController::packOptions() const { return optionList(packs()); }

void GuessThePriceController::setMode(const QString& id) {
    // Any id other than "multi" means solo.
    const bool next = id == QLatin1String("multi");
    if (next == party_) return;
    party_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList GuessThePriceController::modeOptions() const {
    // The field names match those of price::Pack, so optionList() can take either kind of list.
    struct Option {
        const char* id;
        const char* label;
        const char* description;
    };
    static const Option options[] = {{"solo", "Solo", "points for closeness"},
                                     {"multi", "2\u20134 Players", "closest guess takes the round"}};
    return optionList(options);
}

void GuessThePriceController::setPlayers(const QVariantList& players) {
    // Seats beyond the fourth are dropped before the comparison, so a list that differs only after
    // the fourth entry sends no signal.
    const QVariantList next = players.mid(0, 4);
    if (next == players_) return;
    players_ = next;
    emit changed();
}

QString GuessThePriceController::startLabel() const {
    return canStart() ? QStringLiteral("Open the shop") : QStringLiteral("Add at least 2 players");
}

QString GuessThePriceController::bestText() const {
    // finish() records parties under a separate "-party" key, and only the solo key is looked up
    // here.
    if (party_) return {};
    const auto best = bestFor(packId());
    if (!best) return {};
    return QStringLiteral("Best on this pack: %1 points").arg(*best);
}

const Challenge* GuessThePriceController::current() const {
    // roundNumber_ is 0 until the first start(), which gives nullptr; callers must test for it.
    // Round 1 is index 0.
    if (roundNumber_ < 1 || roundNumber_ > static_cast<int>(challenges_.size())) return nullptr;
    return &challenges_[static_cast<std::size_t>(roundNumber_ - 1)];
}

QString GuessThePriceController::priceTag() const {
    if (!current()) return {};
    return inPhase(QLatin1String("guessing")) ? QStringLiteral("\u20B9 ?") : rupeeText(current()->item.price);
}

QVariantMap GuessThePriceController::activeEntry() const {
    if (!party_ || partyRound_.complete()) return {};
    // The entry is a copy, so setting the name to show leaves players_ untouched.
    QVariantMap p = players_.value(partyRound_.active()).toMap();
    p[QStringLiteral("name")] = playerName(players_, partyRound_.active());
    return p;
}

QString GuessThePriceController::bannerText() const {
    if (!party_ || partyRound_.complete()) return {};
    return QStringLiteral("%1, what does it cost?").arg(playerName(players_, partyRound_.active()));
}

QVariantList GuessThePriceController::lockedPlayers() const {
    QVariantList out;
    if (!party_) return out;
    // Carries who has locked but not what they guessed, so the next shopper cannot copy a price.
    for (const auto& g : partyRound_.guesses()) {
        QVariantMap p = players_.value(g.player).toMap();
        p[QStringLiteral("name")] = playerName(players_, g.player);
        out << p;
    }
    return out;
}

QString GuessThePriceController::pointsText() const {
    if (party_) return {};
    // Zero points means the guess was more than 50 % off.
    return lastPoints_ > 0 ? QStringLiteral("+%1 of 20 points").arg(lastPoints_) : QStringLiteral("Way off the price tag!");
}

QVariantList GuessThePriceController::partyResults() const {
    QVariantList out;
    if (!party_ || !partyRound_.complete()) return out;  // nobody sees a price before the reveal
    for (const auto& g : partyRound_.guesses()) {
        QVariantMap p = players_.value(g.player).toMap();
        p[QStringLiteral("name")] = playerName(players_, g.player);
        p[QStringLiteral("text")] = QStringLiteral("%1: %2").arg(playerName(players_, g.player), rupeeText(g.value));
        // Several entries can be marked when guesses tie.
        p[QStringLiteral("winner")] = std::find(winners_.begin(), winners_.end(), g.player) != winners_.end();
        out << p;
    }
    return out;
}

QString GuessThePriceController::nextLabel() const {
    return roundNumber_ >= kItemsPerRound ? QStringLiteral("See results") : QStringLiteral("Next item");
}

QVariantList GuessThePriceController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size(); ++i) {
        QVariantMap p = players_[i].toMap();
        // wins_ is empty in solo and before the first party, so a seat without a tally shows 0.
        p[QStringLiteral("score")] = i < static_cast<int>(wins_.size()) ? wins_[static_cast<std::size_t>(i)] : 0;
        out << p;
    }
    return out;
}

int GuessThePriceController::winnerIndex() const {
    if (!party_ || !inPhase(QLatin1String("over"))) return -1;
    // A shared top score has no single winner and gives -1.
    return estimate::singleTop(wins_).value_or(-1);
}

void GuessThePriceController::start() {
    if (!canStart()) return;
    resetRound();
    challenges_ = drawRound(*pack_, random());
    score_ = 0;
    lastPoints_ = 0;
    // One tally per seat in a party, none in solo.
    wins_.assign(party_ ? static_cast<std::size_t>(players_.size()) : 0, 0);
    // Must be set before showItem(), which finds its item through current().
    roundNumber_ = 1;
    // Uses the same key that finish() records under, with "-party" added for a party.
    if (session()) session()->markStart(party_ ? packId() + QStringLiteral("-party") : packId());
    showItem();
    playSfx(QStringLiteral("pop"));
}

void GuessThePriceController::showItem() {
    // The guess, the seats and the winners are reset before setPhase(), because the phase change
    // already sends changed() and bindings would otherwise read the last item's state.
    guess_ = current() ? current()->range.midpoint() : 0;
    partyRound_ = estimate::PartyRound(party_ ? static_cast<int>(players_.size()) : 1);
    winners_.clear();
    setPhase(QStringLiteral("guessing"));
    emit changed();
}

void GuessThePriceController::setGuess(int value) {
    if (!inPhase(QLatin1String("guessing")) || !current()) return;
    // Clamped before the comparison, so dragging on past an end of the slider sends no further
    // signals.
    const int next = current()->range.clamp(value);
    if (next == guess_) return;
    guess_ = next;
    emit changed();
}

void GuessThePriceController::nudge(int steps) {
    if (!inPhase(QLatin1String("guessing")) || !current()) return;
    // Goes through setGuess() so that the clamp and the change test stay in one place.
    setGuess(current()->range.moveBy(guess_, steps));
}

void GuessThePriceController::lockIn() {
    if (!inPhase(QLatin1String("guessing")) || !current()) return;
    const int price = current()->item.price;
    if (!party_) {
        // A guess of 50 for a price of 45 is about 11 % off and gives 15 points.
        lastPoints_ = points(guess_, price);
        score_ += lastPoints_;
        setPhase(QStringLiteral("reveal"));
        // 20 and 15 points play "match", 10 and 5 play "success", 0 plays "wrong".
        playSfx(lastPoints_ >= 15 ? QStringLiteral("match") : lastPoints_ > 0 ? QStringLiteral("success") : QStringLiteral("wrong"));
        emit changed();
        return;
    }
    // Must come before the reset below, since it stores guess_ for the active seat.
    partyRound_.lock(guess_);
    guess_ = current()->range.midpoint();  // the next shopper starts from the middle again
    // While seats are left the phase stays "guessing", which keeps the price hidden.
    if (!partyRound_.complete()) {
        playSfx(QStringLiteral("click"));
        emit changed();
        return;
    }
    winners_ = partyRound_.winners(price);
    // Tied winners each gain one item; the index test passes over a seat that has no tally in
    // wins_.
    for (int w : winners_)
        if (w >= 0 && w < static_cast<int>(wins_.size())) ++wins_[static_cast<std::size_t>(w)];
    setPhase(QStringLiteral("reveal"));
    playSfx(QStringLiteral("match"));
    emit changed();
}

void GuessThePriceController::next() {
    if (!inPhase(QLatin1String("reveal"))) return;
    // The second test ends the game early when the pack gave fewer items than a full round.
    if (roundNumber_ >= kItemsPerRound || roundNumber_ >= static_cast<int>(challenges_.size())) {
        finish();
        return;
    }
    ++roundNumber_;
    showItem();
    playSfx(QStringLiteral("flip"));
}

void GuessThePriceController::finish() {
    RoundEnd end;
    if (party_) {
        // Empty when the top number of items won is shared, which makes the game a draw.
        const auto winner = estimate::singleTop(wins_);
        end.outcome = winner ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner ? QStringLiteral("%1 knows the market!").arg(playerName(players_, *winner)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("Round wins after 5 items");
        end.sound = QStringLiteral("win");
        std::vector<double> scores(wins_.begin(), wins_.end());
        recordPassAndPlay(packId() + QStringLiteral("-party"), players_, scores, winner, QStringLiteral("Failed to record price session"));
        finishRound(std::move(end));
        emit changed();
        return;
    }
    end.score = score_;
    // The win limit of 55 is also where two stars and "Great price sense!" begin.
    end.outcome = score_ >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(score_));
    end.subtitle = QStringLiteral("%1 of 100 possible points").arg(score_);
    end.stars = stars(score_);
    // Comes before the stats, which read end.hasBest and end.best; nothing else here fills those.
    recordScore(end, packId(), QStringLiteral("Failed to record price result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score_)};
    // With an earlier best of 60 and a score of 75 this shows 75.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void GuessThePriceController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
