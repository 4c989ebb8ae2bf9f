#include "Split_thread.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "BlockCopy.h"
#include "platform/Platform.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

std::string PiecePath(const std::string& targetBase, int64_t index) {
    return targetBase + kPieceSuffix + std::to_string(index);
}

std::string FileNamePart(const std::string& path) {
    // '/' separates folders on every platform this builds for; Windows also takes '\'.
    const char separators[] = {'/', platform::kSeparator, '\0'};
    const auto cut = path.find_last_of(separators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string ScriptNameProblem(const std::string& name) {
    for (const unsigned char c : name) {
        if (c < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr)
            return "the name '" + name +
                   "' holds a character that Windows file names cannot hold (< > : \" / \\ | ? * or a control "
                   "character), so its pieces could not be joined there; rename the file first.";
    }
    return {};
}

Splitthread::Splitthread(std::string sourcePath, std::string targetBase, int64_t totalSize, int64_t pieceSize)
    : FSourcePath(std::move(sourcePath)),
      FTargetBase(std::move(targetBase)),
      FPieceSize(pieceSize),
      FTotalSize(totalSize) {}

Splitthread::~Splitthread() { WaitFor(); }

void Splitthread::Execute() {
    JobChannel& channel = Channel();
    channel.WorkState.exchange(wsRunning);
    // The window decides the strategy before it creates the worker; it is read once, here.
    const bool fast = channel.FastCopy == 1;

    CopyOutcome outcome = coFailed;
    // A plan without bytes or with an empty piece length has nothing sound to cut.
    if (FTotalSize > 0 && FPieceSize > 0) outcome = fast ? SplitFast() : SplitPlain();

    if (outcome == coComplete && !VerifyPieces(FSourcePath, FPiecePaths)) outcome = coFailed;
    if (outcome == coComplete) {
        bool written;
        {
            // The window's progress timer waits for this step; 100 means a finished job.
            std::lock_guard lock(channel.JobLock);
            written = WriteJoinScript(FPieceNames);
            if (written) channel.AllPercent = 100;
        }
        // Complete pieces without their script are not what the user asked for: a failure, and
        // the window names the script it could not write.
        if (!written) {
            SetFailedPath(FTargetBase + kScriptSuffix);
            outcome = coFailed;
        }
    }

    channel.WorkState.exchange(outcome == coComplete ? wsDone : outcome == coCancelled ? wsCancelled : wsFailed);
    std::vector<std::string>().swap(FPiecePaths);
    std::vector<std::string>().swap(FPieceNames);
}

void Splitthread::StartPiece(int64_t index) {
    // Listed before any file is opened for it, so a failing job may list one piece more than
    // exists on disk.
    FPiecePaths.push_back(PiecePath(FTargetBase, index));
    FPieceNames.push_back(FileNamePart(FTargetBase) + kPieceSuffix + std::to_string(index));
    Channel().PartNo.exchange(static_cast<int32_t>(index + 1));
}

CopyOutcome Splitthread::SplitFast() {
    // Each piece opens the source anew at its own offset. The loop runs on the source offset,
    // not on the bytes written, because a cut last block counts in full there.
    for (int64_t index = 0; FSourceOffset < FTotalSize; ++index) {
        StartPiece(index);
        const std::string& path = FPiecePaths.back();
        File source = File::Open(FSourcePath, Access::Read, Disposition::OpenExisting,
                                 platform::kUnbuffered | platform::kSequential);
        if (!source.IsOpen()) {
            SetFailedPath(FSourcePath);
            return coFailed;
        }
        // The piece grows block by block; it is not extended to its length beforehand, so a
        // piece left by a failure or a cancel never looks complete while holding no data.
        File piece = File::Open(path, Access::Write, Disposition::CreateAlways,
                                platform::kUnbuffered | platform::kSequential);
        if (!piece.IsOpen()) {
            SetFailedPath(path);
            return coFailed;
        }
        const int64_t L = std::min(FPieceSize, FTotalSize - FSourceOffset);
        const CopyOutcome outcome = CopyPieceFast(source, piece, L, FTotalSize);
        if (outcome != coComplete) return outcome;
        FSourceOffset += L;
    }
    return coComplete;
}

CopyOutcome Splitthread::CopyPieceFast(File& source, File& piece, int64_t L, int64_t total) {
    const std::string& path = FPiecePaths.back();
    platform::AlignedBuffer buffer(static_cast<std::size_t>(kFastBlockSize));
    if (!buffer.valid()) return coFailed;
    if (!source.Seek(FSourceOffset)) {
        SetFailedPath(FSourcePath);
        return coFailed;
    }
    if (!piece.Seek(0)) {
        SetFailedPath(path);
        return coFailed;
    }

    int64_t B = kFastBlockSize;
    int64_t w = 0;
    while (w < L) {
        WaitWhilePaused();
        if (StopRequested()) {
            // A cancelled unbuffered piece is removed; the complete ones before it stay.
            source.Close();
            piece.Close();
            platform::RemoveFile(path);
            return coCancelled;
        }
        const int64_t n = source.Read(buffer.data(), B);
        // A read that ends before this piece does means the source shrank after it was
        // measured: fail rather than leave a piece that is short or padded.
        if (n <= 0 || n < std::min(B, L - w)) {
            SetFailedPath(FSourcePath);
            return coFailed;
        }
        // Unbuffered writes move whole blocks; what lies past the source's end is cut off below.
        if (n < B) std::memset(buffer.data() + n, 0, static_cast<std::size_t>(B - n));
        if (piece.Write(buffer.data(), B) != B || !piece.Flush()) {
            SetFailedPath(path);
            return coFailed;
        }
        w += B;
        FDoneBytes += B;
        PublishProgress(w, L, FDoneBytes, total);
        // A remainder of whole sectors is moved as one shorter block, so no cut is needed.
        B = ShrinkBlock(B, L - w);
    }
    if (w > L) {
        // The last block ran past the end of the piece: cut it back through ordinary access,
        // which may end a file anywhere.
        source.Close();
        piece.Close();
        if (!CutFileAt(path, L).IsOpen()) {
            SetFailedPath(path);
            return coFailed;
        }
    }
    return coComplete;
}

CopyOutcome Splitthread::SplitPlain() {
    // One source handle for the whole job; no piece is created when the source cannot be opened.
    File source = File::Open(FSourcePath, Access::Read, Disposition::OpenExisting, platform::kSequential);
    if (!source.IsOpen()) {
        SetFailedPath(FSourcePath);
        return coFailed;
    }
    for (int64_t index = 0; FDoneBytes < FTotalSize; ++index) {
        StartPiece(index);
        const std::string& path = FPiecePaths.back();
        File piece = File::Open(path, Access::Write, Disposition::CreateAlways, platform::kSequential);
        // An explicit cut to zero marks the piece as rewritten in place, which makes file systems
        // such as ext4 start writing it to the disk as soon as it is closed, while the next
        // piece is copied, instead of leaving the whole job in the cache.
        if (!piece.IsOpen() || !piece.Truncate(0)) {
            SetFailedPath(path);
            return coFailed;
        }
        const int64_t L = std::min(FPieceSize, FTotalSize - FDoneBytes);
        const CopyOutcome outcome = CopyPiecePlain(source, piece, L, FTotalSize);
        if (outcome != coComplete) return outcome;
    }
    return coComplete;
}

CopyOutcome Splitthread::CopyPiecePlain(File& source, File& piece, int64_t L, int64_t total) {
    const std::string& path = FPiecePaths.back();
    std::vector<char> buffer(static_cast<std::size_t>(kPlainBlockSize));
    {
        std::lock_guard lock(Channel().JobLock);
        Channel().CurPercent = 0;
    }
    int64_t w = 0;
    int64_t B = kPlainBlockSize;
    int failedReads = 0;
    while (w < L) {
        WaitWhilePaused();
        // A cancelled buffered piece stays on disk, cut short where the copy stopped.
        if (StopRequested()) return coCancelled;
        if (B > L - w) B = L - w;
        // Read at the job's own position, so that a read that failed half-way and is tried again
        // neither skips nor repeats bytes.
        const int64_t n = source.ReadAt(FDoneBytes, buffer.data(), B);
        if (n < 0) {
            if (++failedReads > kReadRetries) {
                SetFailedPath(FSourcePath);
                return coFailed;
            }
            std::this_thread::sleep_for(kReadRetryWait);
            continue;  // the pause and stop checks run again before the next attempt
        }
        failedReads = 0;
        if (n < B) {
            // The source ended early: it shrank after it was measured.
            SetFailedPath(FSourcePath);
            return coFailed;
        }
        if (piece.Write(buffer.data(), n) != n) {
            SetFailedPath(path);
            return coFailed;
        }
        w += n;
        FDoneBytes += n;
        PublishProgress(w, L, FDoneBytes, total);
    }
    return coComplete;
}

bool Splitthread::VerifyPieces(const std::string& sourcePath, const std::vector<std::string>& piecePaths) {
    File source = File::Open(sourcePath, Access::Read, Disposition::OpenExisting);
    if (!source.IsOpen()) {
        SetFailedPath(sourcePath);
        return false;
    }
    // Head and tail of every piece against the source; the worker shows nothing itself, it
    // leaves the piece that does not match for the window to name.
    int64_t o = 0;
    for (const std::string& path : piecePaths) {
        File piece = File::Open(path, Access::Read, Disposition::OpenExisting);
        const int64_t N = piece.IsOpen() ? piece.Size() : -1;
        // A piece of another length than the plan gives has been changed since it was written.
        if (N != std::min(FPieceSize, FTotalSize - o) || !ProbesMatch(piece, N, source, o)) {
            SetFailedPath(path);
            return false;
        }
        o += N;
    }
    return true;
}

bool Splitthread::WriteJoinScript(const std::vector<std::string>& pieceNames) {
    // Never a script whose names could break out of their quotes.
    if (!ScriptNameProblem(FileNamePart(FTargetBase)).empty()) return false;
    // In a batch file "%" starts a variable even between quotes; "%%" stands for the sign itself.
    auto quoted = [](const std::string& name) {
        std::string q = "\"";
        for (const char c : name) q += c == '%' ? std::string("%%") : std::string(1, c);
        return q + '"';
    };
    // copy/b "a.QuorzelSp0"+"a.QuorzelSp1" "a" and CR LF: the names relative, so the script
    // joins the pieces of whatever folder it is run in.
    std::string line = "copy/b ";
    for (std::size_t i = 0; i < pieceNames.size(); ++i) {
        if (i > 0) line += '+';
        line += quoted(pieceNames[i]);
    }
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about " " + text.
    line.append(" ").append(quoted(FileNamePart(FTargetBase))).append("\r\n");
    const std::string bytes = platform::ToAnsiCodePage(line);

    const std::string path = FTargetBase + kScriptSuffix;
    File script = File::Open(path, Access::Write, Disposition::CreateAlways);
    if (!script.IsOpen()) return false;
    const auto size = static_cast<int64_t>(bytes.size());
    if (script.Write(bytes.data(), size) != size) {
        // A cut-off line could join only some pieces, or append to the first; leave none.
        script.Close();
        platform::RemoveFile(path);
        return false;
    }
    return true;
}

}  // namespace quorzel
