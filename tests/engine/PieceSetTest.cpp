#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "ChecksumList.h"
#include "MessageCatalogue.h"
#include "PieceSet.h"
#include "SizeHelpers.h"
#include "StartChecks.h"
#include "TestSupport.h"

using namespace quorzel;
using quorzel::test::TempDirTest;
namespace fs = std::filesystem;

namespace {

class PieceSets : public TempDirTest {
protected:
    // Piece i of "film.avi" holds i + 1 bytes, so a size tells which piece was listed.
    void MakePieces(std::initializer_list<int> indexes) {
        for (int i : indexes) test::WriteFile(Piece(i), std::vector<char>(static_cast<size_t>(i + 1), 'x'));
    }
    std::string Piece(int64_t i) const { return Path("film.avi.QuorzelSp" + std::to_string(i)); }
};

TEST_F(PieceSets, AnyMemberListsTheWholeSetByIndexNotByName) {
    MakePieces({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    test::WriteFile(Path("film.avi"), {'s'});
    // The set of film.avi, whichever of its files is named; piece 10 comes after piece 9.
    for (const std::string& member : {Piece(0), Piece(11), Piece(2), Path("film.avi.bat")}) {
        const PieceSet set = EnumeratePieceSet(member);
        EXPECT_EQ(set.base, Path("film.avi")) << member;
        ASSERT_EQ(set.pieces.size(), 12u) << member;
        for (int64_t i = 0; i < 12; ++i) {
            EXPECT_EQ(set.pieces[i].path, Piece(i));
            EXPECT_EQ(set.pieces[i].size, i + 1);
        }
        EXPECT_EQ(set.total, 78);
        EXPECT_EQ(set.firstMissing, 12);
        EXPECT_FALSE(set.piecesBeyondGap);
        EXPECT_EQ(set.Lengths()[10], 11);
    }
}

TEST_F(PieceSets, ListingEndsAtTheFirstGapAndTellsWhetherPiecesFollowIt) {
    struct Case {
        std::vector<int> present;
        size_t listed;
        bool beyond;
    };
    const Case cases[] = {
        {{0, 1, 3, 4}, 2, true}, {{1, 2}, 0, true},  // no piece 0: nothing is listed, but the set is not empty
        {{0, 1, 2}, 3, false},   {{}, 0, false},    {{0, 1, 12}, 2, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (int i : c.present) MakePieces({i});
        // Neither a folder named like a later piece nor another set's pieces count.
        fs::create_directory(test::FromUtf8(Piece(40)));
        test::WriteFile(Path("film.QuorzelSp7"), {'x'});
        test::WriteFile(Path("film.avi.QuorzelSp9.old"), {'x'});

        const PieceSet set = EnumeratePieceSet(Piece(0));
        EXPECT_EQ(set.pieces.size(), c.listed) << ::testing::PrintToString(c.present);
        EXPECT_EQ(set.firstMissing, static_cast<int64_t>(c.listed));
        EXPECT_EQ(set.piecesBeyondGap, c.beyond) << ::testing::PrintToString(c.present);
    }
}

TEST_F(PieceSets, FirstPieceChoosesTheCopyStrategy) {
    struct Case {
        int64_t firstSize;
        uint8_t fastCopy;
    };
    const Case cases[] = {
        {10'485'760, 1},                                    // 10 MiB
        {12'582'912, 1}, {10'485'761, 0}, {10'481'664, 0},  // a multiple of 4,096 below 10 MiB
        {4'096, 0},
    };
    for (const Case& c : cases) {
        // Sparse files: only their length matters here.
        test::WriteFile(Piece(0), {});
        fs::resize_file(test::FromUtf8(Piece(0)), static_cast<uintmax_t>(c.firstSize));
        test::WriteFile(Piece(1), {'x'});
        const PieceSet set = EnumeratePieceSet(Piece(1));
        EXPECT_EQ(set.fastCopy, c.fastCopy) << c.firstSize;
        EXPECT_EQ(set.total, c.firstSize + 1);
    }
}

TEST_F(PieceSets, MergeStartRefusals) {
    MakePieces({0, 1, 3});
    const PieceSet gapped = EnumeratePieceSet(Piece(0));
    test::WriteFile(Path("taken.avi"), {'x'});
    PieceSet whole = gapped;
    whole.piecesBeyondGap = false;

    EXPECT_EQ(CheckMergeStart(whole, Path("taken.avi")).key(), "lbl_Lan17");
    // An output in the set's folder named like one of its pieces, in any letter case, would be
    // listed as a piece by the next merge of the set.
    struct NameCase {
        std::string name;  // in the test folder
        bool refused;
    };
    fs::create_directory(dir_ / "sub");
    const NameCase names[] = {
        {"film.avi.QuorzelSp2", true},     {"FILM.AVI.quorzelsp4", true},      {"film.avi.QuorzelSp2.old", true},
        {"film.avi.QuorzelSpare", true},   {"sub/film.avi.QuorzelSp2", false}, {"film.avi.Quorzel", false},
        {"my film.avi.QuorzelSp2", false}, {"film.QuorzelSp2", false},
    };
    for (const NameCase& c : names) {
        const Refusal r = CheckMergeStart(whole, Path(c.name));
        EXPECT_EQ(r.key(), c.refused ? "lbl_Lan17" : "") << c.name;
        if (!c.refused) continue;
        EXPECT_EQ(RefusalText(r),
                  CatalogueText("lbl_Lan17") + "\nThe name '" + c.name +
                      "' belongs to the piece set being joined; a later merge would take it for a piece.");
    }
    const Refusal gap = CheckMergeStart(gapped, Path("out.avi"));
    ASSERT_TRUE(gap.refused);
    EXPECT_NE(RefusalText(gap).find(Piece(2)), std::string::npos) << RefusalText(gap);
    EXPECT_EQ(CheckMergeStart(EnumeratePieceSet(Path("none.QuorzelSp0")), Path("out.avi")).key(), "lbl_Lan18");
    EXPECT_EQ(RefusalText(CheckMergeStart(EnumeratePieceSet(Path("none.QuorzelSp0")), Path("out.avi"))),
              "Please first add split files to the list!");
    EXPECT_FALSE(CheckMergeStart(whole, Path("out.avi")).refused);

    PieceSet huge = whole;
    huge.total = int64_t{1} << 60;
    EXPECT_EQ(CheckMergeStart(huge, Path("out.avi")).key(), "lbl_Lan1");
}

// The list is what a split writes, a plain file. Anything else under its name does not make the
// set fall back to its script, which cannot tell a damaged piece.
TEST_F(PieceSets, AListThatIsNoFileIsRefusedNotBypassed) {
    MakePieces({0, 1});
    const std::string bat = JoinScriptLine({"film.avi.QuorzelSp0", "film.avi.QuorzelSp1"}, "film.avi");
    test::WriteFile(Path("film.avi.bat"), std::vector<char>(bat.begin(), bat.end()));
    const std::string list =
        ChecksumListText({{"film.avi.QuorzelSp0", {}}, {"film.avi.QuorzelSp1", {}}, {"film.avi", {}}});
    test::WriteFile(Path("good.sha256"), std::vector<char>(list.begin(), list.end()));
    ASSERT_EQ(EnumeratePieceSet(Piece(0)).record, SetRecord::Script);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
#ifndef _WIN32  // links need privileges there, and pipes live elsewhere
        {"a link to a sound list", [this](const fs::path& at) { fs::create_symlink(dir_ / "good.sha256", at); }},
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = test::FromUtf8(Path("film.avi.sha256"));
        c.make(at);
        const PieceSet set = EnumeratePieceSet(Piece(0));
        EXPECT_EQ(set.record, SetRecord::List);
        EXPECT_TRUE(set.pieces.empty());
        const Refusal refusal = CheckMergeStart(set, Path("out.avi"));
        EXPECT_EQ(refusal.key(), "txt_RecordNotAFile");
        EXPECT_NE(RefusalText(refusal).find(Path("film.avi.sha256")), std::string::npos);
        fs::remove(at);
    }
}

// sha256sum reads a line naming "-" as its standard input: the list names such a file "./-", and
// reads both that and the bare name of lists written before.
TEST_F(PieceSets, AFileNamedDashIsListedAsAPath) {
    test::WriteFile(Path("-.QuorzelSp0"), {'a'});
    platform::Digest whole{};
    whole[0] = 7;
    const std::string text = ChecksumListText({{"-.QuorzelSp0", {}}, {"-", whole}});
    EXPECT_NE(text.find("  ./-\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  -.QuorzelSp0\n"), std::string::npos) << text;
    std::string old = text;
    old.replace(old.find("./-\n"), 4, "-\n");
    for (const std::string& written : {text, old}) {
        test::WriteFile(Path("-.sha256"), std::vector<char>(written.begin(), written.end()));
        const PieceSet set = EnumeratePieceSet(Path("-.QuorzelSp0"));
        EXPECT_FALSE(set.recordUnreadable) << written;
        ASSERT_TRUE(set.digests.whole) << written;
        EXPECT_EQ(*set.digests.whole, whole);
        EXPECT_EQ(set.pieces.size(), 1u);
    }
}

#ifndef _WIN32
// An output named like a piece of the set, in the set's folder reached through a bind mount, is
// in the set's folder all the same.
TEST_F(PieceSets, TheSetsFolderIsKnownByWhatItIsNotHowItIsReached) {
    MakePieces({0, 1});
    const PieceSet set = EnumeratePieceSet(Piece(0));
    fs::create_directory_symlink(dir_, dir_ / "link");
    EXPECT_EQ(CheckMergeStart(set, Path("link/film.avi.QuorzelSp2")).key(), "lbl_Lan17");
    fs::create_directory(dir_ / "mounted");
    if (std::system(("mount --bind '" + dir_.string() + "' '" + Path("mounted") + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "bind mounts are not allowed here";
    const Refusal r = CheckMergeStart(set, Path("mounted/film.avi.QuorzelSp2"));
    std::system(("umount '" + Path("mounted") + "'").c_str());
    EXPECT_EQ(r.key(), "lbl_Lan17");
    EXPECT_EQ(r.messages.size(), 2u);
}
#endif

TEST_F(PieceSets, FatVolumesRefuseFromOneByteAboveTheirLargestFile) {
    MakePieces({0});
    PieceSet set = EnumeratePieceSet(Piece(0));
    struct Case {
        const char* fileSystem;
        int64_t total;
        bool refused;
    };
    const Case cases[] = {
        {"FAT", 2'147'483'647, false},  {"FAT", 2'147'483'648, true},   {"FAT32", 4'294'967'295, false},
        {"FAT32", 4'294'967'296, true}, {"NTFS", 4'294'967'296, false}, {"exFAT", 4'294'967'296, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.fileSystem;
        SetFileSystemNameSource([name](const std::string&) { return std::optional<std::string>(name); });
        set.total = c.total;
        const Refusal r = CheckMergeStart(set, Path("out.avi"));
        EXPECT_EQ(r.key(), c.refused ? "Lbl_lan26" : "") << c.fileSystem << " " << c.total;
    }
    SetFileSystemNameSource([](const std::string&) { return std::optional<std::string>("FAT32"); });
    set.total = 4'294'967'296;
    const std::string drive = DriveOf(Path("out.avi"));
    EXPECT_EQ(RefusalText(CheckMergeStart(set, Path("out.avi"))),
              "Your " + drive +
                  " drive is a FAT32 partition which does not support creating a file larger than 4G. Please "
                  "select the output path again.");
    SetFileSystemNameSource({});
}

}  // namespace
