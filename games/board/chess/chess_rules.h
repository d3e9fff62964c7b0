#pragma once
// The chess rules kernel as pure functions over a position: attacks, legal moves in their
// published order, applying a move, status, the position key and the material tests.
// Shared by the chess screen, the computer opponent, the academy and the online rule set.

#include "games/board/chess/chess_fen.h"
#include "games/board/chess/chess_movegen.h"
#include "games/board/chess/chess_position.h"
#include "games/board/chess/chess_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::chess {

/// State of a position for the side to move.
enum class Status { Playing, Check, Checkmate, Stalemate };

/// "playing", "check", "checkmate" or "stalemate".
std::string_view statusId(Status s);

/// The standard start position.
inline Position startPosition() { return Position::start(); }

/// True when a piece of colour `by` attacks the square.
bool isSquareAttacked(const Position& pos, Square s, Color by);

/// Every square from which a piece of colour `by` attacks `s`, in index order.
std::vector<Square> attackerSquares(const Position& pos, Square s, Color by);

/// The first king of a colour by index, or NoSquare when it has none.
Square kingSquare(const Position& pos, Color c);

/// True when the side to move has a king and it is attacked.
bool inCheck(const Position& pos);

/// Moves of the piece on a square, ignoring its own king's safety.
MoveList candidateMoves(const Position& pos, Square from);

/// Legal moves of the piece on a square; empty unless it belongs to the side to move.
MoveList legalMovesFrom(const Position& pos, Square from);

/// All legal moves of the side to move: from-squares 0..63 in order, each square's moves in
/// generation order (see sortMoves), promotions as queen, rook, bishop, knight.
MoveList legalMoves(const Position& pos);

/// True when the move is one of the legal moves.
bool isLegalMove(const Position& pos, Move m);

/// The legal move from `from` to `to`, the way a tap or an online request names it: the only
/// such move, or for a promotion the one promoting to `promotion` (a queen when None). Nothing
/// when there is no such legal move.
std::optional<Move> findLegalMove(const Position& pos, Square from, Square to,
                                  PieceType promotion = PieceType::None);

/// The position after a move (the input is not changed). The move is played as given; check
/// it with isLegalMove() or findLegalMove() when it comes from outside.
Position applyMove(const Position& pos, Move m);

/// Status of the side to move.
Status status(const Position& pos);

/// The square whose piece the move captures: behind the target for en passant, the target
/// when occupied, else NoSquare.
Square capturedSquare(const Position& pos, Move m);

/// The repetition key: 64 cells ('-' empty, upper case white), then |colour|castling|ep index.
std::string positionKey(const Position& pos);

/// True when the colour could still mate: any piece besides the king except a lone knight or bishop.
bool hasMatingMaterial(const Position& pos, Color c);

/// True when neither side can mate: no pawn, rook or queen, and at most one minor piece, or
/// exactly two bishops of opposite owners on squares of the same shade.
bool hasInsufficientMaterial(const Position& pos);

/// A dead position: no sequence of moves can mate, so the game is drawn.
inline bool isDeadPosition(const Position& pos) { return hasInsufficientMaterial(pos); }

}  // namespace quorvy::chess
