// The chess academy's rules: the level and theme tables, every hand-made template through the
// check, the generators' output, the check's rejections, mirroring, a seeded smoke run per
// level, answering a puzzle and the level progress rules.

#include "games/board/chess/academy_generator.h"
#include "games/board/chess/academy_play.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <string>

namespace quorvy::chess::academy {
namespace {

// Records a failure with the offending text but does not stop the test, since a helper that
// returns a value cannot use ASSERT. The default Position handed back then lets the caller run on
// without reading an empty optional.
Position pieces(const char* text) {
    const auto p = parsePieces(text);
    EXPECT_TRUE(p) << text;
    return p.value_or(Position{});
}

// Builds a bare candidate: no trap and no distractors, so a rejection in the tests below comes
// from the position or from the intended moves. Leaving out the intended moves is allowed.
Candidate candidate(Theme theme, const char* text, std::vector<SquarePair> intended = {}) {
    Candidate c;
    c.theme = theme;
    c.position = pieces(text);
    c.intended = std::move(intended);
    return c;
}

// Fixes the orientation and the random seed so that a result is the same on every run. The noise
// options keep their defaults. Tests that name squares rely on the unmirrored board that this
// gives by default.
CheckResult check(const Candidate& c, bool mirror = false) {
    CheckOptions options;
    options.mirror = mirror;
    return checkCandidate(c, options, seededRandom(3));
}

// Takes the squares from "c1g5" without any check, so the text must be four characters naming two
// real squares. Some tests need just one end: move("f6e4").from is simply f6.
SquarePair move(const char* text) {
    const std::string s(text);
    return {*parseSquare(s.substr(0, 2)), *parseSquare(s.substr(2, 2))};
}

// Looks at the last byte alone, so a text that ends in a space, a quotation mark or an emoji
// counts as unfinished.
bool endsSentence(std::string_view s) {
    return !s.empty() && (s.back() == '.' || s.back() == '!' || s.back() == '?');
}

// Walks the level and theme tables for gaps and slips a compiler cannot see: missing texts,
// repeated names, wrong numbering and themes that no level uses. A few rows are also compared word
// for word, so changing those on purpose means changing them here as well.
TEST(ChessAcademyContent, TracksLevelsAndThemesAreComplete) {
    EXPECT_EQ(trackInfo(Track::Basics).progressKey, "basics");
    EXPECT_EQ(trackInfo(Track::Tactics).progressKey, "curriculum");
    EXPECT_TRUE(trackInfo(Track::Basics).freeBrowse);
    EXPECT_FALSE(trackInfo(Track::Tactics).freeBrowse);
    std::set<Theme> used;
    for (Track t : {Track::Basics, Track::Tactics}) {
        const auto levels = trackLevels(t);
        // This has to be an ASSERT, because the loop below indexes twelve levels and would read
        // past the end of a shorter table.
        ASSERT_EQ(levels.size(), 12u);
        std::set<std::string_view> names;
        for (int i = 0; i < 12; ++i) {
            const LevelInfo& l = levels[static_cast<std::size_t>(i)];
            EXPECT_EQ(l.track, t);
            EXPECT_EQ(l.number, i + 1);
            // insert().second is false when the name was already there. The set is created anew
            // for each track, so two levels in different tracks may share a name.
            EXPECT_TRUE(names.insert(l.name).second) << l.name;
            EXPECT_FALSE(l.blurb.empty());
            EXPECT_FALSE(l.themes.empty());
            EXPECT_GE(l.toClear, 4);
            EXPECT_LE(l.toClear, 8);
            EXPECT_LE(l.noiseMin, l.noiseMax);
            used.insert(l.themes.begin(), l.themes.end());
        }
    }
    // The themes of both tracks go into one set. Since a set drops repeats, its size reaches
    // ThemeCount only when no theme has been left out of the levels.
    EXPECT_EQ(used.size(), static_cast<std::size_t>(ThemeCount)) << "every theme is played somewhere";
    ASSERT_EQ(allThemes().size(), static_cast<std::size_t>(ThemeCount));
    for (const ThemeInfo& t : allThemes()) {
        EXPECT_EQ(parseTheme(t.id), t.theme);
        for (std::string_view text : {t.title, t.goal, t.success, t.missHint, t.intro}) {
            EXPECT_FALSE(text.empty()) << t.id;
            // Long texts are written as several literals that the compiler joins. A space at the
            // end of one piece and at the start of the next would show up here as a double space.
            EXPECT_EQ(text.find("  "), std::string_view::npos) << t.id << ": " << text;
        }
        // The title is left out of this list, as it is a heading and need not end like a sentence.
        for (std::string_view text : {t.goal, t.success, t.missHint, t.intro}) { EXPECT_TRUE(endsSentence(text)) << t.id << ": " << text; }
    }
    // A few rows exactly as the players read them.
    EXPECT_EQ(levelInfo(Track::Basics, 10).name, "Check & Escape");
    EXPECT_EQ(levelInfo(Track::Tactics, 12).toClear, 8);
    EXPECT_EQ(levelInfo(Track::Tactics, 12).noiseMin, 4);
    EXPECT_EQ(levelInfo(Track::Tactics, 8).themes, (std::vector<Theme>{Theme::Discovered, Theme::Deflection}));
    for (PieceType p : {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen, PieceType::King, PieceType::Pawn})
        EXPECT_TRUE(endsSentence(pieceDescription(p)));
}

// Runs each row through the parser and then through the real check. The expected counts add up to
// 52, so adding, removing or moving a row to another theme means updating this map, the size test
// and the loop's limit together.
TEST(ChessAcademyTemplates, FiftyTwoTemplatesWellFormedAndEachPassesTheCheck) {
    const std::map<Theme, int> expected = {
        {Theme::GiveCheck, 5}, {Theme::Defend, 5}, {Theme::Hanging, 5},    {Theme::BadCapture, 6},
        {Theme::Fork, 6},      {Theme::Pin, 4},    {Theme::Skewer, 3},     {Theme::Discovered, 3},
        {Theme::Deflection, 2}, {Theme::MateInOne, 9}, {Theme::CheckEscape, 4},
    };
    std::map<Theme, int> counts;
    const auto templates = allTemplates();
    ASSERT_EQ(templates.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        const TemplateSpec& spec = templates[static_cast<std::size_t>(i)];
        ++counts[spec.theme];
        SCOPED_TRACE("template " + std::to_string(i + 1));
        // Must come before templateCandidate, which would replace an unreadable list by a default
        // position and make the later failures hard to understand.
        ASSERT_TRUE(parsePieces(spec.pieces));
        const Candidate c = templateCandidate(i);
        // Every named move starts on a white piece; every reason is a finished sentence.
        for (SquarePair p : c.intended) { EXPECT_EQ(c.position.pieceAt(p.from).color(), Color::White); }
        if (c.trap) { EXPECT_EQ(c.position.pieceAt(c.trap->from).color(), Color::White); }
        // templateCandidate leaves out a distractor whose move does not parse. Comparing the two
        // sizes turns that silent loss into a failure.
        EXPECT_EQ(c.distractors.size(), spec.distractors.size()) << "a distractor move did not parse";
        for (const Distractor& d : c.distractors) {
            EXPECT_FALSE(c.position.pieceAt(d.from).isEmpty());
            EXPECT_TRUE(endsSentence(d.reason)) << d.reason;
            EXPECT_EQ(d.reason.find("  "), std::string::npos) << d.reason;
        }
        // The row is tried as written and mirrored, and one success is enough. In either
        // orientation, whatever the check lets through must have legal solutions and, if there is
        // a trap, a legal one that is not also a solution.
        int passes = 0;
        for (bool mirror : {false, true}) {
            const CheckResult r = check(c, mirror);
            if (!r) continue;
            ++passes;
            const Puzzle& p = *r.puzzle;
            EXPECT_FALSE(p.solutions.empty());
            for (Move m : p.solutions) { EXPECT_TRUE(isLegalMove(p.position, m)); }
            if (p.trap) {
                EXPECT_TRUE(isLegalMove(p.position, *p.trap));
                EXPECT_EQ(std::count(p.solutions.begin(), p.solutions.end(), *p.trap), 0);
            }
        }
        EXPECT_GE(passes, 1) << "passes in neither orientation";
    }
    EXPECT_EQ(counts, expected);
}

// Follows one position through to its purpose instead of only asking whether the check accepts it.
// After Bc1-g5 the knight on f6 stands between the bishop and the king on d8, and a knight can
// never move along a diagonal, so it has no legal move at all.
TEST(ChessAcademyTemplates, TheReworkedPinReallyPins) {
    // Bg5 pins the knight on f6 to the king on d8, and the rook keeps the king off e7.
    const int pin = templatesOf(Theme::Pin).front();
    const CheckResult r = check(templateCandidate(pin));
    ASSERT_TRUE(r) << r.reason;
    // legalPair looks up the full move for two squares and gives nothing if there is none.
    // Applying it hands the turn to black, which the next two expectations need in order to ask
    // about black's moves.
    const Position after = applyMove(r.puzzle->position, *legalPair(r.puzzle->position, move("c1g5").from, move("c1g5").to));
    EXPECT_TRUE(legalMovesFrom(after, move("f6e4").from).empty()) << "the knight cannot move";
    // The e-file is empty from e2 to e7, so the rook on e1 covers e7 and the king may not step
    // there.
    EXPECT_FALSE(isLegalMove(after, Move(move("d8e7").from, move("d8e7").to)));
}

TEST(ChessAcademyCheck, RejectsWhatWouldTeachTheWrongThing) {
    // The expected reason is a beginning, not the full text, so the check may add details after
    // it. An empty reason stands for a candidate that must be accepted.
    struct Case {
        const char* what;
        Candidate candidate;
        std::string reason;  // empty: accepted
    };
    // The first two rows sit on either side of a limit. Ra8, Rb8 and Qe8 all mate on the back
    // rank, and three is too many; without the rook on b1 two mates remain, which is allowed. In
    // the last row Qxg4 wins a knight worth 3, but the bishop on h3 takes the queen worth 9, so
    // the named move cannot be a solution.
    const Case cases[] = {
        {"three mates in one", candidate(Theme::MateInOne, "Ra1 Rb1 Qe1 Kg1 Pf2 Pg2 Ph2 kh8 pg7 ph7"), "3 moves mate"},
        {"two mates in one are fine", candidate(Theme::MateInOne, "Ra1 Qe1 Kg1 Pf2 Pg2 Ph2 kh8 pg7 ph7"), ""},
        {"a fork where white mates at once", candidate(Theme::Fork, "Rd1 Kg1 Pf2 Pg2 Ph2 kg8 pf7 pg7 ph7"),
         "white already has a forced mate"},
        {"a pin where white mates in two", candidate(Theme::Pin, "Rd1 Re1 Kg1 Pf2 Pg2 Ph2 kg8 rd8 pf7 pg7 ph7"),
         "white already has a forced mate"},
        {"the black king in check", candidate(Theme::Hanging, "Qe1 Kg1 ke8 nb4"), "the black king is attacked"},
        {"no black king", candidate(Theme::Hanging, "Qe1 Kg1 nb4"), "a king is missing"},
        {"check-escape without a check", candidate(Theme::CheckEscape, "Kg1 Pf2 kg8 nb4"), "white is not in check"},
        {"an intended move that is not best", candidate(Theme::Hanging, "Qd1 Kg1 Pf2 Pg2 Ph2 kg8 ng4 bh3 pd6 pf7 pg7 ph7", {move("d1g4")}),
         "no intended move is a solution"},
    };
    for (const Case& c : cases) {
        const CheckResult r = check(c.candidate);
        if (c.reason.empty()) {
            EXPECT_TRUE(r) << c.what << ": " << r.reason;
        } else {
            EXPECT_FALSE(r) << c.what;
            // Cuts the real reason to the length of the expected one before comparing. If the real
            // reason is shorter, substr returns all of it and the comparison fails as it should.
            EXPECT_EQ(r.reason.substr(0, c.reason.size()), c.reason) << c.what << ": " << r.reason;
        }
    }
}

// Changes one good template step by step to show two different policies: a wrong trap rejects the
// whole candidate, while a wrong distractor is merely dropped and the puzzle survives.
TEST(ChessAcademyCheck, TrapsMustLoseAndDistractorsMustBeLegalNonSolutions) {
    Candidate c = templateCandidate(templatesOf(Theme::GiveCheck).front());
    const CheckResult r = check(c);
    ASSERT_TRUE(r) << r.reason;
    ASSERT_TRUE(r.puzzle->trap);
    // Holds only because check() leaves the board unmirrored by default. Mirrored, files d and e
    // change places and the same trap would read e1e8.
    EXPECT_EQ(toUci(*r.puzzle->trap), "d1d8");
    // A trap that is really a good move rejects the template.
    c.trap = move("d1a4");
    EXPECT_FALSE(check(c));
    c.trap = move("d1d7");  // into the king's reach: loses the queen, fine
    EXPECT_TRUE(check(c));
    c.trap = move("d1h8");  // not even legal
    EXPECT_FALSE(check(c));
    // Distractors that are solutions or illegal are dropped, the rest kept.
    c.trap.reset();
    c.distractors = {{move("d1a4").from, move("d1a4").to, "A solution."}, {move("d1h8").from, move("d1h8").to, "Illegal."},
                     {move("h2h3").from, move("h2h3").to, "Quiet."}};
    const CheckResult kept = check(c);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept.puzzle->distractors.size(), 1u);
    EXPECT_EQ(kept.puzzle->distractors[0].reason, "Quiet.");
}

// Mirroring swaps files a and h, b and g, c and f, d and e, and leaves the ranks alone. The
// coach's texts must follow the board, or they would point at the wrong squares, so the text
// rewriting, the squares and a complete mirrored puzzle are tested together.
TEST(ChessAcademyCheck, MirroringMovesSquaresAndTexts) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Square names and "e-file" are rewritten, so h4–d8 becomes a4–e8. A lone "a" stays because it
    // is an ordinary word, "7th" names a rank, and "abc8" or "e4x" are not square names standing
    // on their own.
    const Case cases[] = {
        {"Pin the knight along the h4–d8 diagonal instead.", "Pin the knight along the a4–e8 diagonal instead."},
        {"Pin it against the king on the e-file instead.", "Pin it against the king on the d-file instead."},
        {"The pawn on e6 takes it.", "The pawn on d6 takes it."},
        {"a pawn, b7, c8!", "a pawn, g7, f8!"},  // the article stays
        {"Check along the 7th rank, abc8 stays, e4x too.", "Check along the 7th rank, abc8 stays, e4x too."},
    };
    for (const Case& c : cases) { EXPECT_EQ(mirrorText(c.in), c.out); }
    EXPECT_EQ(mirrorSquare(*parseSquare("a1")), *parseSquare("h1"));
    EXPECT_EQ(mirrorSquare(*parseSquare("d5")), *parseSquare("e5"));
    const Candidate c = templateCandidate(templatesOf(Theme::Pin).front());
    const CheckResult r = check(c, true);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_TRUE(r.puzzle->mirrored);
    // The bishop that starts on c1 in the template must now stand on f1, which shows that the
    // pieces moved and not just the texts.
    EXPECT_EQ(r.puzzle->position.pieceAt(*parseSquare("f1")).type(), PieceType::Bishop);
    ASSERT_FALSE(r.puzzle->distractors.empty());
    EXPECT_NE(r.puzzle->distractors[0].reason.find("a4–e8"), std::string::npos);
}

// Asks for exactly two extra pieces by setting both limits to 2. The template has 12 pieces, so an
// accepted puzzle must have 12 or 14, and the puzzle's own noise count must agree with the board.
TEST(ChessAcademyCheck, NoiseAddsTheDrawnNumberOfPieces) {
    const Candidate c = templateCandidate(templatesOf(Theme::Hanging).front());
    const int before = std::popcount(c.position.occupied());
    int accepted = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        CheckOptions options;
        options.mirror = false;
        options.noiseMin = 2;
        options.noiseMax = 2;
        const CheckResult r = checkCandidate(c, options, seededRandom(seed));
        // A seed whose candidate is rejected is skipped, not failed. The count after the loop
        // makes sure that the expectations ran at least once.
        if (!r) continue;
        ++accepted;
        EXPECT_EQ(std::popcount(r.puzzle->position.occupied()), before + r.puzzle->noise);
        // The noise is all or nothing: a puzzle may come through with none of the extra pieces,
        // but not with one of the two.
        EXPECT_TRUE(r.puzzle->noise == 0 || r.puzzle->noise == 2);
        for (Square s = 0; s < 64; ++s) {
            // Squares 0 to 7 and 56 to 63 are the two outer ranks, where a pawn can never stand,
            // so an extra piece placed there must not be a pawn.
            if (r.puzzle->position.pieceAt(s).type() == PieceType::Pawn) { EXPECT_TRUE(s >= 8 && s < 56); }
        }
    }
    EXPECT_GT(accepted, 0);
}

// Tries up to 300 seeds per theme and stops after 8 accepted puzzles, which keeps the run short.
// Building and checking are counted separately, so a failure tells whether the generator produced
// nothing or produced only positions that the check refuses.
TEST(ChessAcademyGenerators, RandomTacticalPositionsHaveLegalSolutionsAndLosingTraps) {
    for (Theme theme : {Theme::Hanging, Theme::Fork, Theme::BadCapture, Theme::GiveCheck, Theme::Skewer, Theme::MateInOne}) {
        SCOPED_TRACE(std::string(themeInfo(theme).id));
        int built = 0, accepted = 0;
        for (std::uint64_t seed = 1; seed <= 300 && accepted < 8; ++seed) {
            // The same source is handed to the generator and then to the check, so one seed
            // settles the whole attempt and a failing one can be repeated.
            const Random random = seededRandom(seed);
            const auto c = generateTactical(theme, random);
            if (!c) continue;
            ++built;
            const CheckResult r = checkCandidate(*c, CheckOptions{}, random);
            if (!r) continue;
            ++accepted;
            const Puzzle& p = *r.puzzle;
            EXPECT_EQ(p.kind, Acceptance::Best);
            ASSERT_FALSE(p.solutions.empty());
            for (Move m : p.solutions) { EXPECT_TRUE(isLegalMove(p.position, m)) << toUci(m); }
            if (theme == Theme::MateInOne) {
                // Matches the limit in the rejection test, where a position with three mating
                // moves is refused.
                EXPECT_LE(p.solutions.size(), 2u);
                for (Move m : p.solutions) { EXPECT_TRUE(givesMate(p.position, m)); }
            }
            if (theme == Theme::GiveCheck)
                for (Move m : p.solutions) { EXPECT_TRUE(givesCheck(p.position, m)); }
            if (p.trap) {
                EXPECT_TRUE(isLegalMove(p.position, *p.trap));
                EXPECT_EQ(std::count(p.solutions.begin(), p.solutions.end(), *p.trap), 0);
            }
            for (const Distractor& d : p.distractors) {
                EXPECT_TRUE(legalPair(p.position, d.from, d.to));
                EXPECT_TRUE(endsSentence(d.reason)) << d.reason;
            }
        }
        EXPECT_GT(built, 0);
        EXPECT_GT(accepted, 0) << "the generator never passes its own check";
    }
}

// These puzzles come straight from generateBasics without passing through checkCandidate, so the
// properties a player depends on are tested here. A seed may give nothing, but more than 10 of the
// 60 must succeed for each theme.
TEST(ChessAcademyGenerators, BasicsPuzzlesAreSolvableAsBuilt) {
    for (Theme theme : {Theme::BoardCoords, Theme::PieceReach, Theme::Movement, Theme::Capture, Theme::BlockedPath,
                        Theme::PawnRules, Theme::Promotion, Theme::Castling, Theme::EnPassant, Theme::IllegalMove}) {
        SCOPED_TRACE(std::string(themeInfo(theme).id));
        int built = 0;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const auto p = generateBasics(theme, seededRandom(seed));
            if (!p) continue;
            ++built;
            EXPECT_FALSE(p->title.empty());
            EXPECT_TRUE(endsSentence(p->goal)) << p->goal;
            switch (p->kind) {
                case Acceptance::SquareQuiz: EXPECT_TRUE(p->quizAnswer); break;
                case Acceptance::ReachQuiz:
                    EXPECT_GE(p->targets.size(), 2u);
                    EXPECT_LE(p->targets.size(), 14u);
                    // The goal text tells the player how many squares to find. With 8 targets it
                    // must contain "8 squares", or the player would be waiting for the wrong
                    // number.
                    EXPECT_NE(p->goal.find(std::to_string(p->targets.size()) + " squares"), std::string::npos);
                    break;
                case Acceptance::Stars: EXPECT_GE(p->stars.size(), 2u); break;
                case Acceptance::CaptureAll: {
                    // The captures in order clear every black piece.
                    Position pos = p->position;
                    for (Move m : p->solutions) {
                        ASSERT_TRUE(isLegalMove(pos, m));
                        pos = applyMove(pos, m);
                        // applyMove passes the turn to black, but black never answers in this
                        // puzzle. Without giving the turn back to white, the second capture would
                        // already count as illegal.
                        pos.setSideToMove(Color::White);
                    }
                    EXPECT_EQ(pos.pieces(Color::Black), 0u);
                    break;
                }
                // Here the solutions are alternatives, each played from the starting position.
                // That differs from the capture puzzle above, where they form one sequence and are
                // legal only in order.
                default:
                    ASSERT_FALSE(p->solutions.empty());
                    for (Move m : p->solutions) { EXPECT_TRUE(isLegalMove(p->position, m)) << toUci(m); }
                    for (const Distractor& d : p->distractors) {
                        // A distractor is a wrong idea: never one of the answers.
                        const auto m = legalPair(p->position, d.from, d.to);
                        // legalPair may find nothing, because a distractor can also be an illegal
                        // idea. Just the legal ones can be compared with the solutions.
                        if (m) { EXPECT_EQ(std::count(p->solutions.begin(), p->solutions.end(), *m), 0); }
                        EXPECT_TRUE(endsSentence(d.reason));
                    }
            }
            if (theme == Theme::IllegalMove) {
                ASSERT_FALSE(p->distractors.empty());
                // In this theme the tempting moves must all be against the rules; a legal one
                // would make the lesson wrong.
                for (const Distractor& d : p->distractors) { EXPECT_FALSE(legalPair(p->position, d.from, d.to)); }
            }
            if (theme == Theme::Castling) { EXPECT_TRUE(p->solutions.front().isCastle()); }
            if (theme == Theme::EnPassant) { EXPECT_TRUE(p->solutions.front().isEnPassant()); }
        }
        EXPECT_GT(built, 10);
    }
}

// Proves the mate by brute force: after every listed first move, each legal black reply must leave
// white at least one mating move. One reply that escapes makes the puzzle unsolvable for a player
// who meets it.
TEST(ChessAcademyGenerators, MateInTwoLinesAreForced) {
    int built = 0;
    for (std::uint64_t seed = 1; seed <= 200 && built < 10; ++seed) {
        // The parity of the seed switches the generator's first argument, so both settings get
        // tried across the run.
        const auto p = generateMateInTwo(seed % 2 == 0, seededRandom(seed));
        if (!p) continue;
        ++built;
        ASSERT_FALSE(p->solutions.empty());
        for (Move first : p->solutions) {
            const Position after = applyMove(p->position, first);
            const MoveList replies = legalMoves(after);
            // An empty list would mean that the game ended on the first move, by mate or
            // stalemate, and the loop below would then pass without testing anything.
            ASSERT_FALSE(replies.empty());
            for (Move reply : replies) {
                const Position next = applyMove(after, reply);
                bool mate = false;
                for (Move m : legalMoves(next)) mate = mate || givesMate(next, m);
                EXPECT_TRUE(mate) << toFen(p->position) << " " << toUci(first) << " " << toUci(reply);
            }
        }
    }
    EXPECT_GT(built, 0);
}

// Draws six puzzles from each level, 144 over the 24 levels, and expects no fallback. The seeds
// are fixed, so this shows that these draws work, not that a fallback can never happen.
TEST(ChessAcademyGenerators, SeededSmokeRunPerLevelNeverFallsBack) {
    int total = 0, fallbacks = 0;
    for (Track t : {Track::Basics, Track::Tactics}) {
        for (const LevelInfo& level : trackLevels(t)) {
            // Gives each level its own seed: level 1 gets 31 in Basics and 38 in Tactics. The
            // offset of 7 keeps the two tracks from sharing one, as it is not a multiple of 31.
            const Random random = seededRandom(static_cast<std::uint64_t>(level.number * 31 + (t == Track::Basics ? 0 : 7)));
            int levelFallbacks = 0;
            for (int i = 0; i < 6; ++i) {
                PickReport report;
                const Puzzle p = pickPuzzle(level, random, nullptr, &report);
                ++total;
                if (report.fallback) ++levelFallbacks;
                EXPECT_EQ(p.fallback, report.fallback);
                EXPECT_NE(std::find(level.themes.begin(), level.themes.end(), report.theme), level.themes.end());
                // The themes are compared only for a normal pick, because a fallback puzzle need
                // not belong to the theme that was drawn.
                if (!report.fallback) { EXPECT_EQ(p.theme, report.theme); }
            }
            fallbacks += levelFallbacks;
            EXPECT_EQ(levelFallbacks, 0) << trackInfo(t).id << " level " << level.number;
        }
    }
    // Puts the rate into the test report for information; the expectations above are what can
    // fail.
    RecordProperty("fallback_rate", std::to_string(fallbacks) + "/" + std::to_string(total));
}

// The flag is already set when the call starts, so the theme asked for does not matter. The caller
// still receives a complete puzzle, and the report is the place to learn that it was cancelled.
TEST(ChessAcademyGenerators, AThemeWithoutAnyPassingSourceFallsBackAndSaysSo) {
    // Cancelling before the first attempt gives the Queen tour and reports the cancel.
    CancelFlag cancel{true};
    PickReport report;
    const Puzzle p = pickPuzzleForTheme(Theme::Fork, 0, 0, seededRandom(1), &cancel, &report);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(p.title, "Queen tour");
    EXPECT_EQ(p.stars.size(), 3u);
    // The Queen tour itself is playable: each star is one queen move from the last.
    Position pos = p.position;
    // The queen's starting square is written out here, and after each star the star's square
    // becomes the next start. The tour therefore has to be playable in the listed order.
    Square at = *parseSquare("d4");
    for (Square star : p.stars) {
        const auto m = legalPair(pos, at, star);
        ASSERT_TRUE(m);
        pos = applyMove(pos, *m);
        // Black has no part in the tour, so the turn goes back to white before the next step is
        // looked up.
        pos.setSideToMove(Color::White);
        at = star;
    }
}

// ---- answering ---------------------------------------------------------------------------

Puzzle templatePuzzle(Theme theme, int nth = 0) {
    // nth counts within the theme, not within the table, and at() throws if the theme has fewer
    // templates.
    const CheckResult r = check(templateCandidate(templatesOf(theme).at(static_cast<std::size_t>(nth))));
    EXPECT_TRUE(r) << r.reason;
    // The failure is already recorded above; the Queen tour only keeps the caller from reading an
    // empty optional.
    return r.puzzle.value_or(queenTour());
}

Square at(const char* name) { return *parseSquare(name); }

// Plays every kind except the mate line through tap(), as the screen would. A move takes two taps,
// first the piece and then its target, while the quizzes answer on the first tap. After
// Next::Reset the test must call undoLastMove itself, because PuzzlePlay has no timer to do it.
TEST(ChessAcademyPlay, EachKindAnswersRightAndWrong) {
    {  // square quiz
        Puzzle p;
        p.kind = Acceptance::SquareQuiz;
        p.quizAnswer = at("e4");
        p.success = "e4 it is.";
        p.missHint = "Hint.";
        PuzzlePlay play(p);
        const TapResult wrong = play.tap(at("d4"));
        ASSERT_TRUE(wrong.message);
        EXPECT_EQ(wrong.message->title, "Not that one");
        // The reply is put together from the tapped square, the puzzle's own missHint and a fixed
        // reminder about letters and numbers.
        EXPECT_EQ(wrong.message->body, "You tapped d4. Hint. Remember: the letter is the column, the number is the row.");
        EXPECT_EQ(wrong.sound, "tick");
        EXPECT_EQ(wrong.next, Next::Nothing);
        EXPECT_EQ(play.tap(at("e4")).next, Next::Solved);
    }
    {  // reach quiz: each target once, a wrong square explained
        const auto built = generateBasics(Theme::PieceReach, seededRandom(4));
        ASSERT_TRUE(built);
        PuzzlePlay play(*built);
        // Looks for an empty square that is not a target, so the tap is certain to be a wrong
        // answer.
        Square outside = NoSquare;
        for (Square s = 0; s < 64 && outside == NoSquare; ++s)
            if (play.position().pieceAt(s).isEmpty() && std::find(built->targets.begin(), built->targets.end(), s) == built->targets.end())
                outside = s;
        EXPECT_EQ(play.tap(outside).message->title, "Not reachable");
        // Stops one short of the last target, since that tap solves the puzzle and is tested
        // separately below.
        for (std::size_t i = 0; i + 1 < built->targets.size(); ++i) {
            const TapResult r = play.tap(built->targets[i]);
            EXPECT_EQ(r.message->title, "Correct! ⭐");
            EXPECT_EQ(r.sound, "match");
            // If the repeated tap counted as a new pick, the quiz would be solved before all its
            // squares were found.
            EXPECT_EQ(play.tap(built->targets[i]).next, Next::Nothing) << "a second tap on a pick does nothing";
        }
        EXPECT_EQ(play.tap(built->targets.back()).next, Next::Solved);
    }
    {  // stars: the Queen tour
        PuzzlePlay play(queenTour());
        play.tap(at("d4"));
        TapResult r = play.tap(at("d6"));
        EXPECT_EQ(r.message->title, "Legal move!");
        // There is no star on d6, but the move is legal, so it stands and is not reset. The
        // message names the next star instead.
        EXPECT_EQ(r.message->body, "Nicely done — now steer toward the star on d8.");
        // The queen has to be tapped again after each move, because moving does not leave her
        // selected.
        play.tap(at("d6"));
        r = play.tap(at("d8"));
        EXPECT_EQ(r.message->title, "Star collected! ⭐");
        EXPECT_EQ(r.message->body, "Lovely! 2 more to go.");
        play.tap(at("d8"));
        play.tap(at("h8"));
        play.tap(at("h8"));
        EXPECT_EQ(play.tap(at("h4")).next, Next::Solved);
    }
    {  // any-legal: the three ways out of check, each with its own words
        const Puzzle p = templatePuzzle(Theme::CheckEscape, 1);  // rook check on e1
        struct Case {
            const char* from;
            const char* to;
            const char* prefix;
        };
        // The rook on e1 can be taken by the bishop from d2 or by the rook from a1. Both must be
        // recognised as a capture of the attacker, whichever piece does it.
        const Case cases[] = {{"d2", "e1", "You captured the attacker — the boldest escape of all!"},
                              {"a1", "e1", "You captured the attacker — the boldest escape of all!"}};
        for (const Case& c : cases) {
            PuzzlePlay play(p);
            play.tap(at(c.from));
            const TapResult r = play.tap(at(c.to));
            EXPECT_EQ(r.next, Next::Solved);
            EXPECT_TRUE(r.success.starts_with(c.prefix)) << r.success;
        }
        PuzzlePlay play(p);
        play.tap(at("g1"));
        // The rook on e1 also covers f1, so this is no escape. An illegal attempt leaves the
        // position unchanged, which is why the result is Nothing and not Reset.
        const TapResult illegal = play.tap(at("f1"));
        ASSERT_TRUE(illegal.message);
        EXPECT_EQ(illegal.message->title, "That move is not allowed");
        EXPECT_EQ(illegal.next, Next::Nothing);
        const Puzzle bishop = templatePuzzle(Theme::CheckEscape, 2);  // bishop check from b4
        PuzzlePlay block(bishop);
        block.tap(at("c2"));
        // The bishop on b4 checks along c3 and d2 to e1, so a pawn on c3 closes the line. Only the
        // beginning is compared, as the theme's own success text follows it.
        EXPECT_TRUE(block.tap(at("c3")).success.starts_with("You blocked the check with a loyal defender — a perfect shield! "));
        PuzzlePlay step(bishop);
        step.tap(at("e1"));
        EXPECT_EQ(step.tap(at("e2")).success, "You stepped your king out of the line of fire. Your king is safe again.");
    }
    {  // best: a distractor, a trap and a plain miss all reset; the solution solves
        const Puzzle p = templatePuzzle(Theme::BadCapture, 0);
        PuzzlePlay play(p);
        play.tap(at("f3"));
        // This template names f3e5 both as its trap and as a distractor. The expected title shows
        // that the trap's message wins.
        TapResult r = play.tap(at("e5"));
        EXPECT_EQ(r.message->title, "Tempting — but no! 🎣");
        EXPECT_EQ(r.next, Next::Reset);
        play.undoLastMove();
        // Compares the whole position, so undoing must restore everything and not just the piece
        // that moved.
        EXPECT_TRUE(play.position() == p.position);
        play.tap(at("h2"));
        r = play.tap(at("h3"));
        EXPECT_EQ(r.next, Next::Solved) << "bad-capture: any reasonable move is fine";
    }
    {  // single square: a distractor and a legal miss
        const auto built = generateBasics(Theme::EnPassant, seededRandom(9));
        ASSERT_TRUE(built);
        ASSERT_FALSE(built->distractors.empty());
        PuzzlePlay play(*built);
        const Distractor d = built->distractors.front();
        play.tap(d.from);
        TapResult r = play.tap(d.to);
        EXPECT_EQ(r.message->title, "Not quite — here is why");
        EXPECT_EQ(r.next, Next::Reset);
        // En passant is allowed only directly after the pawn's double step. The undo must bring
        // that right back, or the solution tapped next would be illegal.
        play.undoLastMove();
        const Move solution = built->solutions.front();
        play.tap(solution.from());
        EXPECT_EQ(play.tap(solution.to()).next, Next::Solved);
    }
}

// Goes through the stages in the order the screen must keep: a wrong first move and its undo, a
// right first move, black's answer through blackDefends, and then the mating move.
TEST(ChessAcademyPlay, MateLineWaitsForBlackThenNeedsTheMate) {
    std::optional<Puzzle> built;
    // Not every seed yields a position, so the first one that does is used; 199 failures in a row
    // would fail the test.
    for (std::uint64_t seed = 1; !built && seed < 200; ++seed) built = generateMateInTwo(false, seededRandom(seed));
    ASSERT_TRUE(built);
    PuzzlePlay play(*built);
    // A first move that is no solution resets.
    for (Move m : legalMoves(built->position)) {
        if (std::find(built->solutions.begin(), built->solutions.end(), m) != built->solutions.end()) continue;
        play.tap(m.from());
        const TapResult r = play.tap(m.to());
        // Two taps that lead to no judgement are passed over, and the loop goes on to another
        // move. The first wrong move that is judged ends it.
        if (r.next == Next::Nothing) continue;
        EXPECT_EQ(r.message->title, "Not forcing enough");
        EXPECT_EQ(r.next, Next::Reset);
        play.undoLastMove();
        break;
    }
    const Move first = built->solutions.front();
    play.tap(first.from());
    TapResult r = play.tap(first.to());
    EXPECT_EQ(r.message->title, "Perfect — the net tightens!");
    EXPECT_EQ(r.next, Next::BlackReplies);
    r = play.blackDefends(seededRandom(2));
    EXPECT_EQ(r.message->title, "Black defends");
    EXPECT_TRUE(play.afterDefence());
    const PuzzleHint h = play.hint(seededRandom(1));
    ASSERT_EQ(h.marks.size(), 2u);
    // The two marks must be the start and the target of a move that mates in the current position.
    // As black's answer was chosen only now, the hint has to be worked out from this position.
    EXPECT_TRUE(givesMate(play.position(), *legalPair(play.position(), h.marks[0], h.marks[1])));
    play.tap(h.marks[0]);
    EXPECT_EQ(play.tap(h.marks[1]).next, Next::Solved);
}

// Checks the arithmetic behind the level menu, where progress is the number of levels cleared. The
// caller has to keep the larger of the old and the new value, because progressAfterClear may
// return less than it was given.
TEST(ChessAcademyProgress, UnlockingAndFreeBrowse) {
    const TrackInfo& basics = trackInfo(Track::Basics);
    const TrackInfo& tactics = trackInfo(Track::Tactics);
    struct Case {
        const TrackInfo* track;
        int level, progress, after;
    };
    // In Basics the result is the smaller of the level and progress + 1: level 7 with progress 0
    // gives 1, and level 3 with progress 5 gives 3. Tactics simply returns the level, since a
    // locked one cannot be picked there.
    const Case clears[] = {
        {&basics, 7, 0, 1},    // free browse: one level per cleared level
        {&basics, 3, 5, 3},    // replaying an early level does not lower progress (caller keeps the larger)
        {&tactics, 1, 0, 1},
        {&tactics, 4, 3, 4},
        {&tactics, 12, 11, 12},
    };
    for (const Case& c : clears) { EXPECT_EQ(progressAfterClear(*c.track, c.level, c.progress), c.after); }
    EXPECT_EQ(unlockedLevel(0), 1);
    // The unlocked level is progress + 1 but stops at 12, so a finished track does not point to a
    // level 13.
    EXPECT_EQ(unlockedLevel(12), 12);
    EXPECT_EQ(highestSelectable(basics, 0), 12);
    EXPECT_EQ(highestSelectable(tactics, 0), 1);
    EXPECT_EQ(highestSelectable(tactics, 4), 5);
    // With progress 1 the unlocked level is 2, so level 3 is locked, level 1 is ticked and level 2
    // shows its number. In Basics level 9 shows its number even at progress 0, because free browse
    // locks nothing.
    EXPECT_EQ(levelMarker(tactics, 3, 1), "🔒");
    EXPECT_EQ(levelMarker(tactics, 1, 1), "✓");
    EXPECT_EQ(levelMarker(tactics, 2, 1), "2");
    EXPECT_EQ(levelMarker(basics, 9, 0), "9");
}

}  // namespace
}  // namespace quorvy::chess::academy
