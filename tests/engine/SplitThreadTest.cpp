// The split worker on real files and a real thread: what each outcome leaves on disk, the
// pieces' content, the join script's bytes, and pause and stop through the channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

#include "ChecksumList.h"
#include "PieceSet.h"
#include "Split_thread.h"
#include "StartChecks.h"
#include "TestSupport.h"

using namespace quorzel;
using namespace quorzel::test;
using namespace std::chrono_literals;

namespace {

constexpr int64_t KiB = 1024;
constexpr int64_t MiB = 1024 * KiB;

enum Strategy : uint8_t { kPlain = 0, kFast = 1 };
const char* Name(Strategy s) { return s == kFast ? "unbuffered" : "buffered"; }

class SplitThreadTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ResetChannel();
    }
    void TearDown() override {
        // A test that failed while the worker was held must not hang here.
        Channel().StopRequest = 1;
        Channel().PauseRequest = 0;
        worker_.reset();
        ResetChannel();
        TempDirTest::TearDown();
    }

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
    int64_t PieceCount() const { return (total_ + pieceSize_ - 1) / pieceSize_; }
    int64_t PieceLength(int64_t i) const { return std::min(pieceSize_, total_ - i * pieceSize_); }

    void Start(Strategy strategy) {
        ResetChannel();
        Channel().FastCopy = strategy;
        worker_ = std::make_unique<Splitthread>(SourcePath(), Base(), total_, pieceSize_);
        worker_->Start();
    }
    int32_t Finish() {
        worker_->WaitFor();
        return Channel().WorkState.load();
    }
    int32_t Run(Strategy strategy) {
        Start(strategy);
        return Finish();
    }

    // Starts the split and holds it at a block boundary once piece `part` (1-based) has begun;
    // returns the piece it holds in. On a busy machine the worker may finish before the hold;
    // then the split starts again in an emptied folder.
    int32_t StartHeldIn(Strategy strategy, int32_t part) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            fs::remove_all(dir_ / "out");
            fs::create_directories(dir_ / "out");
            Start(strategy);
            JobChannel& c = Channel();
            while (c.PartNo.load() < part && !worker_->Finished()) std::this_thread::yield();
            c.PauseRequest = 1;
            while (c.WorkState.load() != wsPaused && !worker_->Finished()) std::this_thread::sleep_for(1ms);
            if (c.WorkState.load() == wsPaused) return c.PartNo.load();
            worker_->WaitFor();
        }
        ADD_FAILURE() << "the worker could not be held in piece " << part;
        return 0;
    }

    std::set<std::string> OutNames() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / "out")) names.insert(ToUtf8(e.path().filename()));
        return names;
    }
    // The names of pieces first..last-1, plus extra names; with any piece, the set's list too,
    // which is made (empty) with the first piece.
    std::set<std::string> Names(int64_t first, int64_t last, std::set<std::string> extra = {}) const {
        for (int64_t i = first; i < last; ++i) extra.insert(name_ + ".QuorzelSp" + std::to_string(i));
        if (last > 0) extra.insert(name_ + ".sha256");
        return extra;
    }
    // What a successful split leaves: every piece, the list and both scripts.
    std::set<std::string> DoneNames() const { return Names(0, PieceCount(), {name_ + ".bat", name_ + ".sh"}); }
    std::string List() const { return Base() + ".sha256"; }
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
    int32_t AllPercent() {
        std::lock_guard lock(Channel().JobLock);
        return Channel().AllPercent;
    }

    std::string name_;
    std::vector<char> source_;
    int64_t total_ = 0;
    int64_t pieceSize_ = 0;
    std::unique_ptr<Splitthread> worker_;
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
        EXPECT_EQ(AllPercent(), 100);
        EXPECT_EQ(Channel().PartNo.load(), PieceCount());
        EXPECT_EQ(FailedPath(), "");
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
        // An older, longer script of that name is replaced, not written over from its start.
        WriteFile(Script(), std::vector<char>(4096, 'x'));
        ASSERT_EQ(Run(kPlain), wsDone);
        const auto script = ReadFile(Script());
        EXPECT_EQ(std::string(script.begin(), script.end()), c.bytes);
    }
}

TEST_F(SplitThreadTest, CancelKeepsCompletePiecesAndTreatsTheCurrentOneByStrategy) {
    for (Strategy strategy : {kFast, kPlain}) {
        SCOPED_TRACE(Name(strategy));
        if (strategy == kFast)
            Prepare(45 * MiB + 12'345, 10 * MiB);
        else
            Prepare(24 * MiB + 5, 4 * MiB + 1);
        const int32_t part = StartHeldIn(strategy, 3);
        ASSERT_GE(part, 3);
        // The window's order: stop first, then release the pause.
        Channel().StopRequest = 1;
        Channel().PauseRequest = 0;
        ASSERT_EQ(Finish(), wsCancelled);

        const int64_t current = part - 1;
        ExpectCompletePieces(current);
        // The list stays empty, so the pieces of the unfinished split are not joined as a set.
        EXPECT_EQ(ReadText(List()), "");
        EXPECT_EQ(CheckMergeStart(EnumeratePieceSet(Piece(0)), Path("joined.bin")).key(), "txt_SetUnfinished");
        if (strategy == kFast) {
            EXPECT_EQ(OutNames(), Names(0, current));  // the current piece is deleted
        } else {
            EXPECT_EQ(OutNames(), Names(0, current + 1));
            ExpectShortPiece(current);
        }
        EXPECT_LT(AllPercent(), 100);
    }
}

TEST_F(SplitThreadTest, StopWhileABlockIsReadAheadWritesNothingPastTheLastPublishedBlock) {
    // Held after a block inside a piece, the unbuffered split has the next block of it read.
    Prepare(50 * MiB + 7, 24 * MiB);
    JobChannel& c = Channel();
    const auto curPercent = [&c] {
        std::lock_guard lock(c.JobLock);
        return c.CurPercent;
    };
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 5) << "the worker could not be held inside a piece";
        fs::remove_all(dir_ / "out");
        fs::create_directories(dir_ / "out");
        Start(kFast);
        while (!(c.PartNo.load() >= 2 && curPercent() > 0) && !worker_->Finished()) std::this_thread::yield();
        c.PauseRequest = 1;
        while (c.WorkState.load() != wsPaused && !worker_->Finished()) std::this_thread::sleep_for(1ms);
        if (c.WorkState.load() == wsPaused && curPercent() > 0) break;
        c.StopRequest = 1;
        c.PauseRequest = 0;
        worker_->WaitFor();
    }
    const int64_t current = c.PartNo.load() - 1;
    const auto written = static_cast<int64_t>(fs::file_size(FromUtf8(Piece(current))));
    EXPECT_EQ(written % (4 * MiB), 0);
    EXPECT_EQ(curPercent(), PiecePercent(written, PieceLength(current)));
    // A second name keeps the piece's bytes in view once the cancelled piece is removed.
    fs::create_hard_link(FromUtf8(Piece(current)), dir_ / "kept");
    std::this_thread::sleep_for(100ms);
    c.StopRequest = 1;
    c.PauseRequest = 0;
    ASSERT_EQ(Finish(), wsCancelled);

    EXPECT_TRUE(ReadFile(Path("kept")) == Slice(current * pieceSize_, written));
    EXPECT_EQ(OutNames(), Names(0, current));
    ExpectCompletePieces(current);
}

TEST_F(SplitThreadTest, PauseHoldsAtABlockBoundaryAndResumingLosesNothing) {
    for (Strategy strategy : {kFast, kPlain}) {
        SCOPED_TRACE(Name(strategy));
        if (strategy == kFast)
            Prepare(35 * MiB + 3, 10 * MiB);
        else
            Prepare(24 * MiB + 5, 4 * MiB + 1);
        ASSERT_GE(StartHeldIn(strategy, 2), 2);
        const int32_t held = AllPercent();
        std::this_thread::sleep_for(250ms);
        EXPECT_EQ(Channel().WorkState.load(), wsPaused);
        EXPECT_EQ(AllPercent(), held);
        Channel().PauseRequest = 0;
        ASSERT_EQ(Finish(), wsDone);
        EXPECT_EQ(OutNames(), DoneNames());
        ExpectCompletePieces(PieceCount());
    }
}

TEST_F(SplitThreadTest, FailureWhileCopyingKeepsWhatWasWrittenAndNamesTheFile) {
    enum Fault { kDirectoryAtPiece2, kSourceShrank, kSourceMissing, kDirectoryAtScript };
    struct Case {
        Strategy strategy;
        Fault fault;
        int64_t total, pieceSize;
        const char* what;
    } cases[] = {
        {kFast, kDirectoryAtPiece2, 25 * MiB, 10 * MiB, "a folder where piece 2 must be created"},
        {kPlain, kDirectoryAtPiece2, 3 * MiB, MiB, "a folder where piece 2 must be created"},
        {kFast, kSourceShrank, 25 * MiB + 1000, 10 * MiB, "source cut inside the last block of piece 2"},
        {kPlain, kSourceShrank, 3 * MiB, MiB, "source cut inside piece 2"},
        {kFast, kSourceMissing, 25 * MiB, 10 * MiB, "source gone"},
        {kPlain, kSourceMissing, 3 * MiB, MiB, "source gone"},
        {kFast, kDirectoryAtScript, 25 * MiB, 10 * MiB, "a folder where the script must be written"},
        {kPlain, kDirectoryAtScript, 3 * MiB, MiB, "a folder where the script must be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.strategy)) + ": " + c.what);
        Prepare(c.total, c.pieceSize);
        std::string blamed = SourcePath();
        std::set<std::string> expected;
        switch (c.fault) {
        case kDirectoryAtPiece2:
            fs::create_directory(FromUtf8(Piece(2)));
            blamed = Piece(2);
            expected = Names(0, 3);
            break;
        case kSourceShrank:
            fs::resize_file(FromUtf8(SourcePath()), static_cast<uintmax_t>(c.total - 1100));
            expected = Names(0, 3);
            break;
        case kSourceMissing:
            fs::remove(FromUtf8(SourcePath()));
            break;
        case kDirectoryAtScript:
            fs::create_directory(FromUtf8(Script()));
            blamed = Script();
            expected = Names(0, 3, {"data.bin.bat"});  // the list was written before the script
            break;
        }

        ASSERT_EQ(Run(c.strategy), wsFailed);
        EXPECT_EQ(FailedPath(), blamed);
        EXPECT_EQ(OutNames(), expected);
        EXPECT_LT(AllPercent(), 100);
        if (c.fault == kSourceShrank) {
            ExpectCompletePieces(2);
            ExpectShortPiece(2);
        } else if (c.fault != kSourceMissing) {
            ExpectCompletePieces(c.fault == kDirectoryAtScript ? 3 : 2);
        }
    }
}

// Windows lets nobody replace a file the worker holds open.
#ifndef _WIN32
TEST_F(SplitThreadTest, SourceReplacedWhileSplittingNeitherMixesIntoThePiecesNorPasses) {
    for (Strategy strategy : {kFast, kPlain}) {
        SCOPED_TRACE(Name(strategy));
        if (strategy == kFast)
            Prepare(40 * MiB, 10 * MiB);
        else
            Prepare(64 * MiB, 16 * MiB);
        // A changed copy saved over the source's name, as an editor saves: the same length and
        // the same bytes at every piece's head and tail, other bytes inside the later pieces.
        std::vector<char> changed = source_;
        for (int64_t i = 1; i < PieceCount(); ++i)
            changed[static_cast<size_t>(i * pieceSize_ + pieceSize_ / 2)] ^= 0x5A;
        WriteFile(Path("changed.bin"), changed);
        ASSERT_GE(StartHeldIn(strategy, 2), 2);
        fs::rename(FromUtf8(Path("changed.bin")), FromUtf8(SourcePath()));
        Channel().PauseRequest = 0;

        ASSERT_EQ(Finish(), wsFailed);
        EXPECT_EQ(FailedPath(), SourcePath());
        // Every piece holds the file that was being cut, none the one saved over it.
        ExpectCompletePieces(PieceCount());
        EXPECT_FALSE(fs::exists(FromUtf8(Script())));
    }
}
#endif

TEST_F(SplitThreadTest, PersistentReadErrorFailsTheJobInsteadOfHangingIt) {
    // A folder opened as the source: every read fails (where the system lets it be opened at all).
    Prepare(1, 1);
    const std::string folder = Path("unreadable");
    fs::create_directory(FromUtf8(folder));
    ResetChannel();
    Channel().FastCopy = kPlain;
    worker_ = std::make_unique<Splitthread>(folder, Base(), 1000, 100);
    const auto started = std::chrono::steady_clock::now();
    worker_->Start();
    ASSERT_EQ(Finish(), wsFailed);
    // Tried three times more, half a second apart, and then given up rather than hung.
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, 20s);
#ifndef _WIN32
    EXPECT_GE(took, 1500ms);  // Windows does not open a folder as a file at all
#endif
    EXPECT_EQ(FailedPath(), folder);
    EXPECT_FALSE(fs::exists(FromUtf8(Script())));
}

TEST_F(SplitThreadTest, ChangedBytesFailVerificationAndLeaveAllPieces) {
    struct Case {
        Strategy strategy;
        int64_t total, pieceSize;
        int64_t piece;  // the piece whose byte changes
        bool tail;
        bool inSource;  // else in the written piece
    } cases[] = {
    // Windows lets nobody write to a source the worker reads; elsewhere it can change under it.
#ifndef _WIN32
        {kFast, 30 * MiB, 10 * MiB, 0, false, true},          {kPlain, 24 * MiB + 5, 4 * MiB + 1, 0, true, true},
        {kPlain, 64 * MiB + 5, 16 * MiB + 1, 1, false, true},
#endif
        {kFast, 30 * MiB, 10 * MiB, 0, true, false},          {kFast, 30 * MiB, 10 * MiB, 1, false, false},
        {kPlain, 24 * MiB + 5, 4 * MiB + 1, 0, false, false}, {kPlain, 64 * MiB + 5, 16 * MiB + 1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.strategy)) + (c.tail ? ", tail" : ", head") + " of piece " +
                     std::to_string(c.piece) + " changed in the " + (c.inSource ? "source" : "piece"));
        Prepare(c.total, c.pieceSize);
        // The piece is complete once the second piece after it has begun; a byte it was checked
        // by changes meanwhile.
        const auto part = static_cast<int32_t>(c.piece + 2);
        ASSERT_GE(StartHeldIn(c.strategy, part), part);
        const int64_t offset = (c.inSource ? c.piece * c.pieceSize : 0) + (c.tail ? c.pieceSize - 1 : 0);
        ASSERT_TRUE(FlipByte(c.inSource ? SourcePath() : Piece(c.piece), offset));
        Channel().PauseRequest = 0;
        ASSERT_EQ(Finish(), wsFailed);
        EXPECT_EQ(FailedPath(), Piece(c.piece));
        EXPECT_EQ(OutNames(), Names(0, PieceCount()));
        EXPECT_EQ(AllPercent(), 99);
    }
}

}  // namespace
