// The checks before a split, in their order, and refusals told through another catalogue.
#include <gtest/gtest.h>

#include "SizeHelpers.h"
#include "StartChecks.h"
#include "TestSupport.h"

using namespace quorzel;
using quorzel::test::TempDirTest;
namespace fs = std::filesystem;

namespace {

class SplitStartChecks : public TempDirTest {
protected:
    SplitStart Start(const std::string& source, const std::string& folder, int64_t count) const {
        SplitRequest request;
        request.count = count;
        return {source.empty() ? source : Path(source), folder.empty() ? folder : Path(folder), request};
    }
};

TEST_F(SplitStartChecks, RefusalsComeInTheWindowsOrder) {
    test::WriteFile(Path("data.bin"), test::RandomBytes(1000));
    test::WriteFile(Path("empty.bin"), {});
    fs::create_directories(dir_ / "out");
    fs::create_directories(dir_ / "taken");
    test::WriteFile(Path("taken/data.bin.old"), {'x'});
    struct Case {
        SplitStart start;
        const char* key;
    } cases[] = {
        {Start("", "", 2), "lbl_Lan9"},
        {Start("data.bin", "", 2), "lbl_Lan12"},
        {Start("missing.bin", "out", 2), "txt_SourceMissing"},
        {Start("out", "out", 2), "txt_SourceNotAFile"},
        {Start("empty.bin", "out", 2), "Lbl_lan29"},
        {Start("data.bin", "missing", 2), "txt_FolderMissing"},
        {Start("data.bin", "data.bin", 2), "txt_NotAFolder"},
        // A taken name is refused before the plan is looked at.
        {Start("data.bin", "taken", 1000), "lbl_Lan8"},
        {Start("data.bin", "out", 1000), "lbl_Lan13"},
        {Start("data.bin", "out", 1), ""},  // refused without a word
    };
    for (const auto& c : cases) {
        const SplitStartCheck check = CheckSplitStart(c.start);
        EXPECT_TRUE(check.refusal.refused) << c.key;
        EXPECT_EQ(check.refusal.key(), c.key);
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
}

TEST_F(SplitStartChecks, AcceptedStartFixesThePlanAndTheTargetBase) {
    test::WriteFile(Path("data.bin"), test::RandomBytes(1000));
    fs::create_directories(dir_ / "out");
    const SplitStartCheck check = CheckSplitStart(Start("data.bin", "out", 3));
    ASSERT_FALSE(check.refusal.refused) << RefusalText(check.refusal);
    EXPECT_EQ(check.sourcePath, Path("data.bin"));
    EXPECT_EQ(check.sourceSize, 1000);
    EXPECT_EQ(check.targetBase, test::ToUtf8(dir_ / "out" / "data.bin"));
    EXPECT_EQ(check.plan.pieceSize, 334);
    EXPECT_EQ(check.plan.pieceCount, 3);
}

TEST_F(SplitStartChecks, NamesThatCannotBeCreatedAreRefusedBeforeAnything) {
    fs::create_directories(dir_ / "out");
    // 244 bytes: piece 9 is named in 255 bytes, the longest name most file systems take; piece 10
    // would need 256.
    const std::string longName = std::string(240, 'n') + ".bin";
    test::WriteFile(Path(longName), test::RandomBytes(1000));
    EXPECT_FALSE(CheckSplitStart(Start(longName, "out", 10)).refusal.refused);
#ifndef _WIN32  // Windows counts in UTF-16 units and has its own limit of the whole path
    EXPECT_EQ(CheckSplitStart(Start(longName, "out", 11)).refusal.key(), "txt_NameTooLong");
#endif

    // Folders do not count as taken names, but one where a piece or the script goes is in the way.
    test::WriteFile(Path("data.bin"), test::RandomBytes(1000));
    struct Case {
        const char* folder;
        bool refused;
    } cases[] = {{"data.bin.bat", true},
                 {"data.bin.QuorzelSp2", true},
                 {"data.bin.QuorzelSp3", false},
                 {"data.bin.parts", false}};
    for (const auto& c : cases) {
        fs::create_directory(dir_ / "out" / c.folder);
        const SplitStartCheck check = CheckSplitStart(Start("data.bin", "out", 3));
        EXPECT_EQ(check.refusal.key(), c.refused ? "txt_FolderInTheWay" : "") << c.folder;
        if (c.refused) {
            EXPECT_NE(RefusalText(check.refusal).find(c.folder), std::string::npos) << c.folder;
        }
        fs::remove(dir_ / "out" / c.folder);
    }
}

TEST(Refusals, AreToldThroughTheCatalogueTheCallerHolds) {
    Refusal refusal = Refuse(VolumeLimitMessage("Lbl_lan25", "E:", fsFAT32));
    refusal.messages.push_back({"txt_PieceMissing", {{"%s", "a.QuorzelSp1"}}});
    EXPECT_EQ(RefusalText(refusal),
              "Your E: drive is a FAT32 partition which does not support creating a file larger than 4G. Please "
              "select the output path again or diminish the partition blocks.\n"
              "Piece a.QuorzelSp1 is missing: the pieces after it cannot be joined without it.");
    const Catalogue translated = [](std::string_view key) {
        return key == "Lbl_lan25" ? std::string("Laufwerk s% (n%) nimmt keine Datei über f% auf.")
                                  : std::string("Teil %S fehlt.");
    };
    EXPECT_EQ(RefusalText(refusal, translated),
              "Laufwerk E: (FAT32) nimmt keine Datei über 4G auf.\nTeil a.QuorzelSp1 fehlt.");
}

}  // namespace
