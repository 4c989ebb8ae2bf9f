// The split worker: cuts one source file into numbered pieces beside each other in an output
// folder, checks every piece against the source at its head and tail, and leaves beside them the
// set's checksum list (the SHA-256 of every piece and of the whole, hashed as the bytes pass), a
// one-line batch script that joins the pieces with the Windows copy command and a shell script
// that joins them with cat and checks the result. The list and both scripts are created empty,
// each under a free name, before the first piece, so the pieces of a split that did not finish
// are known as such and nothing put at those names meanwhile is written through; they get their
// lines only once the pieces are verified, through the handles held since. It reports only
// through its channel: progress after every block, pause and stop at block boundaries, its final
// state, and the file a failure stumbled over.
#pragma once

#include <cstdint>
#include <string>

#include "JobChannel.h"
#include "PieceNames.h"
#include "WorkerThread.h"

namespace quorzel {

// Everything a split is told when it is made.
struct SplitOptions {
    std::string sourcePath;
    std::string targetBase;  // output folder and source name: the pieces are targetBase.QuorzelSp0, …
    int64_t totalSize = 0;   // the source's length when it was measured
    int64_t pieceSize = 0;
    bool fastCopy = false;  // unbuffered 4 MiB blocks, else buffered 400 KiB blocks
    JobGate gate;           // tests only
};

class Splitthread final : public WorkerThread {
public:
    explicit Splitthread(SplitOptions options);

    // Bytes written to pieces over the whole job; a cut last block of the unbuffered strategy
    // counts in full, as it was written before it was cut.
    int64_t DoneBytes() const;

private:
    class Job;
};

}  // namespace quorzel
