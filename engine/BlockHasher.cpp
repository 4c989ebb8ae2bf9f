#include "BlockHasher.h"

#include <algorithm>

namespace quorzel {

std::size_t BlockHasher::BlockCount(std::size_t blockSize) {
    constexpr std::size_t kBudget = 8 * 1024 * 1024;
    return std::clamp<std::size_t>(blockSize ? kBudget / blockSize : 3, 3, 16);
}

BlockHasher::BlockHasher(std::size_t blockSize, std::vector<Digest> expected)
    : blockSize_(blockSize), slots_(BlockCount(blockSize)), items_(slots_), expected_(std::move(expected)) {
    ready_ = true;
    for (std::size_t i = 0; i < slots_; ++i) {
        blocks_.push_back(std::make_unique<platform::AlignedBuffer>(blockSize));
        ready_ = ready_ && blocks_.back()->valid();
    }
    // Probe the library once: a missing hash object would leave an empty digest behind.
    ready_ = ready_ && platform::Sha256().Ready();
    if (!ready_) return;
    for (int who = 0; who < kConsumers; ++who)
        threads_[who] = std::thread([this, who] { Consume(static_cast<Consumer>(who)); });
}

BlockHasher::~BlockHasher() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

std::byte* BlockHasher::Acquire(std::size_t ahead) {
    std::unique_lock lock(lock_);
    // The slot of an item is free once both threads are past the item that last used it.
    const uint64_t item = submitted_ + ahead;
    changed_.wait(lock, [&] { return item - std::min(done_[kPieces], done_[kWhole]) < slots_; });
    return blocks_[item % slots_]->data();
}

void BlockHasher::Put(Item item) {
    {
        std::lock_guard lock(lock_);
        items_[submitted_ % slots_] = item;
        ++submitted_;
    }
    changed_.notify_all();
}

void BlockHasher::Submit(int64_t length) { Put({std::max<int64_t>(length, 0), false, false}); }

void BlockHasher::EndPiece() {
    // A marker takes a slot like a block, so the order of bytes and piece ends is kept.
    Acquire();
    Put({0, true, false});
}

void BlockHasher::Finish() {
    if (!ready_) return;
    Acquire();
    Put({0, false, true});
    std::unique_lock lock(lock_);
    changed_.wait(lock, [this] { return !ready_ || (done_[kPieces] == submitted_ && done_[kWhole] == submitted_); });
}

std::optional<std::size_t> BlockHasher::FirstMismatch() const {
    std::lock_guard lock(lock_);
    return mismatch_;
}

void BlockHasher::Consume(Consumer who) {
    platform::Sha256 hash;
    for (;;) {
        Item item;
        const std::byte* data;
        {
            std::unique_lock lock(lock_);
            changed_.wait(lock, [&] { return stopping_ || done_[who] < submitted_; });
            if (done_[who] == submitted_) return;  // stopping, and nothing left
            item = items_[done_[who] % slots_];
            data = blocks_[done_[who] % slots_]->data();
        }
        // The block is not reused before this thread counts it done below.
        hash.Update(data, static_cast<std::size_t>(item.length));
        std::lock_guard lock(lock_);
        if (who == kPieces && item.endsPiece) {
            pieces_.push_back(hash.Final());
            const std::size_t i = pieces_.size() - 1;
            if (!expected_.empty() && !mismatch_ && (i >= expected_.size() || expected_[i] != pieces_[i]))
                mismatch_ = i;
        }
        if (who == kWhole && item.endsWhole) whole_ = hash.Final();
        ++done_[who];
        changed_.notify_all();
    }
}

}  // namespace quorzel
