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
#include "PieceNames.h"
#include "WorkerThread.h"

namespace quorzel {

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
