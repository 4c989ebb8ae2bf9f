/*
 * Formats byte counts and job progress as text, measures files, and asks a volume for its free
 * bytes and file-system name through two process-wide queries that tests can replace. Each query
 * is a function-local static holding a mutex, an optional replacement function and the platform's
 * own function. SetFileSystemNameSource and SetFreeByteSource swap the replacement in, while
 * FileSystemKind, FreeBytesOf and HasFreeSpace read through it. The FAT-family size limits and the
 * refusal message built from a kind sit beside these.
 */
#include "SizeHelpers.h"

#include <algorithm>
#include <cstdio>

#include <charconv>
#include <mutex>

#include "MessageCatalogue.h"
#include "platform/Platform.h"

namespace quorzel {

namespace {
// A volume query that tests may replace; the system's own answer when none is set.
template <typename Result>
class VolumeQuery {
public:
    using Source = std::function<Result(const std::string&)>;
    // The platform function is kept for the object's whole life; passing an empty Source to
    // Replace makes operator() fall back to it.
    explicit VolumeQuery(Result (*system)(const std::string&)) : system_(system) {}
    void Replace(Source source) {
        std::lock_guard lock(lock_);
        source_ = std::move(source);
    }
    Result operator()(const std::string& drive) {
        // The lock is held during the call itself, so all queries run one at a time and a Replace
        // from another thread waits for a running query to return.
        std::lock_guard lock(lock_);
        return source_ ? source_(drive) : system_(drive);
    }

private:
    std::mutex lock_;
    Source source_;
    Result (*system_)(const std::string&);
};

// A function-local static is built on first use, and C++ makes that first construction
// thread-safe.
VolumeQuery<std::optional<std::string>>& FileSystemName() {
    static VolumeQuery<std::optional<std::string>> query(platform::VolumeFileSystemName);
    return query;
}
VolumeQuery<std::optional<int64_t>>& FreeBytes() {
    static VolumeQuery<std::optional<int64_t>> query(platform::VolumeFreeBytes);
    return query;
}
}  // namespace

std::string SizeToText(int64_t n) {
    struct Unit {
        int64_t size;
        const char* name;
    };
    // The units run from largest down, so the first one n reaches wins: 1,572,864 gives "1.50 MB",
    // while 1,023 reaches none and gives "1023 byte(s)".
    static constexpr Unit kUnits[] = {{1'073'741'824, " GB"}, {1'048'576, " MB"}, {1'024, " KB"}};
    for (const Unit& u : kUnits) {
        if (n >= u.size) {
            // Two decimals after a point whatever the process's numeric locale: the window runs
            // under a locale its toolkit set from the desktop, and every other text here is English.
            char text[64];
            const auto end = std::to_chars(text, text + sizeof text, static_cast<long double>(n) / u.size,
                                           std::chars_format::fixed, 2)
                                 .ptr;
            return std::string(text, end) + u.name;
        }
    }
    return std::to_string(n) + " byte(s)";
}

std::string SpeedAndTimeLeft(int64_t doneBytes, int64_t totalBytes, double elapsedSeconds) {
    if (elapsedSeconds < 1.0 || doneBytes <= 0 || totalBytes <= 0) return {};
    // Example: 100 bytes done of 1,100 after 2 s gives a rate of 50, 1,000 left, and 20 s, so the
    // text is "50 byte(s)/s, 0:20 left". The +0.5 rounds to the nearest second.
    const double rate = static_cast<double>(doneBytes) / elapsedSeconds;
    // If done ever exceeds total, this clamps the remaining bytes to 0, giving "0:00".
    const int64_t left = std::max<int64_t>(0, totalBytes - doneBytes);
    const auto seconds = static_cast<int64_t>(static_cast<double>(left) / rate + 0.5);
    char clock[32];
    // At an hour or more the clock gains an hour field, so 3,725 s shows as "1:02:05".
    if (seconds >= 3600)
        std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return SizeToText(static_cast<int64_t>(rate)) + "/s, " + clock + " left";
}

int64_t FileSizeOf(const std::string& path) { return platform::RegularFileSize(platform::FullPath(path)).value_or(0); }

std::optional<int64_t> FreeBytesOf(const std::string& drive) { return FreeBytes()(drive); }

bool HasFreeSpace(const std::string& drive, int64_t n) {
    const auto free = FreeBytesOf(drive);
    // The test is strict: with 1,000,000 free, n = 590,399 passes, but n = 590,400 reaches the
    // limit exactly and fails.
    return free && n + kFreeSpaceMargin < *free;
}

bool NameIsFree(const std::string& folder, const std::string& name) {
    const auto entries = platform::ListFolder(folder);
    // A folder that cannot be listed counts as free.
    if (!entries) return true;
    for (const auto& e : *entries) {
        // Only an entry whose attributes equal the directory flag alone is skipped.
        if (e.attributes == platform::kAttrDirectory) continue;
        if (platform::StartsWithIgnoringCase(e.name, name)) return false;
    }
    return true;
}

void SetFileSystemNameSource(FileSystemNameSource source) { FileSystemName().Replace(std::move(source)); }
void SetFreeByteSource(FreeByteSource source) { FreeBytes().Replace(std::move(source)); }

int32_t FileSystemKind(const std::string& drive) {
    if (drive.empty()) return fsOther;
    const std::optional<std::string> name = FileSystemName()(drive);
    if (!name) return fsOther;
    // The comparison is exact and case-sensitive.
    if (*name == "FAT") return fsFAT;
    if (*name == "FAT32") return fsFAT32;
    if (*name == "NTFS") return fsNTFS;
    return fsOther;
}

std::string DriveOf(const std::string& path) { return platform::DriveOf(path); }

std::optional<int64_t> LargestFileOn(int32_t kind) {
    // 2^31 - 1 and 2^32 - 1 bytes.
    if (kind == fsFAT) return 2'147'483'647;
    if (kind == fsFAT32) return 4'294'967'295;
    return std::nullopt;
}

Message VolumeLimitMessage(const std::string& key, const std::string& drive, int32_t kind) {
    const bool fat = kind == fsFAT;
    // Any kind but fsFAT is shown as FAT32 with 4G. MakeSplitPlan reaches this only for a kind
    // that has a limit.
    return {key, {{"s%", drive}, {"n%", fat ? "FAT" : "FAT32"}, {"f%", fat ? "2G" : "4G"}}};
}

}  // namespace quorzel
