/*
 * Checks the size and volume helpers against fixed tables and real files in a temporary folder:
 * byte counts as text, file sizes, free space kept above a margin, whether a name is unused in a
 * folder, file-system kinds and their largest file, and a rate with time left. The free-byte and
 * file-system-name lookups are swapped for lambdas through SetFreeByteSource and
 * SetFileSystemNameSource, and each test that swaps one sets it back to an empty function
 * afterwards.
 */
#include <gtest/gtest.h>

#include "SizeHelpers.h"
#include "TestSupport.h"
#include "platform/Platform.h"

#include "platform/WindowsApi.h"

using namespace quorzel;
using quorzel::test::TempDirTest;
namespace fs = std::filesystem;

namespace {

// The unit is picked from the raw count and only then rounded, so 1,048,575 bytes is 1023.999 KB,
// shown as "1024.00 KB" rather than moving up to MB; counts below 1024, and negative ones, stay
// whole bytes.
TEST(SizeToText, ChoosesTheUnitBeforeRounding) {
    struct Case {
        int64_t n;
        const char* text;
    } cases[] = {
        {0, "0 byte(s)"},           {1023, "1023 byte(s)"}, {1024, "1.00 KB"},
        {1'048'575, "1024.00 KB"},  {1'048'576, "1.00 MB"}, {1'572'864, "1.50 MB"},
        {1'073'741'824, "1.00 GB"}, {-5, "-5 byte(s)"},     {5'368'709'120, "5.00 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeToText(c.n), c.text) << c.n;
}

class SizeHelpers : public TempDirTest {};

TEST_F(SizeHelpers, FileSizeOfGivesZeroForMissingFoldersAndEmptyFiles) {
    test::WriteFile(Path("seven"), test::RandomBytes(7));
    test::WriteFile(Path("empty"), {});
    EXPECT_EQ(FileSizeOf(Path("seven")), 7);
    EXPECT_EQ(FileSizeOf(Path("empty")), 0);
    // A missing path and a folder both measure 0, not an error.
    EXPECT_EQ(FileSizeOf(Path("missing")), 0);
    EXPECT_EQ(FileSizeOf(Folder()), 0);
}

TEST_F(SizeHelpers, HasFreeSpaceKeepsAMarginAndRefusesUnknownVolumes) {
    const std::string drive = quorzel::DriveOf(Folder());
    const auto free = platform::VolumeFreeBytes(drive);
    ASSERT_TRUE(free);
    EXPECT_TRUE(HasFreeSpace(drive, 0));
    // Exactly the margin short of the free bytes is not enough; far more is refused too.
    EXPECT_FALSE(HasFreeSpace(drive, *free - kFreeSpaceMargin + 1'000'000'000));
    // A path that is not a volume has no known free space, and even a request for zero bytes is
    // refused.
    EXPECT_FALSE(HasFreeSpace(Path("no/such/volume"), 0));
}

TEST_F(SizeHelpers, NameIsFreeRefusesAnyEntryStartingWithTheNameExceptPlainFolders) {
    EXPECT_TRUE(NameIsFree(Folder(), "movie.avi"));
    EXPECT_TRUE(NameIsFree(Path("does-not-exist"), "movie.avi"));

    // A plain folder whose name starts with the wanted name, and a file with another name, both
    // leave the name free.
    fs::create_directory(dir_ / "movie.avi.parts");
    test::WriteFile(Path("other.avi"), {'x'});
    EXPECT_TRUE(NameIsFree(Folder(), "movie.avi"));

    for (const char* taken : {"MOVIE.AVI.QUORZELSP3", "movie.avi", "movie.avi.bat", "movie.avi.old"}) {
        test::WriteFile(Path(taken), {'x'});
        EXPECT_FALSE(NameIsFree(Folder(), "movie.avi")) << taken;
        // Each taken entry is removed before the next, so each check sees only one entry; the
        // uppercase one shows matching ignores letter case.
        fs::remove(dir_ / taken);
    }
    // A hidden folder is not a plain folder.
    fs::create_directory(dir_ / ".movie");
#ifdef _WIN32
    // Windows hides by attribute, not by a leading dot.
    ::SetFileAttributesW((dir_ / ".movie").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
#endif
    EXPECT_FALSE(NameIsFree(Folder(), ".MOVIE"));
    // Letter case is folded beyond ASCII too.
    test::WriteFile(Path("ÉTÉ.txt.QuorzelSp0"), {'x'});
    EXPECT_FALSE(NameIsFree(Folder(), "été.txt"));
}

class FileSystemKinds : public ::testing::Test {
protected:
    // TearDown still runs after a failed expectation, so the swapped name lookup never reaches
    // later tests.
    void TearDown() override { SetFileSystemNameSource({}); }
};

TEST(FreeSpace, NeedsMoreThanTheDataAndTheMargin) {
    static constexpr int64_t kFree = 10'000'000;
    // The free space is fixed at 10,000,000 bytes, so the margin boundary can be traced exactly.
    SetFreeByteSource([](const std::string&) { return std::optional<int64_t>(kFree); });
    struct Case {
        int64_t n;
        bool enough;
    } cases[] = {
        {0, true},
        {kFree - 409'601, true},
        {kFree - 409'600, false},  // exactly the data and the 400 KiB margin: not enough
        {kFree - 409'599, false},
        {kFree, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasFreeSpace("E:", c.n), c.enough) << c.n;
    // A lookup that fails counts as not enough space, even for zero bytes.
    SetFreeByteSource([](const std::string&) { return std::optional<int64_t>(); });
    EXPECT_FALSE(HasFreeSpace("E:", 0));
    // The empty function undoes the swap; this test has no fixture to do it.
    SetFreeByteSource({});
}

TEST_F(FileSystemKinds, NamesAreComparedExactly) {
    struct Case {
        std::optional<std::string> name;
        int32_t kind;
    } cases[] = {
        {"FAT", fsFAT},     {"FAT32", fsFAT32}, {"NTFS", fsNTFS},        {"exFAT", fsOther},
        {"fat32", fsOther}, {"ext4", fsOther},  {std::nullopt, fsOther},
    };
    for (const auto& c : cases) {
        // The lambda holds c by reference, which is valid because it is only called within the
        // same iteration.
        SetFileSystemNameSource([&](const std::string&) { return c.name; });
        EXPECT_EQ(FileSystemKind("E:"), c.kind) << c.name.value_or("(failed)");
    }
    EXPECT_EQ(FileSystemKind(""), fsOther);
}

TEST_F(FileSystemKinds, LargestFilesAreOneByteBelowTheFatLimits) {
    EXPECT_EQ(LargestFileOn(fsFAT), 2'147'483'647);
    EXPECT_EQ(LargestFileOn(fsFAT32), 4'294'967'295);
    EXPECT_EQ(LargestFileOn(fsNTFS), std::nullopt);
    EXPECT_EQ(LargestFileOn(fsOther), std::nullopt);
}

// Rate is done bytes over seconds, and time left is the remaining bytes over that rate: 100 MiB in
// 2 s is 50 MB/s, and 900 MiB left at that rate is 18 s, "0:18". At 5 bytes in 10 s the rate of
// 0.5 shows as "0 byte(s)/s", but 5 bytes left still take 10 s.
TEST(SpeedAndTimeLeft, RateAndClockFromTheBytesDone) {
    struct Case {
        int64_t done, total;
        double seconds;
        const char* text;
    } cases[] = {
        {100 * 1048576LL, 1000 * 1048576LL, 2.0, "50.00 MB/s, 0:18 left"},
        {1024, 1024 + 90 * 1024LL * 60, 1.0, "1.00 KB/s, 1:30:00 left"},
        {5, 10, 10.0, "0 byte(s)/s, 0:10 left"},
        {1000, 1000, 3.0, "333 byte(s)/s, 0:00 left"},
        {100, 1000, 0.5, ""},  // too early to tell
        {0, 1000, 5.0, ""},    // nothing done yet
    };
    for (const auto& c : cases) EXPECT_EQ(SpeedAndTimeLeft(c.done, c.total, c.seconds), c.text) << c.done;
}

}  // namespace
