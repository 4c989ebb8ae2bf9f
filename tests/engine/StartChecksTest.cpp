// The checks before a split, in their order, and refusals told through another catalogue.
#include <gtest/gtest.h>

#include "SizeHelpers.h"
#include "StartChecks.h"
#include "TestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
    // Each refusal also says what it is about, which the window takes the user to.
    using S = RefusalSubject;
    struct Case {
        SplitStart start;
        const char* key;
        RefusalSubject subject;
    } cases[] = {
        {Start("", "", 2), "lbl_Lan9", S::Source},
        {Start("data.bin", "", 2), "lbl_Lan12", S::OutputFolder},
        {Start("missing.bin", "out", 2), "txt_SourceMissing", S::Source},
        {Start("out", "out", 2), "txt_SourceIsAFolder", S::Source},
        {Start("empty.bin", "out", 2), "Lbl_lan29", S::Source},
        {Start("data.bin", "missing", 2), "txt_FolderMissing", S::OutputFolder},
        {Start("data.bin", "data.bin", 2), "txt_NotAFolder", S::OutputFolder},
        // A taken name is refused before the plan is looked at.
        {Start("data.bin", "taken", 1000), "lbl_Lan8", S::OutputFolder},
        {Start("data.bin", "out", 1000), "lbl_Lan13", S::Plan},
        {Start("data.bin", "out", 1), "", S::Plan},  // refused without a word
    };
    for (const auto& c : cases) {
        const SplitStartCheck check = CheckSplitStart(c.start);
        EXPECT_TRUE(check.refusal.refused) << c.key;
        EXPECT_EQ(check.refusal.key(), c.key);
        EXPECT_EQ(check.refusal.subject, c.subject) << c.key;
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

    // Folders do not count as taken names, but one where a piece, the list or a script goes is in
    // the way; so is a link, to a folder or to nowhere, under any name the split would take.
    test::WriteFile(Path("data.bin"), test::RandomBytes(1000));
#ifndef _WIN32
    test::WriteFile(Path("nul.bin"), test::RandomBytes(1000));  // a name that gets no .bat
#endif
    struct Case {
        const char* source;
        const char* entry;
        const char* key;
    } cases[] = {
        {"data.bin", "data.bin.bat/", "txt_FolderInTheWay"},
        {"data.bin", "data.bin.sh/", "txt_FolderInTheWay"},
        {"data.bin", "data.bin.sha256/", "txt_FolderInTheWay"},
        {"data.bin", "data.bin.QuorzelSp2/", "txt_FolderInTheWay"},
        {"data.bin", "data.bin.QuorzelSp3/", ""},
        {"data.bin", "data.bin.parts/", ""},
#ifndef _WIN32                                    // links need privileges there, and Windows cannot name a file nul.bin
        {"data.bin", "data.bin.sh", "lbl_Lan8"},  // a link to the folder above
        {"data.bin", "data.bin.sha256", "lbl_Lan8"},
        {"nul.bin", "nul.bin.bat/", ""},
        {"nul.bin", "nul.bin.sh/", "txt_FolderInTheWay"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string entry = c.entry;
        const bool folder = entry.back() == '/';
        const fs::path at = dir_ / "out" / entry.substr(0, entry.size() - (folder ? 1 : 0));
        if (folder)
            fs::create_directory(at);
        else
            fs::create_directory_symlink(dir_ / "out", at);
        const SplitStartCheck check = CheckSplitStart(Start(c.source, "out", 3));
        EXPECT_EQ(check.refusal.key(), c.key);
        if (std::string(c.key) == "txt_FolderInTheWay") {
            EXPECT_NE(RefusalText(check.refusal).find(at.filename().string()), std::string::npos);
        }
        fs::remove(at);
    }
}

TEST_F(SplitStartChecks, SourcesThatAreNoFilesAreToldApart) {
    fs::create_directories(dir_ / "out");
    fs::create_directories(dir_ / "folder");
    test::WriteFile(Path("empty.bin"), {});
    struct Case {
        std::string source;
        const char* key;
    } cases[] = {
        {Path("missing.bin"), "txt_SourceMissing"}, {Path("folder"), "txt_SourceIsAFolder"},
        {Path("empty.bin"), "Lbl_lan29"},  // only a file that is really empty
#ifndef _WIN32
        {Path("pipe"), "txt_SourceIsAPipe"},        {"/dev/zero", "txt_SourceIsADevice"},
#else
        {"NUL", "txt_SourceIsADevice"},
#endif
    };
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(CheckSplitSource(c.source).key(), c.key);
        const SplitStartCheck check = CheckSplitStart({c.source, Path("out"), SplitRequest{}});
        EXPECT_EQ(check.refusal.key(), c.key);
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
}

#ifndef _WIN32  // Windows cannot hold these names at all
// Names Windows keeps for devices, or with characters its names cannot hold, are split: only
// the .bat is left out. A control character is refused, as the list cannot hold it.
TEST_F(SplitStartChecks, NamesWithoutABatchScriptAreSplitAndLineBreaksAreNot) {
    fs::create_directories(dir_ / "out");
    struct Case {
        std::string name;
        const char* key;
    } cases[] = {
        {"aux", ""},
        {"CON.tar.gz", ""},
        {"a:b*c?.bin", ""},
        {"x\" & del q & rem \".iso", ""},
        {"..\\..\\evil.iso", ""},
        {"line\nbreak.bin", "txt_SourceNameUnfit"},
        {"tab\there.bin", "txt_SourceNameUnfit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(Path(c.name), test::RandomBytes(1000));
        const SplitStartCheck check = CheckSplitStart(Start(c.name, "out", 3));
        EXPECT_EQ(check.refusal.key(), c.key);
        fs::remove(test::FromUtf8(Path(c.name)));
    }
}
#endif

// An earlier split that did not finish left its pieces and an empty list: the refusal names them,
// so that the user knows what to remove.
TEST_F(SplitStartChecks, UnfinishedLeftoversAreNamed) {
    fs::create_directories(dir_ / "out");
    test::WriteFile(Path("data.bin"), test::RandomBytes(1000));
    test::WriteFile(Path("out/data.bin.sha256"), {});
    test::WriteFile(Path("out/data.bin.QuorzelSp0"), std::vector<char>(334, 'x'));
    test::WriteFile(Path("out/data.bin.QuorzelSp1"), std::vector<char>(334, 'x'));
    const SplitStartCheck check = CheckSplitStart(Start("data.bin", "out", 3));
    EXPECT_EQ(check.refusal.key(), "lbl_Lan8");
    EXPECT_EQ(RefusalText(check.refusal),
              CatalogueText("lbl_Lan8") +
                  "\nAn earlier split of this name did not finish and left its empty list and pieces here: "
                  "data.bin.sha256, data.bin.QuorzelSp0, data.bin.QuorzelSp1. Remove them, or choose another folder.");
    // A finished set, or any other file of that name, is refused as before, without that line.
    test::WriteFile(Path("out/data.bin.sha256"), {'x'});
    EXPECT_EQ(CheckSplitStart(Start("data.bin", "out", 3)).refusal.messages.size(), 1u);
}

#ifndef _WIN32
// The source and the output folder are where the system finds them, also behind "link/..". The
// pieces take the name the source was given, also when it is a link to a file of another name.
TEST_F(SplitStartChecks, PathsAreTheOnesTheSystemOpens) {
    fs::create_directories(dir_ / "far" / "sub");
    fs::create_directories(dir_ / "far" / "out");
    fs::create_directories(dir_ / "out");
    fs::create_directory_symlink(dir_ / "far" / "sub", dir_ / "link");
    test::WriteFile(Path("far/data.bin"), test::RandomBytes(900));
    test::WriteFile(Path("data.bin"), test::RandomBytes(3000));
    fs::create_symlink(dir_ / "far" / "data.bin", dir_ / "movie.avi");
    const std::string real = fs::canonical(dir_).string();

    SplitStartCheck check = CheckSplitStart(Start("link/../data.bin", "link/../out", 3));
    ASSERT_FALSE(check.refusal.refused) << RefusalText(check.refusal);
    EXPECT_EQ(check.sourcePath, real + "/far/data.bin");
    EXPECT_EQ(check.sourceSize, 900);
    EXPECT_EQ(check.targetBase, real + "/far/out/data.bin");

    check = CheckSplitStart(Start("movie.avi", "out", 3));
    ASSERT_FALSE(check.refusal.refused) << RefusalText(check.refusal);
    EXPECT_EQ(check.sourcePath, real + "/far/data.bin");
    EXPECT_EQ(check.targetBase, real + "/out/movie.avi");
}
#endif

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
