// The arithmetic of a split plan: the piece length for a wanted number of pieces or a wanted
// size, the figures the split page shows, the copy strategy, and the refusals at split time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "MessageCatalogue.h"

namespace quorzel {

enum class SizeUnit { MB, KB, Bytes };

// The unit of the exact texts "MB", "KB", "byte(s)"; nothing for any other text.
std::optional<SizeUnit> UnitFromText(const std::string& text);
const char* UnitText(SizeUnit unit);
int64_t UnitBytes(SizeUnit unit);

constexpr int64_t kMinPieceCount = 2;  // the count spin control's range
constexpr int64_t kMaxPieceCount = 999;
constexpr int64_t kTooManyPieces = 999;  // a split of this many pieces or more is refused
constexpr int64_t kFastCopyMinimum = 10'485'760;
constexpr int64_t kFastCopyAlignment = 4'096;

// Lengths above 10 MiB are rounded up to a multiple of 4,096 so that they suit the unbuffered
// strategy; 10 MiB or less is never changed.
int64_t AlignPieceSize(int64_t S);
// Count mode: the source length over n, rounded up, then aligned.
int64_t PieceSizeForCount(int64_t T, int64_t n);
// The number of pieces a split of T bytes into pieces of S bytes really produces.
int64_t PieceCount(int64_t T, int64_t S);
// Size mode: v units in bytes; nothing when it does not fit in 64 bits or is negative.
std::optional<int64_t> PieceLengthFor(int64_t v, SizeUnit unit);
// The piece size figure in size mode: an MB length up to 1 GiB is shown as the typed number.
std::string PieceSizeText(int64_t v, SizeUnit unit);
// 1 selects the unbuffered 4 MiB-block strategy: at least 10 MiB and a multiple of 4,096.
uint8_t FastCopyFor(int64_t S);

// The three figures of the plan box.
struct PlanFigures {
    std::string sourceSize;
    std::string pieceSize;
    std::string pieceCount;
};

struct SplitRequest {
    int64_t sourceSize = 0;
    bool countMode = true;
    int64_t count = 2;      // count mode: wanted number of pieces
    int64_t sizeValue = 0;  // size mode: wanted piece length in units
    SizeUnit unit = SizeUnit::MB;
    std::string drive;        // drive of the output folder, for the limit message
    int32_t volumeKind = -1;  // FileSystemKind of that drive
};

struct SplitPlan {
    int64_t pieceSize = 0;
    int64_t pieceCount = 0;
    uint8_t fastCopy = 0;
    PlanFigures figures;
    // Set when the plan cannot be cut. A refusal without a message is silent (a count of 1).
    Refusal refusal;
};

// The plan as the split page shows it and fixes it when the split starts, with the first
// refusal that applies.
SplitPlan MakeSplitPlan(const SplitRequest& request);

}  // namespace quorzel
