// What the Windows OS layer does beyond the shared platform tests: drives of local and network
// paths, the attribute words of folder entries, sharing between handles, and unbuffered handles
// that stay unbuffered on the sector grid and fall back off it.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <cstring>

#include "SizeHelpers.h"
#include "TestSupport.h"
#include "platform/Platform.h"

#include "platform/WindowsApi.h"

using namespace quorzel;
using namespace quorzel::platform;
using quorzel::test::TempDirTest;
namespace fs = std::filesystem;

namespace {

// Each row pins one form: the drive letter keeps its case and loses the separator after it, and a
// network path keeps only its server and share, with forward slashes turned into backslashes.
TEST(Win32Drive, IsTheDriveLetterOrTheNetworkShare) {
    struct Case {
        const char* path;
        const char* drive;
    } cases[] = {
        {"C:\\x\\y", "C:"},
        {"d:/out/", "d:"},
        {"\\\\server\\share\\x\\y.bin", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"//server/share/x", "\\\\server\\share"},
    };
    // Streaming c.path names the failing row, since the loop otherwise hides which case broke.
    for (const auto& c : cases) EXPECT_EQ(platform::DriveOf(c.path), c.drive) << c.path;

    // A relative path lies on the drive of the working folder.
    EXPECT_EQ(platform::DriveOf("some\\file.bin"), platform::DriveOf(test::ToUtf8(fs::current_path())));
}

class Win32Files : public TempDirTest {};

// The plain folder must carry exactly kAttrDirectory, while the other two entries are masked so
// that only the bits under test are compared.
TEST_F(Win32Files, FolderEntriesCarryTheirAttributeWords) {
    fs::create_directory(dir_ / "movie.avi.parts");
    fs::create_directory(dir_ / "movie.avi.hidden");
    ASSERT_TRUE(
        ::SetFileAttributesW((dir_ / "movie.avi.hidden").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
    test::WriteFile(Path("locked.bin"), {'x'});
    ASSERT_TRUE(::SetFileAttributesW((dir_ / "locked.bin").c_str(), FILE_ATTRIBUTE_READONLY));

    const auto entries = ListFolder(Folder());
    ASSERT_TRUE(entries);
    // Three entries means ListFolder returns just the two folders and the file, with no "." or
    // ".." entries.
    ASSERT_EQ(entries->size(), 3u);
    for (const auto& e : *entries) {
        if (e.name == "movie.avi.parts")
            EXPECT_EQ(e.attributes, kAttrDirectory);
        else if (e.name == "movie.avi.hidden")
            EXPECT_EQ(e.attributes & (kAttrDirectory | kAttrHidden), kAttrDirectory | kAttrHidden);
        else if (e.name == "locked.bin")
            EXPECT_EQ(e.attributes & (kAttrDirectory | kAttrReadOnly), kAttrReadOnly);
        else
            ADD_FAILURE() << "unexpected entry " << e.name;
    }
    // Only a folder with nothing but the directory attribute leaves the name free.
    EXPECT_FALSE(NameIsFree(Folder(), "movie.avi"));
    ::SetFileAttributesW((dir_ / "movie.avi.hidden").c_str(), FILE_ATTRIBUTE_DIRECTORY);
    // With the hidden bit cleared, both movie.avi.* entries are plain folders, so the name is
    // reported free.
    EXPECT_TRUE(NameIsFree(Folder(), "movie.avi"));
    ::SetFileAttributesW((dir_ / "locked.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A write handle refuses any second open for reading, while read handles share with other readers
// but refuse a writer.
TEST_F(Win32Files, AFileBeingWrittenCannotBeOpenedForReading) {
    File writer = File::Open(Path("piece"), Access::Write, Disposition::CreateAlways);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_FALSE(File::Open(Path("piece"), Access::Read, Disposition::OpenExisting).IsOpen());
    // The writer has to be closed before the reader opens, or that open fails just as the one
    // above does.
    writer.Close();

    File reader = File::Open(Path("piece"), Access::Read, Disposition::OpenExisting);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_TRUE(File::Open(Path("piece"), Access::Read, Disposition::OpenExisting).IsOpen());
    EXPECT_FALSE(File::Open(Path("piece"), Access::Write, Disposition::OpenExisting).IsOpen());
}

TEST_F(Win32Files, WholeBlocksStayUnbufferedUpToTheFinalCut) {
    // Three 4096-byte blocks make 12,288 bytes, so the write length is made of whole blocks.
    constexpr int64_t kBlock = 4096 * 3;
    const auto data = test::RandomBytes(10'000);
    AlignedBuffer buffer(kBlock);
    ASSERT_TRUE(buffer.valid());
    // Only the first 10,000 bytes are filled; the other 2,288 go to disk as whatever the buffer
    // held, and Truncate drops them.
    std::memcpy(buffer.data(), data.data(), data.size());

    File out = File::Open(Path("piece"), Access::Write, Disposition::CreateAlways, kUnbuffered | kSequential);
    ASSERT_TRUE(out.IsOpen());
    ASSERT_EQ(out.Write(buffer.data(), kBlock), kBlock);
    ASSERT_TRUE(out.Flush());
    // The file is cut back to the 10,000 real bytes, and the handle must still report itself
    // unbuffered afterwards.
    ASSERT_TRUE(out.Truncate(10'000));
    EXPECT_EQ(out.Size(), 10'000);
    EXPECT_TRUE(out.IsUnbuffered());
    out.Close();

    File in = File::Open(Path("piece"), Access::Read, Disposition::OpenExisting, kUnbuffered | kSequential);
    ASSERT_TRUE(in.IsOpen());
    // The buffer is cleared first so the later memcmp proves the bytes came from the file.
    std::memset(buffer.data(), 0, kBlock);
    // A whole-block request of 12,288 returns only the 10,000 bytes the file holds.
    ASSERT_EQ(in.Read(buffer.data(), kBlock), 10'000);
    // The end of the file leaves the position off the grid; reading there gives nothing.
    EXPECT_EQ(in.Read(buffer.data(), kBlock), 0);
    EXPECT_TRUE(in.IsUnbuffered());
    EXPECT_EQ(std::memcmp(buffer.data(), data.data(), data.size()), 0);
}

// Transfers off the grid switch a handle to cached mode, which then lasts, without losing its
// position; ReadAt leaves the running position alone.
TEST_F(Win32Files, TransfersOffTheSectorGridContinueCachedAtTheSamePosition) {
#ifndef NDEBUG
    // In debug builds these transfers stop the program, so the fallback can only be checked with
    // NDEBUG defined.
    GTEST_SKIP() << "debug builds stop at unbuffered transfers off the sector grid";
#endif
    const auto data = test::RandomBytes(5000);
    test::WriteFile(Path("src"), data);
    File in = File::Open(Path("src"), Access::Read, Disposition::OpenExisting, kUnbuffered | kSequential);
    ASSERT_TRUE(in.IsOpen());
    AlignedBuffer buffer(4096);
    // Reading 512 bytes from offset 0 keeps the handle unbuffered.
    ASSERT_EQ(in.Read(buffer.data(), 512), 512);
    EXPECT_TRUE(in.IsUnbuffered());
    // Reading 100 bytes leaves the grid, so the handle turns cached, and the comparison shows the
    // read still began at offset 512.
    ASSERT_EQ(in.Read(buffer.data(), 100), 100);
    EXPECT_FALSE(in.IsUnbuffered());
    EXPECT_EQ(std::memcmp(buffer.data(), data.data() + 512, 100), 0);
    // Asking for 4096 bytes at 4000 in a 5000-byte file returns the 1000 bytes that are left.
    ASSERT_EQ(in.ReadAt(4000, buffer.data(), 4096), 1000);
    EXPECT_EQ(std::memcmp(buffer.data(), data.data() + 4000, 1000), 0);
    // ReadAt left the position after the first 612 bytes.
    ASSERT_EQ(in.Read(buffer.data(), 10), 10);
    EXPECT_EQ(std::memcmp(buffer.data(), data.data() + 612, 10), 0);

    File out = File::Open(Path("dst"), Access::Write, Disposition::CreateAlways, kUnbuffered);
    ASSERT_TRUE(out.IsOpen());
    // The source starts one byte past data's start and is 700 bytes long, which is off the grid,
    // so the handle falls back, yet the file must hold exactly those 700 bytes.
    ASSERT_EQ(out.Write(data.data() + 1, 700), 700);
    EXPECT_FALSE(out.IsUnbuffered());
    out.Close();
    EXPECT_EQ(test::ReadFile(Path("dst")), std::vector<char>(data.begin() + 1, data.begin() + 701));
}

}  // namespace

#endif  // _WIN32
