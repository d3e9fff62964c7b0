/*
 * Runs a quiz round by putting phase checks, sounds, timed pauses and change signals around the
 * rule functions that alter the round. A start builds the questions, an accepted pick schedules
 * next, and next either moves to the following question or finishes and records the result. The
 * view's values are read straight from the round on demand, so a step that alters it must emit
 * changed afterwards. Pack, mode and participants can change only in the menu, which keeps them in
 * agreement with the round being played.
 */
#include "games/quiz/silhouette-guess/SilhouetteGuessController.h"

#include <cmath>

namespace quorvy {

using namespace silhouette;

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

SilhouetteGuessController::SilhouetteGuessController(QObject* parent) : GameController(parent) {
    // The players' scores and canHint depend on the phase as well as on the round, so a phase
    // change must also make bindings read them again.
    connect(this, &GameController::phaseChanged, this, &SilhouetteGuessController::changed);
}

void SilhouetteGuessController::setPack(const QString& pack) {
    // An unknown pack id is ignored, so pack_ keeps naming a pack that exists and buildQuestions
    // can find it.
    if (pack == pack_ || !findPack(pack.toStdString()) || !inPhase(QLatin1String("menu"))) return;
    pack_ = pack;
    emit changed();
    emit bestTextChanged();
}

void SilhouetteGuessController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("solo") && mode != QLatin1String("multi")) || !inPhase(QLatin1String("menu"))) return;
    mode_ = mode;
    emit changed();
    // bestText is empty in multi mode and depends on the pack in solo, so it needs its own signal
    // besides changed.
    emit bestTextChanged();
}

void SilhouetteGuessController::setParticipants(const QVariantList& players) {
    // The list is cut to four before it is compared, so adding a fifth player to a full list
    // changes nothing and sends no signal.
    const QVariantList capped = players.mid(0, 4);
    if (capped == participants_ || !inPhase(QLatin1String("menu"))) return;
    participants_ = capped;
    emit changed();
}

QVariantList SilhouetteGuessController::modeOptions() const {
    // The ids must match the two strings that setMode accepts; other ids are ignored there.
    return {QVariantMap{{QStringLiteral("id"), QStringLiteral("solo")}, {QStringLiteral("label"), QStringLiteral("Solo")},
                        {QStringLiteral("description"), QStringLiteral("guess them all")}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("multi")}, {QStringLiteral("label"), QStringLiteral("2–4 Players")},
                        {QStringLiteral("description"), QStringLiteral("take turns, top score wins")}}};
}

QVariantList SilhouetteGuessController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = participants_[i].toMap();
        // Back in the menu the old round still holds its scores, so the phase check shows 0 there.
        // The size check covers solo, where the round has one score however many participants are
        // listed.
        const bool scored = !inPhase(QLatin1String("menu")) && i < static_cast<int>(round_.playerScores.size());
        p.insert(QStringLiteral("score"), scored ? round_.playerScores[static_cast<std::size_t>(i)] : 0);
        out << p;
    }
    return out;
}

QString SilhouetteGuessController::bestText() const {
    if (multi()) return {};
    // A solo round is recorded under the bare pack id, so the same key finds its best score.
    const auto best = bestFor(pack_);
    return best ? QStringLiteral("Best on this pack: %1 points").arg(std::llround(*best)) : QString();
}

QString SilhouetteGuessController::emoji() const {
    // The pointer is null when no question is current, and the view then gets an empty string, for
    // which EmojiShadow draws nothing.
    const Question* q = round_.current();
    return q ? qs(q->emoji) : QString();
}

QStringList SilhouetteGuessController::choices() const {
    QStringList out;
    if (const Question* q = round_.current())
        for (const auto& c : q->choices) out << qs(c);
    return out;
}

QString SilhouetteGuessController::answer() const {
    const Question* q = round_.current();
    return q ? qs(q->answer) : QString();
}

QStringList SilhouetteGuessController::shownHints() const {
    QStringList out;
    if (const Question* q = round_.current())
        for (int i = 0; i < round_.hintsUsed && i < kMaxHints; ++i) out << qs(q->hints[static_cast<std::size_t>(i)]);
    return out;
}

bool SilhouetteGuessController::canHint() const {
    // The picked check closes hints as soon as an answer is in, even if some are left, because the
    // prize is settled by then.
    return inPhase(QLatin1String("playing")) && round_.current() && !round_.picked && round_.hintsUsed < kMaxHints;
}

QString SilhouetteGuessController::hintLabel() const {
    if (round_.hintsUsed >= kMaxHints) return QStringLiteral("No more hints");
    // The label names the prize after the next hint, not the present one: with no hint used it
    // says 10, with one used it says 5.
    return QStringLiteral("Reveal a hint (worth %1 pts after)").arg(prize(round_.hintsUsed + 1));
}

void SilhouetteGuessController::start() {
    if (!canStart()) return;
    resetRound();
    // Solo passes 1 whatever the participant list holds, so leftover players do not lengthen the
    // round.
    const int players = multi() ? static_cast<int>(participants_.size()) : 1;
    round_ = newRound(pack_.toStdString(), players, random());
    winner_ = -1;
    // The index starts over with a new round, so this key is what tells the view that the picture
    // is new.
    ++questionKey_;
    if (session()) session()->markStart(variant());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void SilhouetteGuessController::revealHint() {
    // The qualified name is needed: a plain revealHint would find this method instead of the rule
    // function.
    if (!canHint() || !silhouette::revealHint(round_)) return;
    playSfx(QStringLiteral("flip"));
    emit changed();
}

void SilhouetteGuessController::handlePick(const QString& choice) {
    if (!inPhase(QLatin1String("playing"))) return;
    const PickResult result = pick(round_, choice.toStdString());
    // A second pick during the pause is refused here, so a question schedules next just once and
    // cannot skip a shadow.
    if (!result.accepted) return;
    playSfx(result.right ? QStringLiteral("match") : QStringLiteral("wrong"));
    // The delay is read when the answer is given, so later changes to the delays affect only the
    // following answers.
    after(result.right ? rightDelayMs_ : wrongDelayMs_, [this] { next(); });
    emit changed();
}

void SilhouetteGuessController::next() {
    if (!inPhase(QLatin1String("playing"))) return;
    // On the last question advance leaves the round as it is, so the final answer stays readable
    // after the round is over.
    if (!advance(round_)) {
        finish();
        return;
    }
    ++questionKey_;
    emit changed();
}

void SilhouetteGuessController::finish() {
    RoundEnd end;
    if (!multi()) {
        // The fields of end are filled step by step: outcome, score and stars are set before
        // recordScore receives it, and hasBest and best are read only after that call.
        const int s = round_.score, c = round_.correctCount;
        end.outcome = soloWon(c) ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = GameController::text(soloTitle(s, c));
        end.subtitle = QStringLiteral("%1 of 5 shadows named").arg(c);
        end.score = s;
        end.stars = soloStars(s);
        recordScore(end, pack_, QStringLiteral("Failed to record silhouette result"));
        // The 75 is the most a solo round can give: five shadows at 15 points without hints.
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), QStringLiteral("%1 / 75").arg(s)),
                     RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"), QStringLiteral("%1/5").arg(c))};
        if (end.hasBest)
            end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"),
                                        static_cast<qlonglong>(std::llround(std::max(end.best, double(s)))));
    } else {
        // An empty optional means a tie, which becomes -1 for the view and a draw in the result.
        const auto w = winner(round_.playerScores);
        winner_ = w ? *w : -1;
        end.outcome = w ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w ? playerName(participants_, *w) + QStringLiteral(" sees through shadows!") : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("5 shadows each");
        end.sound = QStringLiteral("win");
        recordPassAndPlay(variant(), participants_,
                          std::vector<double>(round_.playerScores.begin(), round_.playerScores.end()), w,
                          QStringLiteral("Failed to record silhouette session"));
    }
    // end is moved away here, so nothing may read it afterwards.
    finishRound(std::move(end));
    emit changed();
}

void SilhouetteGuessController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
