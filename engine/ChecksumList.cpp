/*
 * Writes and reads the checksum list and hashes files for it. DigestHex and DigestFromHex turn
 * digests into hex and back, ChecksumListText and ParseChecksumList build and parse the list's
 * text line by line on top of them, and ReadSmallFile and FileDigest bring the list's text and the
 * pieces' digests in from disk.
 */
#include "ChecksumList.h"

namespace quorzel {

using platform::Access;
using platform::Disposition;
using platform::File;

// Each byte gives two lowercase digits, high nibble first, so the byte 0x3c becomes "3c".
std::string DigestHex(const Digest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::optional<Digest> DigestFromHex(std::string_view hex) {
    Digest digest{};
    // The length is checked first, so the loop below never reads past hex; a string of 63 or 65
    // characters yields nothing.
    if (hex.size() != digest.size() * 2) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int hi = value(hex[2 * i]);
        const int lo = value(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The pair "A7" gives 10 * 16 + 7 = 167.
        digest[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return digest;
}

std::string ChecksumListText(const std::vector<ChecksumEntry>& entries) {
    std::string text;
    for (const ChecksumEntry& e : entries)
        text.append(DigestHex(e.digest)).append(e.name == "-" ? "  ./" : "  ").append(e.name).append("\n");
    return text;
}

std::optional<std::vector<ChecksumEntry>> ParseChecksumList(std::string_view text) {
    std::vector<ChecksumEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without LF takes the rest of the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // "<hex>  <name>" for text mode, "<hex> *<name>" for binary mode.
        if (line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*')) return std::nullopt;
        const auto digest = DigestFromHex(line.substr(0, 64));
        if (!digest) return std::nullopt;
        std::string_view name = line.substr(66);
        // A name in this folder, spelled as a path so that no checker reads it as an option or "-".
        if (name.size() > 2 && name.substr(0, 2) == "./") name.remove_prefix(2);
        entries.push_back({std::string(name), *digest});
    }
    return entries;
}

std::optional<std::string> ReadSmallFile(const std::string& path, int64_t limit) {
    File file = File::Open(path, Access::Read, Disposition::OpenExisting);
    const int64_t size = file.IsOpen() ? file.Size() : -1;
    // size stays -1 when the file did not open, so that case is refused like an oversized file.
    if (size < 0 || size > limit) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    // A short read, such as from a file that shrank after Size, gives nothing rather than a
    // truncated text.
    if (file.Read(text.data(), size) != size) return std::nullopt;
    return text;
}

std::optional<Digest> FileDigest(const std::string& path, platform::Sha256* alsoInto) {
    File file = File::Open(path, Access::Read, Disposition::OpenExisting, platform::kSequential);
    platform::Sha256 hash;
    if (!file.IsOpen() || !hash.Ready()) return std::nullopt;
    // The file is read in 1 MiB chunks; alsoInto gets the same chunks, so calls made piece after
    // piece build up the digest of the whole set.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const int64_t n = file.Read(buffer.data(), static_cast<int64_t>(buffer.size()));
        // A read error drops this file's hash, though alsoInto has already taken the chunks read
        // before it.
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        hash.Update(buffer.data(), static_cast<std::size_t>(n));
        if (alsoInto) alsoInto->Update(buffer.data(), static_cast<std::size_t>(n));
    }
    return hash.Final();
}

}  // namespace quorzel
