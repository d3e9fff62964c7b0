// The online chess screen's derived figures and words: captured pieces read off the board
// (promotions included), the status line, and the end panel for each way a match ends.

#include "games/board/chess/chess_types.h"
#include "games/board/chess/chess_online_view.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quorvy::chess::online {
namespace {

// The board of a FEN placement ("rnbqkbnr/pppppppp/8/..."), square 0 = a8.
Cells cells(const std::string& placement) {
    // Value-initialised so that every cell starts empty; a digit then only has to move the index
    // forward.
    Cells out{};
    int sq = 0;
    for (char ch : placement) {
        if (ch == '/') continue;
        if (ch >= '1' && ch <= '8') {
            sq += ch - '0';
            continue;
        }
        // The lookup takes the lower-case letter, and the original case later gives the colour.
        // The casts matter because passing a negative char to the <cctype> functions is undefined.
        const auto type = typeFromLetter(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        EXPECT_TRUE(type.has_value()) << ch;
        // EXPECT failures don't stop the helper, so an unknown letter or an overlong placement
        // still reaches this line; the two tests keep it from reading an empty optional or writing
        // past the array.
        if (type && sq < 64) out[static_cast<std::size_t>(sq)] = Piece(std::isupper(static_cast<unsigned char>(ch)) ? Color::White : Color::Black, *type);
        ++sq;
    }
    // Only the total is checked, since slashes are skipped: "r1bqkbnr" counts 1 + 1 + 6 = 8, and
    // eight such rows make 64.
    EXPECT_EQ(sq, 64) << placement;
    return out;
}

// Joins the pieces into one string, so a single comparison checks their kinds, their number, their
// order and, through the letter's case, their colour.
std::string letters(const std::vector<Piece>& pieces) {
    std::string out;
    for (Piece p : pieces) out += pieceLetter(p);
    return out;
}

TEST(ChessOnlineView, CapturedPiecesComeFromWhatIsMissing) {
    struct Case {
        const char* what;
        const char* placement;
        const char* byWhite;
        const char* byBlack;
    };
    // The expected strings hold the victim's letters, lower case for black, in the order of the
    // returned list. In the second case black shows one knight and seven pawns, so 2 - 1 and 8 - 7
    // give "np", with the knight before the pawn.
    const Case cases[] = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "", ""},
        {"white took a knight and a pawn", "r1bqkbnr/ppp1pppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "np", ""},
        {"black took the queen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR", "", "Q"},
        // A promoted pawn: white has two queens and seven pawns, so the pawn counts as taken and
        // no queen shows as taken below zero.
        {"promotion", "rnbqkbQr/ppppp1pp/8/8/8/8/PPPPPP1P/RNBQKBNR", "np", "P"},
    };
    for (const Case& c : cases) {
        const Cells b = cells(c.placement);
        EXPECT_EQ(letters(capturedBy(b, Color::White)), c.byWhite) << c.what;
        EXPECT_EQ(letters(capturedBy(b, Color::Black)), c.byBlack) << c.what;
    }
}

TEST(ChessOnlineView, StatusLine) {
    EXPECT_EQ(statusText(false, false, true, "You"), "Your turn — make a move!");
    EXPECT_EQ(statusText(false, false, false, "Mia"), "Waiting for Mia…");
    EXPECT_EQ(statusText(false, true, true, "You"), "Your king is in check!");
    EXPECT_EQ(statusText(false, true, false, "Mia"), "Mia's king is in check!");
    // All three flags are set here to pin the precedence: a finished game hides both the check
    // line and the turn line.
    EXPECT_EQ(statusText(true, true, true, "You"), "Game finished");
}

TEST(ChessOnlineView, EndPanelForEveryEnding) {
    struct Case {
        const char* what;
        EndFacts facts;
        const char* outcome;
        const char* title;
        const char* subtitle;
        bool rematch;
    };
    // Builds the facts by position, so the arguments must follow the field order of EndFacts.
    // Swapping two of the neighbouring flags would still compile and quietly describe another
    // ending. The players' names are fixed, which is why the cases without a resignation line
    // expect "Sam vs Mia".
    auto f = [](bool resigned, bool decided, bool viewerResigned, bool draw, bool won, bool timeout, const char* winner,
                const char* line) {
        return EndFacts{resigned, decided, viewerResigned, draw, won, timeout, winner, line, "Sam", "Mia"};
    };
    // The viewer is Sam in the decided cases: Sam is the winner whenever `won` is set, and Mia is
    // named when the viewer loses. Each resignation case expects its own line as the subtitle and
    // no rematch, including the one that ends before anything was decided.
    const Case cases[] = {
        {"checkmate, viewer won", f(false, true, false, false, true, false, "Sam", ""), "win", "Checkmate — you win! 🏆",
         "Sam vs Mia", true},
        {"checkmate, opponent won", f(false, true, false, false, false, false, "Mia", ""), "lose",
         "Checkmate — Mia wins!", "Sam vs Mia", true},
        {"time out, viewer won", f(false, true, false, false, true, true, "Sam", ""), "win", "Time out — you win! 🏆",
         "Sam vs Mia", true},
        {"time out, opponent won", f(false, true, false, false, false, true, "Mia", ""), "lose", "Time out — Mia wins!",
         "Sam vs Mia", true},
        {"time out against bare king", f(false, true, false, true, false, true, "", ""), "draw", "Time out — draw!",
         "Sam vs Mia", true},
        {"drawn position", f(false, true, false, true, false, false, "", ""), "draw", "It’s a draw!", "Sam vs Mia", true},
        {"viewer resigned", f(true, true, true, false, false, false, "Mia", "You left the game."), "lose", "You resigned",
         "You left the game.", false},
        {"opponent resigned", f(true, true, false, false, true, false, "Sam", "Mia left the game."), "win",
         "Your opponent resigned — you win! 🏆", "Mia left the game.", false},
        {"resigned before anything was decided", f(true, false, false, false, false, false, "", "Mia left before the game started."),
         "ended", "Game ended", "Mia left before the game started.", false},
    };
    for (const Case& c : cases) {
        const EndText t = endText(c.facts);
        EXPECT_EQ(t.outcome, c.outcome) << c.what;
        EXPECT_EQ(t.title, c.title) << c.what;
        EXPECT_EQ(t.subtitle, c.subtitle) << c.what;
        EXPECT_EQ(t.canRematch, c.rematch) << c.what;
    }
}

}  // namespace
}  // namespace quorvy::chess::online
