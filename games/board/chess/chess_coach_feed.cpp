/*
 * Wraps the coach's judgements in titled, toned messages and keeps them in a capped feed with the
 * newest first. The builders are free functions that return messages without posting them; the
 * feed gives a message its id when it is posted. Wording is varied by picking from fixed lists
 * with the caller's random source. The undo history at the end hands back saved snapshots from the
 * back of its list.
 */
#include "games/board/chess/chess_coach_feed.h"

namespace quorvy::chess {
namespace {

CoachMessage message(Tone tone, std::string title, std::string body) {
    CoachMessage m;
    m.tone = tone;
    m.title = std::move(title);
    m.body = std::move(body);
    return m;
}

// Returns a reference into options, so the list must outlive the use of the result; the callers
// here pass static lists. It must not be empty either, as there would be no valid index.
const std::string& pick(const std::vector<std::string>& options, const Random& random) {
    return options[static_cast<std::size_t>(randomIndex(random, static_cast<int>(options.size())))];
}

}  // namespace

std::string_view toneId(Tone t) {
    switch (t) {
        case Tone::Praise: return "praise";
        case Tone::Warn: return "warn";
        case Tone::Danger: return "danger";
        case Tone::Hint: return "hint";
        default: return "info";
    }
}

std::string_view toneIcon(Tone t) {
    switch (t) {
        case Tone::Praise: return "🎉";
        case Tone::Warn: return "⚠️";
        case Tone::Danger: return "🚨";
        case Tone::Hint: return "💡";
        default: return "💬";
    }
}

// The three good grades share one tone, so only the title and the stored quality tell them apart.
Tone toneOf(Quality q) {
    switch (q) {
        case Quality::Brilliant:
        case Quality::Best:
        case Quality::Good: return Tone::Praise;
        case Quality::Okay: return Tone::Info;
        case Quality::Mistake: return Tone::Warn;
        default: return Tone::Danger;
    }
}

// The quality's numeric value is the row index, so the rows must follow the order of the Quality
// enum, from Brilliant at 0 to Blunder at 5. A new enum value needs its own row. The lists are
// static, which keeps the returned reference valid after the call.
const std::vector<std::string>& qualityTitles(Quality q) {
    static const std::vector<std::string> titles[] = {
        {"Brilliant!", "Spectacular!", "A masterstroke!"},
        {"Excellent move!", "Top choice!", "Exactly right!", "Sharp eyes!"},
        {"Good move", "Nice and solid", "Well played"},
        {"Not bad, but…", "Playable, yet…", "Hmm, okay…"},
        {"Careful — a mistake", "That one stings a little", "Watch out"},
        {"Oh no — a blunder!", "Ouch — big trouble!", "Danger!"},
    };
    return titles[static_cast<int>(q)];
}

// Takes the next id, puts the message in front and cuts the oldest ones off the end once the limit
// is passed. The returned reference points into the feed, so use it before the next change to the
// feed.
const CoachMessage& CoachFeed::post(CoachMessage message) {
    message.id = nextId_++;
    messages_.insert(messages_.begin(), std::move(message));
    if (messages_.size() > MaxMessages) messages_.resize(MaxMessages);
    return messages_.front();
}

// Posts in list order, so the last entry ends up in front: after {A, B} the header shows B, which
// also has the higher id.
void CoachFeed::postAll(const std::vector<CoachMessage>& messages) {
    for (const CoachMessage& m : messages) post(m);
}

// Clearing leaves nextId_ untouched, so the new message gets a fresh id and not one already used
// by a removed message.
void CoachFeed::replaceWith(CoachMessage message) {
    messages_.clear();
    post(std::move(message));
}

// Follows the front message, so it changes with each post.
std::string CoachFeed::headerText() const {
    if (messages_.empty()) return "Ready when you are!";
    return std::string(toneIcon(messages_.front().tone)) + " " + messages_.front().title;
}

// The position must be the one before the move, because describeMove looks up the moving and
// captured pieces there. The advice to undo is added only for the two worst grades.
CoachMessage gradeMessage(const Position& before, Move played, const MoveGrade& grade, const Random& random) {
    std::string body = "You played " + describeMove(before, played) + ". " + grade.explanation;
    if (grade.quality == Quality::Mistake || grade.quality == Quality::Blunder) {
        body += " Tap Undo to take it back and try a better idea!";
    }
    CoachMessage m = message(toneOf(grade.quality), pick(qualityTitles(grade.quality), random), std::move(body));
    // Of the builders here, only this one sets a quality.
    m.quality = grade.quality;
    return m;
}

std::vector<CoachMessage> computerMoveMessages(const Position& before, Move move) {
    std::vector<CoachMessage> out;
    std::string body = "It played " + describeMove(before, move) + ".";
    // Looked up before the move is applied, while the captured piece is still on the board.
    const Square taken = capturedSquare(before, move);
    if (taken != NoSquare) body += " It captured your " + std::string(pieceName(before.pieceAt(taken).type())) + "!";
    out.push_back(message(Tone::Info, "The computer moved", std::move(body)));

    const Position after = applyMove(before, move);
    // Check comes first and replaces the threat warnings. It also covers checkmate, where
    // checkAdvice returns its no-escape sentence. A stalemate matches neither branch and leaves
    // just the first message.
    if (inCheck(after)) {
        out.push_back(message(Tone::Danger, "Check — your king is attacked!", checkAdvice(after)));
    } else if (status(after) == Status::Playing) {
        // The side to move is now the user, so these are the user's own pieces in danger. The list
        // is sorted by value, so the limit of two keeps the most valuable ones.
        const std::vector<Threat> threats = threatenedPieces(after, after.sideToMove());
        for (std::size_t i = 0; i < threats.size() && i < 2; ++i) {
            const Threat& t = threats[i];
            out.push_back(message(Tone::Warn, "Watch out!",
                                  "Your " + std::string(pieceName(t.piece)) + " on " + squareName(t.square) +
                                      " is under attack by the " + std::string(pieceName(t.attackerPiece)) + " on " +
                                      squareName(t.attacker) + " — defend it, move it, or make a bigger threat."));
        }
    }
    return out;
}

// No full stop is added because the reasons written by findHint already end with punctuation. Pass
// the same position the hint was made for.
CoachMessage hintMessage(const Position& pos, const Hint& hint) {
    return message(Tone::Hint, "Hint 💡", "I would play " + describeMove(pos, hint.move) + " — " + hint.reason);
}

CoachMessage greetingMessage(const Random& random) {
    static const std::vector<std::string> bodies = {
        "I will watch every move and tell you what is strong, what is risky, and why. Ask for a hint any time, "
        "and use Undo to try again after a slip!",
        "Play your game — I will explain each move like a chess teacher would. Hints and take-backs are always "
        "allowed while learning!",
    };
    return message(Tone::Info, "Hello, I am Coach Olly! 🦉", pick(bodies, random));
}

CoachMessage undoMessage(const Random& random) {
    static const std::vector<std::string> bodies = {
        "No problem — every master learns by taking moves back. Look for a better idea!",
        "Rewound! Take a breath, scan the whole board, and try again.",
    };
    return message(Tone::Info, "Move taken back", pick(bodies, random));
}

CoachMessage welcomeBackMessage() {
    return message(Tone::Info, "Welcome back! 🦉",
                   "We pick up right where you left off. Take a fresh look at the whole board before your next move!");
}

CoachMessage stalemateMessage() {
    return message(Tone::Info, "Stalemate — a draw!",
                   "The side to move has no legal moves but is NOT in check. That is stalemate, and the game is "
                   "drawn. Watch out for this when you are winning!");
}

CoachMessage userMatesMessage() {
    return message(Tone::Praise, "Checkmate — you did it! 🏆",
                   "You trapped the king with no escape, no block and no rescue. That is real chess mastery growing!");
}

CoachMessage computerMatesMessage() {
    return message(Tone::Danger, "Checkmate — this round goes to the computer",
                   "Your king had no safe square left. Next game, castle early, keep pieces defended, and check "
                   "every enemy threat before you move.");
}

// Moves the newest snapshot out before removing its slot, which avoids a copy. An empty history
// gives nullopt, so callers must test the result.
std::optional<GameSnapshot> UndoHistory::pop() {
    if (snapshots_.empty()) return std::nullopt;
    GameSnapshot s = std::move(snapshots_.back());
    snapshots_.pop_back();
    return s;
}

}  // namespace quorvy::chess
