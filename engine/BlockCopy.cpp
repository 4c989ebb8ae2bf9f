#include "BlockCopy.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include "BlockHasher.h"
#include "WorkerThread.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

namespace {

// Compares the first and the last min(4, length) bytes of part (length bytes long) with the
// bytes of whole at offset and at offset + length - min(4, length).
bool ProbesMatch(File& part, int64_t length, File& whole, int64_t offset) {
    const int64_t h = std::min(kProbeLength, length);
    if (h <= 0) return true;
    const int64_t starts[2] = {0, length - h};
    for (const int64_t start : starts) {
        char a[kProbeLength];
        char b[kProbeLength];
        if (part.ReadAt(start, a, h) != h || whole.ReadAt(offset + start, b, h) != h) return false;
        if (std::memcmp(a, b, static_cast<size_t>(h)) != 0) return false;
    }
    return true;
}

}  // namespace

BlockCopier::BlockCopier(WorkerThread& worker, CopyPolicy policy, int64_t total, BlockHasher* hasher)
    : worker_(worker),
      policy_(policy),
      total_(total),
      hasher_(hasher),
      buffer_(hasher ? 0 : static_cast<std::size_t>(BlockSizeFor(policy))),
      second_(hasher || !policy.unbuffered ? 0 : static_cast<std::size_t>(BlockSizeFor(policy))) {}

bool BlockCopier::Ready() const {
    if (hasher_) return hasher_->Ready() && static_cast<int64_t>(hasher_->BlockSize()) >= BlockSizeFor(policy_);
    return buffer_.valid() && (!policy_.unbuffered || second_.valid());
}

BlockCopier::BlockRead BlockCopier::ReadBlock(File& from, int64_t offset, std::byte* data, int64_t block) {
    BlockRead read;
    read.got = from.ReadAt(offset, data, block);
    // The reason is the reading thread's own; take it before anything else can replace it.
    if (read.got < 0) read.error = platform::SystemErrorText();
    return read;
}

void BlockCopier::ReadAhead::Start(File& from, int64_t offset, std::byte* data, int64_t block) {
    Drop();
    pending_ = true;
    offset_ = offset;
    block_ = block;
    data_ = data;
    try {
        thread_ = std::thread([this, &from] { result_ = ReadBlock(from, offset_, data_, block_); });
    } catch (const std::system_error&) {
        result_ = ReadBlock(from, offset, data, block);
    }
}

BlockCopier::BlockRead BlockCopier::ReadAhead::Take() {
    if (thread_.joinable()) thread_.join();
    pending_ = false;
    return std::move(result_);
}

std::byte* BlockCopier::NextBlockData(const std::byte* data) {
    if (hasher_) return hasher_->Acquire(1);
    return data == buffer_.data() ? second_.data() : buffer_.data();
}

CopyOutcome BlockCopier::Fail(FailedFile file, const std::string& path, const std::string& causeKey) {
    worker_.Channel().SetFailure(file, path, causeKey);
    return coFailed;
}

BlockCopier::Step BlockCopier::Blame(FailedFile file, const std::string& path, const std::string& causeKey) {
    worker_.Channel().SetFailure(file, path, causeKey);
    return Step::Failed;
}

BlockCopier::Step BlockCopier::MoveBlock(const PieceCopy& piece, int64_t w, int64_t block, std::byte* data,
                                         int64_t& moved, const BlockRead* read) {
    const int64_t left = piece.length - w;
    moved = 0;
    if (policy_.unbuffered) {
        // The block is read already, ahead or just now.
        const int64_t got = read->got;
        if (got < 0) {
            readError_ = read->error;
            return Step::Retry;
        }
        // A read that ends before the piece does: the file is shorter than it was measured.
        if (got < std::min(block, left)) return Blame(policy_.input, piece.fromPath, "txt_EndedEarly");
        // The block is written whole and cut back afterwards; neither what the file may hold
        // beyond the piece nor an earlier block's rest ever reaches the target.
        if (block > left) std::memset(data + left, 0, static_cast<size_t>(block - left));
        if (piece.to.Write(data, block) != block || !piece.to.Flush()) return Blame(FailedFile::Output, piece.toPath);
        moved = block;
        return Step::Moved;
    }
    if (hasher_) {
        // The bytes have to pass through memory to be hashed.
        const int64_t got = piece.from.ReadAt(piece.fromOffset + w, data, block);
        if (got < 0) {
            readError_ = platform::SystemErrorText();
            return Step::Retry;
        }
        if (got > 0 && piece.to.Write(data, got) != got) return Blame(FailedFile::Output, piece.toPath);
        moved = got;
        return got < block ? Blame(policy_.input, piece.fromPath, "txt_EndedEarly") : Step::Moved;
    }
    File::CopyFailure failed;
    moved = piece.to.CopyAt(piece.from, piece.fromOffset + w, block, data, failed);
    if (failed == File::CopyFailure::Read) {
        readError_ = platform::SystemErrorText();
        return Step::Retry;
    }
    if (failed == File::CopyFailure::Write) return Blame(FailedFile::Output, piece.toPath);
    if (moved < block) return Blame(policy_.input, piece.fromPath, "txt_EndedEarly");
    return Step::Moved;
}

CopyOutcome BlockCopier::Copy(const PieceCopy& piece) {
    if (!Ready()) return coFailed;
    JobChannel& channel = worker_.Channel();
    const int64_t L = piece.length;
    // The bar of the current piece starts from nothing; an empty piece publishes nothing.
    if (L > 0) channel.PublishProgress(0, L, done_, total_);
    // Joined on every way out, before the caller can close the source.
    ReadAhead ahead;
    int64_t w = 0;
    int64_t blockIndex = 0;
    while (w < L) {
        const bool failRead = Pass(GatePoint::BeforeBlock, piece.index, blockIndex).failRead;
        if (worker_.StopAtBlockBoundary()) {
            ahead.Drop();
            if (policy_.unbuffered) {
                // A cancelled unbuffered target is removed, where its name still leads to it; a
                // buffered one stays as far as written.
                // Closed before it is removed: Windows removes no file that is open.
                const bool ours = piece.to.IsAt(piece.toPath);
                piece.from.Close();
                piece.to.Close();
                if (ours) platform::RemoveFile(piece.toPath);
            }
            return coCancelled;
        }
        if (failRead) {
            ahead.Drop();
            readError_ = "Input/output error (staged by a test)";
            if (!RetryRead(piece)) return coFailed;
            continue;
        }
        const int64_t left = L - w;
        const int64_t whole = BlockSizeFor(policy_);
        // A buffered block never reaches past the piece, even when the file grew meanwhile.
        const int64_t block = policy_.unbuffered ? ShrinkBlock(whole, left) : std::min(whole, left);
        int64_t moved = 0;
        std::byte* data = nullptr;
        BlockRead read;
        const bool readAhead = ahead.Holds(piece.fromOffset + w, block);
        if (readAhead) {
            data = ahead.Data();
            read = ahead.Take();
        } else {
            ahead.Drop();
            data = hasher_ ? hasher_->Acquire() : buffer_.data();
            if (policy_.unbuffered) read = ReadBlock(piece.from, piece.fromOffset + w, data, block);
        }
        // With this block read whole, the next one of the piece is read while this one is written,
        // and the hash threads read it meanwhile too (its slot is not lent again before the next
        // block is written).
        const bool readWhole = policy_.unbuffered && read.got >= std::min(block, left);
        const int64_t next = w + block;
        if (readWhole && next < L)
            ahead.Start(piece.from, piece.fromOffset + next, NextBlockData(data), ShrinkBlock(whole, L - next));
        // Only the piece's own bytes are hashed, never the rest of an over-long block.
        if (hasher_ && readWhole) hasher_->Submit(std::min(block, left));
        const Step step = MoveBlock(piece, w, block, data, moved, policy_.unbuffered ? &read : nullptr);
        if (step != Step::Moved) ahead.Drop();
        if (hasher_ && !readWhole) hasher_->Submit(std::min(moved, left));
        if (moved > 0) {
            ++blocks_;
            w += moved;
            done_ += moved;
            channel.PublishProgress(w, L, done_, total_);
            Pass(GatePoint::AfterBlock, piece.index, blockIndex++);
        }
        if (step == Step::Failed) return coFailed;
        if (step == Step::Retry) {
            if (!RetryRead(piece)) return coFailed;
            continue;
        }
        failedReads_ = 0;
    }
    if (w > L) {
        // The last block ran past the end of the piece: cut the target back where the piece ends
        // through cached access on the same handle, which may end a file anywhere; what follows is
        // appended there. Never by its name, which may lead elsewhere by now.
        if (!(piece.to.UseCache() && piece.to.Seek(piece.cutAt) && piece.to.Truncate(piece.cutAt)))
            return Fail(FailedFile::Output, piece.toPath);
    }
    if (hasher_) hasher_->EndPiece();
    return coComplete;
}

bool BlockCopier::RetryRead(const PieceCopy& piece) {
    if (++failedReads_ > policy_.readRetries) {
        worker_.Channel().SetFailure(policy_.input, piece.fromPath, {}, readError_);
        return false;
    }
    std::this_thread::sleep_for(policy_.retryWait);
    return true;
}

std::optional<size_t> FirstUnmatchedPiece(File& whole, const std::vector<std::string>& paths,
                                          const std::vector<int64_t>& lengths) {
    int64_t offset = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Reading is all a check needs; pieces on read-only media must pass.
        File piece = File::Open(paths[i], Access::Read, Disposition::OpenExisting);
        const int64_t N = piece.IsOpen() ? piece.Size() : -1;
        if (i >= lengths.size() || N != lengths[i] || !ProbesMatch(piece, N, whole, offset)) return i;
        offset += N;
    }
    return std::nullopt;
}

}  // namespace quorzel
