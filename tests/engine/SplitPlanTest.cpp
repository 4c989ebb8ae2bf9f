/*
 * Checks how MakeSplitPlan turns a request for a piece count or a piece size into a piece size, a
 * piece count, the text figures, a fast-copy flag, or a refusal with its catalogue key. Count and
 * Size build the two kinds of request from a source size.
 */
#include <gtest/gtest.h>

#include "SizeHelpers.h"
#include "SplitPlan.h"

using namespace quorzel;

namespace {

// Only the source size and count are set; count mode is the SplitRequest default, which Size turns
// off.
SplitRequest Count(int64_t T, int64_t n) {
    SplitRequest r;
    r.sourceSize = T;
    r.count = n;
    return r;
}

SplitRequest Size(int64_t T, int64_t v, SizeUnit unit) {
    SplitRequest r;
    r.sourceSize = T;
    r.countMode = false;
    r.sizeValue = v;
    r.unit = unit;
    return r;
}

// Up to 10,485,760 bytes (10 MiB) a size is kept; above it, it is rounded up to a multiple of
// 4096, so 10,485,761 becomes 2561 × 4096 = 10,489,856.
TEST(SplitPlan, AlignRoundsOnlyAbove10MiB) {
    EXPECT_EQ(AlignPieceSize(10'485'760), 10'485'760);
    EXPECT_EQ(AlignPieceSize(10'485'759), 10'485'759);
    EXPECT_EQ(AlignPieceSize(10'485'761), 10'489'856);
    EXPECT_EQ(AlignPieceSize(34'952'534), 34'955'264);
    EXPECT_EQ(AlignPieceSize(34'955'264), 34'955'264);
}

// The piece is the source divided by the count, rounded up, then aligned: 104,857,601 / 3 gives
// 34,952,534, aligned to 34,955,264. 9 bytes in 4 asked-for pieces gives 3-byte pieces, so only 3
// pieces. In these cases fastCopy is set only for pieces of at least 10 MiB that are a multiple of
// 4096.
TEST(SplitPlan, CountModeFigures) {
    struct Case {
        int64_t T, n, piece, pieces;
        uint8_t fast;
    } cases[] = {
        {100, 3, 34, 3, 0},      {104'857'601, 3, 34'955'264, 3, 1}, {31'457'280, 3, 10'485'760, 3, 1},
        {9, 4, 3, 3, 0},  // fewer pieces result than asked for, and the figure says so
        {2'000, 999, 3, 667, 0},
    };
    for (const auto& c : cases) {
        const SplitPlan p = MakeSplitPlan(Count(c.T, c.n));
        EXPECT_FALSE(p.refusal.refused) << c.T << "/" << c.n;
        EXPECT_EQ(p.pieceSize, c.piece) << c.T << "/" << c.n;
        EXPECT_EQ(p.pieceCount, c.pieces) << c.T << "/" << c.n;
        EXPECT_EQ(p.figures.pieceCount, std::to_string(c.pieces));
        EXPECT_EQ(p.figures.pieceSize, SizeToText(c.piece));
        EXPECT_EQ(p.fastCopy, c.fast) << c.T << "/" << c.n;
    }
}

// In these cases a value up to 1024 in its unit is shown as typed ("1024 MB"), and a larger one by
// SizeToText of its bytes: 10,000 KB is 10,240,000 bytes, "9.77 MB", and 104,857,600 / 10,240,000
// rounds up to 11 pieces. 10,241 KB is not a multiple of 4096 bytes, so no fast copy.
TEST(SplitPlan, SizeModeFigures) {
    const int64_t MiB = 1'048'576;
    struct Case {
        int64_t T, v;
        SizeUnit unit;
        const char* pieceText;
        int64_t pieces;
        uint8_t fast;
    } cases[] = {
        {12 * MiB, 5, SizeUnit::MB, "5 MB", 3, 0},
        {10 * MiB, 6, SizeUnit::MB, "6 MB", 2, 0},
        {100 * MiB, 10'000, SizeUnit::KB, "9.77 MB", 11, 0},
        {100 * MiB, 10'240, SizeUnit::KB, "10.00 MB", 10, 1},
        {100 * MiB, 10'241, SizeUnit::KB, "10.00 MB", 10, 0},
        {3000 * MiB, 1024, SizeUnit::MB, "1024 MB", 3, 1},
        {3000 * MiB, 1025, SizeUnit::MB, "1.00 GB", 3, 1},
        {100, 1, SizeUnit::Bytes, "1 byte(s)", 100, 0},
    };
    for (const auto& c : cases) {
        const SplitPlan p = MakeSplitPlan(Size(c.T, c.v, c.unit));
        EXPECT_FALSE(p.refusal.refused) << c.v;
        EXPECT_EQ(p.figures.pieceSize, c.pieceText) << c.v;
        EXPECT_EQ(p.pieceCount, c.pieces) << c.v;
        EXPECT_EQ(p.fastCopy, c.fast) << c.v;
    }
}

TEST(SplitPlan, RefusalsCarryTheirCatalogueKey) {
    struct Case {
        SplitRequest request;
        const char* key;
    } cases[] = {
        {Count(0, 2), "Lbl_lan29"},
        {Count(1'000'000, 1000), "lbl_Lan13"},
        {Count(1'000'000, 999), "lbl_Lan13"},  // 999 pieces are shown but not cut
        {Count(1'000'000, 1), ""},             // silent
        {Size(100, 0, SizeUnit::Bytes), "lbl_Lan15"},
        {Size(100, 100, SizeUnit::Bytes), "lbl_Lan10"},
        {Size(100, 1, SizeUnit::MB), "lbl_Lan10"},
        {Size(100, INT64_MAX / 2, SizeUnit::MB), "lbl_Lan10"},  // does not fit in 64 bits
        {Size(100'000, 1, SizeUnit::Bytes), "lbl_Lan13"},
    };
    for (const auto& c : cases) {
        const SplitPlan p = MakeSplitPlan(c.request);
        EXPECT_TRUE(p.refusal.refused) << c.key;
        EXPECT_EQ(p.refusal.key(), c.key);
    }
    // 100,000 / 101 rounds up to 991 pieces, still under the limit that the 999-piece case above
    // exceeds.
    EXPECT_FALSE(MakeSplitPlan(Size(100'000, 101, SizeUnit::Bytes)).refusal.refused);  // 991 pieces
}

TEST(SplitPlan, FatLimitsRefuseFromOneByteAboveTheLargestFile) {
    const int64_t T = 20'000'000'000;
    struct Case {
        int32_t kind;
        int64_t piece;
        bool refused;
    } cases[] = {
        {fsFAT32, 4'294'967'295, false}, {fsFAT32, 4'294'967'296, true},  {fsFAT32, 3'221'225'472, false},
        {fsFAT, 2'147'483'647, false},   {fsFAT, 2'147'483'648, true},    {fsFAT, 3'221'225'472, true},
        {fsNTFS, 5'368'709'120, false},  {fsOther, 5'368'709'120, false},
    };
    for (const auto& c : cases) {
        SplitRequest r = Size(T, c.piece, SizeUnit::Bytes);
        r.volumeKind = c.kind;
        r.drive = "C:";
        // The refusal fires from one byte above LargestFileOn for the kind: 4,294,967,296 on FAT32
        // and 2,147,483,648 on FAT; NTFS and other kinds take 5 GiB.
        const SplitPlan p = MakeSplitPlan(r);
        EXPECT_EQ(p.refusal.refused, c.refused) << c.kind << " " << c.piece;
        if (c.refused) {
            EXPECT_EQ(p.refusal.key(), "Lbl_lan25");
        }
    }
    SplitRequest r = Size(T, 5 * 1024, SizeUnit::MB);
    r.volumeKind = fsFAT32;
    r.drive = "C:";
    // The drive from the request is put into the message.
    EXPECT_EQ(RefusalText(MakeSplitPlan(r).refusal),
              "Your C: drive is a FAT32 partition which does not support creating a file larger than 4G. Please "
              "select the output path again or diminish the partition blocks.");
}

}  // namespace
