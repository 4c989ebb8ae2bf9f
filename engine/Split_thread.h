// The split worker: cuts one source file into numbered pieces beside each other in an output
// folder, checks every piece against the source at its head and tail, and leaves a one-line batch
// script that joins the pieces with the Windows copy command. It reports only through the job
// channel: progress after every block, pause and stop at block boundaries, its final state, and
// the path of the file a failure stumbled over.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel {

namespace platform {
class File;
}

// Pieces are named after the source: movie.avi.QuorzelSp0, movie.avi.QuorzelSp1, ...
inline constexpr const char* kPieceSuffix = ".QuorzelSp";
// The join script lies beside the pieces: movie.avi.bat.
inline constexpr const char* kScriptSuffix = ".bat";

// The path of piece index of a target base (the output folder followed by the source's name).
std::string PiecePath(const std::string& targetBase, int64_t index);
// What follows the last folder separator of path.
std::string FileNamePart(const std::string& path);
// Empty when a source of this file name can be split, otherwise why not. The join script is read
// by the Windows command interpreter, so the name must be one Windows can hold: a quote would end
// the name's quotes and let the rest run as commands, a line break would start a new command,
// and a backslash or colon would make the script read or write outside its own folder.
std::string ScriptNameProblem(const std::string& name);

class Splitthread : public WorkerThread {
public:
    // A failing read of the buffered strategy is tried again this often, this far apart, before
    // the job fails: enough to ride out a brief network hiccup, short enough that a bad sector
    // or a vanished share ends the job instead of hanging it at its percentage.
    static constexpr int kReadRetries = 3;
    static constexpr std::chrono::milliseconds kReadRetryWait{500};

    Splitthread(std::string sourcePath, std::string targetBase, int64_t totalSize, int64_t pieceSize);
    ~Splitthread() override;

    // Bytes written to pieces over the whole job; a cut last block of the unbuffered strategy
    // counts in full, as it was written before it was cut.
    int64_t DoneBytes() const { return FDoneBytes; }

protected:
    void Execute() override;

private:
    CopyOutcome SplitFast();
    CopyOutcome CopyPieceFast(platform::File& source, platform::File& piece, int64_t L, int64_t total);
    CopyOutcome SplitPlain();
    CopyOutcome CopyPiecePlain(platform::File& source, platform::File& piece, int64_t L, int64_t total);
    bool VerifyPieces(const std::string& sourcePath, const std::vector<std::string>& piecePaths);
    bool WriteJoinScript(const std::vector<std::string>& pieceNames);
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
};

}  // namespace quorzel
