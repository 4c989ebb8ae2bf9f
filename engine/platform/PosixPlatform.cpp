// POSIX implementation of the OS layer. Cache bypass is O_DIRECT; where a file system refuses it
// (EINVAL at open or at a transfer) the file falls back to cached access and asks the kernel to
// drop what it cached, so large copies still do not flood the page cache.
#include "Platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <openssl/evp.h>

#include "FatBootSector.h"

namespace quorzel::platform {
namespace fs = std::filesystem;

File::~File() { Close(); }

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        unbuffered_ = other.unbuffered_;
        directRefused_ = other.directRefused_;
        cacheReadable_ = other.cacheReadable_;
        cachedFd_ = other.cachedFd_;
        other.fd_ = -1;
        other.cachedFd_ = -1;
    }
    return *this;
}

namespace {

// Why the last File::Open on this thread refused what stood at its path, for SystemErrorText; the
// system has no words of its own for "not a regular file".
thread_local const char* tNotAFile = nullptr;
constexpr int kNotAFileError = ENODEV;

// Keeps the open descriptor fd when it is a regular file, with O_NONBLOCK taken off again;
// otherwise closes it and notes what it was. st receives the file's status.
bool KeepRegular(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        tNotAFile = S_ISDIR(st.st_mode)                          ? "it is a folder, not a file"
                    : S_ISFIFO(st.st_mode)                       ? "it is a named pipe (FIFO), not a file"
                    : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "it is a device, not a file"
                                                                 : "it is not a regular file";
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : kNotAFileError;
        return false;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return true;
}

}  // namespace

File File::Open(const std::string& path, Access access, Disposition disposition, unsigned flags) {
    tNotAFile = nullptr;
    int mode = access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
    // Without O_NONBLOCK a named pipe would hold the open until someone opens its other end;
    // the flag only matters to such files, which are refused below anyway.
    mode |= O_CLOEXEC | O_NONBLOCK;
    if (disposition == Disposition::CreateAlways) mode |= O_CREAT | O_TRUNC;
    if (disposition == Disposition::CreateNew) mode |= O_CREAT | O_EXCL;

    File file;
    if (flags & kUnbuffered) {
        int fd;
        do fd = ::open(path.c_str(), mode | O_DIRECT, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            file.fd_ = fd;
            file.unbuffered_ = true;
        } else if (errno != EINVAL) {
            return file;
        } else {
            file.directRefused_ = true;
        }
    }
    if (file.fd_ < 0) {
        do file.fd_ = ::open(path.c_str(), mode, 0666);
        while (file.fd_ < 0 && errno == EINTR);
    }
    if (file.fd_ < 0) return file;
    struct stat st {};
    if (!KeepRegular(file.fd_, st)) {
        file.fd_ = -1;
        file.unbuffered_ = false;
        return file;
    }
    if (flags & kSequential) ::posix_fadvise(file.fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The system tells which pages of a file are cached only to its owner (and to root); to
    // others it says every page is, which would draw whole files through the cache.
    if (file.unbuffered_ && access == Access::Read) file.cacheReadable_ = st.st_uid == ::geteuid() || ::geteuid() == 0;
    return file;
}

bool File::WholeInCache(int64_t offset, int64_t count) const {
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    struct stat st {};
    if (pageSize <= 0 || count <= 0 || ::fstat(fd_, &st) != 0 || offset >= st.st_size) return false;
    // Pages past the end of the file are never cached; the range stops there.
    const int64_t page = pageSize;
    const int64_t start = offset / page * page;
    const auto length = static_cast<size_t>(std::min<int64_t>(offset + count, st.st_size) - start);
    // Mapping the range costs no reading; the mapping is only asked, never touched.
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, start);
    if (map == MAP_FAILED) return false;
    std::vector<unsigned char> resident((length + static_cast<size_t>(page) - 1) / static_cast<size_t>(page));
    const bool whole = ::mincore(map, length, resident.data()) == 0 &&
                       std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; });
    ::munmap(map, length);
    return whole;
}

bool File::IsOpen() const { return fd_ >= 0; }

// Turns cache bypass off for the rest of this file's life; false if that is impossible.
bool File::DropDirect() {
    if (!unbuffered_) return false;
    int fl = ::fcntl(fd_, F_GETFL);
    if (fl < 0 || ::fcntl(fd_, F_SETFL, fl & ~O_DIRECT) < 0) return false;
    unbuffered_ = false;
    directRefused_ = true;
    return true;
}

bool File::UseCache() { return fd_ >= 0 && (!unbuffered_ || DropDirect()); }

namespace {
// Repeats one transfer call until count bytes have moved, retrying interrupted calls and, after a
// file system refused cache bypass for this transfer (EINVAL), retrying it with the cache. A read
// stops at the end of the file; a write that moves nothing is an error.
template <typename Step, typename DropDirect>
int64_t Repeat(int64_t count, bool reading, Step step, DropDirect dropDirect) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = step(done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EINVAL && dropDirect()) continue;
            return -1;
        }
        if (n == 0) {
            if (reading) break;
            return -1;
        }
        done += n;
    }
    return done;
}
}  // namespace

int64_t File::Read(void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0) return -1;
    auto* p = static_cast<char*>(buffer);
    return Repeat(
        count, true, [&](int64_t done) { return ::read(fd_, p + done, static_cast<size_t>(count - done)); },
        [this] { return DropDirect(); });
}

int64_t File::ReadAt(int64_t offset, void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0 || offset < 0) return -1;
    auto* p = static_cast<char*>(buffer);
    auto readFrom = [&](int fd, auto dropDirect) {
        return Repeat(
            count, true,
            [&](int64_t done) { return ::pread(fd, p + done, static_cast<size_t>(count - done), offset + done); },
            dropDirect);
    };
    // A block the cache holds whole (a file just downloaded or written, say) costs the disk
    // nothing from there; reading it past the cache would read it from the disk once more. The
    // second descriptor is opened on this very file, not on its name.
    if (unbuffered_ && cacheReadable_ && WholeInCache(offset, count)) {
        if (cachedFd_ < 0) cachedFd_ = ::open(("/proc/self/fd/" + std::to_string(fd_)).c_str(), O_RDONLY | O_CLOEXEC);
        if (cachedFd_ < 0) {
            cacheReadable_ = false;
        } else if (const int64_t got = readFrom(cachedFd_, [] { return false; }); got >= 0) {
            return got;
        }
    }
    return readFrom(fd_, [this] { return DropDirect(); });
}

int64_t File::Write(const void* buffer, int64_t count) {
    if (fd_ < 0 || count < 0) return -1;
    auto* p = static_cast<const char*>(buffer);
    return Repeat(
        count, false, [&](int64_t done) { return ::write(fd_, p + done, static_cast<size_t>(count - done)); },
        [this] { return DropDirect(); });
}

int64_t File::CopyAt(File& source, int64_t sourceOffset, int64_t count, void* buffer, CopyFailure& failed) {
    failed = CopyFailure::None;
    if (fd_ < 0 || source.fd_ < 0 || count < 0 || sourceOffset < 0) {
        failed = CopyFailure::Read;
        return 0;
    }
    int64_t done = 0;
    // The kernel copies page to page without a trip through the program's memory. Anything it
    // refuses or fails at is done again through the buffer, which also tells a failed read from
    // a failed write.
    loff_t in = sourceOffset;
    while (done < count) {
        const ssize_t n = ::copy_file_range(source.fd_, &in, fd_, nullptr, static_cast<size_t>(count - done), 0);
        if (n > 0) {
            done += n;
        } else if (n == 0 || errno != EINTR) {
            break;  // the end of source, which a read confirms, or a copy the kernel will not do
        }
    }
    if (done == count) return done;
    auto* p = static_cast<char*>(buffer);
    const int64_t got = source.ReadAt(sourceOffset + done, p, count - done);
    if (got < 0) {
        failed = CopyFailure::Read;
        return done;
    }
    if (got > 0 && Write(p, got) != got) {
        failed = CopyFailure::Write;
        return done;
    }
    return done + got;
}

bool File::Seek(int64_t offset) { return fd_ >= 0 && offset >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset; }

bool File::Truncate(int64_t length) {
    if (fd_ < 0 || length < 0) return false;
    int r;
    do r = ::ftruncate(fd_, length);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

bool File::Flush() {
    if (fd_ < 0) return false;
    if (::fdatasync(fd_) != 0) return false;
    if (directRefused_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
    return true;
}

int64_t File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

bool File::SameFileAs(const File& other) const {
    struct stat a {};
    struct stat b {};
    if (fd_ < 0 || other.fd_ < 0 || ::fstat(fd_, &a) != 0 || ::fstat(other.fd_, &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool File::IsAt(const std::string& path) const {
    struct stat a {};
    struct stat b {};
    if (fd_ < 0 || ::fstat(fd_, &a) != 0 || ::lstat(path.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<File::Stamp> File::GetStamp() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    constexpr int64_t kNano = 1'000'000'000;
    return Stamp{static_cast<int64_t>(st.st_size), st.st_mtim.tv_sec * kNano + st.st_mtim.tv_nsec,
                 st.st_ctim.tv_sec * kNano + st.st_ctim.tv_nsec};
}

bool File::MakeExecutable() {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
    const mode_t readers = st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
    return ::fchmod(fd_, (st.st_mode & 07777) | (readers >> 2)) == 0;
}

void File::Close() {
    if (cachedFd_ >= 0) {
        ::close(cachedFd_);
        cachedFd_ = -1;
    }
    cacheReadable_ = false;
    if (fd_ >= 0) {
        if (directRefused_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd_);
        fd_ = -1;
    }
    unbuffered_ = false;
}

AlignedBuffer::AlignedBuffer(std::size_t size) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t align = page > 0 ? static_cast<std::size_t>(page) : 4096;
    const std::size_t rounded = (size + align - 1) / align * align;
    data_ = static_cast<std::byte*>(std::aligned_alloc(align, rounded ? rounded : align));
    size_ = data_ ? size : 0;
}

AlignedBuffer::~AlignedBuffer() { std::free(data_); }

std::optional<int64_t> RegularFileSize(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<int64_t>(st.st_size);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag (FAT among them): a second name made by link fails where the
    // name is taken; without links, the narrow window of a look before the rename remains.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (EntryExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

EntryKind KindOf(const std::string& path, bool followLinks) {
    struct stat st {};
    if (path.empty() || (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return EntryKind::None;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISFIFO(st.st_mode)) return EntryKind::Pipe;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return EntryKind::Device;
    return EntryKind::Other;
}

bool SameEntry(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    if (a.empty() || b.empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    if (path.empty() || ec) return path;
    // "link/.." is the folder that holds the link's target, not the folder that holds the link:
    // only the system can say what an existing path leads to. The longest leading part it
    // resolves is taken as it resolves it; the rest does not exist (yet) and is kept as written,
    // tidied only where that cannot change its meaning.
    const std::vector<fs::path> parts(absolute.begin(), absolute.end());
    for (size_t keep = parts.size(); keep > 0; --keep) {
        fs::path head;
        for (size_t i = 0; i < keep; ++i) head /= parts[i];
        char* real = ::realpath(head.c_str(), nullptr);
        if (!real) continue;
        fs::path full(real);
        std::free(real);
        fs::path rest;
        bool climbs = false;
        for (size_t i = keep; i < parts.size(); ++i) {
            rest /= parts[i];
            climbs = climbs || parts[i] == "..";
        }
        if (!rest.empty()) full /= climbs ? rest : rest.lexically_normal();
        // "file/" is no file: the separator stays for the system to refuse.
        std::string text = full.string();
        if (path.back() == '/' && text.back() != '/') text += '/';
        return text;
    }
    return absolute.string();
}

namespace {

struct MountEntry {
    std::string mountPoint;
    std::string fsType;
    std::string source;
};

// mountinfo writes space, tab, newline and backslash in octal escapes.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 2])) && std::isdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<MountEntry> ReadMounts() {
    std::vector<MountEntry> mounts;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, devno, root, mountPoint, word;
        if (!(fields >> id >> parent >> devno >> root >> mountPoint)) continue;
        while (fields >> word && word != "-") {}
        MountEntry e;
        e.mountPoint = Unescape(mountPoint);
        fields >> e.fsType >> e.source;
        e.source = Unescape(e.source);
        mounts.push_back(std::move(e));
    }
    return mounts;
}

// The mount entry for exactly this mount point (the last one mounted there wins).
std::optional<MountEntry> MountAt(const std::string& mountPoint) {
    std::optional<MountEntry> found;
    for (auto& m : ReadMounts())
        if (m.mountPoint == mountPoint) found = m;
    return found;
}

std::optional<std::vector<unsigned char>> ReadBootSector(const std::string& device) {
    if (device.empty() || device[0] != '/') return std::nullopt;
    // A device or an image file (a FUSE driver mounts those); nothing that could hold the read.
    const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::vector<unsigned char> sector(512);
    const bool read = ::fstat(fd, &st) == 0 && (S_ISBLK(st.st_mode) || S_ISREG(st.st_mode)) &&
                      ::pread(fd, sector.data(), sector.size(), 0) == static_cast<ssize_t>(sector.size());
    ::close(fd);
    if (!read) return std::nullopt;
    return sector;
}

}  // namespace

std::string DriveOf(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    // The volume the system writes to: "link/../out" is on the volume of the link's target.
    fs::path p = FullPath(path);
    // The path may not exist yet (an output file): use its nearest existing parent.
    while (!p.empty() && !fs::exists(p, ec) && p != p.root_path()) p = p.parent_path();
    fs::path canonical = fs::canonical(p, ec);
    if (ec) canonical = p;
    const std::string target = canonical.string();

    std::string best;
    for (auto& m : ReadMounts()) {
        const std::string& mp = m.mountPoint;
        bool inside = target == mp || mp == "/" ||
                      (target.size() > mp.size() && target.compare(0, mp.size(), mp) == 0 && target[mp.size()] == '/');
        if (inside && mp.size() >= best.size()) best = mp;
    }
    return best.empty() ? std::string("/") : best;
}

std::optional<int64_t> VolumeFreeBytes(const std::string& drive) {
    struct statvfs st {};
    if (drive.empty() || ::statvfs(drive.c_str(), &st) != 0) return std::nullopt;
    // f_bfree would count the blocks kept for the administrator, which an ordinary user's
    // write fails on.
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

std::optional<std::string> VolumeFileSystemName(const std::string& drive) {
    auto mount = MountAt(drive);
    if (!mount) return std::nullopt;
    // Only the FAT family, kernel or FUSE mounted, needs its boot sector and size looked at.
    const std::string& type = mount->fsType;
    if (type != "vfat" && type != "msdos" && type.rfind("fuse", 0) != 0)
        return FileSystemNameOfMount(type, std::nullopt, 0);
    struct statvfs st {};
    if (::statvfs(drive.c_str(), &st) != 0) return std::nullopt;
    return FileSystemNameOfMount(type, ReadBootSector(mount->source), st.f_blocks);
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<FolderEntry> entries;
    const int dfd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry{name, 0};
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(st.st_mode)) entry.attributes |= kAttrDirectory;
            if (!(st.st_mode & S_IWUSR)) entry.attributes |= kAttrReadOnly;
        }
        if (name[0] == '.') entry.attributes |= kAttrHidden;
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

namespace {

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid bytes decode as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += len;
    return c;
}

// Names are decoded as UTF-8 whatever the environment says, so their case is folded with the
// user's own rules only when those are UTF-8 ones; under C, POSIX or an unset environment (a
// service, a CI runner) "É" still folds to "é" through C.UTF-8.
locale_t Utf8Locale() {
    static locale_t loc = [] {
        locale_t l = ::newlocale(LC_CTYPE_MASK, "", nullptr);
        if (l && std::strcmp(::nl_langinfo_l(CODESET, l), "UTF-8") != 0) {
            ::freelocale(l);
            l = nullptr;
        }
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (!l) l = ::newlocale(LC_CTYPE_MASK, name, nullptr);
        return l;
    }();
    return loc;
}

}  // namespace

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    locale_t loc = Utf8Locale();
    size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        const wint_t a = static_cast<wint_t>(NextCodePoint(text, i));
        const wint_t b = static_cast<wint_t>(NextCodePoint(prefix, j));
        const wint_t la = loc ? ::towlower_l(a, loc) : std::towlower(a);
        const wint_t lb = loc ? ::towlower_l(b, loc) : std::towlower(b);
        if (la != lb) return false;
    }
    return true;
}

std::string ToAnsiCodePage(const std::string& utf8) {
    // The script runs under the Windows command interpreter, so its text is Windows-1252 here.
    iconv_t cd = ::iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        char* in = const_cast<char*>(utf8.data() + start);
        size_t inLeft = i - start;
        char buf[8];
        char* o = buf;
        size_t outLeft = sizeof buf;
        if (c != 0xFFFD && ::iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1) && o != buf)
            out.append(buf, static_cast<size_t>(o - buf));
        else
            out += '?';
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    ::iconv_close(cd);
    return out;
}

std::optional<std::string> ToOemCodePage(const std::string& utf8) {
    // Batch files are read by the Windows command interpreter; 850 is the OEM code page of
    // Western Windows systems, which holds every letter of Windows-1252's Western alphabets.
    iconv_t cd = ::iconv_open("CP850", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const bool held = ::iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    ::iconv_close(cd);
    if (!held) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

unsigned OemCodePageNumber() { return 850; }

Sha256::Sha256() {
    EVP_MD_CTX* context = ::EVP_MD_CTX_new();
    if (context && ::EVP_DigestInit_ex(context, ::EVP_sha256(), nullptr) == 1) {
        state_ = context;
    } else {
        ::EVP_MD_CTX_free(context);
    }
}

Sha256::~Sha256() { ::EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(state_)); }

void Sha256::Update(const void* data, std::size_t length) {
    if (state_ && length > 0) ::EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(state_), data, length);
}

Digest Sha256::Final() {
    Digest digest{};
    if (!state_) return digest;
    auto* context = static_cast<EVP_MD_CTX*>(state_);
    ::EVP_DigestFinal_ex(context, digest.data(), nullptr);
    ::EVP_DigestInit_ex(context, ::EVP_sha256(), nullptr);
    return digest;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

std::string SystemErrorText() {
    if (tNotAFile && (errno == EISDIR || errno == kNotAFileError)) return tNotAFile;
    return std::strerror(errno);
}

bool NameLengthFits(const std::string& folder, const std::string& name) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest <= 0 || static_cast<long>(name.size()) <= longest;
}

bool SameEntryName(const std::string& a, const std::string& b) { return a == b; }

}  // namespace quorzel::platform
