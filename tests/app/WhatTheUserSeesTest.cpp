// What the user sees on the window, each written out as the value it must have: which controls a
// split leaves usable, the unit and figures of the smallest sources, the colours of every skin, and
// the open unit list.
#include "AppTestSupport.h"
#include "JobChannel.h"
#include "SplitPage.h"
#include "XImageButtonColor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using namespace quorzel;

// Fills the file at path with size bytes of 'q'. Size is cast to int for the QByteArray, so it
// must fit in an int. A size of 0 gives an empty file, which the zero-size case below needs.
void WriteBytes(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(int(size), 'q')), size);
}

// Compares red, green and blue one at a time and ignores alpha. Tolerance 0 asks for an exact
// match. For example, qRgb(150,149,140) against 149 grey with tolerance 8 differs by 1, 0 and 9,
// so it fails on blue.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Shows the window, makes the out folder under the test's folder, and keeps a repeating guard so
// that no box can block a test.
class SeenTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Show();
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // A box no answer was queued for fails the test instead of waiting for a person.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unanswered box";
                modal->close();
            }
        });
        guard.start(500);
    }
    TSplitPage& Split() { return window->SplitPage(); }
    // Looks for a QLabel of that name first, then falls back to a QLineEdit. This lets figures
    // such as lb_1 and fields such as Source_E be read alike.
    QString Text(const char* name) {
        if (auto* label = window->Control<QLabel>(QString::fromLatin1(name))) return label->text();
        return C<QLineEdit>(name)->text();
    }
    // Each path is pushed just before the click whose dialog takes it: the source for the open
    // button, then the output folder for the save button.
    void Ready(const QString& source) {
        TDialogHook::PushPath(source);
        Split().S_open_btnClick();
        TDialogHook::PushPath(out);
        Split().s_save_btnClick();
    }
    QString out;
    QTimer guard;
};

struct ControlState {
    const char* name;
    bool enabled;
};

}  // namespace

TEST_F(SeenTest, ASplitLeavesOnlyCancelUsableAndItsEndGivesThePageBack) {
    const QString source = dir.filePath(QStringLiteral("three.bin"));
    WriteBytes(source, 3 * 1024 * 1024);
    Ready(source);
    C<QLineEdit>("block_edt")->setText(QStringLiteral("3"));
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    // Holds the job at a block, so the page can be read while the split is still running. The Yes
    // answer goes to the question the split button asks before it starts.
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    Split().Split_btnClick();
    // Reading the controls before the hold is reached could catch the page before the job has
    // taken it over.
    ASSERT_TRUE(gate.WaitUntilHeld());

    const ControlState running[] = {
        {"S_open_btn", false},   {"Source_E", false},   {"Output_E", false},           {"s_save_btn", false},
        {"size_com_box", false}, {"Split_btn", false},  {"s_cancel_btn", true},        {"block_R_btn", false},
        {"block_edt", false},    {"MyUpdown1", false},  {"XImageButtonColor1", false}, {"XImageButtonColor2", false},
        {"Size_edt", false},     {"Size_R_btn", false},
    };
    for (const ControlState& c : running) EXPECT_EQ(C(c.name)->isEnabled(), c.enabled) << "running: " << c.name;
    EXPECT_TRUE(C("Label5")->isVisible());

    // The answer is queued before the release, because the success box opens as the job ends.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);  // the success box
    gate.Release();
    // Waits up to 60 s for JobEnded. The signal's first argument is the end state, which must be
    // wsDone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() > 0; }, 60000));
    EXPECT_EQ(ended.first().at(0).toInt(), wsDone);

    // After the end, the open, save and split controls are usable again. The unit box and the size
    // controls stay disabled, and the source field is emptied.
    const ControlState after[] = {
        {"S_open_btn", true},
        {"Source_E", true},
        {"Output_E", true},
        {"s_save_btn", true},
        {"size_com_box", false},
        {"Split_btn", true},
        {"s_cancel_btn", false},
        {"block_R_btn", false},
        {"block_edt", false},
        {"MyUpdown1", false},
        {"XImageButtonColor1", false},
        {"XImageButtonColor2", false},
        {"Size_edt", false},
        {"Size_R_btn", false},
    };
    for (const ControlState& c : after) EXPECT_EQ(C(c.name)->isEnabled(), c.enabled) << "after: " << c.name;
    EXPECT_FALSE(C("Label5")->isVisible());
    EXPECT_EQ(Text("Source_E"), QString());
    EXPECT_EQ(Text("block_edt"), QStringLiteral("0"));
}

TEST_F(SeenTest, SourcesUnderOneKibibyteAreMeasuredAndCutInBytes) {
    struct Case {
        qint64 size;
        const char* sourceFigure;  // lb_1 once chosen
        const char* unit;
    } cases[] = {
        {0, "0 byte(s)", "byte(s)"},
        {1, "1 byte(s)", "byte(s)"},
        {1023, "1023 byte(s)", "byte(s)"},
        {1024, "1.00 KB", "KB"},
    };
    auto* unit = C<TComboBoxClass>("size_com_box");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        window->ResetPages();
        TOxmireBoxHook::Reset();
        const QString source = dir.filePath(QStringLiteral("tiny%1.bin").arg(c.size));
        WriteBytes(source, c.size);
        TDialogHook::PushPath(source);
        // Only the empty source opens a box, so only it gets an OK queued. A box for any other
        // size would be caught as unanswered.
        if (c.size == 0) TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        Split().S_open_btnClick();
        EXPECT_EQ(unit->currentText(), QString::fromLatin1(c.unit));
        EXPECT_EQ(Text("lb_1"), QString::fromLatin1(c.sourceFigure));
        if (c.size == 0) {
            ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
            EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, QStringLiteral("The size of source file can not be zero."));
            EXPECT_EQ(TOxmireBoxHook::Shown()[0].flags, 48);
            EXPECT_EQ(Text("Source_E"), QString());
            continue;
        }
        EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    }
    // A source under 1 KiB cannot be cut in MB or KB: either choice goes back to bytes.
    window->ResetPages();
    TOxmireBoxHook::Reset();
    Ready(dir.filePath(QStringLiteral("tiny1023.bin")));
    Split().Size_R_btnClick();
    // Picks index 0 and then 1 in the unit box. Each time, the change handler sets the unit back
    // to byte(s).
    for (const int chosen : {0, 1}) {
        unit->setCurrentIndex(chosen);
        Split().size_com_boxChange();
        EXPECT_EQ(unit->currentText(), QStringLiteral("byte(s)")) << chosen;
        EXPECT_EQ(Text("lb_2"), QStringLiteral("1 byte(s)"));
        EXPECT_EQ(Text("lb_3"), QStringLiteral("1023"));
    }
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

TEST_F(SeenTest, EverySkinHasItsWindowPlanBoxAndCaptionColours) {
    struct Case {
        const char* button;
        QColor window, planBox, planInner;
        TColor caption;  // of the Split button, which follows the skin
    } cases[] = {
        {"btnSkinGreen", QColor(58, 170, 63), QColor(155, 220, 158), QColor(225, 244, 226), 0x116D0D},
        {"btnSkinBlack", QColor(37, 37, 37), QColor(171, 171, 171), QColor(230, 230, 230), 0xFEFEFE},
        {"btnSkinYellow", QColor(231, 137, 58), QColor(255, 206, 155), QColor(255, 240, 225), 0x002D7F},
        {"btnSkinRed", QColor(204, 58, 58), QColor(255, 155, 155), QColor(255, 225, 225), 0x0000B4},
        {"btnSkinBlue", QColor(58, 139, 213), QColor(155, 202, 244), QColor(225, 239, 252), 0x9D4700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The click lands at (7, 6), inside the skin button.
        QTest::mouseClick(C(c.button), Qt::LeftButton, {}, QPoint(7, 6));
        EXPECT_EQ(window->palette().color(QPalette::Window), c.window);
        auto* box = C<TInfoPanel>("Panel1");
        EXPECT_EQ(ColorToRGB(box->Color()), c.planBox);
        EXPECT_EQ(ColorToRGB(box->InnerColor()), c.planInner);
        EXPECT_EQ(C("MyUpdown1")->palette().color(QPalette::Window), c.planInner);
        EXPECT_EQ(C<TXImageButtonColor>("Split_btn")->Font().color, c.caption);
        // Drawn: the window's edge beside the page area, and the plan box.
        const QImage shot = window->grab().toImage();
        EXPECT_TRUE(Near(shot.pixel(9, 300), c.window.rgb(), 0));
        // The shot is of the whole window, so a point inside the plan box is mapped into window
        // coordinates first.
        const QPoint inBox = box->mapTo(window.get(), QPoint(2, 40));
        EXPECT_TRUE(Near(shot.pixel(inBox), c.planBox.rgb(), 0));
    }
}

TEST_F(SeenTest, TheOpenUnitListHasAGreyFrameOnWhiteWithBlackText) {
    auto* unit = C<TComboBoxClass>("size_com_box");
    // The box is enabled by hand so its popup can open even without a source.
    unit->setEnabled(true);
    unit->showPopup();
    // The pixels checked belong to the view's parent widget, the frame around the list.
    QWidget* popup = unit->view()->parentWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000));
    // Gives the event loop one more turn before the grab.
    QTest::qWait(1);
    const QImage shot = popup->grab().toImage();
    const int w = shot.width(), h = shot.height();
    ASSERT_GT(w, 4);
    ASSERT_GT(h, 4);
    constexpr int kTolerance = 8;  // per colour channel
    const QRgb frame = qRgb(149, 149, 149), background = qRgb(255, 255, 255);
    // Checks eight points, the four corners and the middle of each edge. Each must be the frame
    // grey, within 8 per channel.
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0),
                           QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)})
        EXPECT_TRUE(Near(shot.pixel(p), frame, kTolerance)) << p.x() << "," << p.y();
    // Inside the frame, below the chosen item's highlight: white, with the items' text in black.
    int white = 0, black = 0;
    // Scans from the middle row down to the row above the bottom frame, and between the left and
    // right frame columns.
    for (int y = h / 2; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            if (Near(shot.pixel(x, y), background, kTolerance)) ++white;
            // The wide tolerance of 60 also counts the softened edges of letters as black.
            if (Near(shot.pixel(x, y), qRgb(0, 0, 0), 60)) ++black;
        }
    // More than three quarters of the scanned pixels must be white. For w=100 and h=60 that is
    // 98*29=2842 pixels, so more than 2131.
    EXPECT_GT(white, (w - 2) * (h - 1 - h / 2) * 3 / 4);
    // More than ten dark pixels shows that item text was drawn.
    EXPECT_GT(black, 10);
    // Closes the popup so it does not stay open after the test.
    unit->hidePopup();
}
