// The split worker: cuts one source file into numbered pieces beside each other in an output
// folder, checks every piece against the source at its head and tail, and leaves a one-line batch
// script that joins the pieces with the Windows copy command. It reports only through the job
// channel: progress after every block, pause and stop at block boundaries, its final state, and
// the path of the file a failure stumbled over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel {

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

class Splitthread final : public WorkerThread {
public:
    Splitthread(std::string sourcePath, std::string targetBase, int64_t totalSize, int64_t pieceSize);

    // Bytes written to pieces over the whole job; a cut last block of the unbuffered strategy
    // counts in full, as it was written before it was cut.
    int64_t DoneBytes() const;

private:
    class Job;
};

}  // namespace quorzel
