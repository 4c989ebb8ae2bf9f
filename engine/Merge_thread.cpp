#include "Merge_thread.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "BlockCopy.h"
#include "BlockHasher.h"
#include "platform/Platform.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

std::string UnfinishedPath(const std::string& outputPath, int attempt) {
    return outputPath + ".unfinished" + (attempt > 0 ? std::to_string(attempt) : std::string());
}

// The job of one merge.
class MergeThread::Job final : public WorkerJob {
public:
    explicit Job(MergeOptions options)
        : FOutputPath(std::move(options.outputPath)),
          FPiecePaths(std::move(options.piecePaths)),
          FLengths(std::move(options.pieceLengths)),
          FDigests(std::move(options.digests)),
          FFastCopy(options.fastCopy),
          FGate(std::move(options.gate)) {}

    void Execute(WorkerThread& worker) override;
    int64_t Blocks() const { return FBlocks; }

private:
    // The sum of the listed lengths, or false when a length is negative or they overflow.
    bool AddUpLengths();
    // Creates the output under a free temporary name.
    bool CreateOutput(JobChannel& channel, unsigned flags);
    // Joins the pieces: unbuffered 4 MiB blocks on the sector grid, or buffered 400 KiB blocks.
    CopyOutcome MergePieces(WorkerThread& worker);
    // Opens piece i for reading and checks that it is still as long as listed.
    bool OpenPiece(JobChannel& channel, size_t i, unsigned flags, File& piece);
    // True when the output is as long as the total and holds every piece at its place.
    bool VerifyMerge(JobChannel& channel);
    // With a list: true when every piece and the whole hashed as listed; otherwise the first piece
    // that differs (or the output) is named.
    bool DigestsMatch(JobChannel& channel, const BlockHasher& hasher);
    // Gives the verified output its own name, unless something took that name meanwhile.
    bool Publish(JobChannel& channel);
    // Removes the unfinished output, where its name still leads to it.
    void Discard();
    void ReleaseLists();

    std::string FOutputPath;
    std::vector<std::string> FPiecePaths;
    std::vector<int64_t> FLengths;
    SetDigests FDigests;
    bool FFastCopy;
    JobGate FGate;
    int64_t FTotal = 0;
    std::string FTempPath;
    File FOut;
    int64_t FBlocks = 0;
};

MergeThread::MergeThread(MergeOptions options) : WorkerThread(std::make_unique<Job>(std::move(options))) {}

int64_t MergeThread::Blocks() const { return static_cast<const Job&>(job()).Blocks(); }

void MergeThread::Job::ReleaseLists() {
    std::vector<std::string>().swap(FPiecePaths);
    std::vector<int64_t>().swap(FLengths);
}

void MergeThread::Job::Execute(WorkerThread& worker) {
    JobChannel& channel = worker.Channel();
    worker.Store(wsRunning);

    CopyOutcome outcome = coFailed;
    if (AddUpLengths()) outcome = MergePieces(worker);
    const bool joined = outcome == coComplete && VerifyMerge(channel) && Publish(channel);
    // An output that is not the verified join is not the file that was split; leaving it would
    // invite using it.
    if (!joined) Discard();
    ReleaseLists();
    if (joined) channel.Complete();
    worker.Store(joined ? wsDone : outcome == coCancelled ? wsCancelled : wsFailed);
}

bool MergeThread::Job::AddUpLengths() {
    if (FLengths.size() != FPiecePaths.size()) return false;
    FTotal = 0;
    for (const int64_t n : FLengths) {
        if (n < 0 || n > std::numeric_limits<int64_t>::max() - FTotal) return false;
        FTotal += n;
    }
    return true;
}

bool MergeThread::Job::CreateOutput(JobChannel& channel, unsigned flags) {
    // Read back for the check, so opened for both. Created only where nothing has the name: an
    // earlier killed join's leftover stays as it is and the next name is taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTempPath = UnfinishedPath(FOutputPath, attempt);
        FOut = File::Open(FTempPath, Access::ReadWrite, Disposition::CreateNew, flags);
        if (FOut.IsOpen()) return true;
        if (!platform::EntryExists(FTempPath)) break;
    }
    // Named as the user gave it: the temporary name is the join's own business.
    channel.SetFailure(FailedFile::Output, FOutputPath);
    FTempPath.clear();
    return false;
}

bool MergeThread::Job::OpenPiece(JobChannel& channel, size_t i, unsigned flags, File& piece) {
    piece = File::Open(FPiecePaths[i], Access::Read, Disposition::OpenExisting, flags);
    // A piece that changed its length since it was listed is no longer the piece the user
    // listed; joining it would shorten, pad or shift the output.
    if (!piece.IsOpen()) {
        channel.SetFailure(FailedFile::Piece, FPiecePaths[i]);
        return false;
    }
    if (piece.Size() != FLengths[i]) {
        piece.Close();
        channel.SetFailure(FailedFile::Piece, FPiecePaths[i], "txt_WrongLength");
        return false;
    }
    return true;
}

CopyOutcome MergeThread::Job::MergePieces(WorkerThread& worker) {
    JobChannel& channel = worker.Channel();
    // An output that appeared since the start checks (another merge to the same name, a link to
    // elsewhere) is refused before anything is written.
    if (platform::EntryExists(FOutputPath)) {
        channel.SetFailure(FailedFile::Output, FOutputPath, "txt_NameTaken");
        return coFailed;
    }
    const unsigned flags = FFastCopy ? platform::kUnbuffered | platform::kSequential : platform::kNoFlags;
    if (!CreateOutput(channel, flags)) return coFailed;
    CopyPolicy policy;
    policy.unbuffered = FFastCopy;
    policy.input = FailedFile::Piece;
    policy.gate = FGate;
    // Hashing needs the bytes in memory; a set without a list is copied without that detour.
    const bool hashing = !FDigests.empty();
    std::optional<BlockHasher> hasher;
    if (hashing) hasher.emplace(static_cast<std::size_t>(BlockCopier::BlockSizeFor(policy)), FDigests.pieces);
    BlockCopier copier(worker, policy, FTotal, hashing ? &*hasher : nullptr);
    if (!copier.Ready()) {
        channel.SetFailureReason("no memory for the copy's blocks, or no SHA-256 from the system's library");
        return coFailed;
    }

    int64_t pieceEnd = 0;  // where the piece being copied ends in the output
    for (size_t i = 0; i < FPiecePaths.size(); ++i) {
        channel.StartPart(static_cast<int32_t>(i + 1));
        File piece;
        if (!OpenPiece(channel, i, flags, piece)) return coFailed;
        pieceEnd += FLengths[i];
        // An over-long final block is cut where this piece ends, not at the total, so that a
        // piece after one that ends off the sector grid lands in its place.
        const CopyOutcome copied =
            copier.Copy({static_cast<int64_t>(i), piece, FPiecePaths[i], 0, FOut, FTempPath, FLengths[i], pieceEnd});
        FBlocks = copier.Blocks();
        if (copied != coComplete) return copied;
        // A piece that differs from its list ends the job as soon as its hash is known.
        if (hashing && hasher->FirstMismatch()) break;
    }
    if (hashing) {
        hasher->Finish();
        if (!DigestsMatch(channel, *hasher)) return coFailed;
    }
    return coComplete;
}

bool MergeThread::Job::DigestsMatch(JobChannel& channel, const BlockHasher& hasher) {
    const auto& got = hasher.PieceDigests();
    for (size_t i = 0; i < FPiecePaths.size(); ++i) {
        if (i >= got.size() || i >= FDigests.pieces.size() || got[i] != FDigests.pieces[i]) {
            // Pieces not reached were not hashed: the first that was and differs is to blame.
            const auto bad = hasher.FirstMismatch();
            channel.SetFailure(FailedFile::Piece, FPiecePaths[bad && *bad < FPiecePaths.size() ? *bad : i],
                               "txt_DigestDiffers");
            return false;
        }
    }
    if (FDigests.whole && hasher.WholeDigest() != *FDigests.whole) {
        channel.SetFailure(FailedFile::Output, FOutputPath, "txt_DigestDiffers");
        return false;
    }
    return true;
}

bool MergeThread::Job::VerifyMerge(JobChannel& channel) {
    // Through the handle it was written by, with cached access; reading is all a check needs of
    // the pieces, so pieces on read-only media pass.
    if (!FOut.UseCache() || FOut.Size() != FTotal) {
        channel.SetFailure(FailedFile::Output, FOutputPath, "txt_WrongLength");
        return false;
    }
    if (const auto bad = FirstUnmatchedPiece(FOut, FPiecePaths, FLengths)) {
        channel.SetFailure(FailedFile::Piece, FPiecePaths[*bad], "txt_Mismatch");
        return false;
    }
    return true;
}

bool MergeThread::Job::Publish(JobChannel& channel) {
    if (!FOut.IsAt(FTempPath)) {
        channel.SetFailure(FailedFile::Output, FTempPath, "txt_Replaced");
        return false;
    }
    // Closed first: Windows renames no file that is open without delete sharing.
    FOut.Close();
    if (!platform::RenameNoReplace(FTempPath, FOutputPath)) {
        const std::string reason = platform::SystemErrorText();
        channel.SetFailure(FailedFile::Output, FOutputPath, platform::EntryExists(FOutputPath) ? "txt_NameTaken" : "",
                           reason);
        // Checked to be the join's own a moment ago.
        platform::RemoveFile(FTempPath);
        FTempPath.clear();
        return false;
    }
    FTempPath.clear();
    return true;
}

void MergeThread::Job::Discard() {
    if (FTempPath.empty()) return;
    // Only the join's own goes, never what stands at its name now (a cancelled unbuffered copy
    // has removed it already).
    const bool ours = FOut.IsOpen() && FOut.IsAt(FTempPath);
    FOut.Close();
    if (ours) platform::RemoveFile(FTempPath);
    FTempPath.clear();
}

}  // namespace quorzel
