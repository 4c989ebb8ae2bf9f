// The merge worker: joins a listed set of pieces, in list order, into one new output file, then
// checks the output against the pieces. Given the digests of the set's list, it hashes every piece
// as it passes and the whole output, and fails naming the first piece that differs. The output is
// written under a temporary name beside it, created under a free name, and gets its own name
// only once the join and its checks have succeeded, never in place of a file that took that name
// meanwhile; a failed or cancelled join removes it, and a killed one leaves only a name that says
// it is unfinished. It speaks only through its channel: piece number, percentages, state, and the
// file that made it fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChecksumList.h"
#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel {

// Everything a merge is told when it is made.
struct MergeOptions {
    std::string outputPath;
    std::vector<std::string> piecePaths;
    std::vector<int64_t> pieceLengths;  // each piece's listed length, in the order of piecePaths
    SetDigests digests;                 // when not empty, what each piece and the whole must hash to
    bool fastCopy = false;              // unbuffered 4 MiB blocks, else buffered 400 KiB blocks
    JobGate gate;                       // tests only
};

// The temporary name a merge into outputPath writes under: attempt 0 is "NAME.unfinished", later
// attempts number it.
std::string UnfinishedPath(const std::string& outputPath, int attempt);

class MergeThread final : public WorkerThread {
public:
    explicit MergeThread(MergeOptions options);

    // Blocks written to the output; read once the job has ended.
    int64_t Blocks() const;

private:
    class Job;
};

}  // namespace quorzel
