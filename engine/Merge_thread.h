// The merge worker: joins a listed set of pieces, in list order, into one new output file, then
// checks the output against the pieces. It speaks only through the job channel: piece number,
// percentages, state, and the path of a file that made it fail.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "JobChannel.h"
#include "WorkerThread.h"

namespace quorzel {

namespace platform {
class File;
}

class MergeThread : public WorkerThread {
public:
    // pieceSizes holds each piece's listed size in decimal digits, in the order of piecePaths;
    // total is their sum, the length the output must get.
    MergeThread(std::string outputPath, std::vector<std::string> piecePaths, std::vector<std::string> pieceSizes,
                int64_t total);
    ~MergeThread() override;

    // The last state code this worker stored into WorkState; wsIdle before it runs.
    int32_t State() const { return FState.load(); }

protected:
    void Execute() override;

private:
    // The pieces' listed lengths, or false when a size is not a number or they do not add up to
    // the total: such a list cannot describe the output the caller expects.
    bool ReadListedLengths();
    // Unbuffered copy: 4 MiB blocks on the sector grid, bypassing the file cache.
    CopyOutcome MergeFast();
    // Buffered copy: 409,600-byte blocks through the file cache.
    CopyOutcome MergePlain();
    // Opens piece i for reading and checks that it is still as long as listed.
    bool OpenPiece(size_t i, unsigned flags, platform::File& piece);
    // True when the output is as long as the total and holds every piece at its place.
    bool VerifyMerge();
    // The pause and stop checks before a block; true when the job is to be abandoned.
    bool StopAtBlockBoundary();
    void Store(int32_t code);
    void ReleaseLists();

    std::string FOutputPath;
    std::vector<std::string> FPiecePaths;
    std::vector<std::string> FPieceSizes;
    int64_t FTotal;
    std::atomic<int32_t> FState{wsIdle};
    std::vector<int64_t> FLengths;  // FPieceSizes as numbers
    int64_t FDoneBytes = 0;         // bytes written over the whole job
};

}  // namespace quorzel
