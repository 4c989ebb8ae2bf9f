#include "Merge_thread.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "BlockCopy.h"
#include "platform/Platform.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

MergeThread::MergeThread(std::string outputPath, std::vector<std::string> piecePaths,
                         std::vector<std::string> pieceSizes, int64_t total)
    : FOutputPath(std::move(outputPath)),
      FPiecePaths(std::move(piecePaths)),
      FPieceSizes(std::move(pieceSizes)),
      FTotal(total) {}

MergeThread::~MergeThread() { WaitFor(); }

void MergeThread::Store(int32_t code) {
    FState = code;
    Channel().WorkState.exchange(code);
}

bool MergeThread::StopAtBlockBoundary() {
    WaitWhilePaused();
    FState = wsRunning;
    if (StopRequested()) {
        FState = wsCancelled;
        return true;
    }
    return false;
}

void MergeThread::ReleaseLists() {
    std::vector<std::string>().swap(FPiecePaths);
    std::vector<std::string>().swap(FPieceSizes);
    std::vector<int64_t>().swap(FLengths);
}

void MergeThread::Execute() {
    Store(wsRunning);
    // The strategy was chosen from the first piece when the set was listed.
    const bool fast = Channel().FastCopy == 1;

    CopyOutcome outcome = coFailed;
    if (ReadListedLengths()) outcome = fast ? MergeFast() : MergePlain();

    int32_t code = wsFailed;
    if (outcome == coComplete) {
        const bool verified = VerifyMerge();
        ReleaseLists();
        if (verified) {
            JobChannel& c = Channel();
            std::lock_guard lock(c.JobLock);
            c.AllPercent = 100;
        }
        code = verified ? wsDone : wsFailed;
    } else {
        ReleaseLists();
        code = outcome == coCancelled ? wsCancelled : wsFailed;
    }
    Store(code);
}

bool MergeThread::ReadListedLengths() {
    if (FPieceSizes.size() != FPiecePaths.size()) return false;
    FLengths.clear();
    int64_t sum = 0;
    for (const std::string& text : FPieceSizes) {
        int64_t n = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 0) return false;
        if (n > std::numeric_limits<int64_t>::max() - sum) return false;
        sum += n;
        FLengths.push_back(n);
    }
    // A total that counts a piece the lists lack would let a join without that piece pass.
    return sum == FTotal;
}

bool MergeThread::OpenPiece(size_t i, unsigned flags, File& piece) {
    piece = File::Open(FPiecePaths[i], Access::Read, Disposition::OpenExisting, flags);
    // A piece that changed its length since it was listed is no longer the piece the user
    // listed; joining it would shorten, pad or shift the output.
    if (!piece.IsOpen() || piece.Size() != FLengths[i]) {
        piece.Close();
        SetFailedPath(FPiecePaths[i]);
        return false;
    }
    return true;
}

CopyOutcome MergeThread::MergeFast() {
    File out = File::Open(FOutputPath, Access::ReadWrite, Disposition::CreateAlways,
                          platform::kUnbuffered | platform::kSequential);
    if (!out.IsOpen()) {
        SetFailedPath(FOutputPath);
        return coFailed;
    }
    platform::AlignedBuffer buffer(kFastBlockSize);
    if (!buffer.valid()) return coFailed;
    std::byte* const data = buffer.data();

    CopyOutcome outcome = coComplete;
    int64_t block = kFastBlockSize;
    int64_t pieceEnd = 0;  // where the piece being copied ends in the output
    for (size_t i = 0; i < FPiecePaths.size(); ++i) {
        Channel().PartNo.exchange(static_cast<int32_t>(i + 1));
        File piece;
        if (!OpenPiece(i, platform::kUnbuffered | platform::kSequential, piece)) return coFailed;
        const int64_t L = FLengths[i];
        pieceEnd += L;
        int64_t w = 0;
        while (w < L) {
            if (StopAtBlockBoundary()) {
                piece.Close();
                out.Close();
                platform::RemoveFile(FOutputPath);
                return coCancelled;
            }
            const int64_t left = L - w;
            block = ShrinkBlock(block, left);
            const int64_t got = piece.Read(data, block);
            if (got < std::min(block, left)) {
                // A failed read, or the piece ended before its listed length.
                SetFailedPath(FPiecePaths[i]);
                outcome = coFailed;
                break;
            }
            // The block is written whole and cut back afterwards; neither what the piece may hold
            // beyond its listed length nor an earlier block's rest ever reaches the output.
            if (block > left) std::memset(data + left, 0, static_cast<size_t>(block - left));
            const int64_t put = out.Write(data, block);
            if (put != block || !out.Flush()) {
                SetFailedPath(FOutputPath);
                outcome = coFailed;
                break;
            }
            w += put;
            FDoneBytes += put;
            PublishProgress(w, L, FDoneBytes, FTotal);
        }
        if (w > L) {
            // The over-long final block: cut the output where this piece ends, not at the total,
            // so that a piece after one that ends off the sector grid lands in its place instead
            // of past the total. The cached handle left positioned there writes at any offset.
            out.Close();
            out = CutFileAt(FOutputPath, pieceEnd);
            if (!out.IsOpen()) {
                SetFailedPath(FOutputPath);
                outcome = coFailed;
            }
        }
        // After a failed block the following pieces are still copied, as far as that goes.
    }
    return outcome;
}

CopyOutcome MergeThread::MergePlain() {
    std::vector<std::byte> buffer(static_cast<size_t>(kPlainBlockSize));
    File out = File::Open(FOutputPath, Access::Write, Disposition::CreateAlways);
    if (!out.IsOpen()) {
        SetFailedPath(FOutputPath);
        return coFailed;
    }

    CopyOutcome outcome = coComplete;
    for (size_t i = 0; i < FPiecePaths.size(); ++i) {
        const int64_t L = FLengths[i];
        int64_t w = 0;
        Channel().PartNo.exchange(static_cast<int32_t>(i + 1));
        File piece;
        if (!OpenPiece(i, platform::kNoFlags, piece)) return coFailed;
        while (w < L) {
            if (StopAtBlockBoundary()) return coCancelled;  // the partial output stays
            // Never more than the listed length, even from a piece that grew meanwhile.
            const int64_t want = std::min(kPlainBlockSize, L - w);
            const int64_t moved = out.CopyFrom(piece, want, buffer.data());
            if (moved != want) {
                // A failed write, a failed read, or the piece ended before its listed length.
                SetFailedPath(moved == File::kCopyWriteFailed ? FOutputPath : FPiecePaths[i]);
                outcome = coFailed;
                break;
            }
            w += moved;
            FDoneBytes += moved;
            PublishProgress(w, L, FDoneBytes, FTotal);
        }
    }
    return outcome;
}

bool MergeThread::VerifyMerge() {
    // Reading is all a check needs; pieces on read-only media must pass.
    File out = File::Open(FOutputPath, Access::Read, Disposition::OpenExisting);
    if (!out.IsOpen() || out.Size() != FTotal) {
        SetFailedPath(FOutputPath);
        return false;
    }
    int64_t offset = 0;
    for (size_t i = 0; i < FPiecePaths.size(); ++i) {
        File piece = File::Open(FPiecePaths[i], Access::Read, Disposition::OpenExisting);
        const int64_t N = piece.IsOpen() ? piece.Size() : -1;
        if (N != FLengths[i] || !ProbesMatch(piece, N, out, offset)) {
            SetFailedPath(FPiecePaths[i]);
            return false;
        }
        offset += FLengths[i];
    }
    return true;
}

}  // namespace quorzel
