// The split and merge pages on the real window, with real files and real worker threads; boxes and
// dialogs are answered through their hooks.
#include "AppTestSupport.h"
#include "FileDialogs.h"
#include "JobControl.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "SizeHelpers.h"
#include "SplitPage.h"
#include "Split_thread.h"
#include "XCheckBox.h"
#include "XProcessBar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <thread>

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

// The 200 MiB source the Cancel cases split, written once.
const QString& BigSource() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("big.bin"));
        WritePattern(p, 200 * MiB);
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
        if (!window->JobControl().Running()) return -1;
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
        if (!window->JobControl().Running()) return -1;
        return WaitForTheEnd(ended);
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
        EXPECT_EQ(Channel().FastCopy, c.fast);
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
        EXPECT_FALSE(window->JobControl().Running());
        // Split pressed again is refused again, never a job that must fail.
        Split().Split_btnClick();
        EXPECT_FALSE(window->JobControl().Running());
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
             add();
             Channel().MergeTotal = 2'147'483'648;  // as listed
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
        EXPECT_FALSE(window->JobControl().Running());
        SetFileSystemNameSource({});
    }
    EXPECT_TRUE(TOxmireBoxHook::Shown()[0].text.contains(QLatin1String("FAT partition")));
    EXPECT_TRUE(Text("Save_file_E").endsWith(QLatin1String("joined.bin")));  // the limit keeps the output
    // No to the question changes nothing, not even the output.
    TOxmireBoxHook::Reset();
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    Channel().MergeTotal = 10000;
    Merge().Merge_btnClick();
    EXPECT_FALSE(window->JobControl().Running());
    EXPECT_TRUE(Text("Save_file_E").endsWith(QLatin1String("joined.bin")));
    EXPECT_EQ(C<TListViewClass>("Merge_list")->topLevelItemCount(), 2);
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
        // The question names the source as the system writes paths.
        EXPECT_EQ(ShownTexts(), QStringList() << T("lbl_Lan5") + QLatin1Char(' ') + QDir::toNativeSeparators(source)
                                              << T("lbl_Lan19"));
        // The page is back in its reset layout, without a source.
        EXPECT_TRUE(Text("Source_E").isEmpty());
        EXPECT_EQ(Text("lb_3"), QStringLiteral("0"));
        EXPECT_EQ(C<TXProcessBar>("XProcessBar2")->Position(), 0);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorzel File Splitter"));

        const QString first = out + QStringLiteral("/src%1.bin.QuorzelSp0").arg(c.size);
        window->TabClick(2);
        TOxmireBoxHook::Reset();
        const QString joined = out + QStringLiteral("/joined%1.bin").arg(c.size);
        ASSERT_EQ(MergeAndWait(out + QStringLiteral("/src%1.bin.QuorzelSp1").arg(c.size), joined), wsDone);
        EXPECT_EQ(ShownTexts(), QStringList() << T("lbl_Lan16") << T("Lbl_lan23"));
        EXPECT_TRUE(SameContent(source, joined));
        EXPECT_EQ(C<TListViewClass>("Merge_list")->topLevelItemCount(), 0);
        EXPECT_EQ(Channel().MergeTotal, 0);
        Q_UNUSED(first);
        window->TabClick(1);
    }
}

TEST_F(PagesTest, AVanishedPieceFailsTheMergeAndIsNamed) {
    for (int i = 0; i < 3; ++i) WritePattern(dir.filePath(QStringLiteral("gone.bin.QuorzelSp%1").arg(i)), 7000);
    TDialogHook::PushPath(dir.filePath(QStringLiteral("gone.bin.QuorzelSp0")));
    Merge().M_add_btnClick();
    const QString vanished = dir.filePath(QStringLiteral("gone.bin.QuorzelSp1"));
    QFile::remove(vanished);
    const QString joined = out + QStringLiteral("/joined.bin");
    TDialogHook::PushPath(joined);
    Merge().merge_save_btnClick();
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    Merge().Merge_btnClick();
    EXPECT_EQ(WaitForTheEnd(ended), wsFailed);
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 2);
    const QString failure = TOxmireBoxHook::Shown()[1].text;
    EXPECT_TRUE(failure.startsWith(T("lbl_Lan2") + QLatin1Char('\n'))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(vanished))) << failure.toStdString();
    EXPECT_EQ(TOxmireBoxHook::Shown()[1].flags, kOxmireBoxWarning);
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
         {T("Lbl_lan23")}},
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
        const int state = window->JobControl().Running() ? WaitForTheEnd(ended) : -1;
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
    EXPECT_EQ(window->SourceSize(), 5000);
    window->TabClick(2);
    drop("PanMerge", dir.filePath(QStringLiteral("drop.bin.QuorzelSp1")));
    EXPECT_EQ(C<TListViewClass>("Merge_list")->topLevelItemCount(), 2);
}

// --- Cancel, page switch and close during a job ---------------------------------------------------

class CancelTest : public PagesTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// Count mode with 2 pieces takes the unbuffered strategy; 10,000 KB pieces the buffered one. The
// handshake is answered No (the job runs on to a whole result) or Yes (it stops, quietly).
TEST_P(CancelTest, InTheMiddleOfA200MiBSplit) {
    const auto [fast, stop] = GetParam();
    const QString source = BigSource();
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    Ready(source, out);
    if (!fast) SizeMode(1, QStringLiteral("10000"));
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    Split().Split_btnClick();
    ASSERT_TRUE(window->JobControl().Running());
    EXPECT_EQ(Channel().FastCopy, fast);
    // In the middle: the channel is watched closely here, as a cached source is split within a few
    // ticks.
    auto percent = [] {
        std::lock_guard<std::mutex> lock(Channel().JobLock);
        return Channel().AllPercent;
    };
    while (percent() < 10 && Channel().WorkState.load() == wsRunning)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_LT(percent(), 90);
    TOxmireBoxHook::PushAnswer(stop ? kOxmireAnswerYes : kOxmireAnswerNo);
    if (!stop) TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
    Split().s_cancel_btnClick();
    EXPECT_EQ(TOxmireBoxHook::Shown()[1].text, T("lbl_Lan7"));
    EXPECT_EQ(WaitForTheEnd(ended), stop ? wsCancelled : wsDone);
    if (stop) {
        EXPECT_EQ(TOxmireBoxHook::Shown().size(), 2);  // no message for a cancelled job
    } else {
        EXPECT_EQ(TOxmireBoxHook::Shown().last().text, T("lbl_Lan19"));
        // Nothing lost or repeated: the pieces join to the source.
        window->TabClick(2);
        const QString joined = out + QStringLiteral("/joined.bin");
        EXPECT_EQ(MergeAndWait(out + QStringLiteral("/big.bin.QuorzelSp0"), joined), wsDone);
        EXPECT_TRUE(SameContent(source, joined));
    }
    EXPECT_TRUE(Text("Source_E").isEmpty());
    EXPECT_TRUE(C<QWidget>("Split_btn")->isEnabled());
    EXPECT_FALSE(C<QWidget>("s_cancel_btn")->isEnabled());
    EXPECT_EQ(Channel().WorkState.load(), wsIdle);
}

INSTANTIATE_TEST_SUITE_P(BothStrategies, CancelTest,
                         ::testing::Combine(::testing::Values(1, 0), ::testing::Values(false, true)));

TEST_F(PagesTest, PageSwitchAndCloseDuringAJob) {
    Ready(BigSource(), out);
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    Split().Split_btnClick();
    ASSERT_TRUE(window->JobControl().Running());
    // Held, so that the ticks show it: the title tells how far the job is.
    Channel().PauseRequest = 1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->windowTitle().endsWith(QLatin1String("% - Quorzel File Splitter")); }, 5000));
    // Declined: the page stays and the job goes on.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    window->TabClick(2);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(window->Split_timer.isActive());
    EXPECT_TRUE(window->JobControl().Running());
    // Closing: stop, yes; then the exit question, no. The job has ended quietly and the window stays.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), wsCancelled);
    EXPECT_EQ(ShownTexts(), QStringList() << T("lbl_Lan5") + QLatin1Char(' ') + QDir::toNativeSeparators(BigSource())
                                          << T("lbl_Lan3") << T("lbl_Lan3") << T("lbl_Lan4"));
    EXPECT_FALSE(window->JobControl().Running());
    EXPECT_TRUE(window->isVisible());
}

// --- the job control on its own -----------------------------------------------------------------

class JobControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TOxmireBoxHook::Reset();
        ResetChannel();
        job.SetResources(&Resources());
        parts = {&timer, &current, &overall, &status, QStringLiteral("lbl_Lan6")};
        job.SetPages(parts, parts);
        job.SetOnResetPages([this] { ++resets; });
    }
    void TearDown() override {
        ResetChannel();
        Channel().SplitJob = Channel().MergeJob = 0;
        TOxmireBoxHook::Reset();
    }
    QTemporaryDir dir;
    QTimer timer;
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
    job.Start(std::make_unique<Splitthread>(missing, (dir.path() + QStringLiteral("/m")).toStdString(), 100, 50), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 10000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), wsFailed);
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_TRUE(TOxmireBoxHook::Shown()[0].text.contains(QString::fromStdString(missing)));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Channel().JobFinished, 1);
    EXPECT_FALSE(job.Running());
}

TEST_F(JobControlTest, TickShowsTheChannelAndStopsOnceTheJobHasFinished) {
    timer.start(100000);
    {
        std::lock_guard<std::mutex> lock(Channel().JobLock);
        Channel().CurPercent = 40;
        Channel().AllPercent = 12;
    }
    Channel().PartNo = 3;
    QSignalSpy progress(&job, &TJobControl::OverallProgress);
    job.Tick(parts);
    EXPECT_EQ(current.Position(), 40);
    EXPECT_EQ(overall.Position(), 12);
    EXPECT_EQ(status.text(), QStringLiteral("Splitting  part 3"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(progress.count(), 1);
    Channel().JobFinished = 1;
    job.Tick(parts);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(JobControlTest, CancelAfterTheEndAsksNothingAndASecondClickStartsNoSecondHandshake) {
    // The worker has stored its final code; its end notification is not handled yet.
    Channel().WorkState = wsDone;
    job.CancelHandshake();
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    EXPECT_EQ(Channel().PauseRequest.load(), 0);
    // A worker that takes a while to hold: a second click inside the wait does nothing.
    Channel().WorkState = wsRunning;
    std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        WaitWhilePaused();
    });
    int inner = 0;
    QTimer::singleShot(50, &job, [&] {
        EXPECT_TRUE(job.HandshakeWaiting());
        job.CancelHandshake();
        ++inner;
    });
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    job.CancelHandshake();
    worker.join();
    EXPECT_EQ(inner, 1);
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, Resources().Text(QStringLiteral("lbl_Lan7")));
    EXPECT_EQ(Channel().StopRequest.load(), 0);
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
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    EXPECT_EQ(first.height(), 22);
    const QImage image = list->viewport()->grab().toImage();
    // Right of the size column, where only the row's colour is.
    EXPECT_EQ(QColor(image.pixel(620, first.center().y())), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(620, second.center().y())), QColor(240, 240, 240));
    // The file icon, 4 pixels in, is not the row's colour.
    EXPECT_NE(QColor(image.pixel(first.left() + 4 + 7, first.top() + 4 + 7)), QColor(255, 255, 255));
    // The full path stays in the row although it is drawn with an ellipsis.
    EXPECT_EQ(list->topLevelItem(0)->text(0), QDir::toNativeSeparators(deep + QStringLiteral("/r.bin.QuorzelSp0")));
    EXPECT_GT(QFontMetrics(list->font()).horizontalAdvance(list->topLevelItem(0)->text(0)), list->columnWidth(0));
}

}  // namespace

namespace {

TEST_F(JobControlTest, AJobEndedButNotYetReportedKeepsThePageAndAsksNothing) {
    Channel().WorkState = wsDone;
    EXPECT_FALSE(job.AskStopCurrentWork());
    Channel().WorkState = wsIdle;
    EXPECT_TRUE(job.AskStopCurrentWork());
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

TEST_F(JobControlTest, GoingAwayDuringAJobStopsTheWorkerAndDropsItsNotice) {
    const QString base = dir.filePath(QStringLiteral("gone"));
    {
        TJobControl leaving(nullptr);
        leaving.SetPages(parts, parts);
        leaving.Start(
            std::make_unique<Splitthread>(BigSource().toStdString(), base.toStdString(), 200 * MiB, 100 * MiB), true);
    }
    // The notice of the stopped job reaches nobody.
    QCoreApplication::processEvents();
    EXPECT_EQ(Channel().WorkState.load(), wsCancelled);
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

}  // namespace
