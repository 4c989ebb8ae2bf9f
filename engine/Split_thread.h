// The split worker: cuts one source file into numbered pieces beside each other in an output
// folder, checks every piece against the source at its head and tail, and leaves beside them the
// set's checksum list (the SHA-256 of every piece and of the whole, hashed as the bytes pass), a
// one-line batch script that joins the pieces with the Windows copy command and a shell script
// that joins them with cat and checks the result. The list is created empty with the first
// piece, so the pieces of a split that did not finish are known as such; it gets its lines only
// once the pieces are verified. It reports only through the job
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
