// The quiz engines with a manual pause timer and a recording session: no test waits.

#include "framework/quiz/quiz_content.h"
#include "framework/quiz/solo_quiz_engine.h"
#include "framework/quiz/turn_quiz_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::quiz;

namespace {

// Holds the pending pause; fire() runs it as if the time had passed.
struct ManualTimer : PauseTimer {
    // -1 stands for no pause pending; both cancel() and fire() return to it, so tests can read it
    // as well as the length of a real pause.
    int pendingMs = -1;
    std::function<void()> done;
    void start(int ms, std::function<void()> fn) override { pendingMs = ms, done = std::move(fn); }
    void cancel() override { pendingMs = -1, done = nullptr; }
    // The callback is moved out and the fields reset before it runs, so a pause started from
    // inside the callback stays pending instead of being wiped. With nothing pending this does
    // nothing.
    void fire() {
        auto fn = std::move(done);
        pendingMs = -1, done = nullptr;
        if (fn) fn();
    }
};

// Records what an engine reports in call order, so tests can compare whole lists and also check
// that something did not happen. Best scores live in memory per variant, and failRecording makes
// both submit calls report failure.
struct FakeSession : QuizSession {
    std::vector<std::string> sounds, starts, logs;
    std::vector<std::pair<std::string, int>> results;
    struct Round { std::string variant; std::vector<Participant> people; std::optional<int> winner; };
    std::vector<Round> rounds;
    std::map<std::string, double> bests;
    bool failRecording = false;
    void markStart(const std::string& v) override { starts.push_back(v); }
    void playSfx(const std::string& n) override { sounds.push_back(n); }
    SoloRecord submitResult(const std::string& v, int score) override {
        // A failed write leaves results and bests untouched, as the early return comes before
        // both.
        if (failRecording) return {false, false};
        results.emplace_back(v, score);
        // A first score counts as a best only above 0, and a later one must beat the stored value
        // strictly. With nothing stored, 0 gives false; 40 gives true, and a second 40 gives
        // false.
        const bool better = !bests.count(v) ? score > 0 : score > bests[v];
        if (better) bests[v] = score;
        return {true, better};
    }
    bool submitSession(const std::string& v, const std::vector<Participant>& p, std::optional<int> w, long long) override {
        if (failRecording) return false;
        rounds.push_back({v, p, w});
        return true;
    }
    long long sessionTimeMs() const override { return 1234; }
    std::optional<double> best(const std::string& v) const override {
        auto it = bests.find(v);
        return it == bests.end() ? std::nullopt : std::optional<double>(it->second);
    }
    void logFailure(const std::string& c, const std::string&) override { logs.push_back(c); }
};

// The right choice is at index 0 and the others are wrong, which is why tests pick choices[1] or
// choices[2] for a wrong answer. The number makes texts unique: question(2) is "Q2" with right2,
// a2, b2 and c2.
QuizQuestion question(int n) {
    const std::string s = std::to_string(n);
    return {"Q" + s, "", {"right" + s, "a" + s, "b" + s, "c" + s}, "right" + s};
}

std::vector<QuizQuestion> questions(int count) {
    std::vector<QuizQuestion> out;
    for (int i = 0; i < count; ++i) out.push_back(question(i));
    return out;
}

// A builder that answers at once with numbered questions.
QuestionBuilder instantBuilder() {
    // done runs inside the builder call, so the round is already in play when startGame() returns.
    // The choices are not shuffled here, which keeps choices[1] wrong.
    return [](int count, auto done) { done(questions(count)); };
}

std::vector<Participant> players(int n) {
    std::vector<Participant> out;
    for (int i = 0; i < n; ++i) out.push_back({std::nullopt, "P" + std::to_string(i + 1), "fox", 0});
    return out;
}

struct TurnFixture : ::testing::Test {
    FakeSession session;
    ManualTimer timer;
    // The engine keeps references to session and timer, so it must be declared after them: members
    // are destroyed in reverse order, and the engine goes first.
    TurnQuizEngine engine{session, timer, 10};
    TurnFixture() {
        engine.setVariant("science-easy");
        engine.setBuilder(instantBuilder());
    }
    // Answers the current question right or wrong and lets the pause pass.
    void answer(bool right) {
        const QuizQuestion* q = engine.question();
        // A failed ASSERT leaves only this helper, not the calling test, but it does prevent the
        // null dereference below.
        ASSERT_NE(q, nullptr);
        engine.handlePick(right ? q->answer : q->choices[1]);
        timer.fire();
    }
};

}  // namespace

TEST_F(TurnFixture, APickDuringThePauseIsIgnoredAndPausesDifferByAnswer) {
    engine.startGame();
    ASSERT_EQ(engine.phase(), Phase::Playing);
    EXPECT_EQ(session.sounds, (std::vector<std::string>{"pop"}));
    // A copy, because the engine moves on to another question while these texts are still needed.
    const QuizQuestion first = *engine.question();
    engine.handlePick(first.answer);
    EXPECT_EQ(timer.pendingMs, TurnQuizEngine::kRightPauseMs);
    engine.handlePick(first.choices[1]);  // a second click while the reveal shows
    EXPECT_EQ(*engine.picked(), first.answer);
    EXPECT_EQ(engine.correct(), 1);
    // One sound for the start and one for the first pick; a third would mean the second click got
    // through.
    EXPECT_EQ(session.sounds.size(), 2u);
    timer.fire();
    EXPECT_EQ(engine.index(), 1);
    EXPECT_FALSE(engine.picked());
    engine.handlePick(engine.question()->choices[1]);
    EXPECT_EQ(timer.pendingMs, TurnQuizEngine::kWrongPauseMs);
    EXPECT_EQ(session.sounds.back(), "wrong");
    EXPECT_EQ(engine.correct(), 1);
}

TEST_F(TurnFixture, ThreePlayersTakeTurnsOverThirtyQuestions) {
    engine.setMode(QuizMode::Multi);
    engine.setParticipants(players(3));
    engine.startGame();
    // Ten questions for each of three players. Question i goes to player i % 3, so indexes 3 and 4
    // belong to players 0 and 1.
    EXPECT_EQ(engine.totalQuestions(), 30);
    std::vector<int> turns;
    for (int i = 0; i < 30; ++i) {
        turns.push_back(engine.activePlayer());
        answer(engine.activePlayer() == 1 || i == 0);  // P2 answers everything right, P1 one
    }
    EXPECT_EQ(turns[3], 0) << "question 4 belongs to player 1 again";
    EXPECT_EQ(turns[4], 1);
    EXPECT_EQ(engine.phase(), Phase::Over);
    // Player 0 is right only at i == 0, for 10 points; player 1 is right on all ten turns, for
    // 100.
    EXPECT_EQ(engine.participants()[0].score, 10);
    EXPECT_EQ(engine.participants()[1].score, 100);
    EXPECT_EQ(engine.participants()[2].score, 0);
    ASSERT_EQ(session.rounds.size(), 1u);
    EXPECT_EQ(session.rounds[0].winner, 1);
    EXPECT_EQ(session.rounds[0].people[1].score, 100);
    EXPECT_EQ(engine.outcome(), "win");
    EXPECT_EQ(session.sounds.back(), "win");
    // A multi-player round is recorded through submitSession alone, so no solo result may appear.
    EXPECT_TRUE(session.results.empty());
}

TEST_F(TurnFixture, TiedTopScoresGiveNoWinner) {
    engine.setMode(QuizMode::Multi);
    engine.setParticipants(players(3));
    engine.startGame();
    // Players 0 and 1 both reach 100 and player 2 stays at 0, so the tie is at the top, where it
    // decides the winner.
    for (int i = 0; i < 30; ++i) answer(engine.activePlayer() != 2);
    ASSERT_EQ(session.rounds.size(), 1u);
    EXPECT_EQ(session.rounds[0].winner, std::nullopt);
    EXPECT_EQ(engine.winnerIndex(), std::nullopt);
    EXPECT_EQ(engine.outcome(), "draw");
    // One end sound only, the one the panel's outcome calls for.
    EXPECT_EQ(std::count(session.sounds.begin(), session.sounds.end(), "success"), 1);
    EXPECT_EQ(std::count(session.sounds.begin(), session.sounds.end(), "win"), 0);
}

TEST_F(TurnFixture, MultiNeedsTwoPlayersAndRestartsScores) {
    engine.setMode(QuizMode::Multi);
    engine.setParticipants(players(1));
    EXPECT_FALSE(engine.canStart());
    // With one player the start is refused without any change of phase.
    engine.startGame();
    EXPECT_EQ(engine.phase(), Phase::Menu);
    auto five = players(5);
    // A score left over from elsewhere; starting the round must reset it to 0, or player 1 would
    // begin 70 points ahead.
    five[0].score = 70;
    engine.setParticipants(five);
    EXPECT_EQ(engine.participants().size(), 4u);
    engine.startGame();
    EXPECT_EQ(engine.participants()[0].score, 0);
    engine.setParticipants(players(2));  // seats are fixed during a round
    EXPECT_EQ(engine.participants().size(), 4u);
}

// The outcome text doubles as the name of the end sound, so one field checks both. The solo and
// turn engine tests share this type.
struct StarsCase { int correct; int stars; const char* outcome; };

TEST_F(TurnFixture, SoloStarsOutcomeAndResult) {
    // The cases sit on both sides of each limit: 10 against 9 for three stars, 8 against 7 for
    // two, 5 against 4 for one star and for winning.
    for (const StarsCase c : {StarsCase{10, 3, "win"}, {9, 2, "win"}, {8, 2, "win"}, {7, 1, "win"}, {5, 1, "win"},
                              {4, 0, "lose"}, {0, 0, "lose"}}) {
        // Assigning to the same object keeps the engine's reference valid while clearing the
        // records. Without it the best of 100 from the first case would remain, and 9 right would
        // no longer be a new best.
        session = FakeSession{};
        // From the second case on this starts straight from Phase::Over, without a trip to the
        // menu.
        engine.startGame();
        for (int i = 0; i < 10; ++i) answer(i < c.correct);
        EXPECT_EQ(engine.phase(), Phase::Over) << c.correct;
        EXPECT_EQ(engine.stars(), c.stars) << c.correct;
        EXPECT_EQ(engine.outcome(), c.outcome) << c.correct;
        ASSERT_EQ(session.results.size(), 1u);
        EXPECT_EQ(session.results[0], std::make_pair(std::string("science-easy"), c.correct * 10));
        // No right answers give a score of 0, which does not count as a best even when none is
        // stored.
        EXPECT_EQ(engine.isNewBest(), c.correct > 0);
        EXPECT_EQ(std::count(session.sounds.begin(), session.sounds.end(), c.outcome), 1) << c.correct;
    }
}

TEST_F(TurnFixture, ARecordingFailureIsLoggedAndTheRoundStillEnds) {
    session.failRecording = true;
    engine.startGame();
    for (int i = 0; i < 10; ++i) answer(true);
    EXPECT_EQ(engine.phase(), Phase::Over);
    // The score of 100 would be a best, but a record that failed must not be announced as one.
    EXPECT_FALSE(engine.isNewBest());
    EXPECT_EQ(session.logs, (std::vector<std::string>{"Failed to record quiz result"}));
}

TEST_F(TurnFixture, AFailedSessionWriteIsLoggedAndTheRoundStillEnds) {
    session.failRecording = true;
    engine.setMode(QuizMode::Multi);
    engine.setParticipants(players(2));
    engine.startGame();
    // Two players make 20 questions. Player 0 gets 100 and player 1 gets 0, so the winner is still
    // known although the write fails.
    for (int i = 0; i < 20; ++i) answer(engine.activePlayer() == 0);
    EXPECT_EQ(engine.phase(), Phase::Over);
    EXPECT_EQ(engine.winnerIndex(), 0);
    EXPECT_EQ(session.logs, (std::vector<std::string>{"Failed to record quiz session"}));
}

TEST_F(TurnFixture, AStaleLoadAfterGoingBackIsIgnored) {
    std::vector<std::function<void(std::vector<QuizQuestion>)>> pending;
    // Keeps each callback instead of answering, so the test chooses when and in which order the
    // loads arrive.
    engine.setBuilder([&](int, auto done) { pending.push_back(done); });
    engine.startGame();
    EXPECT_TRUE(engine.isLoading());
    EXPECT_FALSE(engine.canStart());
    EXPECT_EQ(engine.phase(), Phase::Menu);
    // Going back ends the loading state, which is what allows a second start while the first
    // callback is still out.
    engine.backToMenu();
    EXPECT_FALSE(engine.isLoading());
    engine.startGame();
    ASSERT_EQ(pending.size(), 2u);
    auto second = questions(10);
    // Both lists are otherwise equal, so this prompt is the only way to tell which load was used.
    second[0].prompt = "from the second load";
    pending[0](questions(10));  // the first load arrives late: dropped
    EXPECT_EQ(engine.phase(), Phase::Menu);
    EXPECT_TRUE(engine.isLoading());
    pending[1](second);
    EXPECT_EQ(engine.phase(), Phase::Playing);
    EXPECT_EQ(engine.question()->prompt, "from the second load");
    // The old callback is tried again during play: it must not replace a running round either.
    pending[0](questions(10));
    EXPECT_EQ(engine.question()->prompt, "from the second load");
}

TEST_F(TurnFixture, EmptyOrFailedBuildsStayInTheMenu) {
    // An empty list ends the loading state and leaves the engine ready for another start.
    engine.setBuilder([](int, auto done) { done({}); });
    engine.startGame();
    EXPECT_EQ(engine.phase(), Phase::Menu);
    EXPECT_FALSE(engine.isLoading());
    EXPECT_TRUE(engine.canStart());
    engine.setBuilder([](int, auto) -> void { throw std::runtime_error("bank unreadable"); });
    engine.startGame();
    EXPECT_EQ(engine.phase(), Phase::Menu);
    // Two starts but one entry: the exception is logged, while the empty list before it is not
    // treated as a failure.
    EXPECT_EQ(session.logs, (std::vector<std::string>{"Failed to build quiz questions"}));
    // The start sound belongs to a round that really begins, so neither attempt may play it.
    EXPECT_TRUE(session.sounds.empty());
}

TEST_F(TurnFixture, BackToMenuCancelsThePause) {
    engine.startGame();
    engine.handlePick(engine.question()->answer);
    engine.backToMenu();
    EXPECT_EQ(timer.pendingMs, -1);
    EXPECT_EQ(engine.phase(), Phase::Menu);
    EXPECT_EQ(engine.question(), nullptr);
    // The round's first answer, picked in the menu. If it were accepted, another sound would
    // follow the "match" of the pick made during play.
    engine.handlePick("right0");
    EXPECT_EQ(session.sounds.back(), "match") << "no pick outside play";
}

TEST(TurnQuizLifetime, ALoadArrivingAfterTheEngineIsGoneIsHarmless) {
    FakeSession session;
    ManualTimer timer;
    // Declared outside the inner scope so that the callback outlives the engine.
    std::function<void(std::vector<QuizQuestion>)> late;
    {
        TurnQuizEngine engine(session, timer, 10);
        engine.setBuilder([&](int, auto done) { late = done; });
        engine.startGame();
    }
    // The callback has to notice that its engine is destroyed before touching any member; the
    // engine's shared alive_ flag serves this.
    late(questions(10));
    // Timing starts when questions arrive, not when they are requested, so an abandoned load marks
    // no start.
    EXPECT_TRUE(session.starts.empty());
}

TEST(SoloQuiz, TenGeneratedQuestionsWithItsOwnPausesAndEndSound) {
    for (const StarsCase c : {StarsCase{5, 1, "win"}, {4, 0, "lose"}}) {
        FakeSession session;
        ManualTimer timer;
        // Counts the builder calls. Each question is made when it is needed, so the total also
        // shows that no eleventh is built after the last pause.
        int built = 0;
        SoloQuizEngine engine(session, timer, [&] { return question(built++); });
        engine.setVariant("easy");
        engine.startGame();
        EXPECT_EQ(engine.questionNumber(), 1);
        for (int i = 0; i < 10; ++i) {
            const QuizQuestion q = *engine.question();
            engine.handlePick(i < c.correct ? q.answer : q.choices[2]);
            // After a wrong pick this right answer would raise the score if it were accepted, so
            // correct() below would show it.
            engine.handlePick(q.answer);  // ignored during the pause
            EXPECT_EQ(timer.pendingMs, i < c.correct ? SoloQuizEngine::kRightPauseMs : SoloQuizEngine::kWrongPauseMs);
            timer.fire();
        }
        EXPECT_EQ(built, 10);
        EXPECT_EQ(engine.phase(), Phase::Over);
        EXPECT_EQ(engine.correct(), c.correct);
        EXPECT_EQ(session.sounds.back(), c.outcome);
        EXPECT_EQ(session.results, (std::vector<std::pair<std::string, int>>{{"easy", c.correct * 10}}));
        EXPECT_EQ(soloStars(c.correct), c.stars);
    }
}

TEST(SoloQuiz, AnswerOfDecidesRightness) {
    FakeSession session;
    ManualTimer timer;
    // The question's own answer is empty, so only the answerOf function can make "4" right. A
    // round length of 1 ends the game after a single pause.
    SoloQuizEngine engine(session, timer, [] { return QuizQuestion{"2+2", "", {"4", "5"}, ""}; }, 1);
    engine.setAnswerOf([](const QuizQuestion&) { return std::string("4"); });
    engine.startGame();
    engine.handlePick("4");
    timer.fire();
    EXPECT_EQ(engine.correct(), 1);
    EXPECT_EQ(engine.phase(), Phase::Over);
}

// --- content source -------------------------------------------------------------

namespace {

// A pack source with canned answers per difficulty; it can hold answers back or fail.
struct FakePacks : QuizPackSource {
    std::map<std::string, std::vector<QuizQuestion>> byDifficulty;
    std::set<std::string> failing;
    std::vector<PackRequest> requests;
    void getQuestions(const PackRequest& r, std::function<void(std::vector<QuizQuestion>)> done,
                      std::function<void(std::string)> failed) override {
        // Stored before the failure check, so failing requests are counted too.
        requests.push_back(r);
        // Exactly one of the two callbacks runs per request, and it does so before getQuestions
        // returns.
        if (failing.count(r.difficulty)) return failed("offline");
        // A difficulty without an entry yields an empty list, which means there is no pack for
        // this choice.
        done(byDifficulty[r.difficulty]);
    }
};

std::vector<QuizQuestion> localRound(int count) {
    // The prompt "local" marks built-in questions, so tests can tell where a round came from.
    std::vector<QuizQuestion> out(static_cast<std::size_t>(count), QuizQuestion{"local", "", {"x", "y"}, "x"});
    return out;
}

// Turns the callback into a return value. The builder must answer before it returns, because the
// callback writes to a local variable; without an answer the result is empty.
std::vector<QuizQuestion> build(const QuestionBuilder& builder, int count) {
    std::vector<QuizQuestion> got;
    builder(count, [&](std::vector<QuizQuestion> list) { got = std::move(list); });
    return got;
}

}  // namespace

TEST(QuizContent, AShortPackCyclesToTheRoundWithoutBuiltInQuestions) {
    auto packs = std::make_shared<FakePacks>();
    packs->byDifficulty["easy"] = questions(3);
    std::vector<std::string> logs;
    auto builder = contentBuilder("gk-quiz", "science", {"easy"}, localRound,
                                  {packs, seededRandom(5), [&](auto& c, auto&) { logs.push_back(c); }});
    const auto round = build(builder, 10);
    ASSERT_EQ(round.size(), 10u);
    std::map<std::string, int> seen;
    for (std::size_t k = 0; k < round.size(); ++k) {
        EXPECT_NE(round[k].prompt, "local");
        // The shuffle happens once, before cycling, so the order repeats: entries 0, 3, 6 and 9
        // are the same question.
        EXPECT_EQ(round[k].prompt, round[k % 3].prompt) << "entry k is list entry k mod 3";
        ++seen[round[k].prompt];
    }
    EXPECT_EQ(seen.size(), 3u);
    ASSERT_EQ(packs->requests.size(), 1u);
    EXPECT_EQ(packs->requests[0].gameId, "gk-quiz");
    EXPECT_EQ(packs->requests[0].category, "science");
    EXPECT_EQ(packs->requests[0].count, 10);
    // A pack shorter than the round is normal and is not logged as a failure.
    EXPECT_TRUE(logs.empty());
}

TEST(QuizContent, SeveralDifficultiesAreAskedEachForTheFullCountAndJoined) {
    auto packs = std::make_shared<FakePacks>();
    packs->byDifficulty["flags"] = {QuizQuestion{"flag?", "🇫🇷", {"France", "Spain"}, "France"}};
    packs->byDifficulty["capitals"] = {QuizQuestion{"capital?", "", {"Paris", "Rome"}, "Paris"}};
    auto builder = contentBuilder("flags-quiz", "europe", {"flags", "capitals"}, localRound, {packs, seededRandom(2), {}});
    const auto round = build(builder, 20);
    ASSERT_EQ(round.size(), 20u);
    // Two joined questions cycled to 20 entries appear ten times each, whichever comes first after
    // the shuffle.
    EXPECT_EQ(std::count_if(round.begin(), round.end(), [](auto& q) { return q.display == "🇫🇷"; }), 10);
    EXPECT_EQ(std::count_if(round.begin(), round.end(), [](auto& q) { return q.prompt == "local"; }), 0);
    ASSERT_EQ(packs->requests.size(), 2u);
    EXPECT_EQ(packs->requests[0].count, 20);
    EXPECT_EQ(packs->requests[1].count, 20);
}

TEST(QuizContent, FallsBackToTheBuiltInBank) {
    // `fail` makes the "easy" request break; `logged` tells whether a log entry is expected. Only
    // a broken request is logged, not an absent or unusable pack.
    struct Case { const char* why; std::vector<QuizQuestion> pack; bool fail; bool logged; };
    const std::vector<Case> cases{
        {"no pack", {}, false, false},
        {"a failing request", questions(5), true, true},
        {"only malformed questions", {QuizQuestion{"bad", "", {"a", "a"}, "a"}, QuizQuestion{"bad", "", {"a", "b"}, "c"}}, false, false},
    };
    for (const auto& c : cases) {
        auto packs = std::make_shared<FakePacks>();
        packs->byDifficulty["easy"] = c.pack;
        // Four good questions for the difficulty that succeeds. In the failing case they must be
        // discarded, since one failed request sends the whole round to the built-in bank.
        packs->byDifficulty["hard"] = questions(4);
        if (c.fail) packs->failing.insert("easy");
        std::vector<std::string> logs;
        auto builder = contentBuilder("gk-quiz", "art", c.fail ? std::vector<std::string>{"easy", "hard"} : std::vector<std::string>{"easy"},
                                      localRound, {packs, seededRandom(1), [&](auto& ctx, auto&) { logs.push_back(ctx); }});
        const auto round = build(builder, 10);
        ASSERT_EQ(round.size(), 10u) << c.why;
        EXPECT_EQ(round[0].prompt, "local") << c.why;
        EXPECT_EQ(logs.size(), c.logged ? 1u : 0u) << c.why;
    }
    // Without a pack source at all, the local builder answers straight away.
    EXPECT_EQ(build(contentBuilder("gk-quiz", "art", {"easy"}, localRound, {}), 4).size(), 4u);
}

TEST(QuizContent, PackQuestionsKeepTheirTextsAndGetShuffledChoices) {
    auto packs = std::make_shared<FakePacks>();
    packs->byDifficulty["easy"] = questions(8);
    auto builder = contentBuilder("gk-quiz", "art", {"easy"}, localRound, {packs, seededRandom(9), {}});
    const auto round = build(builder, 8);
    std::set<std::string> prompts;
    bool anyMoved = false;
    for (const auto& q : round) {
        prompts.insert(q.prompt);
        // Rebuilds the unshuffled question from the number in its prompt: "Q5" gives 5.
        const QuizQuestion original = question(std::stoi(q.prompt.substr(1)));
        EXPECT_EQ(q.answer, original.answer);
        // Compared as sets, because the order of the choices is expected to change.
        EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()),
                  std::set<std::string>(original.choices.begin(), original.choices.end()));
        // One changed order is enough, since a fair shuffle may leave some questions as they were.
        // The fixed seed keeps the outcome the same on each run.
        anyMoved = anyMoved || q.choices != original.choices;
    }
    EXPECT_EQ(prompts.size(), 8u) << "a full pack shows every question once";
    EXPECT_TRUE(anyMoved);
}

TEST(QuizQuestionHelpers, CycleAndShuffle) {
    // An empty list has nothing to cycle through, so the result is empty even though five entries
    // were asked for.
    EXPECT_TRUE(cycleTo({}, 5).empty());
    EXPECT_EQ(cycleTo(questions(2), 5).size(), 5u);
    // Index 4 of a two-entry list wraps to 4 mod 2 = 0.
    EXPECT_EQ(cycleTo(questions(2), 5)[4], question(0));
    const std::vector<int> items{1, 2, 3, 4, 5, 6};
    auto s = shuffled(items, seededRandom(3));
    EXPECT_TRUE(std::is_permutation(s.begin(), s.end(), items.begin()));
    // A source that always returns 0 swaps every index with 0: a fixed, checkable order.
    EXPECT_EQ(shuffled(std::vector<int>{1, 2, 3, 4}, [] { return 0.0; }), (std::vector<int>{2, 3, 4, 1}));
}
