// Small stateless helpers both pages and both workers share: the display text of a byte count,
// the length of a file, the free-space test of an output volume, the test whether a folder
// already holds entries named like a file, and the file-system kind of a volume.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MessageCatalogue.h"

namespace quorzel {

// Margin kept free above the data to be written.
constexpr int64_t kFreeSpaceMargin = 409'600;

// "1.50 MB", "1023 byte(s)": GB, MB and KB with two decimals in the user's locale.
std::string SizeToText(int64_t n);
// How fast a job goes and how long it has left, from the bytes done of the total after elapsed
// seconds ("85.31 MB/s, 0:12 left"); empty before a second has passed or a byte is done, when
// nothing can be said yet.
std::string SpeedAndTimeLeft(int64_t doneBytes, int64_t totalBytes, double elapsedSeconds);
// Length of the file at path; 0 when it does not exist (callers refuse 0 either way).
int64_t FileSizeOf(const std::string& path);
// The bytes this user may still write on the volume of drive; nothing when it cannot be queried.
// The start checks and the volume information page both take it from here.
std::optional<int64_t> FreeBytesOf(const std::string& drive);
// True exactly when n + 409,600 bytes are below FreeBytesOf(drive); false when the volume cannot
// be queried.
bool HasFreeSpace(const std::string& drive, int64_t n);
// False when folder holds an entry (other than a plain sub-folder) whose name begins with name,
// ignoring case: the pieces, the script or the source itself would collide with a split.
bool NameIsFree(const std::string& folder, const std::string& name);

enum FileSystemKindCode : int32_t { fsOther = -1, fsFAT = 0, fsFAT32 = 1, fsNTFS = 2 };
// 0 FAT, 1 FAT32, 2 NTFS, -1 anything else or unknown.
int32_t FileSystemKind(const std::string& drive);

// Where FileSystemKind learns a volume's file-system name; replaceable so that the FAT and FAT32
// limits can be exercised without such a volume. An empty function restores the system's answer.
using FileSystemNameSource = std::function<std::optional<std::string>(const std::string& drive)>;
void SetFileSystemNameSource(FileSystemNameSource source);
// Where FreeBytesOf learns a volume's free bytes; replaceable so that the margin can be exercised
// at its boundary. An empty function restores the system's answer.
using FreeByteSource = std::function<std::optional<int64_t>(const std::string& drive)>;
void SetFreeByteSource(FreeByteSource source);

// The drive of a path: "D:" or \\server\share on Windows, the mount point elsewhere.
std::string DriveOf(const std::string& path);

// Largest file the FAT family can hold on a volume of the given kind; nothing for other kinds.
// FAT32 stores lengths in 32 bits, so its largest file is 4 GiB - 1 (FAT: 2 GiB - 1).
std::optional<int64_t> LargestFileOn(int32_t kind);
// The message (Lbl_lan25 for a split, Lbl_lan26 for a merge) that refuses a file too large for a
// FAT or FAT32 volume, with its drive, file-system name and limit as the placeholders' values.
Message VolumeLimitMessage(const std::string& key, const std::string& drive, int32_t kind);

}  // namespace quorzel
