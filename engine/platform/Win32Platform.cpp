// Win32 implementation of the OS layer. Paths cross the interface as UTF-8 and the wide API as
// UTF-16. Cache bypass is FILE_FLAG_NO_BUFFERING: every transfer then has to start at a
// sector-aligned offset, from a sector-aligned buffer, for a whole number of sectors. The engine
// keeps to that on 512-byte sectors, and checks it itself because not every system enforces it
// (debug builds stop at a transfer off the grid). Where a transfer is refused anyway (a volume with
// larger sectors answers ERROR_INVALID_PARAMETER) the file is reopened with cached access at the
// same position, so a medium never makes the fast strategy fail.
#include "WindowsApi.h"
// After the Windows headers, which it needs.
#include <bcrypt.h>
#include <shellapi.h>

#include <algorithm>
#include <cassert>

#include "Platform.h"

namespace quorzel::platform {
namespace {

// The sector size the unbuffered transfers are aligned to.
constexpr int64_t kSector = 512;
// ReadFile and WriteFile count in 32 bits; larger transfers go in aligned chunks of this size.
constexpr int64_t kMaxChunk = int64_t{1} << 30;

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage = CP_UTF8, DWORD flags = 0) {
    if (wide.empty()) return {};
    const int len = static_cast<int>(wide.size());
    int n = ::WideCharToMultiByte(codePage, flags, wide.data(), len, nullptr, 0, nullptr, nullptr);
    if (n <= 0 && flags != 0) {
        // Code pages such as UTF-8 take no flags; they hold every character anyway.
        flags = 0;
        n = ::WideCharToMultiByte(codePage, flags, wide.data(), len, nullptr, 0, nullptr, nullptr);
    }
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), len, text.data(), n, nullptr, nullptr);
    return text;
}

HANDLE AsHandle(void* h) { return static_cast<HANDLE>(h); }

std::optional<int64_t> Position(HANDLE h) {
    LARGE_INTEGER zero{}, pos{};
    if (!::SetFilePointerEx(h, zero, &pos, FILE_CURRENT)) return std::nullopt;
    return pos.QuadPart;
}

bool MoveTo(HANDLE h, int64_t offset) {
    LARGE_INTEGER to{};
    to.QuadPart = offset;
    return ::SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

bool Aligned(const void* buffer, int64_t offset, int64_t count) {
    return reinterpret_cast<uintptr_t>(buffer) % kSector == 0 && offset % kSector == 0 && count % kSector == 0;
}

// The root folder of a drive as the volume calls want it: "C:\" or "\\server\share\".
std::wstring RootOf(const std::string& drive) {
    std::wstring root = Widen(drive);
    if (!root.empty() && root.back() != L'\\' && root.back() != L'/') root += L'\\';
    return root;
}

// Why the last File::Open on this thread refused what stood at its path, for SystemErrorText.
thread_local const char* tNotAFile = nullptr;
constexpr DWORD kNotAFileError = ERROR_BAD_FILE_TYPE;

// Keeps the open handle h when it is a file on a disk; otherwise closes it and notes what it was.
bool KeepDiskFile(HANDLE h) {
    const DWORD type = ::GetFileType(h);
    BY_HANDLE_FILE_INFORMATION info{};
    const char* what = nullptr;
    if (type == FILE_TYPE_PIPE)
        what = "it is a named pipe, not a file";
    else if (type == FILE_TYPE_CHAR)
        what = "it is a device, not a file";
    else if (type != FILE_TYPE_DISK)
        what = "it is not a regular file";
    else if (::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        what = "it is a folder, not a file";
    if (!what) return true;
    ::CloseHandle(h);
    tNotAFile = what;
    ::SetLastError(kNotAFileError);
    return false;
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        access_ = other.access_;
        share_ = other.share_;
        flags_ = other.flags_;
        unbuffered_ = other.unbuffered_;
        other.handle_ = nullptr;
        other.unbuffered_ = false;
    }
    return *this;
}

File File::Open(const std::string& path, Access access, Disposition disposition, unsigned flags) {
    tNotAFile = nullptr;
    File file;
    if (path.empty()) return file;
    file.path_ = Widen(path);
    // A reader shares reading only and a writer writing only, so another program that is
    // writing the source, or reading a piece still being written, makes the open fail.
    file.access_ = access == Access::Read    ? GENERIC_READ
                   : access == Access::Write ? GENERIC_WRITE
                                             : GENERIC_READ | GENERIC_WRITE;
    file.share_ = access == Access::Read ? FILE_SHARE_READ : FILE_SHARE_WRITE;
    file.flags_ = FILE_ATTRIBUTE_NORMAL;
    if (flags & kUnbuffered) file.flags_ |= FILE_FLAG_NO_BUFFERING;
    if (flags & kSequential) file.flags_ |= FILE_FLAG_SEQUENTIAL_SCAN;
    const DWORD create = disposition == Disposition::CreateAlways ? CREATE_ALWAYS
                         : disposition == Disposition::CreateNew  ? CREATE_NEW
                                                                  : OPEN_EXISTING;

    HANDLE h = ::CreateFileW(file.path_.c_str(), file.access_, file.share_, nullptr, create, file.flags_, nullptr);
    if (h == INVALID_HANDLE_VALUE && (flags & kUnbuffered) && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        // The redirector or file system of this medium does not bypass its cache.
        file.flags_ &= ~static_cast<uint32_t>(FILE_FLAG_NO_BUFFERING);
        h = ::CreateFileW(file.path_.c_str(), file.access_, file.share_, nullptr, create, file.flags_, nullptr);
    }
    if (h == INVALID_HANDLE_VALUE) return file;
    // Only a file on a disk: a device ("NUL", "COM1") or a pipe opens too, and a pipe's read
    // would wait for its writer.
    if (!KeepDiskFile(h)) return file;
    file.handle_ = h;
    file.unbuffered_ = (file.flags_ & FILE_FLAG_NO_BUFFERING) != 0;
    return file;
}

bool File::IsOpen() const { return handle_ != nullptr; }

// Reopens the file with cached access at the same position; false when it was not unbuffered or
// the reopen failed (the file is closed then).
bool File::DropUnbuffered() {
    if (!unbuffered_ || !handle_) return false;
    const auto pos = Position(AsHandle(handle_));
    if (!pos) return false;
    // Closed first: a second handle on the file would collide with the first one's sharing.
    ::CloseHandle(AsHandle(handle_));
    handle_ = nullptr;
    unbuffered_ = false;
    flags_ &= ~static_cast<uint32_t>(FILE_FLAG_NO_BUFFERING);
    HANDLE h = ::CreateFileW(path_.c_str(), access_, share_, nullptr, OPEN_EXISTING, flags_, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    return MoveTo(h, *pos);
}

bool File::UseCache() { return handle_ && (!unbuffered_ || DropUnbuffered()); }

// Reads or writes count bytes at the file position, in chunks, until done, the end of the file
// (reading) or an error.
int64_t File::Transfer(bool write, void* buffer, int64_t count) {
    if (!handle_ || count < 0) return -1;
    auto* p = static_cast<char*>(buffer);
    std::optional<int64_t> pos;
    if (unbuffered_ && !(pos = Position(AsHandle(handle_)))) return -1;
    int64_t done = 0;
    while (done < count) {
        const int64_t chunk = std::min(count - done, kMaxChunk);
        if (unbuffered_ && !Aligned(p + done, *pos, chunk)) {
            // A block that reached the end of the file leaves the position off the sector grid:
            // nothing more to read there.
            if (!write && *pos >= Size()) break;
            // The engine keeps every unbuffered transfer on the sector grid; Windows would refuse
            // this one, so do what that refusal leads to rather than rely on the system to say so.
            assert(!"unbuffered transfer off the 512-byte sector grid");
            if (!DropUnbuffered()) return -1;
        }
        DWORD n = 0;
        const BOOL ok = write ? ::WriteFile(AsHandle(handle_), p + done, static_cast<DWORD>(chunk), &n, nullptr)
                              : ::ReadFile(AsHandle(handle_), p + done, static_cast<DWORD>(chunk), &n, nullptr);
        if (!ok) {
            // A volume with sectors larger than 512 bytes refuses the transfer.
            if (::GetLastError() == ERROR_INVALID_PARAMETER && DropUnbuffered()) continue;
            return -1;
        }
        if (n == 0) {
            if (write) return -1;
            break;
        }
        done += n;
        if (pos) *pos += n;
    }
    return done;
}

int64_t File::Read(void* buffer, int64_t count) { return Transfer(false, buffer, count); }

int64_t File::Write(const void* buffer, int64_t count) {
    // WriteFile does not change the buffer; one loop serves both directions.
    return Transfer(true, const_cast<void*>(buffer), count);
}

int64_t File::ReadAt(int64_t offset, void* buffer, int64_t count) {
    if (!handle_ || offset < 0 || count < 0) return -1;
    // Synchronous handles move their position with every transfer: put it back afterwards.
    const auto saved = Position(AsHandle(handle_));
    if (!saved || !MoveTo(AsHandle(handle_), offset)) return -1;
    const int64_t n = Transfer(false, buffer, count);
    if (!handle_ || !MoveTo(AsHandle(handle_), *saved)) return -1;
    return n;
}

int64_t File::CopyAt(File& source, int64_t sourceOffset, int64_t count, void* buffer, CopyFailure& failed) {
    failed = CopyFailure::None;
    const int64_t got = source.ReadAt(sourceOffset, buffer, count);
    if (got < 0) {
        failed = CopyFailure::Read;
        return 0;
    }
    if (got > 0 && Write(buffer, got) != got) {
        failed = CopyFailure::Write;
        return 0;
    }
    return got;
}

bool File::Seek(int64_t offset) { return handle_ && offset >= 0 && MoveTo(AsHandle(handle_), offset); }

bool File::Truncate(int64_t length) {
    if (!handle_ || length < 0) return false;
    // SetEndOfFile cuts at the file position; the position itself stays where it was.
    const auto saved = Position(AsHandle(handle_));
    if (!saved || !MoveTo(AsHandle(handle_), length)) return false;
    const bool cut = ::SetEndOfFile(AsHandle(handle_)) != 0;
    return MoveTo(AsHandle(handle_), *saved) && cut;
}

bool File::Flush() { return handle_ && ::FlushFileBuffers(AsHandle(handle_)) != 0; }

int64_t File::Size() const {
    LARGE_INTEGER size{};
    if (!handle_ || !::GetFileSizeEx(AsHandle(handle_), &size)) return -1;
    return size.QuadPart;
}

bool File::SameFileAs(const File& other) const {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!handle_ || !other.handle_ || !::GetFileInformationByHandle(AsHandle(handle_), &a) ||
        !::GetFileInformationByHandle(AsHandle(other.handle_), &b))
        return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool File::IsAt(const std::string& path) const {
    // Opened for no access at all, sharing everything, and not through a link at the name.
    HANDLE h = ::CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = handle_ && ::GetFileInformationByHandle(AsHandle(handle_), &a) &&
                      ::GetFileInformationByHandle(h, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    ::CloseHandle(h);
    return same;
}

std::optional<File::Stamp> File::GetStamp() const {
    FILE_BASIC_INFO basic{};
    LARGE_INTEGER size{};
    if (!handle_ || !::GetFileInformationByHandleEx(AsHandle(handle_), FileBasicInfo, &basic, sizeof basic) ||
        !::GetFileSizeEx(AsHandle(handle_), &size))
        return std::nullopt;
    return Stamp{size.QuadPart, basic.LastWriteTime.QuadPart, basic.ChangeTime.QuadPart};
}

bool File::MakeExecutable() { return handle_ != nullptr; }

void File::Close() {
    if (handle_) {
        ::CloseHandle(AsHandle(handle_));
        handle_ = nullptr;
    }
    unbuffered_ = false;
}

AlignedBuffer::AlignedBuffer(std::size_t size) {
    // VirtualAlloc hands out whole pages, which satisfies the sector alignment of unbuffered
    // transfers; an empty buffer still gets one page.
    data_ = static_cast<std::byte*>(::VirtualAlloc(nullptr, size ? size : 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    size_ = data_ ? size : 0;
}

AlignedBuffer::~AlignedBuffer() {
    if (data_) ::VirtualFree(data_, 0, MEM_RELEASE);
}

std::optional<int64_t> RegularFileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (path.empty() || !::GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EntryExists(const std::string& path) {
    return !path.empty() && ::GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(const std::string& path) { return !path.empty() && ::DeleteFileW(Widen(path).c_str()) != 0; }

bool RenameNoReplace(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
    return !from.empty() && !to.empty() && ::MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), 0) != 0;
}

EntryKind KindOf(const std::string& path, bool followLinks) {
    if (path.empty()) return EntryKind::None;
    const std::wstring wide = Widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    const bool listed = attributes != INVALID_FILE_ATTRIBUTES;
    if (!followLinks && listed && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return EntryKind::Link;
    // What the name leads to, asked of the object itself: a device such as NUL has no attributes
    // of its own, or a file's.
    HANDLE h = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Nothing there, or a link that leads nowhere.
        if (!listed || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return EntryKind::None;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
    }
    const DWORD type = ::GetFileType(h);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool folder = ::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(h);
    if (type == FILE_TYPE_PIPE) return EntryKind::Pipe;
    if (type == FILE_TYPE_CHAR) return EntryKind::Device;
    if (type != FILE_TYPE_DISK) return EntryKind::Other;
    return folder ? EntryKind::Folder : EntryKind::File;
}

bool SameEntry(const std::string& a, const std::string& b) {
    auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE h = ::CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const bool known = ::GetFileInformationByHandle(h, &info) != 0;
        ::CloseHandle(h);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION x{};
    BY_HANDLE_FILE_INFORMATION y{};
    if (a.empty() || b.empty() || !identity(a, x) || !identity(b, y)) return false;
    return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

// The system takes ".." away textually in Win32 paths before any link is followed ("link\.." is
// the folder that holds the link), so the text it gives is what it opens.
std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    const std::wstring wide = Widen(path);
    DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    n = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    if (n == 0 || n >= full.size()) return path;
    full.resize(n);
    return Narrow(full);
}

std::string DriveOf(const std::string& path) {
    if (path.empty()) return {};
    const std::string full = FullPath(path);
    auto isSep = [](char c) { return c == '\\' || c == '/'; };
    if (full.size() >= 2 && full[1] == ':') return full.substr(0, 2);
    if (full.size() >= 2 && isSep(full[0]) && isSep(full[1])) {
        // \\server\share: up to the separator after the share name.
        size_t at = 2;
        for (int part = 0; part < 2; ++part) {
            while (at < full.size() && !isSep(full[at])) ++at;
            if (part == 0 && at < full.size()) ++at;
        }
        return full.substr(0, at);
    }
    return {};
}

std::optional<int64_t> VolumeFreeBytes(const std::string& drive) {
    if (drive.empty()) return std::nullopt;
    ULARGE_INTEGER available{}, total{}, totalFree{};
    if (!::GetDiskFreeSpaceExW(RootOf(drive).c_str(), &available, &total, &totalFree)) return std::nullopt;
    // What this user may still write: within a quota the whole volume's free bytes would be too
    // many.
    return static_cast<int64_t>(available.QuadPart);
}

std::optional<std::string> VolumeFileSystemName(const std::string& drive) {
    if (drive.empty()) return std::nullopt;
    wchar_t name[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(RootOf(drive).c_str(), nullptr, 0, nullptr, nullptr, nullptr, name, MAX_PATH + 1))
        return std::nullopt;
    return Narrow(name);
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
    std::wstring pattern = Widen(folder.empty() ? std::string(".") : folder);
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    std::vector<FolderEntry> entries;
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's root folder has no "." entry, so an empty one finds nothing at all.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return entries;
        return std::nullopt;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        entries.push_back({Narrow(name), static_cast<uint32_t>(found.dwFileAttributes)});
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return entries;
}

namespace {

// Lower case by the user's locale; the mapping keeps one UTF-16 unit per unit.
std::wstring LowerCase(const std::wstring& text) {
    if (text.empty()) return text;
    const int len = static_cast<int>(text.size());
    const DWORD flags = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
    const int n = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, text.data(), len, nullptr, 0, nullptr, nullptr, 0);
    if (n <= 0) return text;
    std::wstring lower(static_cast<size_t>(n), L'\0');
    ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, text.data(), len, lower.data(), n, nullptr, nullptr, 0);
    return lower;
}

}  // namespace

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    const std::wstring t = LowerCase(Widen(text));
    const std::wstring p = LowerCase(Widen(prefix));
    return t.size() >= p.size() && t.compare(0, p.size(), p) == 0;
}

std::string ToAnsiCodePage(const std::string& utf8) {
    std::wstring wide = Widen(utf8);
    if (::GetACP() != CP_UTF8) {
        // A character beyond the first 65,536 takes two UTF-16 units and no ANSI code page holds
        // it: make it one unknown character, so that it becomes one default character, not two.
        std::wstring single;
        for (size_t i = 0; i < wide.size(); ++i) {
            const bool pair = i + 1 < wide.size() && IS_HIGH_SURROGATE(wide[i]) && IS_LOW_SURROGATE(wide[i + 1]);
            single += pair ? L'\xFFFD' : wide[i];
            if (pair) ++i;
        }
        wide.swap(single);
    }
    // No best fit: "ł" must not turn into "l", or the script would name a file that is not there.
    return Narrow(wide, CP_ACP, WC_NO_BEST_FIT_CHARS);
}

std::optional<std::string> ToOemCodePage(const std::string& utf8) {
    const std::wstring wide = Widen(utf8);
    if (wide.empty()) return std::string();
    const int len = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // No best fit: a name the code page holds only approximately is not held.
    const int n =
        ::WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), len, nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string text(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), len, text.data(), n, nullptr, &usedDefault);
    if (usedDefault) return std::nullopt;
    return text;
}

unsigned OemCodePageNumber() { return ::GetOEMCP(); }

namespace {
// The SHA-256 provider of CNG, opened once for the process.
BCRYPT_ALG_HANDLE Sha256Provider() {
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE h = nullptr;
        if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) h = nullptr;
        return h;
    }();
    return provider;
}

// A fresh hash object; CNG keeps its memory itself (Windows 7 and later).
void* NewSha256Hash() {
    BCRYPT_HASH_HANDLE hash = nullptr;
    const BCRYPT_ALG_HANDLE provider = Sha256Provider();
    if (!provider || !BCRYPT_SUCCESS(::BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0))) return nullptr;
    return hash;
}
}  // namespace

Sha256::Sha256() : state_(NewSha256Hash()) {}

Sha256::~Sha256() {
    if (state_) ::BCryptDestroyHash(static_cast<BCRYPT_HASH_HANDLE>(state_));
}

void Sha256::Update(const void* data, std::size_t length) {
    auto* p = static_cast<unsigned char*>(const_cast<void*>(data));
    // BCryptHashData counts in 32 bits.
    while (state_ && length > 0) {
        const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(length, ULONG{1} << 30));
        ::BCryptHashData(static_cast<BCRYPT_HASH_HANDLE>(state_), p, chunk, 0);
        p += chunk;
        length -= chunk;
    }
}

Digest Sha256::Final() {
    Digest digest{};
    if (!state_) return digest;
    ::BCryptFinishHash(static_cast<BCRYPT_HASH_HANDLE>(state_), digest.data(), static_cast<ULONG>(digest.size()), 0);
    // A finished CNG hash cannot be used again: start a new one.
    ::BCryptDestroyHash(static_cast<BCRYPT_HASH_HANDLE>(state_));
    state_ = NewSha256Hash();
    return digest;
}

bool NameLengthFits(const std::string& folder, const std::string& name) {
    DWORD longest = 0;
    const std::string full = FullPath(folder.empty() ? std::string(".") : folder);
    if (!::GetVolumeInformationW(RootOf(DriveOf(full)).c_str(), nullptr, 0, nullptr, &longest, nullptr, nullptr, 0))
        longest = MAX_PATH - 5;
    return Widen(name).size() <= longest;
}

bool SameEntryName(const std::string& a, const std::string& b) {
    return StartsWithIgnoringCase(a, b) && StartsWithIgnoringCase(b, a);
}

std::string SystemErrorText() {
    const DWORD error = ::GetLastError();
    if (tNotAFile && error == kNotAFileError) return tNotAFile;
    wchar_t* text = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.')) wide.pop_back();
    return Narrow(wide);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int n = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!wide) return {argv, argv + argc};
    std::vector<std::string> args;
    for (int i = 0; i < n; ++i) args.push_back(Narrow(wide[i]));
    ::LocalFree(wide);
    return args;
}

}  // namespace quorzel::platform
