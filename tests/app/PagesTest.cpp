// The split and merge pages on the real window, with real files and real worker threads; boxes and
// dialogs are answered through their hooks.
#include "AppTestSupport.h"
#include "FileDialogs.h"
#include "JobControl.h"
#include "JobOutcome.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "Merge_thread.h"
#include "MessageCatalogue.h"
#include "PieceSetModel.h"
#include "SizeHelpers.h"
#include "SplitPage.h"
#include "SplitPlan.h"
#include "Split_thread.h"
#include "XCheckBox.h"
#include "XProcessBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace quorzel;

constexpr qint64 MiB = 1024 * 1024;

// A file whose every 8-byte word holds its own offset, so that a byte out of place shows.
void WritePattern(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray block(int(std::min<qint64>(size, 4 * MiB)), Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const int n = int(std::min<qint64>(block.size(), size - at));
        for (int i = 0; i + 8 <= n; i += 8) {
            const quint64 word = quint64(at + i) * 0x9E3779B97F4A7C15ull;
            memcpy(block.data() + i, &word, 8);
        }
        for (int i = n & ~7; i < n; ++i) block[i] = char(at + i);
        ASSERT_EQ(f.write(block.constData(), n), n);
        at += n;
    }
}

// A file of size bytes that takes no room (the plan only measures it).
void WriteSparse(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

bool SameContent(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    while (!fa.atEnd())
        if (fa.read(4 * MiB) != fb.read(4 * MiB)) return false;
    return true;
}

QString T(const char* key) { return Resources().Text(QString::fromLatin1(key)); }
QString SizeText(int64_t n) { return QString::fromStdString(SizeToText(n)); }

// The 24 MiB source the Cancel cases split, written once: two pieces in count mode (unbuffered),
// three of 10,000 KB (buffered).
constexpr qint64 kJobSourceSize = 24 * MiB;
const QString& JobSource() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("big.bin"));
        WritePattern(p, kJobSourceSize);
        return p;
    }();
    return path;
}

class PagesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        TDialogHook::Reset();
        Show();
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // A box no answer was queued for fails the test instead of waiting for a person.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unanswered box: "
                              << modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text().toStdString();
                modal->close();
            }
        });
        guard.start(500);
    }
    void TearDown() override {
        SetFileSystemNameSource({});
        SetFreeByteSource({});
        TDialogHook::Reset();
        WindowTest::TearDown();
    }
    TSplitPage& Split() { return window->SplitPage(); }
    TMergePage& Merge() { return window->MergePage(); }
    // The merge list's rows, as the list shows them.
    QAbstractItemModel& Rows() { return *C<TListViewClass>("Merge_list")->model(); }
    QStringList ListedPaths() {
        QStringList paths;
        for (int row = 0; row < Rows().rowCount(); ++row) paths << Rows().index(row, 0).data().toString();
        return paths;
    }
    QString Text(const char* name) {
        if (auto* label = window->Control<QLabel>(QString::fromLatin1(name))) return label->text();
        return C<QLineEdit>(name)->text();
    }
    void SetText(const char* name, const QString& text) { C<QLineEdit>(name)->setText(text); }

    // Source and output folder chosen: the page is ready in count mode.
    void Ready(const QString& source, const QString& folder) {
        TDialogHook::PushPath(source);
        Split().S_open_btnClick();
        TDialogHook::PushPath(folder);
        Split().s_save_btnClick();
    }
    void SizeMode(int unit, const QString& value) {
        Split().Size_R_btnClick();
        C<TComboBoxClass>("size_com_box")->setCurrentIndex(unit);
        SetText("Size_edt", value);
    }
    // Waits for the running job's end; the boxes it shows are answered from the queue.
    int WaitForTheEnd(QSignalSpy& ended) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.count() > 0; }, 120000));
        return ended.isEmpty() ? -1 : ended.takeFirst().at(0).toInt();
    }
    QStringList ShownTexts() {
        QStringList texts;
        for (const TOxmireShownBox& box : TOxmireBoxHook::Shown()) texts << box.text;
        return texts;
    }
    // A split of source into folder, confirmed; returns when it ends.
    int SplitAndWait(const std::function<void()>& plan) {
        QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
        plan();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        Split().Split_btnClick();
        if (!window->JobControl().isRunning()) return -1;
        return WaitForTheEnd(ended);
    }
    int MergeAndWait(const QString& piece, const QString& output) {
        QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
        TDialogHook::PushPath(piece);
        Merge().M_add_btnClick();
        TDialogHook::PushPath(output);
        Merge().merge_save_btnClick();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        Merge().Merge_btnClick();
        if (!window->JobControl().isRunning()) return -1;
        return WaitForTheEnd(ended);
    }
    // A split of the job source, started and held by the gate before block 1 of its first piece;
    // the box record starts afresh.
    void StartHeldSplit() {
        Ready(JobSource(), out);
        gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
        TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
        Split().Split_btnClick();
        ASSERT_TRUE(window->JobControl().isRunning());
        ASSERT_TRUE(gate.WaitUntilHeld());
        TOxmireBoxHook::Reset();
    }

    QString out;
    QTimer guard;
};

// --- the plan figures ---------------------------------------------------------------------------

TEST_F(PagesTest, PlanFiguresAndStrategy) {
    struct Case {
        qint64 source;
        int count;         // count mode when above 0
        int unit;          // size mode: 0 MB, 1 KB, 2 byte(s)
        const char* size;  // size mode value
        QString piece;     // lb_2
        QString pieces;    // lb_3
        int64_t pieceSize;
        int fast;
    };
    const Case cases[] = {
        {100, 3, 0, "", SizeText(34), "3", 34, 0},
        {100 * MiB + 1, 3, 0, "", SizeText(34'955'264), "3", 34'955'264, 1},
        {30 * MiB, 3, 0, "", SizeText(10'485'760), "3", 10'485'760, 1},
        {9, 4, 0, "", SizeText(3), "3", 3, 0},  // the pieces the split really gives
        {12 * MiB, 0, 0, "5", "5 MB", "3", 5 * MiB, 0},
        {10 * MiB, 0, 0, "6", "6 MB", "2", 6 * MiB, 0},
        {20 * MiB, 0, 1, "10000", SizeText(10'240'000), "3", 10'240'000, 0},
        {20 * MiB, 0, 1, "10240", SizeText(10'485'760), "2", 10'485'760, 1},
        {20 * MiB, 0, 1, "10241", SizeText(10'486'784), "2", 10'486'784, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString source = dir.filePath(QStringLiteral("plan%1.bin").arg(n++));
        WriteSparse(source, c.source);
        Ready(source, out);
        if (c.count > 0)
            SetText("block_edt", QString::number(c.count));
        else
            SizeMode(c.unit, QString::fromLatin1(c.size));
        EXPECT_EQ(Text("lb_1"), SizeText(c.source));
        EXPECT_EQ(Text("lb_2"), c.piece);
        EXPECT_EQ(Text("lb_3"), c.pieces);
        EXPECT_TRUE(Split().CheckSplitInput());
        EXPECT_EQ(Split().PieceSize(), c.pieceSize);
        EXPECT_EQ(Split().FastCopy(), c.fast == 1);
        EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty()) << ShownTexts().join(QLatin1Char('|')).toStdString();
        window->ResetPages();
    }
}

TEST_F(PagesTest, UnitFollowsTheSourceSize) {
    const QString small = dir.filePath(QStringLiteral("small.bin")), large = dir.filePath(QStringLiteral("large.bin"));
    WriteSparse(small, 800 * 1024);
    WriteSparse(large, 1536 * MiB);
    auto* unit = C<TComboBoxClass>("size_com_box");
    // 1.5 GiB shows in GB: the unit stays as the reset left it.
    unit->setCurrentIndex(1);
    window->ResetPages();
    Ready(large, out);
    EXPECT_EQ(unit->currentText(), QStringLiteral("MB"));
    // 800 KiB: KB, and MB chosen afterwards goes back to KB.
    Ready(small, out);
    EXPECT_EQ(unit->currentText(), QStringLiteral("KB"));
    Split().Size_R_btnClick();
    unit->setCurrentIndex(0);
    Split().size_com_boxChange();
    EXPECT_EQ(unit->currentText(), QStringLiteral("KB"));
    EXPECT_EQ(Text("lb_2"), SizeText(1024));
    // Only digits reach the size box, and a leading zero becomes 1.
    auto* size = C<QLineEdit>("Size_edt");
    size->clear();
    QTest::keyClicks(size, QStringLiteral("a7x"));
    EXPECT_EQ(size->text(), QStringLiteral("7"));
    size->setText(QStringLiteral("0"));
    EXPECT_EQ(size->text(), QStringLiteral("1"));
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

// The figures say what Split would cut: after the size box is put back to 1 by a refusal, and at
// any size of the window.
TEST_F(PagesTest, FiguresFollowTheSizeBoxAfterARefusalAndEveryResize) {
    const QString source = dir.filePath(QStringLiteral("figures.bin"));
    WriteSparse(source, 12 * MiB);
    struct Case {
        const char* what;
        const char* size;  // MB; empty: the box emptied
        bool pressSplit;
    } cases[] = {
        {"an empty size box refused by Split", "", true},
        {"a piece the source cannot hold", "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->ResetPages();
        Ready(source, out);
        SizeMode(0, QStringLiteral("5"));
        TOxmireBoxHook::Reset();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        SetText("Size_edt", QString::fromLatin1(c.size));
        if (c.pressSplit) Split().Split_btnClick();
        EXPECT_EQ(TOxmireBoxHook::Shown().size(), 1);
        EXPECT_EQ(Text("Size_edt"), QStringLiteral("1"));
        // The plan shown is the one for the box's 1 MB: what Split would now cut.
        EXPECT_EQ(Text("lb_2"), QStringLiteral("1 MB"));
        EXPECT_EQ(Text("lb_3"), QStringLiteral("12"));
    }
    // Larger, the window keeps every figure whole, the status line too.
    C<QLabel>("finish_lb")->setText(QStringLiteral("Splitting  part 12"));
    C<QLabel>("finish_lb")->adjustSize();
    window->resize(1100, 800);
    for (const char* name : {"lb_1", "lb_2", "lb_3", "finish_lb"}) {
        auto* label = C<QLabel>(name);
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
}

// --- refusals -----------------------------------------------------------------------------------

TEST_F(PagesTest, SplitRefusalsSayWhyAndLeaveNoJobThatMustFail) {
    const QString source = dir.filePath(QStringLiteral("movie.avi"));
    WritePattern(source, 3000);
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    WritePattern(empty, 0);
    struct Case {
        const char* what;
        std::function<void()> act;
        QString text;
        const char* cleared;  // the box emptied by the refusal, if any
    };
    const Case cases[] = {
        {"folder before source", [&] { Split().s_save_btnClick(); }, T("lbl_Lan9"), nullptr},
        {"empty source",
         [&] {
             TDialogHook::PushPath(empty);
             Split().S_open_btnClick();
         },
         T("Lbl_lan29"), "Source_E"},
        {"split without source", [&] { Split().Split_btnClick(); }, T("lbl_Lan9"), nullptr},
        {"split without folder",
         [&] {
             TDialogHook::PushPath(source);
             Split().S_open_btnClick();
             Split().Split_btnClick();
         },
         T("lbl_Lan12"), nullptr},
        {"the source's own folder",
         [&] {
             Ready(source, dir.path());
             Split().Split_btnClick();
         },
         T("lbl_Lan8"), "Output_E"},
        {"no room",
         [&] {
             SetFreeByteSource([](const std::string&) { return std::optional<int64_t>(3000); });
             Ready(source, out);
         },
         T("lbl_Lan1"), "Output_E"},
        {"piece not smaller than the source",
         [&] {
             Ready(source, out);
             SizeMode(2, QStringLiteral("3000"));
         },
         T("lbl_Lan10"), nullptr},
        {"no size",
         [&] {
             Ready(source, out);
             SizeMode(2, QStringLiteral("5"));
             SetText("Size_edt", QString());
             Split().Split_btnClick();
         },
         T("lbl_Lan15"), nullptr},
        {"999 pieces",
         [&] {
             const QString many = dir.filePath(QStringLiteral("many.bin"));
             WritePattern(many, 999 * 1000);
             Ready(many, out);
             SetText("block_edt", QStringLiteral("999"));
             Split().Split_btnClick();
         },
         T("lbl_Lan13"), nullptr},
        {"one piece",
         [&] {
             Ready(source, out);
             SetText("block_edt", QStringLiteral("1"));
             Split().Split_btnClick();
         },
         T("lbl_Lan14"), nullptr},
        {"over 999 in the plan",
         [&] {
             Ready(source, out);
             SetText("block_edt", QStringLiteral("1000"));
         },
         T("lbl_Lan13"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->ResetPages();
        SetText("Source_E", QString());
        TOxmireBoxHook::Reset();
        for (int i = 0; i < 4; ++i) TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        c.act();
        ASSERT_FALSE(TOxmireBoxHook::Shown().isEmpty());
        EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, c.text);
        EXPECT_EQ(TOxmireBoxHook::Shown()[0].flags, kOxmireBoxWarning);
        if (c.cleared) {
            EXPECT_TRUE(Text(c.cleared).isEmpty());
        }
        EXPECT_FALSE(window->JobControl().isRunning());
        // Split pressed again is refused again, never a job that must fail.
        Split().Split_btnClick();
        EXPECT_FALSE(window->JobControl().isRunning());
        SetFreeByteSource({});
    }
    // After the plan's refusals the figures and the size box are reset.
    EXPECT_EQ(Text("lb_2"), QStringLiteral("0"));
}

TEST_F(PagesTest, VolumeLimitsRefuseFromOneByteAbove) {
    const QString source = dir.filePath(QStringLiteral("huge.bin"));
    WriteSparse(source, 6 * 1024 * MiB);
    SetFreeByteSource([](const std::string&) { return std::optional<int64_t>(int64_t(1) << 40); });
    struct Case {
        const char* fs;
        const char* size;  // MB
        bool refused;
    };
    // 4096 MB is 4,294,967,296 bytes: one above FAT32's largest file; 2048 MB likewise for FAT.
    for (const Case& c : {Case{"FAT32", "4095", false}, Case{"FAT32", "4096", true}, Case{"FAT", "2047", false},
                          Case{"FAT", "2048", true}}) {
        SCOPED_TRACE(std::string(c.fs) + " " + c.size);
        SetFileSystemNameSource(
            [fs = std::string(c.fs)](const std::string&) { return std::optional<std::string>(fs); });
        TOxmireBoxHook::Reset();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        Ready(source, out);
        SizeMode(0, QString::fromLatin1(c.size));
        EXPECT_EQ(Split().CheckSplitInput(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
            const QString text = TOxmireBoxHook::Shown()[0].text;
            EXPECT_TRUE(text.contains(QStringLiteral("a %1 partition").arg(QLatin1String(c.fs)))) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1String(QLatin1String(c.fs) == QLatin1String("FAT") ? "2G" : "4G")));
        }
        window->ResetPages();
    }
}

TEST_F(PagesTest, MergeRefusals) {
    for (int i = 0; i < 2; ++i) WritePattern(dir.filePath(QStringLiteral("set.bin.QuorzelSp%1").arg(i)), 5000);
    const QString piece = dir.filePath(QStringLiteral("set.bin.QuorzelSp1"));
    const QString taken = dir.filePath(QStringLiteral("taken.bin"));
    WritePattern(taken, 1);
    auto add = [&] {
        TDialogHook::PushPath(piece);
        Merge().M_add_btnClick();
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        QString text;
    };
    const Case cases[] = {
        {"merge with an empty list", [&] { Merge().Merge_btnClick(); }, T("lbl_Lan18")},
        {"output with an empty list", [&] { Merge().merge_save_btnClick(); }, T("lbl_Lan18")},
        {"no output",
         [&] {
             add();
             Merge().Merge_btnClick();
         },
         T("lbl_Lan12")},
        {"output taken, then cancelled",
         [&] {
             add();
             TDialogHook::PushPath(taken);
             TDialogHook::PushPath(QString());
             Merge().merge_save_btnClick();
         },
         T("lbl_Lan17")},
        {"FAT volume",
         [&] {
             SetFileSystemNameSource([](const std::string&) { return std::optional<std::string>("FAT"); });
             // Two pieces of 1 GiB that take no room: one byte more than a FAT volume's largest file.
             for (int i = 0; i < 2; ++i)
                 WriteSparse(dir.filePath(QStringLiteral("fat.bin.QuorzelSp%1").arg(i)), 1024 * MiB);
             TDialogHook::PushPath(dir.filePath(QStringLiteral("fat.bin.QuorzelSp1")));
             Merge().M_add_btnClick();
             TDialogHook::PushPath(out + QStringLiteral("/joined.bin"));
             Merge().merge_save_btnClick();
             Merge().Merge_btnClick();
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->ResetPages();
        Merge().M_Clear_btnClick();
        TOxmireBoxHook::Reset();
        for (int i = 0; i < 3; ++i) TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        c.act();
        ASSERT_FALSE(TOxmireBoxHook::Shown().isEmpty());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, c.text);
        }
        EXPECT_EQ(TOxmireBoxHook::Shown()[0].flags, kOxmireBoxWarning);
        EXPECT_FALSE(window->JobControl().isRunning());
        SetFileSystemNameSource({});
    }
    EXPECT_TRUE(TOxmireBoxHook::Shown()[0].text.contains(QLatin1String("FAT partition")));
    EXPECT_TRUE(Text("Save_file_E").endsWith(QLatin1String("joined.bin")));  // the limit keeps the output
    // No to the question changes nothing, not even the output.
    TOxmireBoxHook::Reset();
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    add();
    Merge().Merge_btnClick();
    EXPECT_EQ(ShownTexts(), QStringList{T("lbl_Lan16")});
    EXPECT_FALSE(window->JobControl().isRunning());
    EXPECT_TRUE(Text("Save_file_E").endsWith(QLatin1String("joined.bin")));
    EXPECT_EQ(Rows().rowCount(), 2);
}

// --- whole jobs ---------------------------------------------------------------------------------

TEST_F(PagesTest, SplitThenMergeGivesTheSourceBackWithBothStrategies) {
    struct Case {
        qint64 size;
        int count;
        int fast;
    };
    for (const Case& c : {Case{24 * MiB, 2, 1}, Case{3 * MiB + 17, 3, 0}}) {
        SCOPED_TRACE(c.size);
        const QString source = dir.filePath(QStringLiteral("src%1.bin").arg(c.size));
        WritePattern(source, c.size);
        TOxmireBoxHook::Reset();
        Ready(source, out);
        SetText("block_edt", QString::number(c.count));
        EXPECT_EQ(SplitAndWait([] {}), wsDone);
        // The success message says what was checked, as the command line's last line does.
        EXPECT_EQ(ShownTexts(),
                  QStringList() << T("lbl_Lan5") + QLatin1Char(' ') + QDir::toNativeSeparators(source)
                                << T("lbl_Lan19") + QLatin1Char('\n') +
                                       QString::fromStdString(quorzel::SplitChecksLine(
                                           (out + QStringLiteral("/src%1.bin").arg(c.size)).toStdString())) +
                                       QStringLiteral("\n\nOpen the folder '%1'?").arg(QDir::toNativeSeparators(out)));
        // The page is back in its reset layout, without a source.
        EXPECT_TRUE(Text("Source_E").isEmpty());
        EXPECT_EQ(Text("lb_3"), QStringLiteral("0"));
        EXPECT_EQ(C<TXProcessBar>("XProcessBar2")->Position(), 0);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorzel File Splitter"));

        // The list shows the set the merge is built from: its pieces in order, each with its size.
        window->TabClick(2);
        Merge().FillList(QDir::toNativeSeparators(out + QStringLiteral("/src%1.bin.QuorzelSp1").arg(c.size)));
        const PieceSet& set = Merge().Model().Set();
        ASSERT_EQ(Rows().rowCount(), c.count);
        ASSERT_EQ(int(set.pieces.size()), c.count);
        qint64 total = 0;
        for (int i = 0; i < c.count; ++i) {
            const QString piece = out + QStringLiteral("/src%1.bin.QuorzelSp%2").arg(c.size).arg(i);
            const qint64 length = QFileInfo(piece).size();
            EXPECT_EQ(QString::fromStdString(set.pieces[size_t(i)].path), QDir::toNativeSeparators(piece));
            EXPECT_EQ(set.pieces[size_t(i)].size, length);
            EXPECT_EQ(Rows().index(i, 0).data().toString(), QDir::toNativeSeparators(piece));
            EXPECT_EQ(Rows().index(i, 1).data().toString(), SizeText(length));
            total += length;
        }
        EXPECT_EQ(total, c.size);
        TOxmireBoxHook::Reset();
        const QString joined = out + QStringLiteral("/joined%1.bin").arg(c.size);
        ASSERT_EQ(MergeAndWait(out + QStringLiteral("/src%1.bin.QuorzelSp1").arg(c.size), joined), wsDone);
        ASSERT_EQ(ShownTexts().size(), 2);
        EXPECT_EQ(ShownTexts()[0], T("lbl_Lan16"));
        EXPECT_TRUE(ShownTexts()[1].startsWith(T("Lbl_lan23") + QStringLiteral("\nChecked: every piece src")))
            << ShownTexts()[1].toStdString();
        EXPECT_TRUE(SameContent(source, joined));
        EXPECT_EQ(Rows().rowCount(), 0);
        window->TabClick(1);
    }
}

TEST_F(PagesTest, MergeReadsTheSetAgainSoAPiecePutBackIsJoinedWithoutAddingTheSetAgain) {
    const QString source = dir.filePath(QStringLiteral("src.bin"));
    WritePattern(source, 3 * MiB + 17);
    Ready(source, out);
    SetText("block_edt", QStringLiteral("3"));
    ASSERT_EQ(SplitAndWait([] {}), wsDone);
    const QStringList names = QDir(out).entryList(QDir::Files);
    window->TabClick(2);

    struct Case {
        const char* what;
        bool withList;         // the set's list and scripts stay beside the pieces
        bool goneWhenAdded;    // the middle piece is away when the set is added, or only when Merge is pressed
        int rowsAfterRefusal;  // the set as read again
    };
    const Case cases[] = {
        {"listed piece missing when added", true, true, 2},
        {"counted piece gone after it was listed", false, false, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QStringLiteral("again%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : names) {
            if (c.withList || name.contains(QLatin1String(".QuorzelSp"))) {
                ASSERT_TRUE(QFile::copy(out + QLatin1Char('/') + name, folder + QLatin1Char('/') + name));
            }
        }
        const QString middle = folder + QStringLiteral("/src.bin.QuorzelSp1");
        const QString away = folder + QStringLiteral("/away");
        const QString joined = folder + QStringLiteral("/joined.bin");
        const auto takeMiddleAway = [&] { ASSERT_TRUE(QFile::rename(middle, away)); };
        if (c.goneWhenAdded) takeMiddleAway();
        TDialogHook::PushPath(folder + QStringLiteral("/src.bin.QuorzelSp0"));
        Merge().M_add_btnClick();
        if (!c.goneWhenAdded) takeMiddleAway();
        TDialogHook::PushPath(joined);
        Merge().merge_save_btnClick();

        // Refused, the missing piece named, and the list shows the set as it is now.
        TOxmireBoxHook::Reset();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        Merge().Merge_btnClick();
        EXPECT_FALSE(window->JobControl().isRunning());
        ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
        EXPECT_TRUE(TOxmireBoxHook::Shown()[0].text.contains(QDir::toNativeSeparators(middle)))
            << TOxmireBoxHook::Shown()[0].text.toStdString();
        EXPECT_EQ(Rows().rowCount(), c.rowsAfterRefusal);

        // The piece put back, Merge joins the whole set.
        ASSERT_TRUE(QFile::rename(away, middle));
        // A refusal about the set keeps the output the user chose.
        EXPECT_EQ(Text("Save_file_E"), QDir::toNativeSeparators(joined));
        TOxmireBoxHook::Reset();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
        Merge().Merge_btnClick();
        ASSERT_TRUE(window->JobControl().isRunning());
        EXPECT_EQ(WaitForTheEnd(ended), wsDone);
        ASSERT_EQ(ShownTexts().size(), 2);
        EXPECT_EQ(ShownTexts()[0], T("lbl_Lan16"));
        EXPECT_TRUE(ShownTexts()[1].startsWith(T("Lbl_lan23") + QLatin1Char('\n'))) << ShownTexts()[1].toStdString();
        EXPECT_TRUE(SameContent(source, joined));
    }
}

TEST_F(PagesTest, TheSetsListDecidesWhatTheWindowJoins) {
    // One real set of three pieces with its list and scripts; every case damages a copy of it.
    const QString source = dir.filePath(QStringLiteral("src.bin"));
    WritePattern(source, 3 * MiB + 17);
    Ready(source, out);
    SetText("block_edt", QStringLiteral("3"));
    ASSERT_EQ(SplitAndWait([] {}), wsDone);
    const QStringList names = QDir(out).entryList(QDir::Files);
    auto piece = [](const QString& folder, int i) { return folder + QStringLiteral("/src.bin.QuorzelSp%1").arg(i); };
    auto clip = [](const QString& path, qint64 length) { ASSERT_TRUE(QFile::resize(path, length)); };
    // Pieces from another tool: no list, no scripts, and the middle piece shorter than the others.
    auto uneven = [&](const QString& f) {
        for (const char* suffix : {".sha256", ".bat", ".sh"}) QFile::remove(f + QStringLiteral("/src.bin") + suffix);
        clip(piece(f, 1), MiB);
    };

    struct Case {
        const char* what;
        std::function<void(const QString& folder)> damage;
        QList<int> answers;  // for the boxes from the listing on
        int state;           // the job's end, or -1 when none starts
        QStringList shown;   // texts the boxes hold
    };
    const Case cases[] = {
        {"missing last piece",
         [&](const QString& f) { QFile::remove(piece(f, 2)); },
         {kOxmireAnswerOK},
         -1,
         {QStringLiteral("src.bin.QuorzelSp2")}},
        {"list left empty by an unfinished split",
         [&](const QString& f) { clip(f + QStringLiteral("/src.bin.sha256"), 0); },
         {kOxmireAnswerOK, kOxmireAnswerOK, kOxmireAnswerOK},
         -1,
         {QStringLiteral("src.bin.sha256")}},
        {"middle piece with another byte",
         [&](const QString& f) {
             QFile file(piece(f, 1));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.seek(1000);
             const char c = file.read(1)[0];
             file.seek(1000);
             file.write(QByteArray(1, char(c ^ 0x20)));
         },
         {kOxmireAnswerYes, kOxmireAnswerOK},
         wsFailed,
         {QStringLiteral("src.bin.QuorzelSp1"), QStringLiteral("SHA-256")}},
        {"uneven pieces without list or script, not joined",
         uneven,
         {kOxmireAnswerNo},
         -1,
         {QStringLiteral("src.bin.QuorzelSp1"), QStringLiteral("Join its pieces anyway?")}},
        {"uneven pieces without list or script, joined when asked to",
         uneven,
         {kOxmireAnswerYes, kOxmireAnswerYes, kOxmireAnswerOK},
         wsDone,
         {T("Lbl_lan23"), QStringLiteral("uneven lengths joined as asked")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QStringLiteral("case%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(out + QLatin1Char('/') + name, folder + QLatin1Char('/') + name));
        c.damage(folder);
        window->TabClick(2);
        TOxmireBoxHook::Reset();
        TDialogHook::Reset();
        for (const int answer : c.answers) TOxmireBoxHook::PushAnswer(answer);
        TDialogHook::PushPath(piece(folder, 0));
        Merge().M_add_btnClick();
        const QString joined = folder + QStringLiteral("/joined.bin");
        TDialogHook::PushPath(joined);
        Merge().merge_save_btnClick();
        QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
        Merge().Merge_btnClick();
        const int state = window->JobControl().isRunning() ? WaitForTheEnd(ended) : -1;
        EXPECT_EQ(state, c.state);
        const QString shown = ShownTexts().join(QLatin1Char('\n'));
        for (const QString& text : c.shown) EXPECT_TRUE(shown.contains(text)) << shown.toStdString();
        if (c.state == wsDone) {
            // What the user agreed to join: the pieces as they are, one after another.
            QByteArray expected;
            for (int i = 0; i < 3; ++i) {
                QFile p(piece(folder, i));
                ASSERT_TRUE(p.open(QIODevice::ReadOnly));
                expected += p.readAll();
            }
            QFile result(joined);
            ASSERT_TRUE(result.open(QIODevice::ReadOnly));
            EXPECT_TRUE(result.readAll() == expected);
        } else {
            EXPECT_FALSE(QFile::exists(joined));
            EXPECT_FALSE(QFile::exists(QString::fromStdString(UnfinishedPath(joined.toStdString(), 0))));
        }
        Merge().M_Clear_btnClick();
        window->ResetPages();
        window->TabClick(1);
    }
}

TEST_F(PagesTest, DroppedFilesChooseTheSourceAndListTheSet) {
    const QString source = dir.filePath(QStringLiteral("drop.bin"));
    WritePattern(source, 5000);
    for (int i = 0; i < 2; ++i) WritePattern(dir.filePath(QStringLiteral("drop.bin.QuorzelSp%1").arg(i)), 100);
    auto drop = [&](const char* page, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget* target = C(page);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    drop("panMain", source);
    EXPECT_EQ(Text("Source_E"), QDir::toNativeSeparators(source));
    EXPECT_EQ(window->SplitPage().SourceSize(), 5000);
    window->TabClick(2);
    drop("PanMerge", dir.filePath(QStringLiteral("drop.bin.QuorzelSp1")));
    const QStringList listed = ListedPaths();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1], QDir::toNativeSeparators(dir.filePath(QStringLiteral("drop.bin.QuorzelSp1"))));
    // A file that is no piece lists nothing: it is refused, and the set stays listed.
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    drop("PanMerge", source);
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].text,
              RefusalMessage(Resources(), Refuse("txt_NotAPiece", QDir::toNativeSeparators(source).toStdString())));
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].flags, kOxmireBoxWarning);
    EXPECT_EQ(ListedPaths(), listed);
}

// --- Cancel, page switch and close during a job ---------------------------------------------------

class CancelTest : public PagesTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

// Count mode with 2 pieces takes the unbuffered strategy; 10,000 KB pieces the buffered one. The
// job is held by the gate in its second piece when Cancel is pressed; the question is answered No
// (the job runs on to a whole result) or Yes (it stops, quietly).
TEST_P(CancelTest, InTheMiddleOfASplit) {
    const auto [fast, stop] = GetParam();
    const QString source = JobSource();
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    Ready(source, out);
    if (!fast) SizeMode(1, QStringLiteral("10000"));
    gate.HoldAt(GatePoint::BeforeBlock, 1, 2);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    Split().Split_btnClick();
    ASSERT_TRUE(window->JobControl().isRunning());
    EXPECT_EQ(Split().FastCopy(), fast);
    ASSERT_TRUE(gate.WaitUntilHeld());
    Split().s_cancel_btnClick();
    // At once, while the worker has not reached its boundary yet: the page says it is holding the
    // job, and nothing is asked before it holds.
    EXPECT_EQ(Text("finish_lb"), QString::fromStdString(CatalogueText("txt_Holding")));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_EQ(TOxmireBoxHook::Shown().size(), 1);
    TOxmireBoxHook::PushAnswer(stop ? kOxmireAnswerYes : kOxmireAnswerNo);
    if (!stop) TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    gate.Release();
    EXPECT_EQ(WaitForTheEnd(ended), stop ? wsCancelled : wsDone);
    ASSERT_GE(TOxmireBoxHook::Shown().size(), 2);
    EXPECT_EQ(TOxmireBoxHook::Shown()[1].text, T("lbl_Lan7"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    if (stop) {
        EXPECT_EQ(TOxmireBoxHook::Shown().size(), 2);  // no message for a cancelled job
        // The status line says what the stop left: the complete pieces and the empty list.
        EXPECT_TRUE(Text("finish_lb").startsWith(QStringLiteral("Left on disk: "))) << Text("finish_lb").toStdString();
        EXPECT_TRUE(Text("finish_lb").contains(QStringLiteral("big.bin.sha256"))) << Text("finish_lb").toStdString();
    } else {
        EXPECT_TRUE(TOxmireBoxHook::Shown().last().text.startsWith(T("lbl_Lan19") + QLatin1Char('\n')));
        // Nothing lost or repeated: the pieces join to the source.
        window->TabClick(2);
        const QString joined = out + QStringLiteral("/joined.bin");
        EXPECT_EQ(MergeAndWait(out + QStringLiteral("/big.bin.QuorzelSp0"), joined), wsDone);
        EXPECT_TRUE(SameContent(source, joined));
    }
    EXPECT_TRUE(Text("Source_E").isEmpty());
    EXPECT_TRUE(C<QWidget>("Split_btn")->isEnabled());
    EXPECT_FALSE(C<QWidget>("s_cancel_btn")->isEnabled());
    EXPECT_FALSE(window->JobControl().isRunning());
}

INSTANTIATE_TEST_SUITE_P(BothStrategies, CancelTest,
                         ::testing::Combine(::testing::Values(true, false), ::testing::Values(false, true)));

TEST_F(PagesTest, PageSwitchAndCloseDuringAJob) {
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    QSignalSpy held(&window->JobControl(), &TJobControl::Held);
    QSignalSpy ticks(&window->JobControl(), &TJobControl::OverallProgress);
    ASSERT_NO_FATAL_FAILURE(StartHeldSplit());
    // The title tells how far the job is.
    ASSERT_TRUE(ticks.wait(60000));
    EXPECT_TRUE(window->windowTitle().endsWith(QLatin1String("% - Quorzel File Splitter")))
        << window->windowTitle().toStdString();
    // Declined: the page stays and the job goes on, up to the next block, where the gate holds it.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    window->TabClick(2);
    gate.Release();
    gate.HoldAt(GatePoint::BeforeBlock, 0, 2);
    ASSERT_TRUE(held.wait(60000));
    EXPECT_EQ(window->CurrentPage(), 1);
    ASSERT_TRUE(gate.WaitUntilHeld());
    EXPECT_TRUE(window->JobControl().Ticking());
    EXPECT_TRUE(window->JobControl().isRunning());
    // Closing: stop, yes; then the exit question, no. The job ends quietly and the window stays.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    EXPECT_FALSE(window->close());
    gate.Release();
    EXPECT_EQ(WaitForTheEnd(ended), wsCancelled);
    EXPECT_EQ(ShownTexts(), QStringList() << T("lbl_Lan3") << T("lbl_Lan3") << T("lbl_Lan4"));
    EXPECT_FALSE(window->JobControl().isRunning());
    EXPECT_TRUE(window->isVisible());
}

// Clicks on two tabs before the worker holds: one question, and the page shown after the stopped
// job's end is the one clicked last.
TEST_F(PagesTest, TwoTabClicksWhileTheStopQuestionWaitsAskOnce) {
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    ASSERT_NO_FATAL_FAILURE(StartHeldSplit());
    window->TabClick(2);
    window->TabClick(4);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    gate.Release();
    EXPECT_EQ(WaitForTheEnd(ended), wsCancelled);
    EXPECT_EQ(ShownTexts(), QStringList{T("lbl_Lan3")});
    EXPECT_EQ(window->CurrentPage(), 4);
}

// A close asked for while the Cancel question waits for the worker: one stop question, then the
// exit question once the job has ended, and the window goes.
TEST_F(PagesTest, CloseWhileTheCancelQuestionWaitsClosesAfterTheStop) {
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    ASSERT_NO_FATAL_FAILURE(StartHeldSplit());
    Split().s_cancel_btnClick();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    gate.Release();
    EXPECT_EQ(WaitForTheEnd(ended), wsCancelled);
    const QStringList shown = ShownTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0] == T("lbl_Lan3") || shown[0] == T("lbl_Lan7")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], T("lbl_Lan4"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->JobControl().isRunning());
}

// 25 MiB + 1000 bytes in 10 MB pieces, unbuffered: the last block runs past the source's end. Held
// right after it until a tick has shown it, and at every other tick, the title stays below 100%.
TEST_F(PagesTest, TheTitleShowsAtMost99PercentBeforeTheEnd) {
    const QString source = dir.filePath(QStringLiteral("odd.bin"));
    WritePattern(source, 25 * MiB + 1000);
    Ready(source, out);
    SizeMode(0, QStringLiteral("10"));
    QStringList titles;
    QObject listener;
    QObject::connect(&window->JobControl(), &TJobControl::Progress, &listener,
                     [&] { titles << window->windowTitle(); });
    QSignalSpy ticks(&window->JobControl(), &TJobControl::Progress);
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    gate.HoldAt(GatePoint::AfterBlock, 2, 1);  // the second 4 MiB block of the third piece
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    Split().Split_btnClick();
    ASSERT_TRUE(window->JobControl().isRunning());
    EXPECT_TRUE(Split().FastCopy());
    ASSERT_TRUE(gate.WaitUntilHeld());
    // The title one tick set is recorded at the next.
    ASSERT_TRUE(ticks.wait(60000));
    ASSERT_TRUE(ticks.wait(60000));
    EXPECT_EQ(ticks.last().at(1).toInt(), 99);  // every byte written, not yet verified
    gate.Release();
    EXPECT_EQ(WaitForTheEnd(ended), wsDone);
    const QRegularExpression percent(QStringLiteral("^(\\d+)% - "));
    int shown = 0;
    for (const QString& title : titles) {
        const QRegularExpressionMatch m = percent.match(title);
        if (!m.hasMatch()) continue;
        ++shown;
        EXPECT_LE(m.captured(1).toInt(), 99) << title.toStdString();
    }
    EXPECT_GT(shown, 0);
}

// --- the job control on its own -----------------------------------------------------------------

class JobControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TOxmireBoxHook::Reset();
        job.SetResources(&Resources());
        parts = {&current, &overall, &status, QStringLiteral("lbl_Lan6")};
        job.SetPages(parts, parts);
        job.SetOnResetPages([this] { ++resets; });
    }
    void TearDown() override {
        gate.Release();
        TOxmireBoxHook::Reset();
    }
    // A job of the loop kind with this test's gate; the worker stays the job control's.
    WorkerThread* StartLoop(TBlockLoopJob::Step step = {}) {
        std::unique_ptr<WorkerThread> worker = LoopWorker(gate.Gate(), std::move(step));
        WorkerThread* started = worker.get();
        job.Start(std::move(worker), TJobControl::Kind::Split);
        return started;
    }

    QTemporaryDir dir;
    TGateHold gate;  // outlives the job control and so its job
    TXProcessBar current, overall;
    QLabel status;
    TProgressParts parts;
    TJobControl job{nullptr};
    int resets = 0;
};

TEST_F(JobControlTest, AJobThatEndsAtOnceIsReportedWithTheFileItStumbledOver) {
    QSignalSpy ended(&job, &TJobControl::JobEnded);
    const std::string missing = (dir.path() + QStringLiteral("/missing.bin")).toStdString();
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    job.Start(std::make_unique<Splitthread>(
                  SplitOptions{missing, (dir.path() + QStringLiteral("/m")).toStdString(), 100, 50, false, {}}),
              TJobControl::Kind::Split);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), wsFailed);
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_TRUE(TOxmireBoxHook::Shown()[0].text.contains(QString::fromStdString(missing)));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(job.isRunning());
    EXPECT_FALSE(job.Ticking());
}

TEST_F(JobControlTest, TicksShowTheJobUntilItsEnd) {
    QSignalSpy progress(&job, &TJobControl::OverallProgress);
    QSignalSpy ended(&job, &TJobControl::JobEnded);
    gate.HoldAt(GatePoint::AfterBlock, 0, 0);
    StartLoop([](JobChannel& channel, int64_t) {
        channel.StartPart(3);
        channel.PublishProgress(40, 100, 12, 100);
    });
    ASSERT_TRUE(gate.WaitUntilHeld());
    EXPECT_TRUE(job.Ticking());
    ASSERT_TRUE(progress.wait(60000));
    EXPECT_EQ(progress.last().at(0).toInt(), 12);
    EXPECT_EQ(current.Position(), 40);
    EXPECT_EQ(overall.Position(), 12);
    // Speed and time left may follow, once a second has passed.
    EXPECT_TRUE(status.text().startsWith(QStringLiteral("Splitting  part 3"))) << status.text().toStdString();
    job.Stop();
    gate.Release();
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), wsCancelled);
    EXPECT_FALSE(job.Ticking());
    EXPECT_EQ(progress.last().at(0).toInt(), -1);  // the title goes back
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

TEST_F(JobControlTest, AJobEndedButNotYetReportedAsksNothingAndKeepsWhatFollows) {
    QSignalSpy ended(&job, &TJobControl::JobEnded);
    WorkerThread* worker = StartLoop();
    job.Stop();
    worker->WaitFor();  // ended; its end is not handled yet
    job.CancelHandshake();
    EXPECT_FALSE(worker->Channel().PauseRequested());
    int followed = 0;
    job.AskStopCurrentWork([&] { ++followed; });
    EXPECT_FALSE(job.QuestionPending());
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(followed, 0);
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    // With no job, what follows runs at once.
    job.AskStopCurrentWork([&] { ++followed; });
    EXPECT_EQ(followed, 1);
}

TEST_F(JobControlTest, ASecondCancelWhileTheQuestionWaitsAsksNothingMore) {
    QSignalSpy held(&job, &TJobControl::Held);
    QSignalSpy ended(&job, &TJobControl::JobEnded);
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    WorkerThread* worker = StartLoop();
    ASSERT_TRUE(gate.WaitUntilHeld());
    job.CancelHandshake();
    EXPECT_TRUE(job.QuestionPending());
    job.CancelHandshake();
    // No: the job runs on, up to the next block, where the gate holds it again.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    gate.Release();
    gate.HoldAt(GatePoint::BeforeBlock, 0, 2);
    ASSERT_TRUE(held.wait(60000));
    ASSERT_TRUE(gate.WaitUntilHeld());
    EXPECT_FALSE(job.QuestionPending());
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, Resources().Text(QStringLiteral("lbl_Lan7")));
    EXPECT_FALSE(worker->Channel().StopRequestedByController());
    EXPECT_FALSE(worker->Channel().PauseRequested());
    job.Stop();
    gate.Release();
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(held.count(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown().size(), 1);
}

TEST_F(JobControlTest, GoingAwayDuringAJobStopsTheWorkerAndDropsItsNotice) {
    const QString base = dir.filePath(QStringLiteral("gone"));
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    {
        TJobControl leaving(nullptr);
        leaving.SetPages(parts, parts);
        leaving.Start(
            std::make_unique<Splitthread>(SplitOptions{JobSource().toStdString(), base.toStdString(), kJobSourceSize,
                                                       kJobSourceSize / 2, true, gate.Gate()}),
            TJobControl::Kind::Split);
        EXPECT_TRUE(gate.WaitUntilHeld());
        // Let go with a pause asked for, so that it holds at its boundary and cannot reach its end.
        leaving.Pause();
        gate.Release();
    }
    // The notices of the stopped job reach nobody.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".QuorzelSp1")));
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

}  // namespace

namespace {

TEST_F(PagesTest, RowsAlternateInColourWithTheIconAndAnEllipsisedPath) {
    const QString deep = dir.filePath(QString(150, QLatin1Char('d')));
    QDir().mkpath(deep);
    for (int i = 0; i < 2; ++i) WritePattern(deep + QStringLiteral("/r.bin.QuorzelSp%1").arg(i), 2048);
    window->TabClick(2);
    // As the file dialog and a drop hand it over: with the system's separators.
    Merge().FillList(QDir::toNativeSeparators(deep + QStringLiteral("/r.bin.QuorzelSp0")));
    auto* list = C<TListViewClass>("Merge_list");
    QCoreApplication::processEvents();
    const QRect first = list->visualRect(Rows().index(0, 0));
    const QRect second = list->visualRect(Rows().index(1, 0));
    EXPECT_EQ(first.height(), 22);
    const QImage image = list->viewport()->grab().toImage();
    // Right of the size column, where only the row's colour is.
    EXPECT_EQ(QColor(image.pixel(620, first.center().y())), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(620, second.center().y())), QColor(240, 240, 240));
    // The file icon, 4 pixels in, is not the row's colour.
    EXPECT_NE(QColor(image.pixel(first.left() + 4 + 7, first.top() + 4 + 7)), QColor(255, 255, 255));
    // The full path stays in the row although it is drawn with an ellipsis.
    const QString path = Rows().index(0, 0).data().toString();
    EXPECT_EQ(path, QDir::toNativeSeparators(deep + QStringLiteral("/r.bin.QuorzelSp0")));
    EXPECT_GT(QFontMetrics(list->font()).horizontalAdvance(path), list->columnWidth(0));
}

}  // namespace

// --- the keyboard --------------------------------------------------------------------------------

class KeyboardTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        source = dir.filePath(QStringLiteral("keys.bin"));
        WritePattern(source, 3000);
    }
    static QString FocusName() {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // A key as a person presses it: to whatever has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : window.get(), key, modifiers);
    }
    void FocusByTab(const char* name) { C(name)->setFocus(Qt::TabFocusReason); }
    // The names Tab visits from the focused control round the window back to it.
    QStringList TabRound() {
        QStringList names{FocusName()};
        for (int i = 0; i < 60; ++i) {
            Key(Qt::Key_Tab);
            if (FocusName() == names.first()) break;
            names << FocusName();
        }
        return names;
    }

    QString source;
};

TEST_F(KeyboardTest, TabVisitsEveryControlInReadingOrderAndSpacePressesSplit) {
    // After the page (Cancel is disabled without a job, the chosen tab too), the title bar's
    // buttons and the other tabs.
    const QStringList titleBar = {"btnSkinGreen", "btnSkinRed", "btnSkinYellow", "btnSkinBlue",
                                  "btnSkinBlack", "btnMin",     "btnMax",        "btnClose",
                                  "btnFunc2",     "btnFunc3",   "btnFunc4"};
    const QStringList head = {"Source_E", "S_open_btn", "Output_E", "s_save_btn", "block_R_btn", "Size_R_btn"};
    struct Case {
        const char* mode;
        std::function<void()> choose;
        QStringList rest;
    };
    const Case cases[] = {
        {"count", [] {}, {"block_edt", "XImageButtonColor2", "XImageButtonColor1", "Split_btn"}},
        {"size", [&] { Split().Size_R_btnClick(); }, {"Size_edt", "size_com_box", "Split_btn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window->ResetPages();
        Ready(source, out);
        c.choose();
        FocusByTab("Source_E");
        EXPECT_EQ(TabRound(), head + c.rest + titleBar);
    }

    window->ResetPages();
    Ready(source, out);
    FocusByTab("Source_E");
    for (int i = 0; i < 20 && FocusName() != QLatin1String("Split_btn"); ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), QStringLiteral("Split_btn"));
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    Key(Qt::Key_Space);
    ASSERT_TRUE(window->JobControl().isRunning());
    EXPECT_EQ(WaitForTheEnd(ended), wsDone);
    ASSERT_FALSE(ShownTexts().isEmpty());
    EXPECT_TRUE(ShownTexts()[0].startsWith(T("lbl_Lan5")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/keys.bin.QuorzelSp1")));
}

// A page switched with the mouse gives no control the focus as the Tab key would: that control
// would show the keyboard's focus mark after a click.
TEST_F(KeyboardTest, APageSwitchedByTheMouseHandsNoFocusOnAsTabWould) {
    class TReasons : public QObject {
    public:
        QStringList byTab;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) byTab << watched->objectName();
            }
            return false;
        }
    } reasons;
    C("Source_E")->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(FocusName(), QStringLiteral("Source_E"));
    qApp->installEventFilter(&reasons);
    window->TabClick(2);
    window->TabClick(1);
    qApp->removeEventFilter(&reasons);
    EXPECT_EQ(reasons.byTab, QStringList());
}

TEST_F(KeyboardTest, SpaceOrEnterOnARadioButtonSelectsItsMode) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        window->ResetPages();
        Ready(source, out);
        FocusByTab("Size_R_btn");
        Key(key);
        EXPECT_EQ(C<TXCheckBox>("Size_R_btn")->Status(), csChecked);
        EXPECT_EQ(C<TXCheckBox>("block_R_btn")->Status(), csUnChecked);
        EXPECT_TRUE(C("Size_edt")->isEnabled());
        FocusByTab("block_R_btn");
        Key(key);
        EXPECT_EQ(C<TXCheckBox>("block_R_btn")->Status(), csChecked);
        EXPECT_EQ(C<TXCheckBox>("Size_R_btn")->Status(), csUnChecked);
        EXPECT_TRUE(C("block_edt")->isEnabled());
    }
}

TEST_F(KeyboardTest, CtrlTabAndCtrlPageKeysSwitchPagesAndAskFirstDuringAJob) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
        const char* focus;  // the new page's first control
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 2, "Merge_list"},
        {Qt::Key_PageDown, Qt::ControlModifier, 2, "Merge_list"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 4, nullptr},
        {Qt::Key_PageUp, Qt::ControlModifier, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        window->TabClick(1);
        FocusByTab("Source_E");
        Key(c.key, c.modifiers);
        EXPECT_EQ(window->CurrentPage(), c.page);
        if (c.focus) {
            EXPECT_EQ(FocusName(), QString::fromLatin1(c.focus));
        }
    }
    window->TabClick(1);
    ASSERT_NO_FATAL_FAILURE(StartHeldSplit());
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(window->JobControl().QuestionPending());
}

TEST_F(KeyboardTest, EscapeDuringAJobAsksTheCancelQuestion) {
    Key(Qt::Key_Escape);  // no job: nothing to cancel, nothing asked
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    ASSERT_NO_FATAL_FAILURE(StartHeldSplit());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window->JobControl().QuestionPending());
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    gate.Release();
    EXPECT_EQ(WaitForTheEnd(ended), wsCancelled);
    EXPECT_EQ(ShownTexts(), QStringList{T("lbl_Lan7")});
}

TEST_F(KeyboardTest, TheCountIsTypedAndSteppedByKeysAndWheel) {
    constexpr qint64 size = 1000 * MiB;
    const QString big = dir.filePath(QStringLiteral("count.bin"));
    WriteSparse(big, size);
    Ready(big, out);
    auto* count = C<QLineEdit>("block_edt");
    FocusByTab("block_edt");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("500"));
    const auto expectPlan = [&](int n) {
        EXPECT_EQ(Text("block_edt"), QString::number(n));
        EXPECT_EQ(Text("lb_2"), SizeText(PieceSizeForCount(size, n)));
        EXPECT_EQ(Text("lb_3"), QString::number(PieceCount(size, PieceSizeForCount(size, n))));
    };
    expectPlan(500);
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), count->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(count, &event);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        int count;
    };
    const Case cases[] = {
        {"Up", [&] { Key(Qt::Key_Up); }, 501},       {"Down", [&] { Key(Qt::Key_Down); }, 500},
        {"PgUp", [&] { Key(Qt::Key_PageUp); }, 510}, {"PgDn", [&] { Key(Qt::Key_PageDown); }, 500},
        {"wheel up", [&] { wheel(120); }, 501},      {"wheel down", [&] { wheel(-120); }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        expectPlan(c.count);
    }
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}
