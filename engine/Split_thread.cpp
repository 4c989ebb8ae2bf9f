#include "Split_thread.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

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
    explicit Job(SplitOptions options)
        : FSourcePath(std::move(options.sourcePath)),
          FTargetBase(std::move(options.targetBase)),
          FPieceSize(options.pieceSize),
          FTotalSize(options.totalSize),
          FFastCopy(options.fastCopy),
          FGate(std::move(options.gate)) {}

    void Execute(WorkerThread& worker) override;
    int64_t DoneBytes() const { return FDoneBytes; }

private:
    // One of the files the split leaves beside its pieces, held open from its creation on.
    struct SetFile {
        std::string path;
        File file;
    };

    CopyOutcome SplitPieces(WorkerThread& worker);
    // Creates the list and both scripts, empty and each under a free name; on failure removes
    // those it made and names the one it could not.
    bool CreateSetFiles(JobChannel& channel);
    bool VerifyPieces(JobChannel& channel);
    // Writes both scripts and then the list, which marks the set as complete, through the handles
    // held since their creation; false with the failure named.
    bool WriteSetFiles(JobChannel& channel);
    // After a failure or a cancel: the scripts go (only where their names still lead to them);
    // the list stays and marks the pieces as an unfinished set.
    void RemoveScripts();
    // Appends piece index to both lists and announces it in the channel.
    void StartPiece(JobChannel& channel, int64_t index);
    // The files an unsuccessful job leaves, for the failure's text.
    void NoteLeftovers(JobChannel& channel) const;

    std::string FSourcePath;
    std::string FTargetBase;
    int64_t FPieceSize;
    int64_t FTotalSize;
    bool FFastCopy;
    JobGate FGate;
    int64_t FDoneBytes = 0;
    std::vector<std::string> FPiecePaths;
    std::vector<std::string> FPieceNames;
    int64_t FSourceOffset = 0;
    // One handle on the source for the whole job: a file saved over the source's name meanwhile
    // (an editor's atomic save, a finished download) cannot mix into the pieces, and its stamp at
    // the start tells whether it was written to while it was cut.
    File FSource;
    std::optional<File::Stamp> FSourceStamp;
    SetFile FList, FBatch, FShell;
    bool FSetFilesMade = false;
    std::vector<Digest> FPieceDigests;
    Digest FWholeDigest{};
};

Splitthread::Splitthread(SplitOptions options) : WorkerThread(std::make_unique<Job>(std::move(options))) {}

int64_t Splitthread::DoneBytes() const { return static_cast<const Job&>(job()).DoneBytes(); }

void Splitthread::Job::Execute(WorkerThread& worker) {
    JobChannel& channel = worker.Channel();
    worker.Store(wsRunning);

    CopyOutcome outcome = coFailed;
    // A plan without bytes or with an empty piece length has nothing sound to cut.
    if (FTotalSize > 0 && FPieceSize > 0) outcome = SplitPieces(worker);
    if (outcome == coComplete && !(VerifyPieces(channel) && WriteSetFiles(channel))) outcome = coFailed;
    if (outcome == coComplete) {
        channel.Complete();
    } else {
        RemoveScripts();
        NoteLeftovers(channel);
    }

    std::vector<std::string>().swap(FPiecePaths);
    std::vector<std::string>().swap(FPieceNames);
    FList.file.Close();
    FSource.Close();
    worker.Store(outcome == coComplete ? wsDone : outcome == coCancelled ? wsCancelled : wsFailed);
}

void Splitthread::Job::StartPiece(JobChannel& channel, int64_t index) {
    FPiecePaths.push_back(PiecePath(FTargetBase, index));
    FPieceNames.push_back(PieceName(FileNamePart(FTargetBase), index));
    channel.StartPart(static_cast<int32_t>(index + 1));
}

bool Splitthread::Job::CreateSetFiles(JobChannel& channel) {
    const std::string name = FileNamePart(FTargetBase);
    // A name no list line can hold is no set at all.
    if (!NameFitsList(name)) {
        channel.SetFailure(FailedFile::Source, FSourcePath, "txt_SourceNameUnfit");
        return false;
    }
    FList.path = ListPath(FTargetBase);
    FShell.path = ShellScriptPath(FTargetBase);
    // Never a batch script whose names could break out of their quotes or name a device; the set
    // then has its list and its shell script.
    FBatch.path = NameGetsBatchScript(name) ? ScriptPath(FTargetBase) : std::string();
    // The list first: once anything of the set exists, it says the set is unfinished.
    for (SetFile* f : {&FList, &FBatch, &FShell}) {
        if (f->path.empty()) continue;
        f->file = File::Open(f->path, Access::Write, Disposition::CreateNew);
        if (!f->file.IsOpen()) {
            const std::string reason = platform::SystemErrorText();
            channel.SetFailure(FailedFile::Output, f->path, platform::EntryExists(f->path) ? "txt_NameTaken" : "",
                               reason);
            for (SetFile* made : {&FList, &FBatch, &FShell}) {
                if (made == f) break;
                // Closed before it is removed: Windows removes no file that is open.
                const bool ours = made->file.IsOpen() && made->file.IsAt(made->path);
                made->file.Close();
                if (ours) platform::RemoveFile(made->path);
            }
            return false;
        }
    }
    FSetFilesMade = true;
    return true;
}

CopyOutcome Splitthread::Job::SplitPieces(WorkerThread& worker) {
    JobChannel& channel = worker.Channel();
    CopyPolicy policy;
    policy.unbuffered = FFastCopy;
    policy.gate = FGate;
    BlockHasher hasher(static_cast<std::size_t>(BlockCopier::BlockSizeFor(policy)));
    BlockCopier copier(worker, policy, FTotalSize, &hasher);
    if (!copier.Ready()) {
        channel.SetFailureReason("no memory for the copy's blocks, or no SHA-256 from the system's library");
        return coFailed;
    }
    const unsigned flags = FFastCopy ? platform::kUnbuffered | platform::kSequential : platform::kSequential;
    // Nothing is created when the source cannot be opened or is no longer what was measured.
    FSource = File::Open(FSourcePath, Access::Read, Disposition::OpenExisting, flags);
    if (!FSource.IsOpen()) {
        channel.SetFailure(FailedFile::Source, FSourcePath);
        return coFailed;
    }
    FSourceStamp = FSource.GetStamp();
    if (!FSourceStamp || FSourceStamp->size != FTotalSize) {
        channel.SetFailure(FailedFile::Source, FSourcePath, "txt_SourceChanged");
        return coFailed;
    }
    if (!CreateSetFiles(channel)) return coFailed;
    // The loop runs on the source offset, not on the bytes written, because a cut last block
    // counts in full there.
    for (int64_t index = 0; FSourceOffset < FTotalSize; ++index) {
        StartPiece(channel, index);
        const std::string& path = FPiecePaths.back();
        // The piece grows block by block; it is not extended to its length beforehand, so a
        // piece left by a failure or a cancel never looks complete while holding no data. An
        // explicit cut to zero of a buffered piece marks it as rewritten in place, which makes
        // file systems such as ext4 start writing it to the disk as soon as it is closed, while
        // the next piece is copied, instead of leaving the whole job in the cache.
        // Created only if nothing has its name at this moment (another job's piece, say).
        File piece = File::Open(path, Access::Write, Disposition::CreateNew, flags);
        if (!piece.IsOpen()) {
            const std::string reason = platform::SystemErrorText();
            channel.SetFailure(FailedFile::Output, path, platform::EntryExists(path) ? "txt_NameTaken" : "", reason);
            FPiecePaths.pop_back();  // not made by this job
            return coFailed;
        }
        if (!FFastCopy && !piece.Truncate(0)) {
            channel.SetFailure(FailedFile::Output, path);
            return coFailed;
        }
        const int64_t L = std::min(FPieceSize, FTotalSize - FSourceOffset);
        const CopyOutcome outcome = copier.Copy({index, FSource, FSourcePath, FSourceOffset, piece, path, L, L});
        FDoneBytes = copier.DoneBytes();
        if (outcome != coComplete) {
            // A cancelled unbuffered piece is removed by the copy.
            if (!platform::EntryExists(path)) FPiecePaths.pop_back();
            return outcome;
        }
        FSourceOffset += L;
    }
    hasher.Finish();
    FPieceDigests = hasher.PieceDigests();
    FWholeDigest = hasher.WholeDigest();
    return coComplete;
}

bool Splitthread::Job::VerifyPieces(JobChannel& channel) {
    // The pieces hold one version of the source only if nothing wrote to it while it was cut: the
    // held handle's length and times must be those of the start.
    if (FSource.GetStamp() != FSourceStamp) {
        channel.SetFailure(FailedFile::Source, FSourcePath, "txt_SourceChanged");
        return false;
    }
    // Checked through a cached handle of its own, which must still be the file that was cut: the
    // pieces do not match a file saved over the source's name meanwhile.
    File source = File::Open(FSourcePath, Access::Read, Disposition::OpenExisting);
    if (!source.IsOpen()) {
        channel.SetFailure(FailedFile::Source, FSourcePath);
        return false;
    }
    if (!source.SameFileAs(FSource)) {
        channel.SetFailure(FailedFile::Source, FSourcePath, "txt_Replaced");
        return false;
    }
    // Every piece has the length the plan gives it; one of another length has been changed
    // since it was written. The worker shows nothing itself, it leaves the piece that does not
    // match for the window to name.
    std::vector<int64_t> lengths;
    for (int64_t o = 0; lengths.size() < FPiecePaths.size(); o += FPieceSize)
        lengths.push_back(std::min(FPieceSize, FTotalSize - o));
    if (const auto bad = FirstUnmatchedPiece(source, FPiecePaths, lengths)) {
        channel.SetFailure(FailedFile::Output, FPiecePaths[*bad], "txt_Mismatch");
        return false;
    }
    return true;
}

bool Splitthread::Job::WriteSetFiles(JobChannel& channel) {
    const std::string target = FileNamePart(FTargetBase);
    std::vector<ChecksumEntry> entries;
    for (size_t i = 0; i < FPieceNames.size() && i < FPieceDigests.size(); ++i)
        entries.push_back({FPieceNames[i], FPieceDigests[i]});
    entries.push_back({target, FWholeDigest});
    if (FPieceDigests.size() != FPieceNames.size()) {
        channel.SetFailure(FailedFile::Output, FList.path, {}, "not every piece was hashed");
        return false;
    }
    // The names are relative, so the scripts join the pieces of whatever folder they are run in.
    const std::pair<SetFile*, std::string> contents[] = {
        {&FBatch, FBatch.path.empty() ? std::string() : JoinScriptLine(FPieceNames, target)},
        {&FShell, JoinShellScript(FPieceNames, target, FileNamePart(FList.path))},
        {&FList, ChecksumListText(entries)},
    };
    for (const auto& [f, bytes] : contents) {
        if (f->path.empty()) continue;
        const auto size = static_cast<int64_t>(bytes.size());
        if (f->file.Write(bytes.data(), size) != size || !f->file.Flush() ||
            (f == &FShell && !f->file.MakeExecutable())) {
            channel.SetFailure(FailedFile::Output, f->path);
            return false;
        }
        // Written into a file that no longer has the name, it is not the set's.
        if (!f->file.IsAt(f->path)) {
            channel.SetFailure(FailedFile::Output, f->path, "txt_Replaced");
            return false;
        }
    }
    for (SetFile* f : {&FList, &FBatch, &FShell}) f->file.Close();
    return true;
}

void Splitthread::Job::RemoveScripts() {
    if (!FSetFilesMade) return;
    // Without a complete list the scripts would join a set that is not one; only files still at
    // their names are the split's own.
    for (SetFile* f : {&FBatch, &FShell}) {
        const bool ours = f->file.IsOpen() && f->file.IsAt(f->path);
        f->file.Close();
        if (ours) platform::RemoveFile(f->path);
    }
}

void Splitthread::Job::NoteLeftovers(JobChannel& channel) const {
    if (!FSetFilesMade) return;
    std::vector<std::string> left = FPiecePaths;
    if (FList.file.IsAt(FList.path)) left.push_back(FList.path);
    channel.SetLeftovers(std::move(left));
}

}  // namespace quorzel
