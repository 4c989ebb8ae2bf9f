// The operating-system layer the engine calls: files with buffered and unbuffered access,
// volumes, folder listing, text in the Windows code pages and SHA-256 digests. One implementation per
// platform is compiled (PosixPlatform.cpp or Win32Platform.cpp); paths are UTF-8 everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorzel::platform {

enum class Access { Read, Write, ReadWrite };
// CreateNew fails when anything (a file, a folder, a link, even one to nowhere) has the name.
enum class Disposition { OpenExisting, CreateAlways, CreateNew };

// Bit flags for File::Open.
enum OpenFlags : unsigned {
    kNoFlags = 0,
    kUnbuffered = 1,  // bypass the file cache; transfers must be sector-aligned
    kSequential = 2,  // hint: the file is read or written front to back
};

class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens or creates a file; check IsOpen() afterwards. CreateAlways replaces an existing file.
    // kUnbuffered falls back to cached access (with a hint to drop the cache) where the file
    // system refuses to bypass it, so a medium never makes the fast strategy fail.
    // Only a regular file is opened: a folder, a named pipe or a device at path is refused
    // without waiting for a writer or a reader (SystemErrorText then says which it was).
    static File Open(const std::string& path, Access access, Disposition disposition, unsigned flags = kNoFlags);

    bool IsOpen() const;
    // Whether transfers really bypass the cache (false after a fallback).
    bool IsUnbuffered() const { return unbuffered_; }
    // Goes on with cached access on this same file, which may read, write and end it at any
    // offset; true when it has it (already, or from now on).
    bool UseCache();

    // Reads up to count bytes, retrying short reads until count bytes or the end of the file.
    // Returns the bytes read (0 at the end of the file) or -1 on an error.
    int64_t Read(void* buffer, int64_t count);
    // Writes count bytes; returns the bytes written or -1 on an error.
    int64_t Write(const void* buffer, int64_t count);
    // Moves up to count bytes of source from sourceOffset on (leaving source's position alone)
    // to this file's position: inside the operating system where it can copy between files,
    // otherwise through buffer (count bytes long). Returns the bytes moved: fewer than count
    // where source ends or a transfer failed, and then failed tells which side failed.
    enum class CopyFailure { None, Read, Write };
    int64_t CopyAt(File& source, int64_t sourceOffset, int64_t count, void* buffer, CopyFailure& failed);
    // Reads up to count bytes at offset without moving the file position; -1 on an error. An
    // unbuffered file reads a range that the file cache already holds whole from the cache where
    // the system can tell (the disk is spared the read, and the cache gains nothing).
    int64_t ReadAt(int64_t offset, void* buffer, int64_t count);
    bool Seek(int64_t offset);
    // Cuts (or extends) the file to length bytes.
    bool Truncate(int64_t length);
    // Commits written data to the medium.
    bool Flush();
    // Length of the open file, -1 on an error.
    int64_t Size() const;
    // Whether both are open on the same file (not merely on the same path: a file replaced
    // under its name is another file).
    bool SameFileAs(const File& other) const;
    // Whether path names this very file now: not a link to it, not another file saved there.
    bool IsAt(const std::string& path) const;
    // What tells that a file was changed: its length, the time of its last write and of its last
    // change of any kind (times in the system's own units).
    struct Stamp {
        int64_t size = 0;
        int64_t modified = 0;
        int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    // Nothing when the system cannot tell.
    std::optional<Stamp> GetStamp() const;
    // Lets everyone who may read the file run it (r-- becomes r-x); Windows runs scripts by their
    // name, so there it does nothing.
    bool MakeExecutable();
    void Close();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
    // What the file was opened with, to reopen it with cached access when a transfer is refused.
    std::wstring path_;
    uint32_t access_ = 0;
    uint32_t share_ = 0;
    uint32_t flags_ = 0;
    bool DropUnbuffered();
    int64_t Transfer(bool write, void* buffer, int64_t count);
#else
    int fd_ = -1;
    bool directRefused_ = false;
    bool DropDirect();
    // An unbuffered file opened for reading may read a block that lies whole in the file cache
    // from there, through a second, cached descriptor of the same file.
    bool cacheReadable_ = false;
    int cachedFd_ = -1;
    bool WholeInCache(int64_t offset, int64_t count) const;
#endif
    bool unbuffered_ = false;
};

// A page-aligned block of memory, as unbuffered transfers need.
class AlignedBuffer {
public:
    explicit AlignedBuffer(std::size_t size);
    ~AlignedBuffer();
    AlignedBuffer(const AlignedBuffer&) = delete;
    AlignedBuffer& operator=(const AlignedBuffer&) = delete;
    std::byte* data() { return data_; }
    std::size_t size() const { return size_; }
    bool valid() const { return data_ != nullptr; }

private:
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
};

// Length of the regular file at path; nothing when it does not exist or is not a file. Never
// opens the file, so a named pipe cannot make it wait.
std::optional<int64_t> RegularFileSize(const std::string& path);
// What stands at a path: nothing, a regular file, a folder, a link (only when links are not
// followed), a named pipe, a device, or anything else (a socket).
enum class EntryKind { None, File, Folder, Link, Pipe, Device, Other };
EntryKind KindOf(const std::string& path, bool followLinks = true);
// Whether two paths lead to the same file or folder, however they are spelled or mounted: the
// same device and inode (volume and file index on Windows). False when either cannot be reached.
bool SameEntry(const std::string& a, const std::string& b);
bool FileExists(const std::string& path);
// Whether anything has this name: a file, a folder, or a link, even one that leads nowhere.
bool EntryExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Gives the file at from the name to, unless anything has that name already; in one step where the
// file system can.
bool RenameNoReplace(const std::string& from, const std::string& to);
// The absolute form of path (relative to the working folder) naming what the system opens under
// it: on POSIX the longest leading part that exists is resolved to its real path (links, and
// ".." after them, as the system follows them) and the rest, which does not exist yet, is
// appended; on Windows ".." is taken away textually, as the system itself does.
std::string FullPath(const std::string& path);

// The "drive" of a path: on Windows the drive ("D:") or the \\server\share part; elsewhere the
// mount point that holds the path (or its nearest existing parent folder).
std::string DriveOf(const std::string& path);
// The bytes of the volume that holds drive that this user may still write: without the blocks
// kept for the administrator, within the user's quota on Windows.
std::optional<int64_t> VolumeFreeBytes(const std::string& drive);
// Name of the file system of the volume: "FAT", "FAT32", "NTFS", or the system's own name.
std::optional<std::string> VolumeFileSystemName(const std::string& drive);

// Windows file attribute bits, also derived for folder entries elsewhere.
constexpr uint32_t kAttrReadOnly = 0x01;
constexpr uint32_t kAttrHidden = 0x02;
constexpr uint32_t kAttrDirectory = 0x10;

struct FolderEntry {
    std::string name;
    uint32_t attributes = 0;
};
// The entries of folder, without "." and ".."; nothing when the folder cannot be listed.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder);

// The system's own words for the error of the call that failed last on this thread ("No space
// left on device"); read it before any other call.
std::string SystemErrorText();

// Whether a file named name (no folder) can be created in folder as far as the length of its name
// goes: the file system's longest name, in bytes here and in UTF-16 units on Windows.
bool NameLengthFits(const std::string& folder, const std::string& name);
// Whether two names of entries in one folder name the same entry: ignoring letter case on Windows,
// byte for byte elsewhere.
bool SameEntryName(const std::string& a, const std::string& b);

// Whether text begins with prefix, ignoring letter case by the user's locale.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);

// UTF-8 text in the Windows ANSI code page (the system's on Windows, Windows-1252 elsewhere);
// characters the code page cannot hold become its default character "?".
std::string ToAnsiCodePage(const std::string& utf8);

// UTF-8 text in the Windows OEM code page, the one the command interpreter reads batch files in
// (the system's on Windows, code page 850 elsewhere); nothing when the code page cannot hold
// every character.
std::optional<std::string> ToOemCodePage(const std::string& utf8);
// The number of that code page.
unsigned OemCodePageNumber();

// Lets whoever may read the file at path also run it (a shell script); nothing to do on Windows.

// A SHA-256 digest computed by the system's own library: libcrypto on POSIX, CNG on Windows.
using Digest = std::array<unsigned char, 32>;
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    // False when the library could not give a hash object; Update and Final do nothing then.
    bool Ready() const { return state_ != nullptr; }
    void Update(const void* data, std::size_t length);
    // The digest of everything given since construction or the last Final, which starts anew.
    Digest Final();

private:
    void* state_ = nullptr;
};

// The program's arguments, its own name first, as UTF-8 text. Windows keeps the command line in
// UTF-16 and gives argv in the ANSI code page, which cannot name every file, so it is read from
// the system there; elsewhere argv is returned as it is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The folder separator of this platform.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

}  // namespace quorzel::platform
