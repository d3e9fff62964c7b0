/*
 * Holds a constant table of small chess positions written as short text and turns a chosen row
 * into a Candidate for the academy check. A caller gets row numbers from templatesOf, or walks
 * allTemplates, and hands one number to templateCandidate, which reads the pieces, the moves and
 * the coach's texts out of that row. The text is parsed again on every call and nothing is cached
 * or written back, so the table is the one thing the functions share. No chess rule is applied
 * here: whether an intended move is good or a trap loses is for checkCandidate to judge.
 */
#include "games/board/chess/academy_templates.h"

namespace quorvy::chess::academy {
namespace {

using T = Theme;

// Castle groups used below: white "Kg1 Pf2 Pg2 Ph2", black "kg8 pf7 pg7 ph7".
const TemplateSpec kTemplates[] = {
    // ---- give-check -------------------------------------------------------------------------
    {T::GiveCheck, "Qd1 Kg1 Pf2 Pg2 Ph2 ke8 pf7 pg7", "d1a4 d1e2", "d1d8",
     {{"d1d8", "The queen reaches the king, but d8 is not defended by you — black simply plays king takes queen and "
               "you have handed over nine points."}}},
    {T::GiveCheck, "Ne4 Kg1 Pf2 Pg2 Ph2 ke8 pa7 pb7 pf7 pg7 ph7", "e4d6", "e4f6",
     {{"e4f6", "That is check, but the pawn on g7 guards f6 — it simply takes your knight and you have given away 3 "
               "points for nothing."}}},
    {T::GiveCheck, "Be2 Kg1 Pf2 Pg2 Ph2 ke8 pa6 pb7 pg7 ph7", "e2h5", "e2b5",
     {{"e2b5", "That is check, but the pawn on a6 guards b5 — it simply takes your bishop and you have given away 3 "
               "points for nothing."}}},
    {T::GiveCheck, "Qd1 Kg1 Pf2 Pg2 Ph2 kg8 ra8 pa7 pb7 pg7 ph7", "d1b3 d1d5", "d1d8",
     {{"d1d8", "That is check, but the rook on a8 guards d8 — it takes your queen and you have given away 9 points "
               "for nothing."}}},
    {T::GiveCheck, "Rb1 Kg1 Pf2 Pg2 Ph2 ke8 nc6 pa7 pd7 pf7 pg7 ph7", "b1e1", "b1b8",
     {{"b1b8", "That is check, but the knight on c6 guards b8 — it takes your rook and you have given away 5 points "
               "for nothing."}}},

    // ---- defend -----------------------------------------------------------------------------
    {T::Defend, "Na4 Kg1 Pf2 Pg2 Ph2 kg8 pb5 pf7 pg7 ph7", "a4c3 a4b2 a4c5 a4b6", "",
     {{"h2h3", "A pawn move does nothing for your knight — the pawn on b5 takes it next move."}}},
    {T::Defend, "Bb5 Kg1 Pf2 Pg2 Ph2 kg8 pa6 pb7 pc6 pd7 pf7 pg7 ph7", "b5a4 b5c4 b5d3 b5e2 b5f1", "",
     {{"b5a6", "Taking on a6 grabs a pawn, but the pawn on b7 takes back — you swap your bishop for one pawn."},
      {"b5c6", "c6 is guarded by the pawns on b7 and d7 — your bishop would be lost for a single pawn."}}},
    {T::Defend, "Nh4 Kg1 Pf2 Pg2 Ph2 kg8 pe6 pf7 pg5 ph7", "h4f3", "",
     {{"h4f5", "The knight lands on f5, but the pawn on e6 takes it. Find the one square where nothing can hit it."},
      {"h4g6", "g6 is guarded by the pawns on f7 and h7 — the knight would be lost."}}},
    {T::Defend, "Ra1 Nb1 Pa2 Pc2 Pd2 Kg1 Pf2 Pg2 Ph2 kg8 be5 pf7 pg7 ph7", "b1c3 c2c3 d2d4", "",
     {{"b1a3", "The knight hops away, but the bishop's diagonal to a1 stays open — your rook falls next move. Block "
               "the line instead."}}},
    {T::Defend, "Nh5 Kg1 Pf2 Pg2 Ph2 kg8 pe5 pe7 pg6 pf7 ph7", "h5g3", "",
     {{"h5f4", "f4 is guarded by the pawn on e5 — the knight would be lost there."},
      {"h5f6", "f6 is guarded by the pawn on e7 — the knight would be lost there."}}},

    // ---- hanging ----------------------------------------------------------------------------
    {T::Hanging, "Nc3 Kg1 Pf2 Pg2 Ph2 kg8 be4 nb5 pa6 pf7 pg7 ph7", "c3e4", "",
     {{"c3b5", "The knight on b5 is defended by the pawn on a6 — you would be recaptured. Find the piece that nothing "
               "protects."}}},
    {T::Hanging, "Bb2 Kg1 Pf2 Pg2 Ph2 kg8 re5 pa7 pb7 pf7 pg7 ph7", "b2e5", "", {}},
    {T::Hanging, "Qd1 Kg1 Pf2 Pg2 Ph2 kg8 ng4 bb7 pa7 pd6 pf7 pg7 ph7", "d1g4", "", {}},
    {T::Hanging, "Ra1 Pe4 Kg1 Pf2 Pg2 Ph2 kg8 bd5 pa7 pf7 pg7 ph7", "e4d5", "", {}},
    {T::Hanging, "Bg2 Kg1 Pf2 Pg3 Ph2 kg8 ra8 nd7 pa7 pf7 pg7 ph7", "g2a8", "", {}},

    // ---- bad-capture ------------------------------------------------------------------------
    {T::BadCapture, "Nf3 Kg1 Pf2 Pg2 Ph2 kg8 pe5 pd6 pf7 pg7 ph7", "", "f3e5",
     {{"f3e5", "The pawn on d6 guards e5. You would win 1 point and lose your knight — 3 points. Count the defenders "
               "before every capture."}}},
    {T::BadCapture, "Qd1 Kg1 Pf2 Pg2 Ph2 kg8 pd5 pe6 pf7 pg7 ph7", "", "d1d5",
     {{"d1d5", "The pawn on e6 guards d5. You would win 1 point and lose your queen — 9 points. Count the defenders "
               "before every capture."}}},
    {T::BadCapture, "Bc4 Kg1 Pf2 Pg2 Ph2 kg8 pf7 pg7 ph7 pa7", "", "c4f7",
     {{"c4f7", "The king on g8 guards f7. You would win 1 point and lose your bishop — 3 points. Kings defend too, so "
               "count them before every capture."}}},
    {T::BadCapture, "Rd1 Kg1 Pf2 Pg2 Ph2 kg8 pd6 pc7 pf7 pg7 ph7", "", "d1d6",
     {{"d1d6", "The pawn on c7 guards d6. You would win 1 point and lose your rook — 5 points. Count the defenders "
               "before every capture."}}},
    {T::BadCapture, "Qd2 Kg1 Pf2 Pg2 Ph2 kg8 nd4 pe5 pf7 pg7 ph7", "", "d2d4",
     {{"d2d4", "The pawn on e5 guards d4. You would win 3 points and lose your queen — 9 points. Count the defenders "
               "before every capture."}}},
    {T::BadCapture, "Re1 Kg1 Pf2 Pg2 Ph2 kg8 pe5 bd6 pf7 pg7 ph7", "", "e1e5",
     {{"e1e5", "The bishop on d6 guards e5. You would win 1 point and lose your rook — 5 points. Count the defenders "
               "before every capture."}}},

    // ---- fork -------------------------------------------------------------------------------
    {T::Fork, "Nb5 Kg1 Pf2 Pg2 Ph2 ke8 ra8 pa7 pb7 pc7 pf7 pg7 ph7", "b5c7", "",
     {{"b5a7", "Taking the pawn on a7 wins a little, but from c7 the knight attacks BOTH the king on e8 and the rook "
               "on a8 — black can only rescue one."}}},
    {T::Fork, "Nd4 Kg1 Pf2 Pg2 Ph2 kf8 qd8 pe6 pa7 pb7 pg7 ph7", "d4e6", "", {}},
    {T::Fork, "Qd1 Kg1 Pf2 Pg2 Ph2 kh8 ra7 pd4 pf7 pg6 ph7", "d1d4", "", {}},
    {T::Fork, "Qd3 Kg1 Pf2 Pg2 Ph2 ke8 ne5 pb5 pa7 pf7 pg6 ph7", "d3b5", "",
     {{"d3e4", "Running away saves the queen, but from b5 she checks the king AND attacks the knight on e5 — black can "
               "only rescue one."}}},
    {T::Fork, "Nd4 Kg1 Pf2 Pg2 Ph3 kh8 qd8 rf8 pe6 pg7 ph7 pa7", "d4e6", "", {}},
    {T::Fork, "Qd1 Kg1 Pf2 Pg2 Ph2 kg8 bb5 pd5 pa7 pg7 ph7", "d1d5", "", {}},

    // ---- pin --------------------------------------------------------------------------------
    // Reworked from the original idea: the king stands on d8, behind the knight on the h4–d8
    // diagonal, and the rook on e1 stops the king from stepping to e7 to defend.
    {T::Pin, "Bc1 Re1 Kg1 Pf2 Pg2 Ph2 kd8 nf6 pa7 pb7 pf7 ph7", "c1g5", "",
     {{"c1f4", "The bishop is active, but f6 can still move away. Pin the knight against its king along the h4–d8 "
               "diagonal instead."}}},
    {T::Pin, "Bf1 Kg1 Pf2 Pg2 Ph2 ke8 rd7 pa7 pb7 pf7 pg7 ph7", "f1b5", "",
     {{"f1c4", "The bishop eyes f7, but the king guards that pawn. Line the bishop up with the rook and the king on "
               "the a4–e8 diagonal instead."}}},
    {T::Pin, "Ra1 Kg1 Pf2 Pg2 Ph2 ke8 be4 pa7 pb7 pg7 ph7", "a1e1", "",
     {{"a1a4", "The rook attacks the bishop, but it simply steps away. Pin it against the king on the e-file "
               "instead."}}},
    {T::Pin, "Bf1 Kg1 Pf2 Pg2 Ph2 Pa2 kg8 rf7 pa7 pb7 pg7 ph7", "f1c4", "",
     {{"f1b5", "The bishop is active on b5, but it attacks nothing there. Line it up with the rook and the king on "
               "the a2–g8 diagonal instead."}}},

    // ---- skewer -----------------------------------------------------------------------------
    {T::Skewer, "Ra1 Kg1 Pf2 Pg2 Ph2 kd7 rh7 pb6 pg6", "a1a7", "",
     {{"a1d1", "A check on the d-file only chases the king. Check along the 7th rank, so the king must step aside "
               "and the rook behind it is left hanging."}}},
    {T::Skewer, "Bb1 Kg1 Pf2 Pg2 Ph2 kd5 qg8 pa5 pg7 ph7", "b1a2", "b1e4",
     {{"b1e4", "That is check, but the king simply takes your bishop on e4."}}},
    {T::Skewer, "Rb1 Kg1 Pf2 Pg2 Ph2 ke5 qe8 pa7 pb7 pg7 ph7", "b1e1", "",
     {{"b1b5", "A check along the 5th rank only chases the king. Find the line where the king stands in front of the "
               "queen."}}},

    // ---- discovered -------------------------------------------------------------------------
    {T::Discovered, "Rd1 Nd5 Kg1 Pf2 Pg2 Ph2 kg8 qd7 pa7 pb7 pf7 pg7 ph7", "d5f6", "d5e7",
     {{"d5e7", "The knight checks from e7, but the queen on d7 simply captures it — and your rook's attack is "
               "gone."}}},
    {T::Discovered, "Bb2 Pd4 Kg1 Pf2 Pg2 Ph2 ke8 rh8 ne6 pa7 pb7 pf7 pg6 ph7", "d4d5", "",
     {{"b2c3", "The bishop steps up, but the pawn on d4 still blocks its line. Push the pawn with a threat and let "
               "the bishop fire behind it."}}},
    {T::Discovered, "Re1 Be4 Kg1 Pf2 Pg2 Ph2 ke8 qa4 pa7 pb7 pf7 pg7 ph7", "e4c6", "",
     {{"e4b7", "Taking the pawn on b7 uncovers check, but the queen on a4 escapes afterwards. Land where the bishop "
               "also hits the queen."}}},

    // ---- deflection -------------------------------------------------------------------------
    {T::Deflection, "Re1 Pd5 Kg1 Pf2 Pg2 Ph2 kg8 nc6 be5 pa7 pb7 pf7 pg7 ph7", "d5c6", "",
     {{"e1e5", "Taking the bishop now costs your rook — the knight on c6 takes back. Remove the knight first, then "
               "the bishop on e5 has no guard."}}},
    {T::Deflection, "Bb5 Rc1 Kg1 Pf2 Pg2 Ph2 ke7 nd7 bc5 pa7 pe6 pf7 pg7 ph7", "b5d7", "",
     {{"c1c5", "Taking the bishop now costs your rook — the knight on d7 takes back. Remove the knight first."}}},

    // ---- mate-in-one ------------------------------------------------------------------------
    {T::MateInOne, "Rd1 Kg1 Pf2 Pg2 Ph2 kg8 pf7 pg7 ph7", "d1d8", "", {}},
    {T::MateInOne, "Qh5 Bd3 Kg1 Pf2 Pg2 Ph2 kg8 rf8 pf7 pg7 ph7", "h5h7", "",
     {{"h5f7", "The queen takes a pawn with check, but the rook on f8 takes her back."}}},
    {T::MateInOne, "Ng5 Kg1 Pf2 Pg2 Ph2 kh8 rg8 pg7 ph7", "g5f7", "",
     {{"g5h7", "The knight takes a pawn, but it is not even check — the king just takes it back."}}},
    {T::MateInOne, "Rb7 Nf6 Kg1 Pf2 Pg2 Ph2 kh8 pa6 pb5", "b7h7", "", {}},
    {T::MateInOne, "Qd7 Pg6 Kg1 Pf2 Pg2 Ph2 kh8 rf8 pa7 pb7", "d7h7", "", {}},
    {T::MateInOne, "Ra7 Rb1 Kg1 Pf2 Pg2 Ph2 kh8 pc5", "b1b8", "", {}},
    {T::MateInOne, "Qh6 Bd4 Kg1 Pf2 Pg2 Ph2 kg8 re8 pf7 pg6 ph7", "h6g7", "", {}},
    {T::MateInOne, "Qc4 Kg1 Pf2 Pg2 Ph2 ke8 rd8 rf8 pa7 pb7 pg7 ph7", "c4e6", "", {}},
    {T::MateInOne, "Rd3 Ne7 Kg1 Pf2 Pg2 Ph2 kh7 pg7 pa7 pb7", "d3h3", "", {}},

    // ---- check-escape -----------------------------------------------------------------------
    {T::CheckEscape, "Ra1 Kg1 Pf2 Pg2 Ph2 kg8 nf3 pf7 pg7 ph7", "", "",
     {{"a1a3", "While your king is in check, every move must deal with the check — and a knight check can never be "
               "blocked."}}},
    {T::CheckEscape, "Bd2 Ra1 Kg1 Pf2 Pg2 Ph2 kg8 re1 pf7 pg7 ph7", "", "",
     {{"g1f1", "The king cannot step to f1 — the rook on e1 attacks it."},
      {"g1h1", "h1 is still on the rook's line — the king would remain in check."}}},
    {T::CheckEscape, "Ke1 Nb1 Bc1 Pc2 Pf2 Pg2 Ph2 ke8 bb4 pf7 pg7 ph7", "", "",
     {{"e1d2", "d2 is on the bishop's diagonal — the king can never walk along the line of attack."}}},
    {T::CheckEscape, "Rf1 Kg1 Pg2 Ph2 Pa2 kg8 bc5 pf2 pg7 ph7", "", "",
     {{"g1f2", "The pawn on f2 is guarded by the bishop on c5 — your king may never capture onto an attacked "
               "square."}}},
};

// Splits a move into its two squares: "d1a4" gives d1 and a4. The length must be exactly four, so
// an empty string gives nothing, which is how a row without a trap ends up as a candidate without
// one. A fifth character, as in "e7e8q", is refused too, so a row cannot name a promotion piece.
std::optional<Move> parseMoveText(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    const auto from = parseSquare(text.substr(0, 2));
    const auto to = parseSquare(text.substr(2, 2));
    if (!from || !to) return std::nullopt;
    // The move is built from two squares without looking at a position, so it says nothing about
    // legality. templateCandidate reads back just from() and to(); the real move has to be looked
    // up on the board later.
    return Move(*from, *to);
}

// Splits on spaces and returns views into the caller's text, not copies, so the words may be used
// only while that text is alive. The table's strings are literals and live as long as the program.
// Runs of spaces and spaces at either end produce no empty words, and an empty text gives an empty
// list.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        // One round skips the spaces, then lets j run to the end of the word. For "d1a4 d1e2" the
        // first round takes 0 to 4, the second skips to 5 and takes 5 to 9, and the loop ends at i
        // = 9.
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        // With trailing spaces the skip runs to the end of the text, so j equals i and there is no
        // word to add. Without this test an empty word would reach the parsers, and parsePieces
        // would refuse the whole list.
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

// The span points into the static table, so it stays valid until the program ends. The rows
// contain vectors that are filled during start-up, so this should not be called from a static
// initializer in another source file.
std::span<const TemplateSpec> allTemplates() { return kTemplates; }

// Scans the whole table, so rows of one theme need not stand together and the indexes come out in
// rising order. For Theme::Pin the result is 27, 28, 29, 30, since 27 rows of other themes come
// before it. A theme with no rows, such as Theme::Castling, gives an empty list, so check before
// taking the first element. Inserting a row shifts the indexes after it, and with them the numbers
// in the candidates' source texts.
std::vector<int> templatesOf(Theme theme) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(std::size(kTemplates)); ++i) {
        if (kTemplates[i].theme == theme) out.push_back(i);
    }
    return out;
}

// Starts from a default Position and sets nothing but pieces, so the side to move and everything
// else stay as that default has them. One bad word rejects the whole list instead of giving a
// board with a piece missing. An empty text is accepted and gives the default position; kings are
// not asked for here, the check does that.
std::optional<Position> parsePieces(std::string_view pieces) {
    Position pos;
    for (std::string_view w : words(pieces)) {
        // The length is tested first because the lines below read w[0] and cut the square from
        // position 1. A bare pawn square such as "e4" is refused: pawns need their letter, as in
        // "Pe4".
        if (w.size() != 3) return std::nullopt;
        const auto type = typeFromLetter(w[0]);
        const auto square = parseSquare(w.substr(1));
        // The last condition refuses a second piece on a square already filled. Without it "Qd1
        // Rd1" would quietly keep just the rook, and a typing slip in a row would change the
        // puzzle.
        if (!type || !square || !pos.pieceAt(*square).isEmpty()) return std::nullopt;
        // The case of the letter carries the colour and the letter itself the type, so "Kg1" is
        // the white king and "kg8" the black one.
        const Color color = (w[0] >= 'A' && w[0] <= 'Z') ? Color::White : Color::Black;
        pos.setPiece(*square, {color, *type});
    }
    return pos;
}

// The index counts from 0 and must lie inside the table; it is not checked. Use values from
// templatesOf or below allTemplates().size(). Intended moves and distractors become plain pairs of
// squares, in the order they are written. A move that does not parse is left out of the candidate
// without any report, so the template test compares the number of distractors with the row to
// notice it.
Candidate templateCandidate(int index) {
    const TemplateSpec& spec = kTemplates[index];
    Candidate c;
    c.theme = spec.theme;
    // An unreadable piece list becomes a default Position here instead of an error. The template
    // test parses the list separately first, so that a bad row shows up as a parsing failure.
    c.position = parsePieces(spec.pieces).value_or(Position{});
    for (std::string_view w : words(spec.intended)) {
        if (auto m = parseMoveText(w)) c.intended.push_back({m->from(), m->to()});
    }
    // An empty or unreadable trap leaves c.trap unset. Hanging rows have no trap, for example,
    // while a bad-capture row names the losing capture here and usually again as a distractor with
    // its explanation.
    if (auto m = parseMoveText(spec.trap)) c.trap = SquarePair{m->from(), m->to()};
    for (const auto& d : spec.distractors) {
        // The text is copied into a std::string because the candidate owns its reasons, and the
        // check may rewrite them when it mirrors the board.
        if (auto m = parseMoveText(d.move)) c.distractors.push_back({m->from(), m->to(), std::string(d.text)});
    }
    // People count from 1, so index 27, the first pin, is reported as "template 28". The template
    // test uses the same numbering in its traces.
    c.source = "template " + std::to_string(index + 1);
    return c;
}

}  // namespace quorvy::chess::academy
