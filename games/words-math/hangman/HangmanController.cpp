/*
 * Drives a word-guessing game through its phases and turns the rules' results into what QML shows.
 * start() draws a solo word or waits for a typed one, both paths meet in beginGuessing(), and
 * guess() feeds letters to round_ until finish() builds the end record. The word, guesses and
 * misses live only in round_, so slots, key colours and counts are computed from it on demand. The
 * mode, category and length together form the variant key under which solo scores are stored and
 * looked up.
 */
#include "games/words-math/hangman/HangmanController.h"

#include "games/words-math/word-lists/word_categories.h"

namespace quorvy {

using namespace hangman;

namespace {

// The description key is left out when empty, as for categories, so a reader of the map must allow
// for its absence.
QVariantMap option(const QString& id, const QString& label, const QString& description = {}) {
    QVariantMap m{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
    if (!description.isEmpty()) m.insert(QStringLiteral("description"), description);
    return m;
}

}  // namespace

HangmanController::HangmanController(QObject* parent) : GameController(parent) {
    // slotList() depends on the phase as well as on the round, so a phase change has to refresh
    // the properties bound to changed.
    connect(this, &GameController::phaseChanged, this, &HangmanController::changed);
}

void HangmanController::setMode(const QString& id) {
    // An id other than "2p" selects solo.
    const bool next = id == QLatin1String("2p");
    if (next == twoPlayer_) return;
    twoPlayer_ = next;
    emit changed();
    // bestText() is built from the variant, which just changed, and its signal is separate from
    // changed.
    emit bestTextChanged();
}

QVariantList HangmanController::modeOptions() const {
    return {option(QStringLiteral("solo"), QStringLiteral("Solo"), QStringLiteral("Computer picks the word")),
            option(QStringLiteral("2p"), QStringLiteral("2 Players"), QStringLiteral("One sets, one guesses"))};
}

void HangmanController::setCategory(const QString& id) {
    // The id is normalised before the comparison, so category_ holds the id of a category the
    // lookup returned, and an unknown id that falls back to the current one emits nothing.
    const QString next = QString::fromStdString(words::findCategory(id.toStdString()).id);
    if (next == category_) return;
    category_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList HangmanController::categoryOptions() const {
    QVariantList out;
    for (const auto& c : words::wordCategories()) out << option(QString::fromStdString(c.id), QString::fromStdString(c.label));
    return out;
}

void HangmanController::setLength(const QString& id) {
    // An unknown id becomes "easy", the fallback of findLengthBand().
    const QString next = QString::fromUtf8(findLengthBand(id.toStdString()).id);
    if (next == length_) return;
    length_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList HangmanController::lengthOptions() const {
    QVariantList out;
    for (const auto& b : lengthBands())
        out << option(QString::fromUtf8(b.id), QString::fromUtf8(b.label), QString::fromUtf8(b.description));
    return out;
}

QVariantList HangmanController::slotList() const {
    QVariantList out;
    const bool over = inPhase(QLatin1String("over"));
    // Example: "cat" lost with only 'c' guessed gives a shown 'c', while 'a' and 't' are shown and
    // marked missed. During play neither flag is set for an unguessed letter.
    for (char c : round_.word()) {
        const bool guessed = round_.isGuessed(c);
        out << QVariantMap{{QStringLiteral("letter"), QString(QLatin1Char(c))},
                           {QStringLiteral("shown"), guessed || over},
                           {QStringLiteral("missed"), over && !guessed}};
    }
    return out;
}

QVariantMap HangmanController::keyStates() const {
    QVariantMap out;
    // Round::guess() stores only lower-case a–z, so those are the only keys this map can have.
    for (char c : round_.guessed())
        out.insert(QString(QLatin1Char(c)),
                   round_.word().find(c) != std::string::npos ? QStringLiteral("hit") : QStringLiteral("miss"));
    return out;
}

QString HangmanController::variant() const {
    return twoPlayer_ ? QString::fromLatin1(kTwoPlayerVariant)
                      : QString::fromStdString(soloVariant(category_.toStdString(), length_.toStdString()));
}

QString HangmanController::bestText() const {
    if (twoPlayer_) return {};
    // An absent best gives an empty text, the same as two-player mode, which has no best.
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best here: %1 points").arg(*best) : QString();
}

void HangmanController::start() {
    resetRound();
    // The session may be null, in which case the round runs without a start mark.
    if (session()) session()->markStart(variant());
    if (twoPlayer_) {
        // The empty round clears the previous word and misses before the phase changes, because
        // phaseChanged is relayed to changed and views then read round_.
        round_ = Round();
        setPhase(QStringLiteral("setword"));
        emit changed();
        return;
    }
    beginGuessing(drawWord(category_.toStdString(), length_.toStdString(), random()));
}

bool HangmanController::secretAccepted(const QString& typed) const {
    return secretWord(typed.toStdString()).has_value();
}

bool HangmanController::submitSecret(const QString& typed) {
    // The phase check keeps a late or repeated submit from replacing the word of a round already
    // being played.
    if (!inPhase(QLatin1String("setword"))) return false;
    const auto word = secretWord(typed.toStdString());
    if (!word) return false;
    beginGuessing(*word);
    return true;
}

void HangmanController::beginGuessing(std::string word) {
    // The round is in place before "playing" is announced, so slots read on that signal belong to
    // the new word.
    round_ = Round(std::move(word));
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void HangmanController::guess(const QString& letter) {
    if (!inPhase(QLatin1String("playing")) || letter.size() != 1) return;
    // toLatin1() yields 0 for a character outside Latin-1, which Round::guess() ignores as a
    // non-letter.
    const char c = letter.at(0).toLatin1();
    switch (round_.guess(c)) {
    // An ignored guess changed nothing, so it returns without a sound or a signal.
    case GuessResult::Ignored: return;
    case GuessResult::Hit: playSfx(QStringLiteral("match")); break;
    case GuessResult::Miss: playSfx(QStringLiteral("wrong")); break;
    case GuessResult::Won:
        playSfx(QStringLiteral("match"));
        finish();
        break;
    case GuessResult::Lost:
        playSfx(QStringLiteral("wrong"));
        finish();
        break;
    }
    emit changed();
}

// Builds the end record from the finished round. Example: "cat" won with one miss gives 20 + 24 −
// 5 = 39 points and 2 stars. A loss scores 0 and has no Score row. Two-player rounds skip both the
// recording and the Best row.
void HangmanController::finish() {
    RoundEnd end;
    const bool won = round_.won();
    const int score = won ? winScore(letters(), round_.wrong()) : 0;
    end.outcome = won ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = won ? QStringLiteral("You saved the day!") : QStringLiteral("Oh no!");
    end.subtitle = QStringLiteral("The word was \"%1\"").arg(QString::fromStdString(round_.word()).toUpper());
    end.stars = stars(won, round_.wrong());
    end.score = score;
    if (won) end.stats << RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score);
    end.stats << RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Wrong guesses"), QStringLiteral("%1/6").arg(round_.wrong()));
    if (!twoPlayer_) {
        if (won) {
            // Only a solo win is recorded; a solo loss just looks up the existing best so that it
            // can still be displayed. This has to come before the hasBest check below.
            recordScore(end, variant(), QStringLiteral("Failed to record hangman result"));
        } else if (const auto best = bestFor(variant())) {
            end.hasBest = true;
            end.best = *best;
        }
        if (end.hasBest)
            end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    }
    // end is moved from here, so nothing may read it afterwards.
    finishRound(std::move(end));
}

void HangmanController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
