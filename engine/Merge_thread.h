// The merge worker: joins a listed set of pieces, in list order, into one new output file, then
// checks the output against the pieces. Given the digests of the set's list, it hashes every piece
// as it passes and the whole output, and fails naming the first piece that differs; the output is
// removed then. It speaks only through the job channel: piece number, percentages, state, and the
// path of a file that made it fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChecksumList.h"
#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel {

class MergeThread final : public WorkerThread {
public:
    // pieceSizes holds each piece's listed size in decimal digits, in the order of piecePaths;
    // total is their sum, the length the output must get. digests, when not empty, hold what
    // each piece (in the same order) and the whole output must hash to.
    MergeThread(std::string outputPath, std::vector<std::string> piecePaths, std::vector<std::string> pieceSizes,
                int64_t total, SetDigests digests = {});

    // Blocks written to the output; read once the job has ended.
    int64_t Blocks() const;

private:
    class Job;
};

}  // namespace quorzel
