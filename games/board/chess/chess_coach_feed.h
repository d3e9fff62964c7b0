#pragma once
// Coach Olly's feed in the `learn` mode: message records, the twelve-message feed, every
// message the coach posts (graded moves, the computer's moves, hints, greetings, take-backs,
// game ends) and the undo history of the learning game.

#include "games/board/chess/chess_coach.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::chess {

/// The colour of a message.
enum class Tone { Info, Praise, Warn, Danger, Hint };

/// "info", "praise", "warn", "danger" or "hint".
std::string_view toneId(Tone t);
/// The icon shown before a title: 💬 🎉 ⚠️ 🚨 💡.
std::string_view toneIcon(Tone t);
/// Tone of a graded move's message.
Tone toneOf(Quality q);
/// The titles one of which is picked at random for a graded move.
const std::vector<std::string>& qualityTitles(Quality q);

/// One coach message; `id` is given by the feed.
struct CoachMessage {
    int id = 0;
    Tone tone = Tone::Info;
    std::string title;
    std::string body;
    std::optional<Quality> quality;
};

/// The newest messages, newest first, at most twelve.
class CoachFeed {
public:
    static constexpr std::size_t MaxMessages = 12;

    /// Adds a message with the next id; returns the stored copy.
    const CoachMessage& post(CoachMessage message);
    /// Adds several messages in order (the last one ends up newest).
    void postAll(const std::vector<CoachMessage>& messages);
    /// Empties the feed (ids keep increasing).
    void clear() { messages_.clear(); }
    /// Replaces the feed with one message (a new academy puzzle).
    void replaceWith(CoachMessage message);

    const std::vector<CoachMessage>& messages() const { return messages_; }
    bool empty() const { return messages_.empty(); }
    /// Header line: "{icon} {title}" of the newest message, or "Ready when you are!".
    std::string headerText() const;

private:
    int nextId_ = 1;
    std::vector<CoachMessage> messages_;
};

/// Shown in the panel while the feed is empty.
inline constexpr std::string_view CoachEmptyText = "Make a move and I will tell you what I think!";
/// The coach's name and the panel's accessible name.
inline constexpr std::string_view CoachName = "Coach Olly";
inline constexpr std::string_view CoachPanelName = "Chess coach";

/// The message for a graded user move: random title, "You played …. {explanation}".
CoachMessage gradeMessage(const Position& before, Move played, const MoveGrade& grade, const Random& random);

/// What the coach posts after the computer's move: the move itself, then a check warning with
/// advice, or up to two threatened pieces while the game goes on.
std::vector<CoachMessage> computerMoveMessages(const Position& before, Move move);

/// "Hint 💡" / "I would play {move} — {reason}".
CoachMessage hintMessage(const Position& pos, const Hint& hint);

/// The greeting at the start of a learning game (one of two bodies at random).
CoachMessage greetingMessage(const Random& random);
/// After a take-back (one of two bodies at random).
CoachMessage undoMessage(const Random& random);
/// On resuming a saved learning game.
CoachMessage welcomeBackMessage();
/// Game ends in the learning game.
CoachMessage stalemateMessage();
CoachMessage userMatesMessage();
CoachMessage computerMatesMessage();

/// The position and the screen state around it, saved before each user move.
struct GameSnapshot {
    Position position;
    std::vector<Piece> capturedByWhite;
    std::vector<Piece> capturedByBlack;
    std::optional<Move> lastMove;
};

/// Take-backs of the learning game: one snapshot per user move.
class UndoHistory {
public:
    void push(GameSnapshot snapshot) { snapshots_.push_back(std::move(snapshot)); }
    /// The latest snapshot, removed; nothing when empty.
    std::optional<GameSnapshot> pop();
    bool canUndo() const { return !snapshots_.empty(); }
    std::size_t size() const { return snapshots_.size(); }
    void clear() { snapshots_.clear(); }

private:
    std::vector<GameSnapshot> snapshots_;
};

}  // namespace quorvy::chess
