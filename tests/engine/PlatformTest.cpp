#include <gtest/gtest.h>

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
