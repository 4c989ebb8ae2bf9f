// The split worker on real files and a real thread: what each outcome leaves on disk, the
// pieces' content, the join script's bytes, and pause and stop through the channel, with the job
// held at named blocks while the test changes files or asks for a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>

#include "ChecksumList.h"
#include "PieceSet.h"
#include "Split_thread.h"
#include "StartChecks.h"
#include "TestSupport.h"
#include "platform/Platform.h"

using namespace quorzel;
using namespace quorzel::test;

namespace {

constexpr int64_t KiB = 1024;
constexpr int64_t MiB = 1024 * KiB;
constexpr auto kBefore = GatePoint::BeforeBlock;
constexpr auto kAfter = GatePoint::AfterBlock;

enum Strategy : uint8_t { kPlain = 0, kFast = 1 };
const char* Name(Strategy s) { return s == kFast ? "unbuffered" : "buffered"; }
int64_t BlockOf(Strategy s) { return s == kFast ? 4 * MiB : 409'600; }

class SplitThreadTest : public HeldJobTest<Splitthread> {
protected:
    // Writes the source (name in the test folder) and remembers the plan; pieces go to out/.
    void Prepare(int64_t total, int64_t pieceSize, const std::string& name = "data.bin") {
        name_ = name;
        source_ = RandomBytes(static_cast<size_t>(total), static_cast<uint32_t>(total ^ pieceSize));
        WriteFile(SourcePath(), source_);
        total_ = total;
        pieceSize_ = pieceSize;
        fs::remove_all(dir_ / "out");
        fs::create_directories(dir_ / "out");
    }
    std::string SourcePath() const { return Path(name_); }
    std::string OutFolder() const { return ToUtf8(dir_ / "out" / ""); }
    std::string Base() const { return OutFolder() + name_; }
    std::string Piece(int64_t i) const { return Base() + ".QuorzelSp" + std::to_string(i); }
    std::string Script() const { return Base() + ".bat"; }
    std::string Shell() const { return Base() + ".sh"; }
    std::string List() const { return Base() + ".sha256"; }
    int64_t PieceCount() const { return (total_ + pieceSize_ - 1) / pieceSize_; }
    int64_t PieceLength(int64_t i) const { return std::min(pieceSize_, total_ - i * pieceSize_); }

    // Starts the split of source (measured at total bytes); every gate point is watched and
    // passed on to hold_.
    void Start(Strategy strategy, const std::string& source, int64_t total) {
        EndWorker();
        maxOverall_ = 0;
        maxCurrent_ = 0;
        beforeBlocks_ = 0;
        Launch(std::make_unique<Splitthread>(
            SplitOptions{source, Base(), total, pieceSize_, strategy == kFast, [this](GatePoint& p) { Pass(p); }}));
    }
    void Start(Strategy strategy) { Start(strategy, SourcePath(), total_); }
    int32_t Finish() {
        worker_->WaitFor();
        return worker_->State();
    }
    int32_t Run(Strategy strategy) {
        Start(strategy);
        return Finish();
    }
    JobResult Result() const { return worker_->Result(); }
    int32_t AllPercent() const { return worker_->Channel().Read().overall; }
    int32_t CurPercent() const { return worker_->Channel().Read().current; }

    std::set<std::string> OutNames() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / "out")) names.insert(ToUtf8(e.path().filename()));
        return names;
    }
    // The names of pieces first..last-1, plus extra names; with any piece, the set's list too,
    // which is made (empty) before the first piece.
    std::set<std::string> Names(int64_t first, int64_t last, std::set<std::string> extra = {}) const {
        for (int64_t i = first; i < last; ++i) extra.insert(name_ + ".QuorzelSp" + std::to_string(i));
        if (last > 0) extra.insert(name_ + ".sha256");
        return extra;
    }
    // What a successful split leaves: every piece, the list and both scripts.
    std::set<std::string> DoneNames() const { return Names(0, PieceCount(), {name_ + ".bat", name_ + ".sh"}); }
    // What an unsuccessful job reports it left: pieces 0..count-1 and the list.
    std::vector<std::string> Left(int64_t count) const {
        std::vector<std::string> left;
        for (int64_t i = 0; i < count; ++i) left.push_back(Piece(i));
        left.push_back(List());
        return left;
    }
    std::vector<char> Slice(int64_t offset, int64_t length) const {
        return {source_.begin() + offset, source_.begin() + offset + length};
    }
    // Pieces 0..count-1 are complete and hold exactly their range of the source.
    void ExpectCompletePieces(int64_t count) const {
        for (int64_t i = 0; i < count; ++i)
            EXPECT_TRUE(ReadFile(Piece(i)) == Slice(i * pieceSize_, PieceLength(i))) << "piece " << i;
    }
    // Piece i is shorter than its length and holds the start of its range.
    void ExpectShortPiece(int64_t i) const {
        const auto data = ReadFile(Piece(i));
        ASSERT_LT(static_cast<int64_t>(data.size()), PieceLength(i)) << "piece " << i;
        EXPECT_TRUE(data == Slice(i * pieceSize_, static_cast<int64_t>(data.size()))) << "piece " << i;
    }

    std::string name_;
    std::vector<char> source_;
    int64_t total_ = 0;
    int64_t pieceSize_ = 0;
    // What the gate saw: the highest percentages published after a block, and the passes
    // before a block (a retried read passes again).
    std::atomic<int32_t> maxOverall_{0};
    std::atomic<int32_t> maxCurrent_{0};
    std::atomic<int> beforeBlocks_{0};
    // Every read fails, as on a failing medium.
    std::atomic<bool> failReads_{false};

private:
    void Pass(GatePoint& p) {
        if (p.moment == kAfter) {
            const JobChannel::Progress now = worker_->Channel().Read();
            maxOverall_ = std::max(maxOverall_.load(), now.overall);
            maxCurrent_ = std::max(maxCurrent_.load(), now.current);
        } else {
            ++beforeBlocks_;
            p.failRead = failReads_.load();
        }
        gate_(p);
    }
    JobGate gate_ = hold_.Gate();
};

TEST_F(SplitThreadTest, SuccessLeavesExactlyThePiecesAndTheScript) {
    struct Case {
        Strategy strategy;
        int64_t total, pieceSize;
        int64_t doneBytes;  // a cut last block of the unbuffered strategy counts in full
        const char* what;
    } cases[] = {
        {kFast, 25 * MiB, 10 * MiB, 25 * MiB, "last piece's remainder of whole sectors moved as a shorter block"},
        {kFast, 25 * MiB + 1000, 10 * MiB, 28 * MiB, "last block written whole and cut back"},
        {kFast, 30 * MiB, 10 * MiB, 30 * MiB, "exact multiple: no empty last piece"},
        {kFast, 21 * MiB + 100, 10 * MiB + 4096, 2 * (10 * MiB + 4096) + 4 * MiB,
         "inner pieces end on a shortened block, a last piece under one block is cut"},
        {kFast, 21 * MiB, 10 * MiB + 4096, 21 * MiB, "a last piece under one block on the sector grid is one block"},
        {kPlain, 5, 1, 5, "one-byte pieces"},
        {kPlain, 3 * 409'600, 409'600, 3 * 409'600, "exact multiple: no empty last piece"},
        {kPlain, 3 * MiB + 7, MiB + 3, 3 * MiB + 7, "pieces that end inside a block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.strategy)) + ": " + c.what);
        Prepare(c.total, c.pieceSize);
        ASSERT_EQ(Run(c.strategy), wsDone);
        EXPECT_EQ(OutNames(), DoneNames());
        ExpectCompletePieces(PieceCount());
        // The list holds what the pieces and the source hash to, read back from the disk: an
        // over-long last block hashed whole, or a block hashed twice, would show here.
        const auto list = ParseChecksumList(ReadText(List()));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), static_cast<size_t>(PieceCount() + 1));
        for (int64_t i = 0; i <= PieceCount(); ++i) {
            const bool whole = i == PieceCount();
            EXPECT_EQ((*list)[i].name, whole ? name_ : name_ + ".QuorzelSp" + std::to_string(i));
            EXPECT_EQ((*list)[i].digest, FileDigest(whole ? SourcePath() : Piece(i))) << i;
        }
        EXPECT_EQ(worker_->DoneBytes(), c.doneBytes);
        // Only the verified job reaches 100, however far an over-long last block ran before that,
        // and a piece never shows more than all of it.
        EXPECT_LE(maxOverall_, 99);
        EXPECT_LE(maxCurrent_, 100);
        EXPECT_EQ(AllPercent(), 100);
        EXPECT_EQ(worker_->Channel().PartNo(), PieceCount());
        EXPECT_EQ(Result().path, "");
        EXPECT_TRUE(Result().left.empty());
    }
}

TEST_F(SplitThreadTest, ScriptBytesAreExact) {
    struct Case {
        std::string name;
        int64_t total, pieceSize;
        std::string bytes;
    } cases[] = {
        {"my file.iso", 30, 10,
         "copy/b \"my file.iso.QuorzelSp0\"+\"my file.iso.QuorzelSp1\"+\"my file.iso.QuorzelSp2\" \"my file.iso\"\r\n"},
        // The OEM code page (850 or 437) holds é, at 0x82.
        {"caf\u00e9.bin", 2, 1, "copy/b \"caf\x82.bin.QuorzelSp0\"+\"caf\x82.bin.QuorzelSp1\" \"caf\x82.bin\"\r\n"},
        // Neither holds € nor the two CJK characters: the console is switched to UTF-8 first.
        {"caf\u00e9 \u20ac \u65e5\u672c.bin", 2, 1,
         "chcp 65001 >nul\r\ncopy/b \"caf\u00e9 \u20ac \u65e5\u672c.bin.QuorzelSp0\"+\"caf\u00e9 \u20ac "
         "\u65e5\u672c.bin.QuorzelSp1\" \"caf\u00e9 \u20ac \u65e5\u672c.bin\"\r\n"},
        // The interpreter would expand %...% even between quotes; doubled, it stands for itself.
        {"50%off %PATH%.txt", 2, 1,
         "copy/b \"50%%off %%PATH%%.txt.QuorzelSp0\"+\"50%%off %%PATH%%.txt.QuorzelSp1\" \"50%%off %%PATH%%.txt\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.total, c.pieceSize, c.name);
        ASSERT_EQ(Run(kPlain), wsDone);
        const auto script = ReadFile(Script());
        EXPECT_EQ(std::string(script.begin(), script.end()), c.bytes);
    }
}

TEST_F(SplitThreadTest, ANameOfTheSetTakenAtTheStartFailsAndLeavesOnlyWhatWasThere) {
    // Another job or the user made a file or a folder at one of the set's names after the start
    // checks: it is neither replaced nor written through, and nothing of the set is made.
    struct Case {
        const char* suffix;
        bool folder;
    } cases[] = {{".sha256", false}, {".bat", false}, {".sh", false}, {".bat", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + (c.folder ? " (a folder)" : " (a file)"));
        Prepare(3 * MiB, MiB);
        const std::string taken = Base() + c.suffix;
        const std::vector<char> old(4096, 'x');
        if (c.folder)
            fs::create_directory(FromUtf8(taken));
        else
            WriteFile(taken, old);

        ASSERT_EQ(Run(kPlain), wsFailed);
        EXPECT_EQ(Result().path, taken);
        EXPECT_EQ(Result().key, "txt_NameTaken");
        EXPECT_TRUE(Result().left.empty());
        EXPECT_EQ(OutNames(), std::set<std::string>{name_ + c.suffix});
        if (!c.folder) {
            EXPECT_TRUE(ReadFile(taken) == old);
        }
        EXPECT_LT(AllPercent(), 100);
    }
}

TEST_F(SplitThreadTest, CancelKeepsCompletePiecesAndTreatsTheCurrentOneByStrategy) {
    for (Strategy strategy : {kFast, kPlain}) {
        SCOPED_TRACE(Name(strategy));
        if (strategy == kFast)
            Prepare(45 * MiB + 12'345, 10 * MiB);
        else
            Prepare(24 * MiB + 5, 4 * MiB + 1);
        // Before the second block of piece 2: the stop ends the job at that boundary.
        hold_.HoldAt(kBefore, 2, 1);
        Start(strategy);
        ASSERT_TRUE(hold_.WaitUntilHeld());
        worker_->Channel().RequestStop();
        hold_.Release();
        ASSERT_EQ(Finish(), wsCancelled);

        ExpectCompletePieces(2);
        // The list stays empty, so the pieces of the unfinished split are not joined as a set.
        EXPECT_EQ(ReadText(List()), "");
        EXPECT_EQ(CheckMergeStart(EnumeratePieceSet(Piece(0)), Path("joined.bin")).key(), "txt_SetUnfinished");
        if (strategy == kFast) {
            EXPECT_EQ(OutNames(), Names(0, 2));  // the current piece is deleted
            EXPECT_EQ(Result().left, Left(2));
        } else {
            EXPECT_EQ(OutNames(), Names(0, 3));
            ExpectShortPiece(2);
            EXPECT_EQ(fs::file_size(FromUtf8(Piece(2))), static_cast<uintmax_t>(BlockOf(kPlain)));
            EXPECT_EQ(Result().left, Left(3));
        }
        EXPECT_LT(AllPercent(), 100);
    }
}

TEST_F(SplitThreadTest, StopWhileABlockIsReadAheadWritesNothingPastTheLastPublishedBlock) {
    // Held after the first block of piece 1, the unbuffered split has the next block of it read
    // (or being read) ahead.
    Prepare(50 * MiB + 7, 24 * MiB);
    hold_.HoldAt(kAfter, 1, 0);
    Start(kFast);
    ASSERT_TRUE(hold_.WaitUntilHeld());
    const auto written = static_cast<int64_t>(fs::file_size(FromUtf8(Piece(1))));
    EXPECT_EQ(written, 4 * MiB);
    EXPECT_EQ(CurPercent(), PiecePercent(written, PieceLength(1)));
    // A second name keeps the piece's bytes in view once the cancelled piece is removed.
    fs::create_hard_link(FromUtf8(Piece(1)), dir_ / "kept");
    worker_->Channel().RequestStop();
    hold_.Release();
    ASSERT_EQ(Finish(), wsCancelled);

    EXPECT_TRUE(ReadFile(Path("kept")) == Slice(pieceSize_, written));
    EXPECT_EQ(OutNames(), Names(0, 1));
    ExpectCompletePieces(1);
}

TEST_F(SplitThreadTest, PauseHoldsAtABlockBoundaryAndResumingLosesNothing) {
    for (Strategy strategy : {kFast, kPlain}) {
        SCOPED_TRACE(Name(strategy));
        if (strategy == kFast)
            Prepare(35 * MiB + 3, 10 * MiB);
        else
            Prepare(24 * MiB + 5, 4 * MiB + 1);
        // The pause is asked for right after the first block of piece 1, so the worker holds
        // before the second.
        hold_.HoldAt(kAfter, 1, 0);
        Start(strategy);
        ASSERT_TRUE(hold_.WaitUntilHeld());
        worker_->Channel().RequestPause();
        hold_.Release();
        ASSERT_TRUE(hold_.WaitUntilPaused());
        EXPECT_EQ(worker_->State(), wsPaused);
        EXPECT_EQ(worker_->Channel().PartNo(), 2);
        EXPECT_EQ(fs::file_size(FromUtf8(Piece(1))), static_cast<uintmax_t>(BlockOf(strategy)));
        EXPECT_EQ(AllPercent(), JobPercent(pieceSize_ + BlockOf(strategy), total_));
        worker_->Channel().ReleasePause();
        ASSERT_EQ(Finish(), wsDone);
        EXPECT_EQ(OutNames(), DoneNames());
        ExpectCompletePieces(PieceCount());
    }
}

TEST_F(SplitThreadTest, FailureWhileCopyingKeepsWhatWasWrittenAndNamesTheFile) {
    enum Fault { kDirectoryAtPiece2, kSourceShrankInPiece2, kSourceMissing, kSourceShorterThanMeasured };
    struct Case {
        Strategy strategy;
        Fault fault;
        int64_t total, pieceSize;
        const char* what;
    } cases[] = {
        {kFast, kDirectoryAtPiece2, 25 * MiB, 10 * MiB, "a folder where piece 2 must be created"},
        {kPlain, kDirectoryAtPiece2, 3 * MiB, MiB, "a folder where piece 2 must be created"},
    // Windows lets nobody cut a file the worker holds open.
#ifndef _WIN32
        {kFast, kSourceShrankInPiece2, 25 * MiB + 1000, 10 * MiB, "source cut inside the last block of piece 2"},
        {kPlain, kSourceShrankInPiece2, 3 * MiB, MiB, "source cut inside piece 2"},
#endif
        {kFast, kSourceMissing, 25 * MiB, 10 * MiB, "source gone"},
        {kPlain, kSourceMissing, 3 * MiB, MiB, "source gone"},
        {kFast, kSourceShorterThanMeasured, 25 * MiB, 10 * MiB, "source shorter than measured at the start"},
        {kPlain, kSourceShorterThanMeasured, 3 * MiB, MiB, "source shorter than measured at the start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.strategy)) + ": " + c.what);
        Prepare(c.total, c.pieceSize);
        std::string blamed = SourcePath();
        std::string key;
        std::set<std::string> expected;  // nothing made
        int64_t complete = 0;
        std::vector<std::string> left;
        switch (c.fault) {
        case kDirectoryAtPiece2:
            fs::create_directory(FromUtf8(Piece(2)));
            blamed = Piece(2);
            key = "txt_NameTaken";
            expected = Names(0, 3);
            complete = 2;
            left = Left(2);
            break;
        case kSourceShrankInPiece2:
            hold_.HoldAt(kBefore, 2, 0);
            key = "txt_EndedEarly";
            expected = Names(0, 3);
            complete = 2;
            left = Left(3);
            break;
        case kSourceMissing:
            fs::remove(FromUtf8(SourcePath()));
            break;
        case kSourceShorterThanMeasured:
            fs::resize_file(FromUtf8(SourcePath()), static_cast<uintmax_t>(c.total - 1));
            key = "txt_SourceChanged";
            break;
        }

        Start(c.strategy);
        if (c.fault == kSourceShrankInPiece2) {
            ASSERT_TRUE(hold_.WaitUntilHeld());
            fs::resize_file(FromUtf8(SourcePath()), static_cast<uintmax_t>(c.total - 1100));
            hold_.Release();
        }
        ASSERT_EQ(Finish(), wsFailed);
        EXPECT_EQ(Result().path, blamed);
        EXPECT_EQ(Result().key, key);
        EXPECT_EQ(Result().left, left);
        EXPECT_EQ(OutNames(), expected);
        EXPECT_LT(AllPercent(), 100);
        ExpectCompletePieces(complete);
        if (c.fault == kSourceShrankInPiece2) ExpectShortPiece(2);
    }
}

// Windows lets nobody change or replace a file the worker holds open, nor make links freely.
#ifndef _WIN32
TEST_F(SplitThreadTest, SourceChangedWhileSplittingNeitherMixesIntoThePiecesNorPasses) {
    enum Change { kAppended, kWrittenInPlace, kReplaced };
    const struct {
        Change change;
        const char* what;
    } changes[] = {
        {kAppended, "1 MiB appended"},
        {kWrittenInPlace, "bytes written inside piece 0's range, the length kept"},
        // A changed copy saved over the source's name, as an editor saves: the same length and
        // the same bytes at every piece's head and tail, other bytes inside the later pieces.
        {kReplaced, "another file saved under its name"},
    };
    for (const Strategy strategy : {kFast, kPlain}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(Name(strategy)) + ": " + c.what);
            if (strategy == kFast)
                Prepare(30 * MiB, 10 * MiB);
            else
                Prepare(3 * MiB, MiB);
            hold_.HoldAt(kBefore, 2, 0);
            Start(strategy);
            ASSERT_TRUE(hold_.WaitUntilHeld());
            switch (c.change) {
            case kAppended: {
                std::ofstream grow(FromUtf8(SourcePath()), std::ios::binary | std::ios::app);
                const auto more = RandomBytes(MiB, 99);
                grow.write(more.data(), static_cast<std::streamsize>(more.size()));
                break;
            }
            case kWrittenInPlace: {
                using platform::File;
                const auto stamp = [this] {
                    return File::Open(SourcePath(), platform::Access::Read, platform::Disposition::OpenExisting)
                        .GetStamp();
                };
                const auto before = stamp();
                {
                    std::fstream f(FromUtf8(SourcePath()), std::ios::in | std::ios::out | std::ios::binary);
                    f.seekp(100);
                    f.write("changed", 7);
                }
                // The file system must tell the write by the file's times, or no one can.
                ASSERT_NE(stamp(), before) << "the file system kept the times of a written file";
                EXPECT_EQ(fs::file_size(FromUtf8(SourcePath())), static_cast<uintmax_t>(total_));
                break;
            }
            case kReplaced: {
                std::vector<char> changed = source_;
                for (int64_t i = 1; i < PieceCount(); ++i)
                    changed[static_cast<size_t>(i * pieceSize_ + pieceSize_ / 2)] ^= 0x5A;
                WriteFile(Path("changed.bin"), changed);
                fs::rename(FromUtf8(Path("changed.bin")), FromUtf8(SourcePath()));
                break;
            }
            }
            hold_.Release();

            ASSERT_EQ(Finish(), wsFailed);
            EXPECT_EQ(Result().path, SourcePath());
            EXPECT_EQ(Result().key, "txt_SourceChanged");
            // Every piece holds the file as it was when the job started, and none passes as a set.
            ExpectCompletePieces(PieceCount());
            EXPECT_EQ(ReadText(List()), "");
            EXPECT_EQ(OutNames(), Names(0, PieceCount()));
            EXPECT_EQ(Result().left, Left(PieceCount()));
            EXPECT_LT(AllPercent(), 100);
        }
    }
}

TEST_F(SplitThreadTest, ANameOfTheSetTakenMidJobIsNeitherWrittenThroughNorRemoved) {
    // While the pieces are cut, the split's empty file at a name of the set is removed and
    // something else put there: a link to a file outside the output folder, or a file of the
    // user's own.
    struct Case {
        const char* suffix;
        bool link;
    } cases[] = {{".sh", true}, {".bat", false}, {".sha256", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + (c.link ? ": a link to a file outside" : ": the user's own file"));
        Prepare(3 * MiB, MiB);
        const std::string name = Base() + c.suffix;
        const std::string outside = Path("outside.txt");
        const std::vector<char> theirs = {'t', 'h', 'e', 'i', 'r', 's', '\n'};
        WriteFile(outside, theirs);
        fs::permissions(FromUtf8(outside), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        hold_.HoldAt(kBefore, 1, 0);
        Start(kPlain);
        ASSERT_TRUE(hold_.WaitUntilHeld());
        ASSERT_TRUE(fs::remove(FromUtf8(name)));
        if (c.link)
            fs::create_symlink(FromUtf8(outside), FromUtf8(name));
        else
            WriteFile(name, theirs);
        hold_.Release();

        ASSERT_EQ(Finish(), wsFailed);
        EXPECT_EQ(Result().path, name);
        EXPECT_EQ(Result().key, "txt_Replaced");
        EXPECT_EQ(ReadFile(outside), theirs);
        EXPECT_EQ(fs::status(FromUtf8(outside)).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(fs::is_symlink(FromUtf8(name)), c.link);
        EXPECT_EQ(ReadFile(name), theirs);
        EXPECT_LT(AllPercent(), 100);
        fs::remove(FromUtf8(outside));
    }
}
#endif

TEST_F(SplitThreadTest, PersistentReadErrorFailsTheJobInsteadOfHangingIt) {
    for (Strategy strategy : {kFast, kPlain}) {
        SCOPED_TRACE(Name(strategy));
        Prepare(25 * MiB, 10 * MiB);
        failReads_ = true;
        ASSERT_EQ(Run(strategy), wsFailed);
        // The first read and three more, each after the pause and stop checks, then given up.
        EXPECT_EQ(beforeBlocks_, 4);
        EXPECT_EQ(Result().path, SourcePath());
        EXPECT_NE(Result().reason.find("Input/output error"), std::string::npos) << Result().reason;
        EXPECT_FALSE(fs::exists(FromUtf8(Script())));
        failReads_ = false;
    }
}

TEST_F(SplitThreadTest, ChangedBytesInAWrittenPieceFailVerificationAndLeaveAllPieces) {
    struct Case {
        Strategy strategy;
        int64_t total, pieceSize;
        int64_t piece;  // the piece whose byte changes
        bool tail;
    } cases[] = {
        {kFast, 30 * MiB, 10 * MiB, 0, true},
        {kFast, 30 * MiB, 10 * MiB, 1, false},
        {kPlain, 24 * MiB + 5, 4 * MiB + 1, 0, false},
        {kPlain, 64 * MiB + 5, 16 * MiB + 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.strategy)) + (c.tail ? ", tail" : ", head") + " of piece " +
                     std::to_string(c.piece));
        Prepare(c.total, c.pieceSize);
        // The piece is written and closed once the next one has begun; a byte it is checked by
        // changes then.
        hold_.HoldAt(kBefore, c.piece + 1, 0);
        Start(c.strategy);
        ASSERT_TRUE(hold_.WaitUntilHeld());
        ASSERT_TRUE(FlipByte(Piece(c.piece), c.tail ? PieceLength(c.piece) - 1 : 0));
        hold_.Release();
        ASSERT_EQ(Finish(), wsFailed);
        EXPECT_EQ(Result().path, Piece(c.piece));
        EXPECT_EQ(Result().key, "txt_Mismatch");
        EXPECT_EQ(OutNames(), Names(0, PieceCount()));
        EXPECT_EQ(Result().left, Left(PieceCount()));
        EXPECT_EQ(AllPercent(), 99);
    }
}

}  // namespace
