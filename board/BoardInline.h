#pragma once

// The members of Node and Item that read their board, asked for hundreds of
// thousands of times a game: inline, where the board is complete. Only
// Board.h includes this, at its end.
#include "board/Board.h"

namespace crumb {

inline Node* Node::TopNeighbor() const { return board->GetNode(i - 1, j); }
inline Node* Node::BottomNeighbor() const { return board->GetNode(i + 1, j); }
inline Node* Node::LeftNeighbor() const { return board->GetNode(i, j - 1); }
inline Node* Node::RightNeighbor() const { return board->GetNode(i, j + 1); }
inline Node* Node::TopLeftNeighbor() const { return board->GetNode(i - 1, j - 1); }
inline Node* Node::TopRightNeighbor() const { return board->GetNode(i - 1, j + 1); }
inline Node* Node::BottomLeftNeighbor() const { return board->GetNode(i + 1, j - 1); }
inline Node* Node::BottomRightNeighbor() const { return board->GetNode(i + 1, j + 1); }
inline int Node::OrderOnBoard() const { return board->NodeOrder(i, j); }
inline void Node::SetItem(Item* piece) {
    item = piece;
    board->CellChanged(*this);
}
inline void Node::SetCage(CAGE_TYPE type) {
    cage.type = type;
    board->CellChanged(*this);
}

inline Vec3 Item::Position() const { return PositionAt(board->Now()); }
inline void Item::SetType(ITEM_TYPE kind) {
    type = kind;
    board->PieceChanged(*this);
}
inline void Item::SetColor(int value) {
    color = value;
    board->PieceChanged(*this);
}
inline void Item::SetDestroying(bool breaking) {
    destroying = breaking;
    board->PieceChanged(*this);
}

}  // namespace crumb
