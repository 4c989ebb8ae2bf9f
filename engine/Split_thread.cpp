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
    bool WriteJoinScript(const std::vector<std::string>& pieceNames);
    // Writes the checksum list, the batch script and the shell script; the path of the first
    // that cannot be written, empty when all are.
    std::string WriteSetFiles();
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
    std::vector<Digest> FPieceDigests;
    Digest FWholeDigest{};
};

namespace {
// Writes bytes as the whole content of the file at path; a file cut short is removed, as it could
// join only some pieces or list only some.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    File file = File::Open(path, Access::Write, Disposition::CreateAlways);
    if (!file.IsOpen()) return false;
    const auto size = static_cast<int64_t>(bytes.size());
    if (file.Write(bytes.data(), size) != size) {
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
        // The window's progress timer waits for this step; 100 means a finished job. Complete
        // pieces without their list and scripts are not what the user asked for: a failure, and
        // the window names the file that could not be written.
        std::string unwritten;
        {
            std::lock_guard lock(channel.JobLock);
            unwritten = WriteSetFiles();
            if (unwritten.empty()) channel.AllPercent = 100;
        }
        if (!unwritten.empty()) {
            SetFailedPath(unwritten);
            outcome = coFailed;
        }
    }

    std::vector<std::string>().swap(FPiecePaths);
    std::vector<std::string>().swap(FPieceNames);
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
    policy.wholeBlockPerPiece = true;
    BlockHasher hasher(static_cast<std::size_t>(BlockCopier::BlockSizeFor(policy)));
    BlockCopier copier(worker, policy, FTotalSize, &hasher);
    if (!copier.Ready()) {
        SetFailureReason("no memory for the copy's blocks, or no SHA-256 from the system's library");
        return coFailed;
    }
    const unsigned flags = fast ? platform::kUnbuffered | platform::kSequential : platform::kSequential;
    File source;
    // The loop runs on the source offset, not on the bytes written, because a cut last block
    // counts in full there.
    for (int64_t index = 0; FSourceOffset < FTotalSize; ++index) {
        StartPiece(index);
        const std::string& path = FPiecePaths.back();
        // The unbuffered strategy opens the source anew for every piece, the buffered one once;
        // no piece is created when the source cannot be opened.
        if (fast || !source.IsOpen()) source = File::Open(FSourcePath, Access::Read, Disposition::OpenExisting, flags);
        if (!source.IsOpen()) {
            SetFailedPath(FSourcePath);
            return coFailed;
        }
        // An empty list marks the set as unfinished until the pieces are verified; a folder where
        // it cannot be made would not take the list at the end either, so nothing is cut then.
        if (index == 0 && !WriteWholeFile(ListPath(FTargetBase), std::string())) {
            SetFailedPath(ListPath(FTargetBase));
            return coFailed;
        }
        // The piece grows block by block; it is not extended to its length beforehand, so a
        // piece left by a failure or a cancel never looks complete while holding no data. An
        // explicit cut to zero of a buffered piece marks it as rewritten in place, which makes
        // file systems such as ext4 start writing it to the disk as soon as it is closed, while
        // the next piece is copied, instead of leaving the whole job in the cache.
        File piece = File::Open(path, Access::Write, Disposition::CreateAlways, flags);
        if (!piece.IsOpen() || (!fast && !piece.Truncate(0))) {
            SetFailedPath(path);
            return coFailed;
        }
        const int64_t L = std::min(FPieceSize, FTotalSize - FSourceOffset);
        const CopyOutcome outcome = copier.Copy({source, FSourcePath, FSourceOffset, piece, path, L, L});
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
    File source = File::Open(sourcePath, Access::Read, Disposition::OpenExisting);
    if (!source.IsOpen()) {
        SetFailedPath(sourcePath);
        return false;
    }
    // Every piece has the length the plan gives it; one of another length has been changed
    // since it was written. The worker shows nothing itself, it leaves the piece that does not
    // match for the window to name.
    std::vector<int64_t> lengths;
    for (int64_t o = 0; lengths.size() < piecePaths.size(); o += FPieceSize)
        lengths.push_back(std::min(FPieceSize, FTotalSize - o));
    if (const auto bad = FirstUnmatchedPiece(source, piecePaths, lengths)) {
        SetFailedPath(piecePaths[*bad]);
        return false;
    }
    return true;
}

bool Splitthread::Job::WriteJoinScript(const std::vector<std::string>& pieceNames) {
    // Never a script whose names could break out of their quotes.
    const std::string target = FileNamePart(FTargetBase);
    if (!NameFitsScript(target)) return false;
    // The names are relative, so the script joins the pieces of whatever folder it is run in.
    return WriteWholeFile(ScriptPath(FTargetBase), JoinScriptLine(pieceNames, target));
}

std::string Splitthread::Job::WriteSetFiles() {
    const std::string target = FileNamePart(FTargetBase);
    std::vector<ChecksumEntry> entries;
    for (size_t i = 0; i < FPieceNames.size() && i < FPieceDigests.size(); ++i)
        entries.push_back({FPieceNames[i], FPieceDigests[i]});
    entries.push_back({target, FWholeDigest});
    const std::string list = ListPath(FTargetBase);
    if (FPieceDigests.size() != FPieceNames.size() || !WriteWholeFile(list, ChecksumListText(entries))) return list;
    if (!WriteJoinScript(FPieceNames)) return ScriptPath(FTargetBase);
    const std::string shell = ShellScriptPath(FTargetBase);
    if (!WriteWholeFile(shell, JoinShellScript(FPieceNames, target, FileNamePart(list))) ||
        !platform::MakeExecutable(shell))
        return shell;
    return {};
}

}  // namespace quorzel
