#include "Merge_thread.h"

#include <charconv>
#include <limits>
#include <memory>
#include <vector>

#include "BlockCopy.h"
#include "platform/Platform.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

// The job of one merge.
class MergeThread::Job final : public WorkerJob {
public:
    Job(std::string outputPath, std::vector<std::string> piecePaths, std::vector<std::string> pieceSizes, int64_t total)
        : FOutputPath(std::move(outputPath)),
          FPiecePaths(std::move(piecePaths)),
          FPieceSizes(std::move(pieceSizes)),
          FTotal(total) {}

    void Execute(WorkerThread& worker) override;
    int64_t Blocks() const { return FBlocks; }

private:
    // The pieces' listed lengths, or false when a size is not a number or they do not add up to
    // the total: such a list cannot describe the output the caller expects.
    bool ReadListedLengths();
    // Joins the pieces: unbuffered 4 MiB blocks on the sector grid, or buffered 400 KiB blocks.
    CopyOutcome MergePieces(WorkerThread& worker, bool fast);
    // Opens piece i for reading and checks that it is still as long as listed.
    bool OpenPiece(size_t i, unsigned flags, File& piece);
    // True when the output is as long as the total and holds every piece at its place.
    bool VerifyMerge();
    void ReleaseLists();

    std::string FOutputPath;
    std::vector<std::string> FPiecePaths;
    std::vector<std::string> FPieceSizes;
    int64_t FTotal;
    std::vector<int64_t> FLengths;  // FPieceSizes as numbers
    int64_t FBlocks = 0;
};

MergeThread::MergeThread(std::string outputPath, std::vector<std::string> piecePaths,
                         std::vector<std::string> pieceSizes, int64_t total)
    : WorkerThread(std::make_unique<Job>(std::move(outputPath), std::move(piecePaths), std::move(pieceSizes), total)) {}

int64_t MergeThread::Blocks() const { return static_cast<const Job&>(job()).Blocks(); }

void MergeThread::Job::ReleaseLists() {
    std::vector<std::string>().swap(FPiecePaths);
    std::vector<std::string>().swap(FPieceSizes);
    std::vector<int64_t>().swap(FLengths);
}

void MergeThread::Job::Execute(WorkerThread& worker) {
    worker.Store(wsRunning);
    // The strategy was chosen from the first piece when the set was listed.
    const bool fast = Channel().FastCopy == 1;

    CopyOutcome outcome = coFailed;
    if (ReadListedLengths()) outcome = MergePieces(worker, fast);

    const bool verified = outcome == coComplete && VerifyMerge();
    ReleaseLists();
    if (verified) {
        std::lock_guard lock(Channel().JobLock);
        Channel().AllPercent = 100;
    }
    worker.Store(verified ? wsDone : outcome == coCancelled ? wsCancelled : wsFailed);
}

bool MergeThread::Job::ReadListedLengths() {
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

bool MergeThread::Job::OpenPiece(size_t i, unsigned flags, File& piece) {
    piece = File::Open(FPiecePaths[i], Access::Read, Disposition::OpenExisting, flags);
    // A piece that changed its length since it was listed is no longer the piece the user
    // listed; joining it would shorten, pad or shift the output.
    if (!piece.IsOpen()) {
        SetFailure(FPiecePaths[i]);
        return false;
    }
    if (piece.Size() != FLengths[i]) {
        piece.Close();
        SetFailure(FPiecePaths[i], "txt_WrongLength");
        return false;
    }
    return true;
}

CopyOutcome MergeThread::Job::MergePieces(WorkerThread& worker, bool fast) {
    const unsigned flags = fast ? platform::kUnbuffered | platform::kSequential : platform::kNoFlags;
    // Created only if nothing has its name at this moment: an output that appeared since the
    // start checks (another merge to the same name, a link to elsewhere) is left alone.
    File out = File::Open(FOutputPath, fast ? Access::ReadWrite : Access::Write, Disposition::CreateNew, flags);
    if (!out.IsOpen()) {
        const std::string reason = platform::SystemErrorText();
        SetFailure(FOutputPath, platform::EntryExists(FOutputPath) ? "txt_NameTaken" : "", reason);
        return coFailed;
    }
    CopyPolicy policy;
    policy.unbuffered = fast;
    BlockCopier copier(worker, policy, FTotal);
    if (!copier.Ready()) return coFailed;

    CopyOutcome outcome = coComplete;
    int64_t pieceEnd = 0;  // where the piece being copied ends in the output
    for (size_t i = 0; i < FPiecePaths.size(); ++i) {
        Channel().PartNo.exchange(static_cast<int32_t>(i + 1));
        File piece;
        if (!OpenPiece(i, flags, piece)) return coFailed;
        pieceEnd += FLengths[i];
        // An over-long final block is cut where this piece ends, not at the total, so that a
        // piece after one that ends off the sector grid lands in its place.
        const CopyOutcome copied = copier.Copy({piece, FPiecePaths[i], 0, out, FOutputPath, FLengths[i], pieceEnd});
        FBlocks = copier.Blocks();
        if (copied == coCancelled) return coCancelled;
        // After a failed block the following pieces are still copied, as far as that goes.
        if (copied == coFailed) outcome = coFailed;
    }
    return outcome;
}

bool MergeThread::Job::VerifyMerge() {
    // Reading is all a check needs; pieces on read-only media must pass.
    File out = File::Open(FOutputPath, Access::Read, Disposition::OpenExisting);
    if (!out.IsOpen()) {
        SetFailure(FOutputPath);
        return false;
    }
    if (out.Size() != FTotal) {
        SetFailure(FOutputPath, "txt_WrongLength");
        return false;
    }
    if (const auto bad = FirstUnmatchedPiece(out, FPiecePaths, FLengths)) {
        SetFailure(FPiecePaths[*bad], "txt_Mismatch");
        return false;
    }
    return true;
}

}  // namespace quorzel
