/*
 * Holds the academy's fixed content in three read-only tables, for tracks, theme texts and levels,
 * and answers lookups on them. Text ids become enum values through parseTheme() and parseTrack(),
 * and those values lead to rows through themeInfo(), trackInfo() and trackLevels(). The row
 * lookups return references and spans into data that lives as long as the program. Themes and ids
 * are found by searching, while tracks and levels are found by a computed index, so the row order
 * of kTracks and kLevels is part of the logic. Unknown ids give an empty optional, whereas level
 * numbers out of range are clamped.
 */
#include "games/board/chess/academy_levels.h"

#include <algorithm>

namespace quorvy::chess::academy {
namespace {

// trackInfo() picks a row by position, so Basics has to stay first and Tactics second. The id and
// the progress key are separate strings: in the second row parseTrack() matches "tactics", while
// the progress key is "curriculum", so changing one must not drag the other along. The last field
// decides in highestSelectable() whether all twelve levels are open at once or only those up to
// the one after the last cleared.
const TrackInfo kTracks[] = {
    {Track::Basics, "basics", "Chess Basics",
     "Brand new to chess? Start here — the board, every rule, every legal move.", "basics", true},
    {Track::Tactics, "tactics", "Tactics Academy",
     "Already know the rules? Train forks, pins, skewers and checkmates.", "curriculum", false},
};

// Theme texts: id, title, goal, success, miss hint, intro.
const ThemeInfo kThemes[] = {
    {Theme::BoardCoords, "board-coords",
     "Name that square",
     "Tap the square the coach names.",
     "Spot on — you read the board like a real player!",
     "Find the letter along the bottom first, then count the rank number upward.",
     "Every square has a name. The columns (files) are letters a–h from left to right. The rows (ranks) are numbers 1–8 from the bottom up. So the square in file e and rank 4 is called e4 — letter first, always."},
    {Theme::PieceReach, "piece-reach",
     "Where can it go?",
     "Tap every square this piece can legally reach.",
     "Every square, exactly right — you know this piece cold!",
     "Trace the piece's lines outward one square at a time and stop where it cannot go.",
     "Knowing a piece's pattern means knowing every square it controls. Pick them all — and nothing extra."},
    {Theme::Movement, "movement",
     "Piece movement",
     "Collect every star.",
     "You know exactly how this piece moves!",
     "Trace the piece's path square by square before you move.",
     "Every piece travels its own way. Master the pattern and the whole board opens up."},
    {Theme::BlockedPath, "blocked-path",
     "Blocked paths",
     "Reach the marked square — mind what stands in the way.",
     "You read the blockers perfectly!",
     "Follow the line square by square — the first piece you meet ends the path.",
     "Rooks, bishops and queens slide until something stops them. Your own pieces block the path completely; an enemy piece stops you too, but you may capture it. Only the knight ignores all of this and jumps clean over."},
    {Theme::Capture, "capture",
     "Capture trainer",
     "Capture every black piece.",
     "Sharp hunting — the board is cleared!",
     "Line your piece up so its next move lands on an enemy.",
     "Captures work exactly like normal moves — land on an enemy square and it is yours."},
    {Theme::IllegalMove, "illegal-move",
     "Legal moves only",
     "Find a move that is actually legal.",
     "Legal and safe — you respected the king!",
     "After your move, ask: is my own king attacked? If yes, the move was never allowed.",
     "Some moves look fine but are forbidden. You may never leave your own king in check — so a piece pinned in front of your king cannot step aside, and your king may never walk into an attacked square."},
    {Theme::PawnRules, "pawn-rules",
     "Pawn rules",
     "Move the pawn correctly.",
     "Perfect pawn play — forward to move, diagonal to take!",
     "Straight ahead only when empty; diagonally only when an enemy stands there.",
     "Pawns are strange: they move straight forward one square, or two on their very first move — but they capture only diagonally. A pawn can never capture straight ahead, and it can never move backward."},
    {Theme::Promotion, "promotion",
     "Promotion",
     "Push the pawn to the last rank and promote it.",
     "A new queen is born — pawns really are future royalty!",
     "Escort the pawn to rank 8; capture anything that blocks the road.",
     "A pawn that reaches the far end of the board is promoted immediately — almost always to a queen, the strongest piece. It is the pawn's reward for the long march home."},
    {Theme::Castling, "castling",
     "Castling",
     "Castle your king to safety.",
     "Castled! Your king is tucked away and your rook joins the game.",
     "Clear the path first, and never castle out of, through, or into check.",
     "Castling moves king and rook in one go: the king slides two squares toward the rook, the rook hops to the other side. You may only castle if neither piece has moved, the squares between are empty, and the king is not in check — nor passing through or landing on an attacked square."},
    {Theme::EnPassant, "en-passant",
     "En passant",
     "Capture the pawn that just rushed past you.",
     "En passant — the rarest capture in chess, and you nailed it!",
     "Move your pawn diagonally onto the empty square just behind the pawn that jumped.",
     "When an enemy pawn uses its two-square jump to land right beside your pawn, you may capture it \"in passing\" — moving diagonally behind it as if it had only stepped one square. This offer expires immediately: you must take it on the very next move or lose the chance forever."},
    {Theme::GiveCheck, "give-check",
     "Give a safe check",
     "Attack the enemy king with a check — without losing your piece.",
     "A strong, safe check — the enemy king must react and you risk nothing.",
     "Find a square that attacks the king AND cannot be safely captured.",
     "A check forces the opponent to respond immediately. But a check that hangs your piece is a gift, not a threat! Always ask: after my check, can they simply capture me?"},
    {Theme::CheckEscape, "check-escape",
     "Escape the check",
     "Your king is under attack — find any safe reply.",
     "Your king is safe again.",
     "Capture the attacker, block the line, or move the king.",
     "When checked you have exactly three options: capture the attacker, block the attack line, or move the king. Knight checks can never be blocked — the knight jumps over everything!"},
    {Theme::Defend, "defend",
     "Save your piece",
     "One of your pieces is attacked — rescue it before it falls.",
     "Your army stays whole — that is how you outlast opponents.",
     "Which of your pieces is attacked? Save it — move it, defend it, or capture the attacker.",
     "Before every move, scan for your pieces under attack. You can move the piece away, protect it with a friend, block the attack, capture the attacker, or make an even bigger threat. Losing pieces for nothing loses games!"},
    {Theme::Hanging, "hanging",
     "Free piece alert",
     "An enemy piece is undefended — win it!",
     "Free material in the bag — nothing was protecting it!",
     "Look for an enemy piece that no other enemy piece protects.",
     "A piece with no defender is called \"hanging\". Strong players scan every move for hanging pieces — free material wins games. Check: can any of your pieces reach it?"},
    {Theme::BadCapture, "bad-capture",
     "Poisoned piece",
     "A capture looks tempting — but should you really take it? Find a better move.",
     "You resisted the bait! Counting defenders before capturing is a true master habit.",
     "Count the defenders before capturing. If the trade loses points, do something else.",
     "Not every capture is good! Before grabbing anything, count the defenders. If a pawn protects it, you may win 1 point but lose 3 or more when they recapture. Sometimes the best attack is NOT to attack."},
    {Theme::Fork, "fork",
     "The fork",
     "Play one move that attacks two targets at once.",
     "Two targets, one move — the opponent must lose material!",
     "Find the square from which one piece attacks two enemies at once.",
     "A fork attacks two enemy pieces at the same time — the opponent can only save one! Knights fork best because their jumps are sneaky, but pawns and queens fork too."},
    {Theme::Pin, "pin",
     "The pin",
     "Pin an enemy piece so it cannot move — then it is yours.",
     "Pinned and frozen — that piece cannot escape and will fall!",
     "Line your rook or bishop up so the enemy piece stands between you and its king.",
     "A pin freezes an enemy piece against its own king: moving it would be illegal! A pinned piece that is attacked and cannot run is simply lost. Line up your rook, bishop or queen through the enemy piece toward the king."},
    {Theme::Skewer, "skewer",
     "The skewer",
     "Attack through the king to win the piece hiding behind it.",
     "The king had to move — and the treasure behind it is yours!",
     "Find a line where the king stands in front of a valuable piece, and attack along it.",
     "A skewer is a pin in reverse: you check the king, it MUST step aside, and you capture the valuable piece standing behind it. Look for king and treasure on the same line!"},
    {Theme::Discovered, "discovered",
     "Discovered attack",
     "Move one piece to unleash the attack of another hiding behind it.",
     "Two attacks in one move — the opponent cannot answer both!",
     "Which of your pieces stands in front of another? Move it so both attack at once.",
     "When a piece steps aside, the piece behind it fires! A discovered attack strikes with two pieces in a single move — the front piece makes its own threat while the back piece attacks something big. It is nearly impossible to defend both."},
    {Theme::Deflection, "deflection",
     "Remove the defender",
     "The target is guarded — eliminate its bodyguard first.",
     "Bodyguard removed, treasure captured — a two-step masterpiece!",
     "Find the enemy piece doing the defending — and get rid of it first.",
     "When a juicy target is defended, ask: what happens if I remove or distract the defender? Capture the guard, and the treasure it protected falls next move."},
    {Theme::MateInOne, "mate-in-one",
     "Mate in one",
     "Find the single move that checkmates right now.",
     "Checkmate — no escape, no block, no rescue!",
     "Check every escape square around the king before choosing your move.",
     "Checkmate needs three things: the king is attacked, it has no safe square, and nothing can block or capture the attacker. Study the escape squares first — then strike."},
    {Theme::MateInTwo, "mate-in-two",
     "Mate in two",
     "Force checkmate in two moves — no matter what black plays.",
     "A forced mate in two — you calculated like a champion!",
     "First trap the king so it cannot run — then mate is unstoppable.",
     "Deep mates need a plan: your first move must trap the king so that EVERY black reply still allows mate. Cut off escape squares first, then deliver the final blow."},
};
// A row reads track, number, name, blurb, themes, puzzles to clear, then lowest and highest noise.
// Tactics level 5, for instance, mixes Fork and Hanging, needs 5 solved puzzles and has a noise
// range of 1 to 3. The twelve Basics rows must come first and the twelve Tactics rows after them,
// both in ascending number, because trackLevels() slices by position and levelInfo() never
// compares the number field. A row inserted in the middle would shift all later ones. The themes
// are vectors, so the table is filled at program start and static initialisers in other source
// files can't rely on it.
const LevelInfo kLevels[] = {
    {Track::Basics, 1, "The Board", "Files, ranks and square names like e4 and b7", {Theme::BoardCoords}, 5, 0, 0},
    {Track::Basics, 2, "How Pieces Move", "Walk each piece and learn its pattern", {Theme::Movement}, 5, 0, 0},
    {Track::Basics, 3, "Where Can It Go?", "Pick every square a piece truly reaches", {Theme::PieceReach}, 5, 0, 0},
    {Track::Basics, 4, "Blocked Paths", "Friends block, enemies get captured", {Theme::BlockedPath, Theme::IllegalMove}, 5, 0, 0},
    {Track::Basics, 5, "Capturing", "Take enemy pieces off the board", {Theme::Capture}, 5, 0, 0},
    {Track::Basics, 6, "Pawn Rules", "One step, two steps, and the diagonal capture", {Theme::PawnRules}, 5, 0, 0},
    {Track::Basics, 7, "Promotion", "March a pawn home and crown a queen", {Theme::Promotion}, 4, 0, 0},
    {Track::Basics, 8, "Castling", "Tuck your king away — and when you may not", {Theme::Castling}, 4, 0, 0},
    {Track::Basics, 9, "En Passant", "The sneakiest capture in chess", {Theme::EnPassant}, 4, 0, 0},
    {Track::Basics, 10, "Check & Escape", "Attack the king, and wriggle out of danger", {Theme::GiveCheck, Theme::CheckEscape}, 5, 0, 1},
    {Track::Basics, 11, "Legal or Not?", "Pinned pieces, king safety and illegal moves", {Theme::IllegalMove, Theme::CheckEscape}, 5, 0, 1},
    {Track::Basics, 12, "Basics Graduation", "Everything from the basics track, mixed", {Theme::BoardCoords, Theme::PieceReach, Theme::BlockedPath, Theme::Capture, Theme::PawnRules, Theme::Promotion, Theme::Castling, Theme::EnPassant, Theme::CheckEscape}, 6, 0, 1},
    {Track::Tactics, 1, "First Steps", "How every piece moves and captures", {Theme::Movement, Theme::Capture}, 4, 0, 0},
    {Track::Tactics, 2, "Royal Rules", "Give checks safely and escape them", {Theme::GiveCheck, Theme::CheckEscape}, 4, 0, 1},
    {Track::Tactics, 3, "Guard Your Army", "Spot attacked pieces and rescue them", {Theme::Defend, Theme::Hanging}, 5, 0, 2},
    {Track::Tactics, 4, "Look Before You Grab", "Count defenders — refuse poisoned captures", {Theme::BadCapture, Theme::Hanging, Theme::Defend}, 5, 1, 2},
    {Track::Tactics, 5, "The Fork", "Attack two targets with one move", {Theme::Fork, Theme::Hanging}, 5, 1, 3},
    {Track::Tactics, 6, "Pins", "Freeze enemy pieces against their king", {Theme::Pin, Theme::Fork}, 5, 1, 3},
    {Track::Tactics, 7, "Skewers", "Strike through the king to the prize behind", {Theme::Skewer, Theme::Pin}, 5, 2, 3},
    {Track::Tactics, 8, "Hidden Attacks", "Discovered attacks and removing defenders", {Theme::Discovered, Theme::Deflection}, 5, 2, 4},
    {Track::Tactics, 9, "Checkmate Patterns", "Back-rank, smothered, epaulette and more", {Theme::MateInOne}, 6, 2, 4},
    {Track::Tactics, 10, "Deep Checkmates", "Calculate forced mates two moves ahead", {Theme::MateInTwo, Theme::MateInOne}, 5, 0, 2},
    {Track::Tactics, 11, "Tactic Storm", "Every tactic, mixed — no labels to help you", {Theme::Fork, Theme::Pin, Theme::Skewer, Theme::Discovered, Theme::Deflection, Theme::BadCapture, Theme::Defend, Theme::Hanging}, 6, 3, 5},
    {Track::Tactics, 12, "Grandmaster Trial", "The hardest mix — attack, defense and deep mates", {Theme::Fork, Theme::Pin, Theme::Skewer, Theme::Discovered, Theme::Deflection, Theme::BadCapture, Theme::MateInOne, Theme::MateInTwo, Theme::GiveCheck}, 8, 4, 6},
};

}  // namespace

// Searches by enum value, so the rows of kThemes may be reordered without breaking the lookup,
// apart from the first one, which doubles as the fallback.
const ThemeInfo& themeInfo(Theme theme) {
    for (const ThemeInfo& t : kThemes) {
        if (t.theme == theme) return t;
    }
    // A reference must refer to something, so a value with no row yields the first entry,
    // board-coords, instead of an error. A new enumerator without a matching row would show the
    // texts of "Name that square", so the enum and the table have to grow together.
    return kThemes[0];
}

// Compares the whole id exactly, case included: "fork" gives Theme::Fork, while "Fork" or "forks"
// gives nothing. Unlike themeInfo() it has no fallback row, so callers can tell an unknown id from
// a real theme and have to test the optional before using it.
std::optional<Theme> parseTheme(std::string_view id) {
    for (const ThemeInfo& t : kThemes) {
        if (t.id == id) return t.theme;
    }
    return std::nullopt;
}

// The array converts to a span that carries its length, so a loop over it picks up a new row by
// itself. The rows now follow the order of the Theme enum, but the lookups above don't depend on
// that match.
std::span<const ThemeInfo> allThemes() { return kThemes; }

// Indexes directly instead of searching: Basics is row 0 and any other value is row 1. The index
// stays inside the two-row table whatever arrives, but a third track would get the Tactics row
// until this expression is changed.
const TrackInfo& trackInfo(Track track) { return kTracks[track == Track::Basics ? 0 : 1]; }

// Matches the id field alone, as exactly as parseTheme() does. Neither the label "Tactics Academy"
// nor the progress key "curriculum" is accepted. In the Basics row id and progress key are the
// same word, so mixing up the two would show only with Tactics.
std::optional<Track> parseTrack(std::string_view id) {
    for (const TrackInfo& t : kTracks) {
        if (t.id == id) return t.track;
    }
    return std::nullopt;
}

// Both tracks share one array, and the slice made here is what levelInfo() indexes into. The span
// owns nothing and copies no theme lists; it stays usable after the call because kLevels is
// static.
std::span<const LevelInfo> trackLevels(Track track) {
    // Basics covers rows 0 to 11, Tactics rows 12 to 23. LevelsPerTrack serves as both offset and
    // length, so it has to equal the number of rows per track, and kLevels needs at least 24 rows,
    // since a subspan() past the end is undefined behaviour.
    return std::span<const LevelInfo>(kLevels).subspan(track == Track::Basics ? 0 : LevelsPerTrack, LevelsPerTrack);
}

// Level numbers count from 1 and the span from 0, hence the shift by one. The result refers to the
// row in kLevels, not to the temporary span, so it outlives this call.
const LevelInfo& levelInfo(Track track, int number) {
    // Clamping must come before the subtraction: 0 becomes 1 and then index 0, 7 becomes index 6,
    // and 40 becomes 12 and then index 11. Without it, a level number of 0 would turn into -1 and,
    // after the cast, a huge unsigned index.
    return trackLevels(track)[static_cast<std::size_t>(std::clamp(number, 1, LevelsPerTrack) - 1)];
}

// Chosen by type alone; colour plays no part. The views point to string literals, so callers may
// keep them without copying. Some texts contain a long dash, which takes several bytes in UTF-8,
// so size() is not the number of visible characters.
std::string_view pieceDescription(PieceType type) {
    switch (type) {
        case PieceType::Knight:
            return "The knight jumps in an L shape — two squares one way, then one square sideways. It is the only "
                   "piece that can leap over others!";
        case PieceType::Bishop:
            return "The bishop glides any number of squares along diagonals, always staying on its starting color.";
        case PieceType::Rook:
            return "The rook slides any number of squares in straight lines — up, down, left or right.";
        case PieceType::Queen:
            return "The queen is the most powerful piece: she moves like a rook AND a bishop combined.";
        case PieceType::King: return "The king steps exactly one square in any direction. Protect him at all costs!";
        case PieceType::Pawn:
            return "The pawn marches one square forward (two from its start) and captures diagonally.";
        // Covers PieceType::None and any value without a case. The result is an empty view whose
        // data() is null, so code that hands the pointer to a C string function has to test
        // empty() first.
        default: return {};
    }
}

}  // namespace quorvy::chess::academy
