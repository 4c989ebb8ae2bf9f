// SHA-256 of a copy's bytes, computed beside the copy instead of after it. The copy borrows its
// blocks from here, reads into one, writes it out and hands it back with the number of bytes that
// belong to the piece; two threads hash the blocks meanwhile, one the piece in hand and one the
// whole stream, so the copy waits only when both fall a few blocks behind. The memory is a few
// blocks, whatever the length of the job.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace quorzel {

using platform::Digest;

class BlockHasher {
public:
    // Blocks of blockSize bytes, page-aligned for unbuffered transfers. expected, when given,
    // holds the digest each piece must have; FirstMismatch tells the first piece that has not.
    explicit BlockHasher(std::size_t blockSize, std::vector<Digest> expected = {});
    ~BlockHasher();
    BlockHasher(const BlockHasher&) = delete;
    BlockHasher& operator=(const BlockHasher&) = delete;

    // False when the blocks or the hash objects could not be had.
    bool Ready() const { return ready_; }
    std::size_t BlockSize() const { return blockSize_; }

    // A block to read into; waits while every block is still being hashed. With ahead = 1, the
    // block after it, to read the next block into while this one is written out; the blocks
    // keep their order, so the next Acquire returns that block.
    std::byte* Acquire(std::size_t ahead = 0);
    // Hands the block from the last Acquire back: its first length bytes belong to the piece in
    // hand (0 when the block carried nothing).
    void Submit(int64_t length);
    // The piece in hand is complete; the next bytes belong to the next piece.
    void EndPiece();
    // Ends the stream and waits until everything submitted is hashed; call once.
    void Finish();

    // After Finish: each piece's digest in order, and the digest of all pieces one after another.
    const std::vector<Digest>& PieceDigests() const { return pieces_; }
    const Digest& WholeDigest() const { return whole_; }
    // The first hashed piece whose digest differs from the one expected (or that has none).
    std::optional<std::size_t> FirstMismatch() const;

private:
    struct Item {
        int64_t length = 0;
        bool endsPiece = false;
        bool endsWhole = false;
    };
    enum Consumer { kPieces, kWhole, kConsumers };
    // Blocks in flight: a few large ones, or more small ones, so that a copy in small blocks can
    // run as far ahead of the hashing as one in large blocks; about 8 MiB either way.
    static std::size_t BlockCount(std::size_t blockSize);

    void Put(Item item);
    void Consume(Consumer who);

    std::size_t blockSize_;
    std::size_t slots_;
    std::vector<std::unique_ptr<platform::AlignedBuffer>> blocks_;
    std::vector<Item> items_;
    std::vector<Digest> expected_;
    std::vector<Digest> pieces_;
    Digest whole_{};
    bool ready_ = false;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    uint64_t submitted_ = 0;          // items handed in
    uint64_t done_[kConsumers] = {};  // items each hashing thread has finished
    bool stopping_ = false;
    std::optional<std::size_t> mismatch_;
    std::thread threads_[kConsumers];
};

}  // namespace quorzel
