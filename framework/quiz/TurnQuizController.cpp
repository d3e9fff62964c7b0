/*
 * Drives a turn quiz screen on top of the turn engine. A subclass supplies the results key, the
 * question builder and the texts; startGame hands key and builder to the engine, and picks by
 * text, position or keyboard focus all end in the engine's handlePick. The engine reports back
 * through engineChanged, which matches the controller's phase to the engine's and signals the
 * view. The keyboard focus is kept here and not in the engine, so it has to be reset whenever the
 * question changes.
 */
#include "framework/quiz/TurnQuizController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "online/QuizContentService.h"


namespace quorvy {

// packs_ starts as NoQuizPacks, so contentContext has a source to hand out even when online play
// is not available or the service lookup returns nothing.
TurnQuizController::TurnQuizController(QObject* parent)
    : GameController(parent), engine_(bridge_, timer_, 10), packs_(std::make_shared<quiz::NoQuizPacks>()) {
    engine_.setOnChange([this] { engineChanged(); });
    // Downloaded packs only where online play is built in; elsewhere the built-in banks alone.
    if (AppContext::exists() && AppContext::current().config().onlineAvailable()) {
        if (auto packs = AppContext::current().services().get<QuizContentService>("QuizContentService")) packs_ = packs;
    }
    connect(this, &GameController::phaseChanged, this, &TurnQuizController::changed);
}

// The engine is a member and outlives this body, so its callback is detached first; otherwise a
// late change could call into a controller that is being destroyed.
TurnQuizController::~TurnQuizController() { engine_.setOnChange(nullptr); }

quiz::ContentContext TurnQuizController::contentContext() const {
    // The log callback captures nothing, so it holds no pointer to this controller and may be
    // called after the controller is gone.
    return {packs_, random(), [](const std::string& context, const std::string& detail) {
                logFailure(QString::fromStdString(context), QString::fromStdString(detail));
            }};
}

// The engine gets the new key before the signal goes out, so a view that rereads bestText or
// variant sees both for the same choice.
void TurnQuizController::choiceChanged() {
    engine_.setVariant(variantKey().toStdString());
    emit changed();
}

void TurnQuizController::engineChanged() {
    // A new question puts the keyboard focus back on the first choice.
    if (engine_.index() != shownIndex_ || engine_.phase() != quiz::Phase::Playing) {
        // Outside play the stored index is -1, so question 0 of the next round counts as new even
        // if the last round was left at question 0. A change within the same question, such as a
        // pick, keeps the focus where it is.
        shownIndex_ = engine_.phase() == quiz::Phase::Playing ? engine_.index() : -1;
        focusChoice_ = 0;
    }
    // The engine's phase is the leading one and the controller follows it. Leaving "over" for
    // another round calls resetRound before setPhase, so the finished round's state is cleared
    // before the new phase is announced.
    const QString next = QString::fromLatin1(quiz::phaseName(engine_.phase()));
    if (next != phase()) {
        if (next == QLatin1String("over")) finishRound(endOfRound());
        else if (next == QLatin1String("menu")) enterMenu();
        else {
            if (phase() == QLatin1String("over")) resetRound();
            setPhase(next);
        }
    }
    emit changed();
    emit bestTextChanged();
}

// Reads the engine as it stands, so it must run after the engine has reached its over phase. Stars
// are -1 when the engine gives none.
RoundEnd TurnQuizController::endOfRound() const {
    RoundEnd end;
    end.outcome = outcome();
    end.title = overTitle();
    end.subtitle = overSubtitle();
    end.stars = stars();
    end.isNewBest = isNewBest();
    end.stats = stats();
    end.sound = QString();  // the engine has played the round's one end sound
    return end;
}

QString TurnQuizController::mode() const {
    return engine_.mode() == quiz::QuizMode::Multi ? QStringLiteral("multi") : QStringLiteral("solo");
}

// An unknown name matches neither branch and leaves the mode as it was.
void TurnQuizController::setMode(const QString& mode) {
    if (mode == QLatin1String("solo")) engine_.setMode(quiz::QuizMode::Solo);
    else if (mode == QLatin1String("multi")) engine_.setMode(quiz::QuizMode::Multi);
}

void TurnQuizController::setParticipants(const QVariantList& players) {
    // An equal list stops here, so a view that writes back the list it has just read does not set
    // off another engine change.
    if (players == participants()) return;
    engine_.setParticipants(participantsFromVariant(players));
}

QString TurnQuizController::prompt() const {
    const auto* q = engine_.question();
    return q ? QString::fromStdString(q->prompt) : QString();
}

QString TurnQuizController::display() const {
    const auto* q = engine_.question();
    return q ? QString::fromStdString(q->display) : QString();
}

QStringList TurnQuizController::choices() const {
    QStringList out;
    if (const auto* q = engine_.question())
        for (const auto& c : q->choices) out << QString::fromStdString(c);
    return out;
}

QString TurnQuizController::answer() const {
    const auto* q = engine_.question();
    return q ? QString::fromStdString(q->answer) : QString();
}

QString TurnQuizController::picked() const {
    return engine_.picked() ? QString::fromStdString(*engine_.picked()) : QString();
}

QVariantMap TurnQuizController::activeParticipant() const {
    if (engine_.mode() != quiz::QuizMode::Multi || engine_.participants().empty()) return {};
    // QList::value returns an invalid QVariant for an index out of range, so the result is then an
    // empty map and not a failed access.
    return participants().value(engine_.activePlayer()).toMap();
}

QString TurnQuizController::startLabel() const {
    // Loading is tested first, so its text wins even if the engine cannot start at that moment.
    if (engine_.isLoading()) return loadingText();
    if (!engine_.canStart()) return QStringLiteral("Add players to start");
    return startText();
}

QString TurnQuizController::bestText() const {
    const auto best = engine_.best();
    // A stored best is shown in solo mode only, as the text speaks of one player's points.
    if (engine_.mode() != quiz::QuizMode::Solo || !best) return {};
    return QStringLiteral("Best here: %1 points").arg(*best);
}

QString TurnQuizController::overTitle() const {
    if (engine_.mode() == quiz::QuizMode::Multi) {
        const auto winner = engine_.winnerIndex();
        // An empty winner index is read as a tie, so this text is meaningful only once the round
        // is over.
        if (!winner) return QStringLiteral("It's a tie!");
        return QString::fromStdString(engine_.participants()[static_cast<std::size_t>(*winner)].name) +
               QStringLiteral(" wins!");
    }
    const QStringList titles = soloTitles();
    const int n = engine_.correct(), total = engine_.questionsPerPlayer();
    // The full score is tested first: 10 of 10 takes title 0, and anything less is title 1 or 2 as
    // soloWon decides. QStringList::value gives an empty title if a subclass returns too few.
    return n >= total ? titles.value(0) : quiz::soloWon(n, total) ? titles.value(1) : titles.value(2);
}

QString TurnQuizController::overSubtitle() const {
    if (engine_.mode() == quiz::QuizMode::Multi) return multiSubtitle();
    return soloSubtitle(engine_.correct(), engine_.questionsPerPlayer());
}

QVariantList TurnQuizController::stats() const {
    // Multiplayer rounds have no rows here; the names and scores are in participants.
    if (engine_.mode() != quiz::QuizMode::Solo) return {};
    const int score = engine_.correct() * quiz::kPointsPerAnswer;
    QVariantList rows{
        QVariantMap{{QStringLiteral("icon"), QStringLiteral("check")}, {QStringLiteral("label"), QStringLiteral("Correct")},
                    {QStringLiteral("value"), QStringLiteral("%1/%2").arg(engine_.correct()).arg(engine_.questionsPerPlayer())}},
        QVariantMap{{QStringLiteral("icon"), QStringLiteral("star")}, {QStringLiteral("label"), QStringLiteral("Score")},
                    {QStringLiteral("value"), QString::number(score)}}};
    if (const auto best = engine_.best())
        rows << QVariantMap{{QStringLiteral("icon"), QStringLiteral("trophy")}, {QStringLiteral("label"), QStringLiteral("Best")},
                            {QStringLiteral("value"), QString::number(std::max(*best, double(score)))}};
    return rows;
}

QVariantList TurnQuizController::modeOptions() const {
    // The ids must stay the same as the names setMode accepts and mode() returns, or choosing an
    // option would have no effect.
    return {QVariantMap{{QStringLiteral("id"), QStringLiteral("solo")}, {QStringLiteral("label"), QStringLiteral("Solo")},
                        {QStringLiteral("description"), modeSoloDescription()}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("multi")}, {QStringLiteral("label"), QStringLiteral("2–4 Players")},
                        {QStringLiteral("description"), modeMultiDescription()}}};
}

void TurnQuizController::startGame() {
    // Key and builder are renewed on each start and must be set before startGame, since the engine
    // works with whatever it was last given.
    engine_.setVariant(variantKey().toStdString());
    engine_.setBuilder(makeBuilder());
    engine_.startGame();
}

void TurnQuizController::handlePick(const QString& choice) { engine_.handlePick(choice.toStdString()); }

void TurnQuizController::pickIndex(int position) {
    const QStringList list = choices();
    if (position < 0 || position >= list.size()) return;
    // The focus moves before the pick, so a change signalled during handlePick already shows it on
    // the chosen answer.
    focusChoice_ = position;
    handlePick(list.at(position));
}

void TurnQuizController::moveFocus(const QString& direction) {
    const int n = static_cast<int>(choices().size());
    // The focus is frozen while the answer is revealed and has nowhere to go without choices.
    if (n == 0 || revealed()) return;
    // Positions run row by row through two columns, so left and right step by 1 and up and down by
    // 2. With four choices, down from 0 gives 2 and right gives 3; right from 1 goes on to 2, the
    // start of the next row.
    int next = focusChoice_;
    if (direction == QLatin1String("left")) next -= 1;
    else if (direction == QLatin1String("right")) next += 1;
    else if (direction == QLatin1String("up")) next -= 2;
    else if (direction == QLatin1String("down")) next += 2;
    // A step past either end is dropped, not wrapped: right from 3 would give 4 of 4. An unknown
    // direction leaves next unchanged and also ends here, without a signal.
    if (next < 0 || next >= n || next == focusChoice_) return;
    focusChoice_ = next;
    emit changed();
}

}  // namespace quorvy
