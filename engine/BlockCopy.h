// What the split and the merge workers' copy strategies have in common: the block sizes, the
// rule by which the unbuffered block follows the sector grid, the cut after an over-long final
// block, and the head-and-tail probe both verifications run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Platform.h"

namespace quorzel {

// Block of the unbuffered strategy at the start of a job, and the size of its buffer.
constexpr int64_t kFastBlockSize = 4'194'304;
// Unbuffered transfers stay on this grid.
constexpr int64_t kSectorSize = 512;
// Buffer and read size of the buffered strategy.
constexpr int64_t kPlainBlockSize = 409'600;
// Longest head and tail compared by a verification.
constexpr int64_t kProbeLength = 4;

// The unbuffered block shrinks to the remainder r of a piece only when r lies on the sector grid;
// otherwise a whole block is moved and cut back afterwards. It never grows again.
constexpr int64_t ShrinkBlock(int64_t block, int64_t remainder) {
    return block > remainder && remainder > 0 && remainder % kSectorSize == 0 ? remainder : block;
}

// Reopens the file at path with cached access and cuts it to length; the returned file is
// positioned at length (not open when the reopen or the cut failed).
inline platform::File CutFileAt(const std::string& path, int64_t length) {
    using namespace platform;
    File file = File::Open(path, Access::Write, Disposition::OpenExisting);
    if (file.IsOpen() && !(file.Seek(length) && file.Truncate(length))) file.Close();
    return file;
}

// Compares the first and the last min(4, length) bytes of part (length bytes long) with the
// bytes of whole at offset and at offset + length - min(4, length).
inline bool ProbesMatch(platform::File& part, int64_t length, platform::File& whole, int64_t offset) {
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

}  // namespace quorzel
