#include "Split_thread.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "BlockCopy.h"
#include "BlockHasher.h"
#include "ChecksumList.h"
#include "platform/Platform.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

// The job of one split. Fields as the worker's design names them.
class Splitthread::Job final : public WorkerJob {
public:
    Job(std::string sourcePath, std::string targetBase, int64_t totalSize, int64_t pieceSize)
        : FSourcePath(std::move(sourcePath)),
          FTargetBase(std::move(targetBase)),
          FPieceSize(pieceSize),
          FTotalSize(totalSize) {}

    void Execute(WorkerThread& worker) override;
    int64_t DoneBytes() const { return FDoneBytes; }

private:
    CopyOutcome SplitPieces(WorkerThread& worker, bool fast);
    bool VerifyPieces(const std::string& sourcePath, const std::vector<std::string>& piecePaths);
    // Writes the script; on failure leaves the cause (a catalogue key, or the system's reason) in
    // the two texts, as it runs under JobLock and cannot store them in the channel itself.
    bool WriteJoinScript(const std::vector<std::string>& pieceNames, std::string& causeKey, std::string& reason);
    // Writes the checksum list, the batch script and the shell script; the path of the first
    // that cannot be written (with the cause as WriteJoinScript gives it), empty when all are.
    std::string WriteSetFiles(std::string& causeKey, std::string& reason);
    // Appends piece index to both lists and announces it in the channel.
    void StartPiece(int64_t index);

    std::string FSourcePath;
    std::string FTargetBase;
    int64_t FPieceSize;
    int64_t FTotalSize;
    int64_t FDoneBytes = 0;
    std::vector<std::string> FPiecePaths;
    std::vector<std::string> FPieceNames;
    int64_t FSourceOffset = 0;
    // One handle on the source for the whole job: a file saved over the source's name meanwhile
    // (an editor's atomic save, a finished download) cannot mix into the pieces.
    File FSource;
    std::vector<Digest> FPieceDigests;
    Digest FWholeDigest{};
};

namespace {
// Writes bytes as the whole content of the file at path; a file cut short is removed, as it could
// join only some pieces or list only some. On failure reason holds the system's.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& reason,
                    Disposition disposition = Disposition::CreateAlways) {
    File file = File::Open(path, Access::Write, disposition);
    if (!file.IsOpen()) {
        reason = platform::SystemErrorText();
        return false;
    }
    const auto size = static_cast<int64_t>(bytes.size());
    if (file.Write(bytes.data(), size) != size) {
        reason = platform::SystemErrorText();
        file.Close();
        platform::RemoveFile(path);
        return false;
    }
    return true;
}
}  // namespace

Splitthread::Splitthread(std::string sourcePath, std::string targetBase, int64_t totalSize, int64_t pieceSize)
    : WorkerThread(std::make_unique<Job>(std::move(sourcePath), std::move(targetBase), totalSize, pieceSize)) {}

int64_t Splitthread::DoneBytes() const { return static_cast<const Job&>(job()).DoneBytes(); }

void Splitthread::Job::Execute(WorkerThread& worker) {
    JobChannel& channel = Channel();
    worker.Store(wsRunning);
    // The window decides the strategy before it creates the worker; it is read once, here.
    const bool fast = channel.FastCopy == 1;

    CopyOutcome outcome = coFailed;
    // A plan without bytes or with an empty piece length has nothing sound to cut.
    if (FTotalSize > 0 && FPieceSize > 0) outcome = SplitPieces(worker, fast);

    if (outcome == coComplete && !VerifyPieces(FSourcePath, FPiecePaths)) outcome = coFailed;
    if (outcome == coComplete) {
        std::string unwritten, causeKey, reason;
        {
            // The window's progress timer waits for this step; 100 means a finished job.
            std::lock_guard lock(channel.JobLock);
            unwritten = WriteSetFiles(causeKey, reason);
            if (unwritten.empty()) channel.AllPercent = 100;
        }
        // Complete pieces without their list and scripts are not what the user asked for: a
        // failure, and the window names the file that could not be written.
        if (!unwritten.empty()) {
            SetFailure(unwritten, causeKey, reason);
            outcome = coFailed;
        }
    }

    std::vector<std::string>().swap(FPiecePaths);
    std::vector<std::string>().swap(FPieceNames);
    FSource.Close();
    worker.Store(outcome == coComplete ? wsDone : outcome == coCancelled ? wsCancelled : wsFailed);
}

void Splitthread::Job::StartPiece(int64_t index) {
    // Listed before any file is opened for it, so a failing job may list one piece more than
    // exists on disk.
    FPiecePaths.push_back(PiecePath(FTargetBase, index));
    FPieceNames.push_back(PieceName(FileNamePart(FTargetBase), index));
    Channel().PartNo.exchange(static_cast<int32_t>(index + 1));
}

CopyOutcome Splitthread::Job::SplitPieces(WorkerThread& worker, bool fast) {
    CopyPolicy policy;
    policy.unbuffered = fast;
    BlockHasher hasher(static_cast<std::size_t>(BlockCopier::BlockSizeFor(policy)));
    BlockCopier copier(worker, policy, FTotalSize, &hasher);
    if (!copier.Ready()) {
        SetFailureReason("no memory for the copy's blocks, or no SHA-256 from the system's library");
        return coFailed;
    }
    const unsigned flags = fast ? platform::kUnbuffered | platform::kSequential : platform::kSequential;
    // The loop runs on the source offset, not on the bytes written, because a cut last block
    // counts in full there.
    for (int64_t index = 0; FSourceOffset < FTotalSize; ++index) {
        StartPiece(index);
        const std::string& path = FPiecePaths.back();
        // No piece is created when the source cannot be opened.
        if (!FSource.IsOpen()) FSource = File::Open(FSourcePath, Access::Read, Disposition::OpenExisting, flags);
        if (!FSource.IsOpen()) {
            SetFailure(FSourcePath);
            return coFailed;
        }
        // An empty list marks the set as unfinished until the pieces are verified; it is created
        // only under a free name, like the pieces, and a folder where it cannot be made would not
        // take the list at the end either, so nothing is cut then.
        if (std::string reason;
            index == 0 && !WriteWholeFile(ListPath(FTargetBase), {}, reason, Disposition::CreateNew)) {
            const std::string list = ListPath(FTargetBase);
            SetFailure(list, platform::EntryExists(list) ? "txt_NameTaken" : "", reason);
            return coFailed;
        }
        // The piece grows block by block; it is not extended to its length beforehand, so a
        // piece left by a failure or a cancel never looks complete while holding no data. An
        // explicit cut to zero of a buffered piece marks it as rewritten in place, which makes
        // file systems such as ext4 start writing it to the disk as soon as it is closed, while
        // the next piece is copied, instead of leaving the whole job in the cache.
        // Created only if nothing has its name at this moment (another job's piece, say).
        File piece = File::Open(path, Access::Write, Disposition::CreateNew, flags);
        if (!piece.IsOpen()) {
            const std::string reason = platform::SystemErrorText();
            SetFailure(path, platform::EntryExists(path) ? "txt_NameTaken" : "", reason);
            return coFailed;
        }
        if (!fast && !piece.Truncate(0)) {
            SetFailure(path);
            return coFailed;
        }
        const int64_t L = std::min(FPieceSize, FTotalSize - FSourceOffset);
        const CopyOutcome outcome = copier.Copy({FSource, FSourcePath, FSourceOffset, piece, path, L, L});
        FDoneBytes = copier.DoneBytes();
        if (outcome != coComplete) return outcome;
        FSourceOffset += L;
    }
    hasher.Finish();
    FPieceDigests = hasher.PieceDigests();
    FWholeDigest = hasher.WholeDigest();
    return coComplete;
}

bool Splitthread::Job::VerifyPieces(const std::string& sourcePath, const std::vector<std::string>& piecePaths) {
    // Checked through a cached handle of its own, which must still be the file that was cut: the
    // pieces do not match a file saved over the source's name meanwhile.
    File source = File::Open(sourcePath, Access::Read, Disposition::OpenExisting);
    if (!source.IsOpen()) {
        SetFailure(sourcePath);
        return false;
    }
    if (!source.SameFileAs(FSource)) {
        SetFailure(sourcePath, "txt_Replaced");
        return false;
    }
    // Every piece has the length the plan gives it; one of another length has been changed
    // since it was written. The worker shows nothing itself, it leaves the piece that does not
    // match for the window to name.
    std::vector<int64_t> lengths;
    for (int64_t o = 0; lengths.size() < piecePaths.size(); o += FPieceSize)
        lengths.push_back(std::min(FPieceSize, FTotalSize - o));
    if (const auto bad = FirstUnmatchedPiece(source, piecePaths, lengths)) {
        SetFailure(piecePaths[*bad], "txt_Mismatch");
        return false;
    }
    return true;
}

bool Splitthread::Job::WriteJoinScript(const std::vector<std::string>& pieceNames, std::string& causeKey,
                                       std::string& reason) {
    // Never a script whose names could break out of their quotes.
    const std::string target = FileNamePart(FTargetBase);
    const std::string path = ScriptPath(FTargetBase);
    if (!NameFitsScript(target)) {
        causeKey = "txt_NameUnfitForScript";
        return false;
    }
    // The names are relative, so the script joins the pieces of whatever folder it is run in.
    return WriteWholeFile(path, JoinScriptLine(pieceNames, target), reason);
}

std::string Splitthread::Job::WriteSetFiles(std::string& causeKey, std::string& reason) {
    const std::string target = FileNamePart(FTargetBase);
    std::vector<ChecksumEntry> entries;
    for (size_t i = 0; i < FPieceNames.size() && i < FPieceDigests.size(); ++i)
        entries.push_back({FPieceNames[i], FPieceDigests[i]});
    entries.push_back({target, FWholeDigest});
    const std::string list = ListPath(FTargetBase);
    if (FPieceDigests.size() != FPieceNames.size() || !WriteWholeFile(list, ChecksumListText(entries), reason))
        return list;
    if (!WriteJoinScript(FPieceNames, causeKey, reason)) return ScriptPath(FTargetBase);
    const std::string shell = ShellScriptPath(FTargetBase);
    if (!WriteWholeFile(shell, JoinShellScript(FPieceNames, target, FileNamePart(list)), reason)) return shell;
    if (!platform::MakeExecutable(shell)) {
        reason = platform::SystemErrorText();
        return shell;
    }
    return {};
}

}  // namespace quorzel
