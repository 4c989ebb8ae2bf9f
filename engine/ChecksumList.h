// The checksum list beside a set's pieces: one line per piece and one for the whole file, each
// "<64 hex digits>  <bare name>" with LF, in UTF-8, which sha256sum -c and shasum -a 256 -c read.
// Nothing in it is specific to this program, so a recipient can check pieces and a joined file
// without it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace quorzel {

using platform::Digest;

// What a set's list says its pieces and its whole file hash to; empty for a set without a list.
struct SetDigests {
    std::vector<Digest> pieces;  // in joining order
    std::optional<Digest> whole;
    bool empty() const { return pieces.empty() && !whole; }
};

struct ChecksumEntry {
    std::string name;  // bare file name
    Digest digest{};
};

std::string DigestHex(const Digest& digest);
// Either letter case; nothing unless exactly 64 hex digits.
std::optional<Digest> DigestFromHex(std::string_view hex);

// The list's text, one line per entry in order. A file named "-" is written "./-", since the
// checkers read "-" as their standard input.
std::string ChecksumListText(const std::vector<ChecksumEntry>& entries);
// The entries of a list's text, in order (a "*" before a name, the binary mark, is dropped, and so
// is a leading "./"; CR before LF and empty lines are allowed); nothing when a line is not a
// checksum line.
std::optional<std::vector<ChecksumEntry>> ParseChecksumList(std::string_view text);

// The whole content of a small file (a list or a script), or nothing when it cannot be read or is
// larger than limit bytes.
std::optional<std::string> ReadSmallFile(const std::string& path, int64_t limit = 16 * 1024 * 1024);

// SHA-256 of the file at path, read front to back; nothing when it cannot be read. Every byte
// read is also given to alsoInto when there is one (the whole of a set, piece after piece).
std::optional<Digest> FileDigest(const std::string& path, platform::Sha256* alsoInto = nullptr);

}  // namespace quorzel
