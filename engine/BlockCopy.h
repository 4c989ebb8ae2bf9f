// The one copy road of both workers: a piece's bytes moved block by block from one file to
// another, with the pause and stop checks before every block, retries of a failing read, short
// reads told apart from the end of a piece, the whole blocks of the unbuffered strategy cut back
// where the piece ends, and progress after every block. Split and merge only say where the bytes
// come from and go to. With a BlockHasher the blocks are its own and every piece's bytes are
// hashed as they pass. Beside it, the head-and-tail probe both verifications run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "JobChannel.h"
#include "platform/Platform.h"

namespace quorzel {

class BlockHasher;
class WorkerThread;

// Block of the unbuffered strategy at the start of a job, and the size of its buffer.
constexpr int64_t kFastBlockSize = 4'194'304;
// Unbuffered transfers stay on this grid.
constexpr int64_t kSectorSize = 512;
// Buffer and read size of the buffered strategy.
constexpr int64_t kPlainBlockSize = 409'600;
// Longest head and tail compared by a verification.
constexpr int64_t kProbeLength = 4;

// The unbuffered block shrinks to the remainder r of a piece only when r lies on the sector grid;
// otherwise a whole block is moved and cut back afterwards. The next piece starts with a whole
// block again: its offsets stay on the grid, and a piece that ends on a small remainder does not
// make every later block that small.
constexpr int64_t ShrinkBlock(int64_t block, int64_t remainder) {
    return block > remainder && remainder > 0 && remainder % kSectorSize == 0 ? remainder : block;
}

// How a strategy moves its blocks.
struct CopyPolicy {
    // Whole blocks of a page-aligned buffer on the sector grid, bypassing the file cache, each
    // flushed to the medium; a block that runs past the piece's end is written whole and the
    // target cut back. A cancelled job removes the target it was writing.
    bool unbuffered = false;
    // A failing read is tried again this often, this far apart, before the job fails: enough to
    // ride out a brief network hiccup, short enough that a bad sector or a vanished share ends
    // the job instead of hanging it at its percentage. The pause and stop checks run before
    // every attempt.
    int readRetries = 3;
    std::chrono::milliseconds retryWait{500};
    // What the files read are to the job (a split's source, a merge's pieces), for its failures.
    FailedFile input = FailedFile::Source;
    // Passed before and after every block; empty outside tests.
    JobGate gate;
};

// One piece of a job: `length` bytes of `from` starting at `fromOffset`, appended to `to` at its
// position. cutAt is where `to` ends once this piece is in it, should a whole block overrun it.
// index is the piece's place in the job, as the gate tells it.
struct PieceCopy {
    int64_t index;
    platform::File& from;
    const std::string& fromPath;
    int64_t fromOffset;
    platform::File& to;
    const std::string& toPath;
    int64_t length;
    int64_t cutAt;
};

class BlockCopier {
public:
    // total is the length of the whole job, against which progress is published. A hasher, when
    // given, lends the blocks (of at least BlockSizeFor(policy) bytes) and hashes each piece.
    BlockCopier(WorkerThread& worker, CopyPolicy policy, int64_t total, BlockHasher* hasher = nullptr);

    // The largest block a policy moves.
    static int64_t BlockSizeFor(const CopyPolicy& policy) {
        return policy.unbuffered ? kFastBlockSize : kPlainBlockSize;
    }
    // False when the buffer could not be had; nothing can be copied then.
    bool Ready() const;
    // Copies one piece; a complete piece ends the hasher's piece. A failure names the file to blame in the channel.
    // After an over-long final block `to` is left open with cached access at cutAt.
    CopyOutcome Copy(const PieceCopy& piece);
    // Bytes written over the whole job; an over-long block counts in full, as it was written.
    int64_t DoneBytes() const { return done_; }
    // Blocks written over the whole job.
    int64_t Blocks() const { return blocks_; }

private:
    enum class Step { Moved, Retry, Failed };
    // What reading one block gave: its bytes (-1 on an error) and the system's reason for an error.
    struct BlockRead {
        int64_t got = 0;
        std::string error;
    };
    // The unbuffered strategy reads the next block of a piece on its own thread while the current
    // one is written and committed, so the disk never idles between the two. A block read ahead
    // is only bytes in memory until its turn comes: a stop, a pause or a failure before then
    // drops it unwritten.
    class ReadAhead {
    public:
        ~ReadAhead() { Drop(); }
        // Starts reading block bytes of from at offset into data; reads on this thread when no
        // thread can be had.
        void Start(platform::File& from, int64_t offset, std::byte* data, int64_t block);
        // Whether the block started is the one at offset of that length.
        bool Holds(int64_t offset, int64_t block) const { return pending_ && offset_ == offset && block_ == block; }
        std::byte* Data() const { return data_; }
        // Waits for the block and hands over what its read gave.
        BlockRead Take();
        // Waits for a block under way and forgets it.
        void Drop() {
            if (pending_) Take();
        }

    private:
        std::thread thread_;
        bool pending_ = false;
        int64_t offset_ = 0;
        int64_t block_ = 0;
        std::byte* data_ = nullptr;
        BlockRead result_;
    };
    static BlockRead ReadBlock(platform::File& from, int64_t offset, std::byte* data, int64_t block);
    // The next block's memory, other than data, the one in hand.
    std::byte* NextBlockData(const std::byte* data);
    Step MoveBlock(const PieceCopy& piece, int64_t w, int64_t block, std::byte* data, int64_t& moved,
                   const BlockRead* read);
    // Name the file to blame in the channel, and the cause (without a key, the system's reason).
    CopyOutcome Fail(FailedFile file, const std::string& path, const std::string& causeKey = {});
    Step Blame(FailedFile file, const std::string& path, const std::string& causeKey = {});
    GatePoint Pass(GatePoint::Moment moment, int64_t piece, int64_t block) const {
        GatePoint point{moment, piece, block};
        if (policy_.gate) policy_.gate(point);
        return point;
    }
    // After a failed read: true when it may be tried again (after the wait), false when the job
    // has failed naming the file read.
    bool RetryRead(const PieceCopy& piece);

    WorkerThread& worker_;
    CopyPolicy policy_;
    int64_t total_;
    int64_t done_ = 0;
    int64_t blocks_ = 0;
    int failedReads_ = 0;
    std::string readError_;  // the system's reason for the last failed read
    BlockHasher* hasher_;
    platform::AlignedBuffer buffer_;  // without a hasher
    platform::AlignedBuffer second_;  // without a hasher, the unbuffered strategy's block read ahead
};

// Checks the head and the tail (up to kProbeLength bytes each) of every piece against whole,
// where the pieces lie one after another from offset 0. A piece must still have its length.
// Returns the index of the first piece that cannot be opened or does not match; nothing when all
// match.
std::optional<size_t> FirstUnmatchedPiece(platform::File& whole, const std::vector<std::string>& paths,
                                          const std::vector<int64_t>& lengths);

}  // namespace quorzel
