/*
 * Turns a split request into a piece length, a piece count, a copy strategy and the three plan-box
 * texts, or into a refusal. A unit table maps each SizeUnit to its text and byte factor.
 * MakeSplitPlan checks the request in a fixed order and returns at the first refusal, keeping
 * whatever figures were already set.
 */
#include "SplitPlan.h"

#include <limits>

#include "MessageCatalogue.h"
#include "SizeHelpers.h"

namespace quorzel {

namespace {
struct UnitRow {
    SizeUnit unit;
    const char* text;
    int64_t bytes;
};
constexpr UnitRow kUnits[] = {
    {SizeUnit::MB, "MB", 1'048'576},
    {SizeUnit::KB, "KB", 1'024},
    {SizeUnit::Bytes, "byte(s)", 1},
};
// A value outside the table falls back to the MB row.
const UnitRow& Row(SizeUnit unit) {
    for (const auto& r : kUnits)
        if (r.unit == unit) return r;
    return kUnits[0];
}
}  // namespace

std::optional<SizeUnit> UnitFromText(const std::string& text) {
    for (const auto& r : kUnits)
        if (text == r.text) return r.unit;
    return std::nullopt;
}

const char* UnitText(SizeUnit unit) { return Row(unit).text; }
int64_t UnitBytes(SizeUnit unit) { return Row(unit).bytes; }

int64_t AlignPieceSize(int64_t S) {
    // Example: 10,485,761 rounds up to 2,561 × 4,096 = 10,489,856. Exactly 10,485,760 is left
    // unchanged.
    if (S > kFastCopyMinimum && S % kFastCopyAlignment != 0) return (S / kFastCopyAlignment + 1) * kFastCopyAlignment;
    return S;
}

int64_t PieceSizeForCount(int64_t T, int64_t n) {
    if (n <= 0) return 0;
    // This is a ceiling division: T = 10 and n = 3 give 4.
    const int64_t S = T % n == 0 ? T / n : T / n + 1;
    return AlignPieceSize(S);
}

int64_t PieceCount(int64_t T, int64_t S) {
    if (S <= 0 || T <= 0) return 0;
    // Example: T = 10 and S = 4 give 2 + 1 = 3 pieces.
    return T / S + (T % S != 0 ? 1 : 0);
}

std::optional<int64_t> PieceLengthFor(int64_t v, SizeUnit unit) {
    const int64_t bytes = UnitBytes(unit);
    // The bound is checked by division before multiplying, so the product cannot overflow.
    if (v < 0 || v > std::numeric_limits<int64_t>::max() / bytes) return std::nullopt;
    return v * bytes;
}

std::string PieceSizeText(int64_t v, SizeUnit unit) {
    const auto s = PieceLengthFor(v, unit);
    if (!s) return "0";
    // 1,024 MB shows as "1024 MB", while 1,025 MB goes through SizeToText and shows as "1.00 GB".
    if (unit == SizeUnit::MB && *s <= 1'073'741'824) return std::to_string(v) + " MB";
    return SizeToText(*s);
}

// 10 MiB is itself a multiple of 4,096, so lengths that AlignPieceSize leaves unchanged at the
// minimum still qualify.
uint8_t FastCopyFor(int64_t S) { return S >= kFastCopyMinimum && S % kFastCopyAlignment == 0 ? 1 : 0; }

namespace {
void Refuse(SplitPlan& plan, const char* key) {
    plan.refusal.refused = true;
    // An empty key marks the plan refused without adding a message.
    if (*key) plan.refusal.messages.push_back({key, {}});
}
}  // namespace

SplitPlan MakeSplitPlan(const SplitRequest& r) {
    SplitPlan plan;
    const int64_t T = r.sourceSize;
    // Refusals after this point show the source size with zero piece figures; the
    // count-over-maximum refusal resets all three to "0".
    plan.figures = {SizeToText(T), "0", "0"};
    if (T <= 0) {
        Refuse(plan, "Lbl_lan29");
        return plan;
    }

    if (r.countMode) {
        if (r.count > kMaxPieceCount) {
            Refuse(plan, "lbl_Lan13");
            plan.figures = {"0", "0", "0"};
            return plan;
        }
        if (r.count < kMinPieceCount) {
            // A single piece is no split; the window refuses it without a word.
            Refuse(plan, "");
            return plan;
        }
        plan.pieceSize = PieceSizeForCount(T, r.count);
    } else {
        if (r.sizeValue <= 0) {
            Refuse(plan, "lbl_Lan15");
            return plan;
        }
        const auto s = PieceLengthFor(r.sizeValue, r.unit);
        // A piece as long as the source or longer would make a single piece.
        if (!s || *s >= T) {
            Refuse(plan, "lbl_Lan10");
            return plan;
        }
        plan.pieceSize = *s;
    }

    // The figure shows the pieces the split really produces: a small source can give fewer
    // pieces than asked for (9 bytes in 4 pieces of 3 bytes is 3 pieces).
    plan.pieceCount = PieceCount(T, plan.pieceSize);
    plan.figures.pieceSize = r.countMode ? SizeToText(plan.pieceSize) : PieceSizeText(r.sizeValue, r.unit);
    plan.figures.pieceCount = std::to_string(plan.pieceCount);
    plan.fastCopy = FastCopyFor(plan.pieceSize);

    // Size mode can ask for any count, and count mode can also land exactly at 999.
    if (plan.pieceCount >= kTooManyPieces) {
        Refuse(plan, "lbl_Lan13");
        return plan;
    }
    // This check comes last and replaces the refusal whole; pieceSize, pieceCount, fastCopy and
    // the figures remain filled.
    if (const auto largest = LargestFileOn(r.volumeKind); largest && plan.pieceSize > *largest) {
        plan.refusal = quorzel::Refuse(VolumeLimitMessage("Lbl_lan25", r.drive, r.volumeKind));
    }
    return plan;
}

}  // namespace quorzel
