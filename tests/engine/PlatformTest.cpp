#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ChecksumList.h"
#include "SizeHelpers.h"
#include "TestSupport.h"
#include "platform/FatBootSector.h"
#include "platform/Platform.h"

#include "platform/WindowsApi.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quorzel;
using namespace quorzel::platform;
using quorzel::test::TempDirTest;
namespace fs = std::filesystem;

namespace {

class PlatformFiles : public TempDirTest {};

TEST_F(PlatformFiles, UnbufferedWholeBlocksAreCutBackToTheirLength) {
    const auto data = test::RandomBytes(10'000);
    test::WriteFile(Path("src"), data);
    AlignedBuffer buffer(1 << 20);
    ASSERT_TRUE(buffer.valid());
    ASSERT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % 4096, 0u);

    File in = File::Open(Path("src"), Access::Read, Disposition::OpenExisting, kUnbuffered | kSequential);
    ASSERT_TRUE(in.IsOpen());
    // A whole aligned block is asked for; the end of the file gives the rest.
    ASSERT_EQ(in.Read(buffer.data(), 1 << 20), 10'000);
    EXPECT_EQ(in.Read(buffer.data(), 1 << 20), 0);

    File out = File::Open(Path("dst"), Access::Write, Disposition::CreateAlways, kUnbuffered);
    ASSERT_TRUE(out.IsOpen());
    ASSERT_EQ(out.Write(buffer.data(), 1 << 20), 1 << 20);
    ASSERT_TRUE(out.Flush());
    ASSERT_TRUE(out.Truncate(10'000));
    out.Close();
    EXPECT_EQ(test::ReadFile(Path("dst")), data);
}

TEST_F(PlatformFiles, UnalignedTransfersOnAnUnbufferedFileFallBackInsteadOfFailing) {
#if defined(_WIN32) && !defined(NDEBUG)
    GTEST_SKIP() << "debug builds for Windows stop at unbuffered transfers off the sector grid";
#endif
    test::WriteFile(Path("src"), test::RandomBytes(1000));
    File in = File::Open(Path("src"), Access::Read, Disposition::OpenExisting, kUnbuffered);
    ASSERT_TRUE(in.IsOpen());
    char small[7];
    EXPECT_EQ(in.Read(small, 7), 7);
    EXPECT_EQ(in.ReadAt(3, small, 7), 7);
    EXPECT_EQ(std::memcmp(small, test::RandomBytes(1000).data() + 3, 7), 0);
}

#ifndef _WIN32
// Which of the first `pages` pages of the file at path the cache holds.
std::vector<bool> CachedPages(const std::string& path, size_t pages) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const size_t length = pages * 4096;
    void* map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    std::vector<unsigned char> resident(pages);
    const bool asked = map != MAP_FAILED && ::mincore(map, length, resident.data()) == 0;
    if (map != MAP_FAILED) ::munmap(map, length);
    ::close(fd);
    std::vector<bool> cached(pages);
    for (size_t i = 0; asked && i < pages; ++i) cached[i] = resident[i] & 1;
    return cached;
}

TEST_F(PlatformFiles, UnbufferedReadsTakeCachedBlocksFromTheCacheAndLeaveTheRestUncached) {
    constexpr int64_t MiB = 1 << 20;
    const auto data = test::RandomBytes(3 * MiB + 1000);
    const std::string path = Path("src");
    test::WriteFile(path, data);
    // Out of the cache, then the second MiB back into it, as a partly read file would be.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::vector<char> scratch(MiB);
    ASSERT_EQ(::pread(fd, scratch.data(), MiB, MiB), MiB);
    ::close(fd);
    std::vector<bool> before = CachedPages(path, 512);
    if (before[0] || !before[256]) GTEST_SKIP() << "this file system does not let the test arrange the cache";

    File in = File::Open(path, Access::Read, Disposition::OpenExisting, kUnbuffered);
    ASSERT_TRUE(in.IsOpen());
    if (!in.IsUnbuffered()) GTEST_SKIP() << "this file system does not bypass the cache";
    AlignedBuffer buffer(MiB);
    ASSERT_TRUE(buffer.valid());
    struct Case {
        int64_t offset;
        int64_t expected;
    };
    // Uncached, cached, half and half, and the end of the file.
    for (const Case c : {Case{0, MiB}, Case{MiB, MiB}, Case{MiB / 2, MiB}, Case{3 * MiB, 1000}}) {
        SCOPED_TRACE(c.offset);
        ASSERT_EQ(in.ReadAt(c.offset, buffer.data(), MiB), c.expected);
        EXPECT_EQ(std::memcmp(buffer.data(), data.data() + c.offset, static_cast<size_t>(c.expected)), 0);
    }
    in.Close();
    // Reading past the cache drew nothing into it; the cached MiB is still there.
    const std::vector<bool> after = CachedPages(path, 512);
    EXPECT_FALSE(after[0]);
    EXPECT_FALSE(after[255]);
    EXPECT_TRUE(after[256]);
}
#endif

TEST_F(PlatformFiles, CopyAtTakesTheGivenRangeAndAppendsIt) {
    const auto data = test::RandomBytes(1'000'000);
    test::WriteFile(Path("src"), data);
    File in = File::Open(Path("src"), Access::Read, Disposition::OpenExisting);
    File out = File::Open(Path("dst"), Access::Write, Disposition::CreateAlways);
    std::vector<char> buffer(600'000);
    File::CopyFailure failed;
    // Two ranges out of order, then one that runs past the end of the source.
    EXPECT_EQ(out.CopyAt(in, 500'000, 300'000, buffer.data(), failed), 300'000);
    EXPECT_EQ(failed, File::CopyFailure::None);
    EXPECT_EQ(out.CopyAt(in, 10, 100, buffer.data(), failed), 100);
    EXPECT_EQ(out.CopyAt(in, 999'990, 600'000, buffer.data(), failed), 10);
    EXPECT_EQ(failed, File::CopyFailure::None);
    char first[4];
    EXPECT_EQ(in.Read(first, 4), 4);  // the source's own position stays at its start
    EXPECT_EQ(std::memcmp(first, data.data(), 4), 0);
    out.Close();
    std::vector<char> expected(data.begin() + 500'000, data.begin() + 800'000);
    expected.insert(expected.end(), data.begin() + 10, data.begin() + 110);
    expected.insert(expected.end(), data.end() - 10, data.end());
    EXPECT_TRUE(test::ReadFile(Path("dst")) == expected);
}

TEST_F(PlatformFiles, OpenFailuresAreReportedNotThrown) {
    EXPECT_FALSE(File::Open(Path("missing"), Access::Read, Disposition::OpenExisting).IsOpen());
    EXPECT_FALSE(File::Open(Path("no/folder/x"), Access::Write, Disposition::CreateAlways, kUnbuffered).IsOpen());
    File none;
    char b[4];
    EXPECT_EQ(none.Read(b, 4), -1);
    EXPECT_EQ(none.Write(b, 4), -1);
    EXPECT_FALSE(RemoveFile(Path("missing")));
}

TEST(Sha256, KnownDigestsAndAFreshStartAfterEachDigest) {
    platform::Sha256 hash;
    ASSERT_TRUE(hash.Ready());
    EXPECT_EQ(DigestHex(hash.Final()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    hash.Update("ab", 2);
    hash.Update("c", 1);
    EXPECT_EQ(DigestHex(hash.Final()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    hash.Update("abc", 3);
    EXPECT_EQ(DigestHex(hash.Final()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(OemCodePage, HoldsWesternLettersAndRefusesTheRest) {
    // 850 and 437 agree on these letters.
    EXPECT_EQ(platform::ToOemCodePage("caf\u00e9 \u00fc"), std::optional<std::string>("caf\x82 \x81"));
    EXPECT_EQ(platform::ToOemCodePage("plain"), std::optional<std::string>("plain"));
    EXPECT_FALSE(platform::ToOemCodePage("\u20ac"));
    EXPECT_FALSE(platform::ToOemCodePage("\u65e5\u672c"));
}

TEST(AnsiCodePage, ReplacesWhatWindows1252CannotHold) {
#ifdef _WIN32
    if (::GetACP() != 1252) GTEST_SKIP() << "the system's ANSI code page is " << ::GetACP() << ", not 1252";
#endif
    EXPECT_EQ(ToAnsiCodePage("my file.iso"), "my file.iso");
    EXPECT_EQ(ToAnsiCodePage("caf\xC3\xA9"), "caf\xE9");          // é
    EXPECT_EQ(ToAnsiCodePage("\xE2\x82\xAC"), "\x80");            // €
    EXPECT_EQ(ToAnsiCodePage("\xE6\x97\xA5\xE6\x9C\xAC"), "??");  // 日本
    EXPECT_EQ(ToAnsiCodePage("\xC5\x82"
                             "a"),
              "?a");                                     // ł has no best fit here
    EXPECT_EQ(ToAnsiCodePage("\xF0\x9F\x98\x80"), "?");  // one emoji, one mark
    EXPECT_EQ(ToAnsiCodePage("a\xFF"
                             "b"),
              "a?b");  // broken UTF-8
}

#ifndef _WIN32
// Boot sectors as mkfs.vfat writes them tell FAT16 and FAT32 apart; a mount is tried as well
// where the machine allows it.
class FatVolumes : public TempDirTest {
protected:
    bool MakeImage(const std::string& image, const char* fatBits, int megabytes) {
        const std::string cmd = "truncate -s " + std::to_string(megabytes) + "M '" + image + "' && mkfs.vfat -F " +
                                fatBits + " '" + image + "' >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
};

TEST_F(FatVolumes, BootSectorTellsFatFromFat32) {
    if (std::system("command -v mkfs.vfat >/dev/null 2>&1") != 0) GTEST_SKIP() << "mkfs.vfat is not installed";
    struct Case {
        const char* bits;
        int mb;
        const char* kind;
    } cases[] = {{"12", 4, "FAT"}, {"16", 32, "FAT"}, {"32", 64, "FAT32"}};
    for (const auto& c : cases) {
        const std::string image = Path(std::string("fat") + c.bits + ".img");
        ASSERT_TRUE(MakeImage(image, c.bits, c.mb)) << c.bits;
        const auto bytes = test::ReadFile(image);
        const auto kind = FatKindFromBootSector(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        EXPECT_EQ(kind.value_or("none"), c.kind) << c.bits;
    }
    const auto zeros = std::vector<unsigned char>(512);
    EXPECT_FALSE(FatKindFromBootSector(zeros.data(), zeros.size()));
}

TEST_F(FatVolumes, MountedImagesAreRecognised) {
    if (std::system("command -v mkfs.vfat >/dev/null 2>&1") != 0) GTEST_SKIP() << "mkfs.vfat is not installed";
    struct Case {
        const char* bits;
        int mb;
        int32_t kind;
    } cases[] = {{"16", 32, fsFAT}, {"32", 64, fsFAT32}};
    for (const auto& c : cases) {
        const std::string image = Path(std::string("fat") + c.bits + ".img");
        const std::string mnt = Path(std::string("mnt") + c.bits);
        fs::create_directory(mnt);
        ASSERT_TRUE(MakeImage(image, c.bits, c.mb));
        if (std::system(("mount -o loop '" + image + "' '" + mnt + "' >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "loop mounts are not allowed here";
        const std::string drive = quorzel::DriveOf(mnt + "/sub/out.bin");
        EXPECT_EQ(drive, fs::canonical(mnt).string());
        EXPECT_EQ(FileSystemKind(drive), c.kind) << c.bits;
        std::system(("umount '" + mnt + "'").c_str());
    }
}
#endif  // mkfs.vfat and loop mounts are Linux tools; Windows names its volumes' file systems itself

TEST_F(PlatformFiles, DriveOfAnyPathIsTheMountThatHoldsIt) {
    const std::string drive = quorzel::DriveOf(Path("not-yet/created.bin"));
    ASSERT_FALSE(drive.empty());
    EXPECT_EQ(fs::canonical(dir_).string().rfind(drive == "/" ? "/" : drive, 0), 0u);
    EXPECT_TRUE(VolumeFreeBytes(drive));
    EXPECT_TRUE(VolumeFileSystemName(drive));
}

}  // namespace

namespace {

#ifndef _WIN32
// Paths name what the system opens under them: with link -> far/sub, "link/.." is far, not the
// folder that holds the link.
TEST_F(PlatformFiles, FullPathNamesWhatTheSystemOpens) {
    fs::create_directories(dir_ / "far" / "sub");
    fs::create_directories(dir_ / "near");
    test::WriteFile(Path("far/data.bin"), {'f'});
    test::WriteFile(Path("data.bin"), {'n'});
    fs::create_directory_symlink(dir_ / "far" / "sub", dir_ / "near" / "link");
    const std::string real = fs::canonical(dir_).string();
    struct Case {
        std::string given;
        std::string full;
    } cases[] = {
        {Path("near/link/../data.bin"), real + "/far/data.bin"},
        {Path("near/link/.."), real + "/far"},
        {Path("near/link/new.bin"), real + "/far/sub/new.bin"},       // not there yet: its folder resolved
        {Path("near/link/../new/./x.bin"), real + "/far/new/x.bin"},  // missing parts tidied
        {Path("near/./link/"), real + "/far/sub/"},
        {Path("data.bin/"), real + "/data.bin/"},                // a file is no folder
        {Path("none/../data.bin"), real + "/none/../data.bin"},  // as unreachable as given
    };
    for (const auto& c : cases) EXPECT_EQ(FullPath(c.given), c.full) << c.given;
    // Relative to the working folder, as the system takes it.
    const fs::path before = fs::current_path();
    fs::current_path(dir_ / "near" / "link");
    EXPECT_EQ(FullPath("../data.bin"), real + "/far/data.bin");
    fs::current_path(before);
}

// The volume of a path is the one the system writes to: behind "link/.." when the link leads onto
// another volume.
TEST_F(PlatformFiles, DriveOfFollowsTheLinksThePathTakes) {
    fs::create_directories(dir_ / "far");
    fs::create_directories(dir_ / "near");
    if (std::system(("mount -t tmpfs -o size=1m tmpfs '" + Path("far") + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "mounts are not allowed here";
    fs::create_directories(dir_ / "far" / "sub");
    fs::create_directory_symlink(dir_ / "far" / "sub", dir_ / "near" / "link");
    const std::string far = quorzel::DriveOf(Path("far/out.bin"));
    const std::string behind = quorzel::DriveOf(Path("near/link/../out.bin"));
    const std::string near = quorzel::DriveOf(Path("near/out.bin"));
    std::system(("umount '" + Path("far") + "'").c_str());
    EXPECT_EQ(far, fs::canonical(dir_ / "far").string());
    EXPECT_EQ(behind, far);
    EXPECT_NE(near, far);
}

// A reader that sees a named pipe, a device or a folder where a file should be refuses at once:
// such an open would wait for a writer, or read forever.
TEST_F(PlatformFiles, OnlyRegularFilesOpenAndNothingWaits) {
    test::WriteFile(Path("file"), {'x'});
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo(Path("fed").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Path("lonely").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "file", dir_ / "link");
    // A writer is held on "fed", so that even an open that waits for one returns.
    const int writer = ::open(Path("fed").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    struct Case {
        std::string path;
        Access access;
        const char* cause;  // nothing: it opens
    } cases[] = {
        {Path("file"), Access::Read, nullptr},     {Path("link"), Access::Read, nullptr},
        {Path("fed"), Access::Read, "named pipe"}, {Path("lonely"), Access::Read, "named pipe"},  // no writer at all
        {Path("lonely"), Access::Write, nullptr},  // no reader: the system refuses in its words
        {"/dev/zero", Access::Read, "device"},     {"/dev/null", Access::ReadWrite, "device"},
        {Path("folder"), Access::Read, "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const bool regular = c.path == Path("file") || c.path == Path("link");
        File file = File::Open(c.path, c.access, Disposition::OpenExisting);
        EXPECT_EQ(file.IsOpen(), regular);
        if (c.cause) {
            EXPECT_NE(SystemErrorText().find(c.cause), std::string::npos) << SystemErrorText();
        }
    }
    ::close(writer);
    // An open file still reads as usual once its open did not wait.
    File file = File::Open(Path("file"), Access::Read, Disposition::OpenExisting);
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 1);
    EXPECT_EQ(byte, 'x');
}

TEST_F(PlatformFiles, KindsOfEntries) {
    test::WriteFile(Path("file"), {'x'});
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "file", dir_ / "link");
    fs::create_symlink(dir_ / "missing", dir_ / "dangling");
    struct Case {
        std::string path;
        EntryKind followed, itself;
    } cases[] = {
        {Path("file"), EntryKind::File, EntryKind::File},     {Path("folder"), EntryKind::Folder, EntryKind::Folder},
        {Path("pipe"), EntryKind::Pipe, EntryKind::Pipe},     {Path("link"), EntryKind::File, EntryKind::Link},
        {Path("dangling"), EntryKind::None, EntryKind::Link}, {Path("missing"), EntryKind::None, EntryKind::None},
        {"/dev/zero", EntryKind::Device, EntryKind::Device},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOf(c.path), c.followed) << c.path;
        EXPECT_EQ(KindOf(c.path, false), c.itself) << c.path;
    }
}

// The same folder reached by another path, through a link or a bind mount, is the same entry.
TEST_F(PlatformFiles, SameEntryKnowsAFolderByWhatItIs) {
    fs::create_directories(dir_ / "set");
    fs::create_directories(dir_ / "other");
    fs::create_directories(dir_ / "mounted");
    fs::create_directory_symlink(dir_ / "set", dir_ / "link");
    EXPECT_TRUE(SameEntry(Path("set"), Path("link")));
    EXPECT_TRUE(SameEntry(Path("set"), Path("other/../set")));
    EXPECT_FALSE(SameEntry(Path("set"), Path("other")));
    EXPECT_FALSE(SameEntry(Path("set"), Path("missing")));
    if (std::system(("mount --bind '" + Path("set") + "' '" + Path("mounted") + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "bind mounts are not allowed here";
    EXPECT_TRUE(SameEntry(Path("set"), Path("mounted")));
    std::system(("umount '" + Path("mounted") + "'").c_str());
}

// What an ordinary user may write, as df reports it: without the blocks kept for the
// administrator, which an ordinary user's write fails on.
TEST_F(PlatformFiles, FreeBytesAreWhatTheUserMayWrite) {
    const std::string drive = quorzel::DriveOf(Path("x"));
    std::FILE* df = ::popen(("df -B1 --output=avail,size '" + dir_.string() + "' 2>/dev/null | tail -1").c_str(), "r");
    ASSERT_NE(df, nullptr);
    long long avail = -1, size = -1;
    const int read = std::fscanf(df, "%lld %lld", &avail, &size);
    ::pclose(df);
    if (read != 2) GTEST_SKIP() << "df cannot tell";
    const auto free = VolumeFreeBytes(drive);
    ASSERT_TRUE(free);
    // Other writers on the volume move the figure meanwhile; a reserve is usually 5 % of it.
    EXPECT_LT(std::llabs(*free - avail), size / 100 + (64 << 20)) << "df says " << avail;
}

// A FAT volume keeps its size limit whoever mounts it; the sector tells FAT from FAT32 where the
// mount type does not. Sectors as mkfs.vfat writes them.
TEST_F(FatVolumes, MountTypesOfTheFatFamily) {
    if (std::system("command -v mkfs.vfat >/dev/null 2>&1") != 0) GTEST_SKIP() << "mkfs.vfat is not installed";
    auto sector = [this](const char* bits, int mb) -> std::optional<std::vector<unsigned char>> {
        const std::string image = Path(std::string("fat") + bits + ".img");
        if (!MakeImage(image, bits, mb)) return std::nullopt;
        const auto bytes = test::ReadFile(image);
        return std::vector<unsigned char>(bytes.begin(), bytes.begin() + 512);
    };
    const auto fat16 = sector("16", 32);
    const auto fat32 = sector("32", 64);
    ASSERT_TRUE(fat16 && fat32);
    std::vector<unsigned char> ntfs(512);
    std::memcpy(ntfs.data() + 3, "NTFS    ", 8);
    const std::optional<std::vector<unsigned char>> none;
    struct Case {
        const char* type;
        std::optional<std::vector<unsigned char>> sector;
        uint64_t blocks;
        const char* name;
    } cases[] = {
        {"vfat", fat32, 0, "FAT32"},
        {"vfat", none, 70'000, "FAT32"},
        {"vfat", none, 60'000, "FAT"},
        {"fuse.fusefat", fat16, 70'000, "FAT"},  // the sector, not the size, decides
        {"fuse.fusefat", none, 70'000, "FAT32"},
        {"fuse.fatfs", fat32, 0, "FAT32"},
        {"fuseblk.vfat", fat32, 0, "FAT32"},
        {"fuseblk", fat32, 0, "FAT32"},
        {"fuseblk", ntfs, 0, "NTFS"},
        {"fuseblk.ntfs-3g", none, 0, "NTFS"},
        {"fuse.exfat", none, 0, "fuse.exfat"},
        {"fuseblk", none, 0, "fuseblk"},
        {"fuse.sshfs", none, 0, "fuse.sshfs"},
        {"ext4", fat32, 0, "ext4"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileSystemNameOfMount(c.type, c.sector, c.blocks), c.name) << c.type;
}
#endif

}  // namespace
