/*
 * Runs a Nonogram picture from the size menu to the result and keeps an unfinished one in the
 * stats service. start and resume fill in the picture, board, time and hints, and begin then opens
 * play. Taps, keyboard painting and hints change the board and end in afterChange, which either
 * finishes a solved picture or saves it and signals the view. The session is optional: without one
 * a picture can still be played, but there is no sound, saving or result. There is one saved
 * record per profile and game, whatever the picture's size.
 */
#include "games/puzzles/nonogram/NonogramController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "data/stats/GameStatsService.h"
#include "framework/session/GameSession.h"
#include "framework/widgets/WidgetLogic.h"
#include "framework/session/session_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>

namespace quorvy {

using namespace nonogram;

namespace {

// Looks the service up at each use. Callers dereference the result directly, so the service has to
// be registered before a session with a profile is attached.
std::shared_ptr<GameStatsService> statsService() {
    return AppContext::current().services().get<GameStatsService>("GameStatsService");
}

QJsonArray cellsToJson(const std::vector<std::uint8_t>& cells) {
    QJsonArray out;
    for (auto v : cells) out << static_cast<int>(v);
    return out;
}

// Cell values back from JSON; anything that is not a whole number 0..255 spoils the record.
std::optional<std::vector<std::uint8_t>> cellsFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (const QJsonValue& v : value.toArray()) {
        const double d = v.toDouble(-1);
        // The range is tested before the cast to int, so the cast can't overflow. The last test
        // rejects fractions such as 1.5, and without the upper limit 256 would wrap to 0 in a
        // byte. An empty array passes and gives an empty vector.
        if (!v.isDouble() || d < 0 || d > 255 || d != static_cast<int>(d)) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(d));
    }
    return out;
}

QVariantList clueList(const std::vector<Clue>& clues) {
    QVariantList out;
    for (const Clue& clue : clues) {
        QVariantList numbers;
        for (int n : clue) numbers << n;
        // The inner list is wrapped in a QVariant because << with a plain QVariantList appends its
        // elements. The clues {1, 2} and {3} would otherwise reach the view as 1, 2, 3 with the
        // line breaks lost.
        out << QVariant(numbers);
    }
    return out;
}

int longest(const std::vector<Clue>& clues) {
    // Starts at 1, so the result is at least 1 even with no clues or only empty ones.
    std::size_t n = 1;
    for (const Clue& c : clues) n = std::max(n, c.size());
    return static_cast<int>(n);
}

}  // namespace

NonogramController::NonogramController(QObject* parent) : QObject(parent) {
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    clock_.setInterval(1000);
    // Time is a count of ticks while the clock runs, not a difference between clock readings, so
    // time spent in the menu isn't counted. A tick has its own signal, which spares the view from
    // reading the board and clues again every second. Ticks don't save; the time is written with
    // the next change or on leaving for the menu.
    connect(&clock_, &QTimer::timeout, this, [this] {
        ++elapsed_;
        emit elapsedChanged();
    });
}

void NonogramController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Without this the old session would go on triggering reloads for a game this controller no
    // longer shows.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) {
        connect(session_, &GameSession::bestScoresChanged, this, &NonogramController::changed);
        // Records are stored per profile and game, so a change of either makes hasSaved_ stale.
        connect(session_, &GameSession::gameChanged, this, &NonogramController::reloadSaved);
        connect(session_, &GameSession::profileChanged, this, &NonogramController::reloadSaved);
    }
    emit sessionChanged();
    reloadSaved();
    // reloadSaved signals only when hasSaved_ flips, but the best score depends on the session
    // too, so this signal is sent regardless.
    emit changed();
}

void NonogramController::setSize(int size) {
    // Only the choice for the next picture changes. A picture in play keeps puzzle_.size, which is
    // what boardSize reports.
    if (size == size_ || !isValidSize(size)) return;
    size_ = size;
    emit changed();
}

void NonogramController::setMode(const QString& mode) {
    const Mode next = mode == QLatin1String("cross") ? Mode::Cross : Mode::Fill;
    // Text other than "cross" has become Fill by now, so the name itself is checked as well.
    // Otherwise an unknown word would switch a player from Cross to Fill.
    if (next == mode_ || (mode != QLatin1String("cross") && mode != QLatin1String("fill"))) return;
    mode_ = next;
    emit changed();
}

QVariantList NonogramController::board() const {
    QVariantList out;
    for (auto v : board_) out << static_cast<int>(v);
    return out;
}

QVariantList NonogramController::rowClues() const { return clueList(puzzle_.rowClues); }
QVariantList NonogramController::colClues() const { return clueList(puzzle_.colClues); }

QVariantList NonogramController::rowDone() const {
    QVariantList out;
    // The rules read the board alongside the solution, so a board of another length gives an empty
    // list instead of being indexed.
    if (board_.size() != puzzle_.solution.size()) return out;
    // The qualifier is needed: inside this class plain rowDone means the member function, which
    // hides the one from the rules.
    for (int r = 0; r < puzzle_.size; ++r) out << nonogram::rowDone(puzzle_, board_, r);
    return out;
}

QVariantList NonogramController::colDone() const {
    QVariantList out;
    if (board_.size() != puzzle_.solution.size()) return out;
    for (int c = 0; c < puzzle_.size; ++c) out << nonogram::colDone(puzzle_, board_, c);
    return out;
}

int NonogramController::longestRowClue() const { return longest(puzzle_.rowClues); }
int NonogramController::longestColClue() const { return longest(puzzle_.colClues); }

QString NonogramController::timeText() const { return QString::fromStdString(clockText(elapsed_)); }

QString NonogramController::variant() const {
    // The menu shows the best score for the size being chosen, while play and the result use the
    // size of the actual picture. Both places in the pattern take the same number, so 5 gives
    // "5x5".
    const int n = phase_ == QLatin1String("menu") ? size_ : puzzle_.size;
    return QStringLiteral("%1x%1").arg(n);
}

QString NonogramController::bestText() const {
    if (!session_) return {};
    const auto best = session_->bestFor(variant());
    return best ? QStringLiteral("Best score: %1").arg(*best) : QString();
}

QString NonogramController::overSubtitle() const {
    return QStringLiteral("%1 × %1 solved in %2").arg(puzzle_.size).arg(timeText());
}

void NonogramController::setElapsedForTests(int seconds) {
    elapsed_ = seconds;
    emit elapsedChanged();
}

// An older saved picture is not removed here. It stays in the store until the first change to the
// new picture saves over it.
void NonogramController::start() {
    puzzle_ = generate(size_, random_);
    board_.assign(puzzle_.solution.size(), Empty);
    elapsed_ = 0;
    hintsUsed_ = 0;
    begin();
}

void NonogramController::resume() {
    // Checks the store again at the moment of use. If hasSaved_ is true afterwards, there is a
    // session with a profile and a game id, and the record passed its checks; the dereferences
    // below depend on that.
    reloadSaved();
    if (!hasSaved_) return;
    // reloadSaved has just checked the record, so it reads back as a playable picture.
    const auto stored = statsService()->loadGameState(*session_->profileId(), session_->gameId().toStdString());
    const QJsonObject o = stored ? stored->toObject() : QJsonObject();
    const int size = o.value(QStringLiteral("size")).toInt();
    puzzle_ = makePuzzle(size, *cellsFromJson(o.value(QStringLiteral("solution"))));
    board_ = *cellsFromJson(o.value(QStringLiteral("board")));
    elapsed_ = o.value(QStringLiteral("elapsed")).toInt();
    hintsUsed_ = o.value(QStringLiteral("hintsUsed")).toInt();
    // Makes the menu offer the resumed picture's size afterwards.
    size_ = size;
    begin();
}

// The common end of start and resume, called once puzzle_ and board_ are set. It leaves elapsed_
// and hintsUsed_ alone, because resume has just restored them and a reset here would wipe out the
// saved time and hints.
void NonogramController::begin() {
    mode_ = Mode::Fill;
    focusCell_ = 0;
    score_ = stars_ = 0;
    isNewBest_ = false;
    overStats_.clear();
    // Set before variant() is asked below, so the key comes from the picture and not from the
    // menu's choice.
    phase_ = QStringLiteral("playing");
    if (session_) {
        session_->markStart(variant());
        session_->playSfx(QStringLiteral("pop"));
    }
    clock_.start();
    emit elapsedChanged();
    emit changed();
}

void NonogramController::tap(int cell) { paintWith(cell, mode_); }

void NonogramController::paintWith(int cell, Mode mode) {
    // Input is ignored outside play, so a solved board can't be changed from the result screen.
    // The index is checked here because it comes straight from the view.
    if (phase_ != QLatin1String("playing") || cell < 0 || static_cast<std::size_t>(cell) >= board_.size()) return;
    paint(board_, cell, mode);
    if (session_) session_->playSfx(QStringLiteral("click"));
    afterChange();
}

void NonogramController::hint() {
    if (phase_ != QLatin1String("playing") || hintsUsed_ >= kMaxHints) return;
    if (!applyHint(puzzle_, board_, random_)) return;  // nothing wrong: costs nothing
    // Counted before afterChange, which may save the record or work out the score; either would
    // otherwise miss this hint.
    ++hintsUsed_;
    if (session_) session_->playSfx(QStringLiteral("match"));
    afterChange();
}

void NonogramController::afterChange() {
    if (isSolved(puzzle_, board_)) {
        // A solved picture must not go on to save: finish has just cleared the record, and saving
        // would offer the finished picture for resuming.
        finish();
        return;
    }
    save();
    emit changed();
}

void NonogramController::save() {
    // Without a session, profile or game id there is nothing to store the record under, so play
    // continues unsaved.
    if (!session_ || !session_->profileId() || session_->gameId().isEmpty()) return;
    // reloadSaved and resume read these same keys, so a renamed or added field has to change in
    // all three places.
    const QJsonObject record{{QStringLiteral("size"), puzzle_.size},
                             {QStringLiteral("solution"), cellsToJson(puzzle_.solution)},
                             {QStringLiteral("board"), cellsToJson(board_)},
                             {QStringLiteral("elapsed"), elapsed_},
                             {QStringLiteral("hintsUsed"), hintsUsed_}};
    try {
        statsService()->saveGameState(*session_->profileId(), session_->gameId().toStdString(), record);
        // Reached only when the store did not throw. No signal is sent from here; afterChange and
        // toMenu send it once they are done.
        hasSaved_ = true;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Failed to save the nonogram"), QString::fromUtf8(e.what()));
    }
}

void NonogramController::reloadSaved() {
    const bool had = hasSaved_;
    // Starts from false, so each early way out and each failure below leaves no saved picture on
    // offer.
    hasSaved_ = false;
    if (session_ && session_->profileId() && !session_->gameId().isEmpty()) {
        const qint64 profile = *session_->profileId();
        const std::string game = session_->gameId().toStdString();
        try {
            const auto stored = statsService()->loadGameState(profile, game);
            if (!stored) {
                // No record, or text that is not JSON (already logged by the service): clear
                // it so a damaged record never lingers.
                statsService()->clearGameState(profile, game);
            } else {
                const QJsonObject o = stored->toObject();
                SavedGame saved;
                const auto solution = cellsFromJson(o.value(QStringLiteral("solution")));
                const auto board = cellsFromJson(o.value(QStringLiteral("board")));
                const QJsonValue size = o.value(QStringLiteral("size"));
                const QJsonValue elapsed = o.value(QStringLiteral("elapsed"));
                const QJsonValue hints = o.value(QStringLiteral("hintsUsed"));
                // Types are checked first because toInt would quietly turn a missing field into
                // its default.
                bool ok = solution && board && size.isDouble() && elapsed.isDouble() && hints.isDouble();
                if (ok) {
                    // A number that is not whole becomes −1 for the time and the hints, so 12.5
                    // seconds reaches isPlayable as −1 and not as a plausible 12.
                    saved = {size.toInt(), *solution, *board, elapsed.toInt(-1), hints.toInt(-1)};
                    ok = isPlayable(saved);
                }
                if (ok) {
                    hasSaved_ = true;
                } else {
                    // A record that cannot be played on is dropped, never half restored.
                    logFailure(QStringLiteral("Discarded an unreadable saved nonogram"));
                    statsService()->clearGameState(profile, game);
                }
            }
        } catch (const std::exception& e) {
            // When loading throws, the record stays in the store, so a later reload can still find
            // it.
            logFailure(QStringLiteral("Failed to load the saved nonogram"), QString::fromUtf8(e.what()));
        }
    }
    if (had != hasSaved_) emit changed();
}

void NonogramController::toMenu() {
    // Saves the seconds since the last change as well, and does so before reloadSaved looks for
    // the record. From the result screen nothing is saved, which keeps a solved picture out of the
    // store.
    if (phase_ == QLatin1String("playing")) save();
    clock_.stop();
    phase_ = QStringLiteral("menu");
    reloadSaved();
    emit changed();
}

void NonogramController::moveFocus(const QString& direction) {
    // Gives the focus step a grid of at least 1 × 1 while there is no picture yet.
    const int n = std::max(1, puzzle_.size);
    focusCell_ = WidgetLogic::stepFocus(focusCell_, n, n, direction);
    emit changed();
}

void NonogramController::finish() {
    // Stopped first, so the score, the stars and the time text below all use the same number of
    // seconds.
    clock_.stop();
    phase_ = QStringLiteral("over");
    score_ = nonogram::score(puzzle_.size, elapsed_, hintsUsed_);
    stars_ = nonogram::stars(puzzle_.size, elapsed_, hintsUsed_);
    isNewBest_ = false;
    overStats_ = {QVariantMap{{QStringLiteral("icon"), QStringLiteral("star")}, {QStringLiteral("label"), QStringLiteral("Score")}, {QStringLiteral("value"), score_}},
                  QVariantMap{{QStringLiteral("icon"), QStringLiteral("timer")}, {QStringLiteral("label"), QStringLiteral("Time")}, {QStringLiteral("value"), timeText()}},
                  QVariantMap{{QStringLiteral("icon"), QStringLiteral("sparkles")}, {QStringLiteral("label"), QStringLiteral("Hints used")}, {QStringLiteral("value"), hintsUsed_}}};
    if (session_) {
        session_->playSfx(QStringLiteral("win"));
        if (session_->profileId() && !session_->gameId().isEmpty()) {
            try {
                // Has its own try block, so a store that fails to clear is logged and the result
                // is still submitted.
                statsService()->clearGameState(*session_->profileId(), session_->gameId().toStdString());
            } catch (const std::exception& e) {
                logFailure(QStringLiteral("Failed to clear the saved nonogram"), QString::fromUtf8(e.what()));
            }
        }
        hasSaved_ = false;
        const QVariantMap r = session_->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), score_}});
        if (r.contains(QStringLiteral("error"))) logFailure(QStringLiteral("Failed to record Nonogram result"), r.value(QStringLiteral("error")).toString());
        // A missing key reads as false, so a failed submission doesn't announce a new best.
        isNewBest_ = r.value(QStringLiteral("isNewBest")).toBool();
        // Read after submitting, and compared with this score in case the session still holds the
        // older best: with 800 stored and 900 just scored, 900 is shown. Without a known best the
        // entry is left out.
        if (const auto best = session_->bestFor(variant()))
            overStats_ << QVariantMap{{QStringLiteral("icon"), QStringLiteral("trophy")}, {QStringLiteral("label"), QStringLiteral("Best")},
                                      {QStringLiteral("value"), std::max(*best, static_cast<double>(score_))}};
    }
    emit changed();
}

}  // namespace quorvy
