// The merge worker: joins a listed set of pieces, in list order, into one new output file, then
// checks the output against the pieces. It speaks only through the job channel: piece number,
// percentages, state, and the path of a file that made it fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel {

class MergeThread final : public WorkerThread {
public:
    // pieceSizes holds each piece's listed size in decimal digits, in the order of piecePaths;
    // total is their sum, the length the output must get.
    MergeThread(std::string outputPath, std::vector<std::string> piecePaths, std::vector<std::string> pieceSizes,
                int64_t total);

    // Blocks written to the output; read once the job has ended.
    int64_t Blocks() const;

private:
    class Job;
};

}  // namespace quorzel
