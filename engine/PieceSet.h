// Finding the set a piece belongs to. The set is
// found by counting the index up from 0, never by sorting names: piece 10 sorts before piece 2.
// Pieces are named by the rules of PieceNames.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PieceNames.h"

namespace quorzel {

struct PieceEntry {
    std::string path;
    int64_t size = 0;
};

struct PieceSet {
    std::string base;
    std::vector<PieceEntry> pieces;  // index 0 up to the first missing index
    int64_t total = 0;               // sum of the piece sizes
    uint8_t fastCopy = 0;            // strategy, from the first piece
    int64_t firstMissing = 0;        // the index at which the listing stopped
    bool piecesBeyondGap = false;    // pieces with higher indexes exist after firstMissing

    std::vector<std::string> Paths() const;
    // Each piece's size in decimal digits, as the merge worker takes them.
    std::vector<std::string> SizeTexts() const;
};

// The set whose base is anyPath without its last extension, from index 0 to the first gap.
PieceSet EnumeratePieceSet(const std::string& anyPath);

}  // namespace quorzel
