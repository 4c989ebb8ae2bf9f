// Finding the set a piece belongs to. When the set's checksum list (or, without it, its batch
// script) lies beside the pieces, the set is the pieces it names; otherwise it is found by
// counting the index up from 0, never by sorting names: piece 10 sorts before piece 2. Pieces
// are named by the rules of PieceNames.h. The listing says everything a caller shows or refuses:
// the pieces to join, the listed ones that are missing, the files named like pieces that are not
// joined, and what defined the set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChecksumList.h"
#include "PieceNames.h"

namespace quorzel {

struct PieceEntry {
    std::string path;
    int64_t size = 0;
};

// What defined the set: its checksum list, its batch script, or nothing (counted from 0).
enum class SetRecord { None, Script, List };

struct PieceSet {
    std::string base;
    SetRecord record = SetRecord::None;
    std::string recordPath;            // the list or the script, when one defined the set
    bool recordUnreadable = false;     // it is there but says nothing sound about the set
    bool recordNotAFile = false;       // the list's name is taken by a link, a folder or a pipe (unreadable too)
    bool unfinished = false;           // the list is empty: the split that made the set did not finish
    std::vector<PieceEntry> pieces;    // to be joined, in order: the listed pieces present, or 0 up to the first gap
    std::vector<std::string> missing;  // listed pieces that are not there
    std::vector<std::string> ignored;  // files named like pieces of the set beyond the listed ones
    SetDigests digests;                // with a list: what each piece and the whole must hash to
    int64_t total = 0;                 // sum of the piece sizes
    uint8_t fastCopy = 0;              // strategy, from the first piece
    int64_t firstMissing = 0;          // counted sets: the index at which the listing stopped
    bool piecesBeyondGap = false;      // counted sets: pieces with higher indexes exist after firstMissing
    // The first piece whose length no split gives: every piece but the last has one length, and
    // the last is not longer; an index into pieces.
    std::optional<size_t> oddPiece;

    std::vector<std::string> Paths() const;
    // Each piece's length, as the merge worker takes them.
    std::vector<int64_t> Lengths() const;
};

// The set whose base is anyPath without its last extension.
PieceSet EnumeratePieceSet(const std::string& anyPath);

// The pieces a batch script joins, as indexes in its order; nothing when the script is not a
// join script.
std::optional<std::vector<int64_t>> ScriptPieceIndexes(const std::string& scriptBytes);

}  // namespace quorzel
