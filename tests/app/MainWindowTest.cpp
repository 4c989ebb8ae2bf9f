// The main window in process: layout and anchors, frame, pages, skins, closing and start-up.
#include "AppTestSupport.h"
#include "FormControls.h"
#include "JobControl.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "PieceSetModel.h"
#include "SizeHelpers.h"
#include "SplitPage.h"
#include "StartChecks.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolTip>

namespace {

using namespace quorzel;

QRgb Pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixel(p); }

bool Near(QRgb a, QRgb b, int tolerance = 8) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    const QPointF p(local);
    QMouseEvent event(type, p, w->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Press at from, move by delta, release (window coordinates at the press).
void Drag(QWidget* w, QPoint from, QPoint delta) {
    const QPoint global = w->mapToGlobal(from);
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    const QPointF to(from + delta);
    QMouseEvent move(QEvent::MouseMove, to, QPointF(global + delta), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, QPointF(global + delta), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void WriteFile(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'q'));
}

// --- layout ------------------------------------------------------------------------------------

TEST_F(WindowTest, EveryControlOfTheTableWithItsParentAndAName) {
    Show();
    EXPECT_EQ(window->size(), QSize(700, 524));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // One typed pointer for each row, and none without one.
    EXPECT_EQ(sizeof(TMainControls) / sizeof(QWidget*), MainControlTable().size());
    for (const TControlRow& row : MainControlTable()) {
        QWidget* w = C(row.name);
        ASSERT_NE(w, nullptr);
        // The typed pointer the window and its pages use is that very control: a row bound to
        // another member, or to one of another class, stays empty or points elsewhere.
        EXPECT_EQ(row.slot.get(window->Ui()), w) << row.name;
        const QString parent = row.parent ? QString::fromLatin1(row.parent) : QStringLiteral("frmMain");
        // A control another takes in (the unit box's drop button, attached bars) stays below its parent.
        QWidget* up = w->parentWidget();
        while (up && up->objectName() != parent) up = up->parentWidget();
        EXPECT_NE(up, nullptr) << row.name;
        if (w->parentWidget()->objectName() != parent) {
            EXPECT_EQ(QLatin1String(row.name), QLatin1String("LwVclButton2"));
        }
        // Everything a person acts on can be found by screen readers and automation.
        const QString cls = QString::fromLatin1(row.cls);
        const bool acted = cls.startsWith(QLatin1String("TXImageButton")) || cls == QLatin1String("TXCheckBox") ||
                           cls == QLatin1String("TLwVclEdit") || cls == QLatin1String("TLwVclComboBox") ||
                           cls == QLatin1String("TLwVclListView") || cls == QLatin1String("TMyUpdown");
        if (acted) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << row.name;
        }
    }
}

TEST_F(WindowTest, AnchorsRelayTheControlsOnEveryResize) {
    Show();
    window->resize(900, 700);  // 200 wider, 176 taller
    struct Case {
        const char* name;
        QRect rect;
    };
    const Case cases[] = {
        {"btnClose", {852, 1, 43, 17}},      // top right
        {"btnFunc1", {12, 35, 128, 31}},     // top left
        {"panMain", {15, 72, 868, 593}},     // all four sides
        {"Label2", {103, 37, 744, 55}},      // left, top, right
        {"Output_E", {559, 108, 249, 19}},   // top right, inside the page
        {"Panel1", {18, 137, 831, 141}},     // left, top, right
        {"Size_R_btn", {523, 25, 105, 14}},  // top right, inside the plan box
        {"Split_btn", {610, 550, 114, 33}},  // right, bottom
        {"Image2", {0, 396, 176, 199}},      // left, bottom
        {"imgRBJiao4", {889, 689, 7, 7}},    // the grip, bottom right
        {"imgBKWhiteBottom", {22, 662, 858, 8}}, {"imgBKWhiteRight", {880, 66, 8, 596}},
    };
    for (const Case& c : cases) EXPECT_EQ(C(c.name)->geometry(), c.rect) << c.name;
    // A hidden page follows when it is shown.
    window->TabClick(2);
    EXPECT_EQ(C("Merge_list")->geometry(), QRect(18, 98, 834, 285));    // all four sides
    EXPECT_EQ(C("XProcessBar3")->geometry(), QRect(18, 476, 831, 16));  // left, right, bottom
    window->resize(700, 524);
    window->TabClick(1);
    EXPECT_EQ(C("Split_btn")->geometry(), QRect(410, 374, 114, 33));
}

TEST_F(WindowTest, NeverSmallerThanTheDesign) {
    Show();
    window->resize(500, 300);
    EXPECT_EQ(window->size(), QSize(700, 524));
    // Dragging the bottom right corner inwards stops there too.
    Drag(window.get(), {696, 520}, {-300, -300});
    EXPECT_EQ(window->size(), QSize(700, 524));
}

// --- frame -------------------------------------------------------------------------------------

TEST_F(WindowTest, FramePaintedFromTheSkinTileWithThePageArea) {
    Show();
    for (const TButtonColor color : {fBlue, fRed}) {
        window->Skins().SkinButtonClick(color);
        const QImage tile = Resources().FrameTile(SkinIndex());
        const QImage shot = window->grab().toImage();
        const int W = shot.width(), H = shot.height();
        // Corners one to one, the edges stretched from their strip of the tile.
        EXPECT_TRUE(Near(shot.pixel(2, 2), tile.pixel(2, 2))) << SkinName(color).toStdString();
        EXPECT_TRUE(Near(shot.pixel(W - 3, H - 3), tile.pixel(17, 17)));
        EXPECT_TRUE(Near(shot.pixel(2, 300), tile.pixel(2, 15)) || Near(shot.pixel(2, 300), tile.pixel(2, 16)));
        EXPECT_TRUE(Near(shot.pixel(W - 2, 300), tile.pixel(18, 15)) ||
                    Near(shot.pixel(W - 2, 300), tile.pixel(18, 16)));
        EXPECT_TRUE(Near(shot.pixel(300, H - 2), tile.pixel(12, 18)));
        // The grey lines along the top and the left of the page area.
        EXPECT_TRUE(Near(shot.pixel(14, 300), qRgb(102, 102, 102), 0));
        EXPECT_TRUE(Near(shot.pixel(200, 65), qRgb(102, 102, 102), 0));
        // The corner picture at the top right over the window colour, where no control covers it.
        const QImage corner = Resources().FrameCorner(SkinIndex()).convertToFormat(QImage::Format_ARGB32);
        const QColor background = ColorToRGB(SkinWindowColor(color));
        int compared = 0, wrong = 0;
        for (int y = 25; y < 34; ++y)
            for (int x = 490; x < 690; x += 3) {
                const QRgb c = corner.pixel(x - (W - 230), y);
                const int a = qAlpha(c);
                if (a < 32) continue;  // a faint decoration: only where it shows
                const auto mix = [a](int over, int under) { return (over * a + under * (255 - a)) / 255; };
                const QRgb expected = qRgb(mix(qRed(c), background.red()), mix(qGreen(c), background.green()),
                                           mix(qBlue(c), background.blue()));
                wrong += !Near(shot.pixel(x, y), expected, 3);
                ++compared;
            }
        EXPECT_GT(compared, 0);
        EXPECT_EQ(wrong, 0) << "of " << compared << " pixels of the corner picture";
        // The window colour between the frame and the page area.
        EXPECT_TRUE(Near(shot.pixel(9, 300), ColorToRGB(SkinWindowColor(color)).rgb(), 0));
    }
}

TEST_F(WindowTest, MaximiseToTheWorkAreaAndRestore) {
    Show();
    const QRect normal = window->geometry();
    window->Frame().Maximise();
    EXPECT_EQ(window->geometry(), MaximisedRect(window->screen()->availableGeometry()));
    EXPECT_FALSE(window->Frame().NormalState());
    EXPECT_FALSE(C("btnMax")->isVisible());
    EXPECT_TRUE(C("btnRestore")->isVisible());
    EXPECT_EQ(C("btnRestore")->pos(), C("btnMax")->pos());
    EXPECT_EQ(window->Frame().HitTest({0, 0}), htNone);
    // Pressing on the title area does not move a maximised window.
    const QPoint at = window->pos();
    Drag(window.get(), {300, 28}, {40, 30});
    EXPECT_EQ(window->pos(), at);
    // A double click on the title restores.
    SendMouse(window.get(), QEvent::MouseButtonDblClick, {300, 28}, Qt::LeftButton);
    EXPECT_EQ(window->geometry(), normal);
    EXPECT_TRUE(window->Frame().NormalState());
    EXPECT_TRUE(C("btnMax")->isVisible());
    EXPECT_FALSE(C("btnRestore")->isVisible());
}

TEST_F(WindowTest, MovesAndResizesItselfWhereTheWindowSystemRefuses) {
    Show();  // the offscreen platform has no system move or resize
    const QRect start = window->geometry();
    Drag(window.get(), {300, 28}, {40, 30});
    EXPECT_EQ(window->pos(), start.topLeft() + QPoint(40, 30));
    // The caption label acts as the background below it.
    Drag(C("lblCaption"), {20, 5}, {-40, -30});
    EXPECT_EQ(window->pos(), start.topLeft());
    // The bottom right corner zone, then the left edge.
    Drag(window.get(), {696, 520}, {100, 50});
    EXPECT_EQ(window->geometry(), QRect(start.topLeft(), QSize(800, 574)));
    Drag(window.get(), {2, 300}, {-20, 0});
    EXPECT_EQ(window->geometry(), QRect(start.topLeft() - QPoint(20, 0), QSize(820, 574)));
}

// --- pages -------------------------------------------------------------------------------------

TEST_F(WindowTest, TabsOverlapStackAndTheChosenIsDisabled) {
    Show();
    EXPECT_EQ(C("btnFunc2")->x(), 127);
    EXPECT_EQ(C("btnFunc3")->x(), 268);
    EXPECT_EQ(C("btnFunc4")->x(), 357);
    const char* tabs[] = {"btnFunc1", "btnFunc2", "btnFunc3", "btnFunc4"};
    const char* pages[] = {"panMain", "PanMerge", "panOurProducts", "panOxmire"};
    for (const int n : {1, 2, 3, 4, 2, 1}) {
        // A real click on the tab.
        QTest::mouseClick(C(tabs[n - 1]), Qt::LeftButton, {}, QPoint(60, 15));
        EXPECT_EQ(window->CurrentPage(), n);
        const QObjectList order = window->children();
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(C(pages[i - 1])->isVisible(), i == n) << n << " " << pages[i - 1];
            EXPECT_EQ(C<TXImageButton>(tabs[i - 1])->isEnabled(), i != n) << n << " " << tabs[i - 1];
            // The chosen tab on top; of the others, each covers the one to its right.
            if (i != n) {
                EXPECT_GT(order.indexOf(C(tabs[n - 1])), order.indexOf(C(tabs[i - 1])));
            }
            if (i < 4 && i != n && i + 1 != n) {
                EXPECT_GT(order.indexOf(C(tabs[i - 1])), order.indexOf(C(tabs[i])));
            }
        }
    }
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

TEST_F(WindowTest, LeavingAPageWithAJobAsksFirst) {
    Show();
    window->TabClick(2);
    TJobControl& job = window->JobControl();
    QSignalSpy held(&job, &TJobControl::Held);
    QSignalSpy ended(&job, &TJobControl::JobEnded);
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    StartLoop(TJobControl::Kind::Merge);
    ASSERT_TRUE(gate.WaitUntilHeld());
    // To the products page, declined: the merge page stays and the worker runs on, up to the next
    // block, where the gate holds it again.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    window->TabClick(3);
    gate.Release();
    gate.HoldAt(GatePoint::BeforeBlock, 0, 2);
    ASSERT_TRUE(held.wait(60000));
    EXPECT_EQ(window->CurrentPage(), 2);
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, Resources().Text(QStringLiteral("lbl_Lan3")));
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].flags, kOxmireBoxQuestion);
    ASSERT_TRUE(gate.WaitUntilHeld());
    EXPECT_FALSE(job.Worker()->Channel().PauseRequested());
    // To the split page, accepted: the worker stops, and the page changes once its end is handled.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    window->TabClick(1);
    gate.Release();
    EXPECT_EQ(window->CurrentPage(), 2);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), wsCancelled);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown().size(), 2);
    // With no job running nothing is asked.
    TOxmireBoxHook::Reset();
    window->TabClick(4);
    EXPECT_EQ(window->CurrentPage(), 4);
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

// --- skins -------------------------------------------------------------------------------------

TEST_F(WindowTest, EverySkinStep) {
    Show();
    const int changes = window->Skins().SkinChanges();
    const char* buttons[] = {"btnMin",   "btnMax",   "btnClose",  "btnRestore",   "btnFunc1",  "btnFunc2",
                             "btnFunc3", "btnFunc4", "Split_btn", "s_cancel_btn", "Merge_btn", "M_cancel_btn"};
    const char* bars[] = {"XProcessBar1", "XProcessBar2", "XProcessBar3", "XProcessBar4"};
    // Starting from blue, the others first and blue last, each through its button.
    for (int i = 1; i <= 5; ++i) {
        const TSkinRow& skin = SkinRows()[i % 5];
        const int style = ButtonColorToPicstyle(skin.color);
        QTest::mouseClick(C(skin.button), Qt::LeftButton, {}, QPoint(7, 6));
        EXPECT_EQ(SkinIndex(), skin.index) << skin.button;
        EXPECT_EQ(OxmireSkinIndex(), skin.index) << skin.button;
        EXPECT_EQ(window->palette().color(QPalette::Window), ColorToRGB(SkinWindowColor(skin.color)));
        for (int g = 1; g <= 5; ++g)
            EXPECT_EQ(C(QStringLiteral("imgRBJiao%1").arg(g).toLatin1().constData())->isVisible(), g == style) << g;
        for (const char* b : buttons) EXPECT_EQ(C<TXImageButtonColor>(b)->ButtonColor(), skin.color) << b;
        for (const char* b : bars) EXPECT_EQ(C<TXProcessBar>(b)->SkinColor(), skin.color) << b;
        auto* info = C<TInfoPanel>("Panel1");
        EXPECT_EQ(info->Color(), skin.panelColor);
        EXPECT_EQ(info->InnerColor(), skin.innerColor);
        EXPECT_EQ(info->Corners()[0], Resources().left_top[size_t(style - 1)]);
        EXPECT_EQ(info->Corners()[3], Resources().right_b[size_t(style - 1)]);
        EXPECT_EQ(C("MyUpdown1")->palette().color(QPalette::Window), ColorToRGB(skin.innerColor));
        for (const char* name : {"Merge_list", "LwVclScrollBar2", "LwVclScrollBar3"})
            EXPECT_EQ(C(name)->property("Picstyle").toInt(), style) << name;
        // Controls the skin does not name keep their pictures.
        EXPECT_EQ(C<TXImageButtonColor>("S_open_btn")->ButtonColor(), fBlue);
        // The plan box shows its colours.
        const QPoint inPanel = C("Panel1")->mapTo(window.get(), QPoint(2, 40));
        EXPECT_TRUE(Near(Pixel(window.get(), inPanel), ColorToRGB(skin.panelColor).rgb(), 0));
    }
    EXPECT_EQ(window->Skins().SkinChanges(), changes + 5);
}

TEST_F(WindowTest, ClickingTheCurrentSkinCallsNothing) {
    Show();
    window->Skins().SkinButtonClick(fRed);
    const int changes = window->Skins().SkinChanges();
    // The library is told another skin behind the window's back; a click on red must not tell it again.
    g_OxmireDLL_SetSkin(fGreen);
    QTest::mouseClick(C("btnSkinRed"), Qt::LeftButton, {}, QPoint(7, 6));
    EXPECT_EQ(window->Skins().SkinChanges(), changes);
    EXPECT_EQ(OxmireSkinIndex(), 2);
}

TEST_F(WindowTest, RestoresTheRememberedSkin) {
    g_OxmireDLL_SetSkin(fYellow);
    TfrmMain second;
    second.AttachResources(&Resources());
    second.StartSupportLibrary();
    EXPECT_EQ(SkinIndex(), 4);
    second.Skins().RestoreSkin(SkinIndex());
    EXPECT_EQ(SkinIndex(), 4);
    EXPECT_EQ(second.Skins().SkinChanges(), 1);
    EXPECT_EQ(second.palette().color(QPalette::Window), ColorToRGB(SkinWindowColor(fYellow)));
    // Nothing outside 1 to 5.
    second.Skins().RestoreSkin(0);
    second.Skins().RestoreSkin(6);
    EXPECT_EQ(second.Skins().SkinChanges(), 1);
    second.SessionEnding();
}

TEST_F(WindowTest, SkinButtonHintsShowAtOnce) {
    Show();
    const char* hints[][2] = {{"btnSkinGreen", "Green Skin"},
                              {"btnSkinRed", "Red Skin"},
                              {"btnSkinYellow", "Yellow Skin"},
                              {"btnSkinBlue", "Blue Skin"},
                              {"btnSkinBlack", "Black Skin"}};
    for (const auto& [name, hint] : hints) {
        EXPECT_EQ(C(name)->toolTip(), QString::fromLatin1(hint));
        EXPECT_EQ(C(name)->accessibleName(), QString::fromLatin1(hint));
    }
    QEnterEvent enter(QPointF(7, 6), C("btnSkinBlack")->mapToGlobal(QPointF(7, 6)),
                      C("btnSkinBlack")->mapToGlobal(QPointF(7, 6)));
    QCoreApplication::sendEvent(C("btnSkinBlack"), &enter);
    // Elsewhere hints wait 800 ms.
    InstallHintDelay();
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
    // The pointer-over picture while the pointer is there.
    EXPECT_EQ(C<TXImageButton>("btnSkinBlack")->PicNormal(), Resources().SkinButtonPicture(fBlack, true));
    // Shown by the pointer's arrival itself, not by the style's delayed wake-up.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Black Skin"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(C("btnSkinBlack"), &leave);
    EXPECT_EQ(C<TXImageButton>("btnSkinBlack")->PicNormal(), Resources().SkinButtonPicture(fBlack, false));
    QToolTip::hideText();
}

TEST_F(WindowTest, WebsiteLabelUnderlinesUnderThePointerAndOpensTheHomePage) {
    Show();
    int opened = 0;
    OxmireSetUrlOpener([&opened](const QUrl&) { return ++opened > 0; });
    auto* label = C<QLabel>("lblWebsiteURL");
    QEnterEvent enter(QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), label->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->font().underline());
    // The press stays with the link: moving the pointer afterwards does not move the window.
    const QPoint before = window->pos();
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(60, 7));
    QTest::mouseMove(window.get(), QPoint(300, 300));
    EXPECT_EQ(window->pos(), before);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(60, 7));
    EXPECT_EQ(opened, 1);
    QTest::mouseMove(window.get(), QPoint(350, 320));
    EXPECT_EQ(window->pos(), before);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->font().underline());
    OxmireSetUrlOpener({});
}

// --- closing -----------------------------------------------------------------------------------

TEST_F(WindowTest, CloseAsksWhetherToExit) {
    Show();
    // What the user has typed or chosen stays when the answer is No.
    C<QLineEdit>("Output_E")->setText(dir.path() + QLatin1Char('/'));
    C<QLineEdit>("Save_file_E")->setText(dir.filePath(QStringLiteral("joined.bin")));
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    QTest::mouseClick(C("btnClose"), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(C<QLineEdit>("Output_E")->text(), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(C<QLineEdit>("Save_file_E")->text(), dir.filePath(QStringLiteral("joined.bin")));
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    const TOxmireShownBox box = TOxmireBoxHook::Shown()[0];
    EXPECT_EQ(box.text, Resources().Text(QStringLiteral("lbl_Lan4")));
    EXPECT_EQ(box.title, Resources().Text(QStringLiteral("Lbl_lan22")));
    EXPECT_EQ(box.flags, kOxmireBoxQuestion);
    EXPECT_EQ(box.owner, window.get());
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, CloseDuringAJobAsksToStopItFirst) {
    Show();
    QSignalSpy held(&window->JobControl(), &TJobControl::Held);
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    StartLoop(TJobControl::Kind::Split);
    ASSERT_TRUE(gate.WaitUntilHeld());
    // Declining to stop keeps the window open without the exit question; the job runs on to the
    // next block, where the gate holds it again.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerNo);
    EXPECT_FALSE(window->close());
    gate.Release();
    gate.HoldAt(GatePoint::BeforeBlock, 0, 2);
    ASSERT_TRUE(held.wait(60000));
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
    EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, Resources().Text(QStringLiteral("lbl_Lan3")));
    ASSERT_TRUE(gate.WaitUntilHeld());
    EXPECT_TRUE(window->isVisible());
    // Stopping, then confirming the exit: the exit is asked once the stopped job has ended.
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    TOxmireBoxHook::PushAnswer(kOxmireAnswerYes);
    EXPECT_FALSE(window->close());
    gate.Release();
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), wsCancelled);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(TOxmireBoxHook::Shown().size(), 3);
    EXPECT_EQ(TOxmireBoxHook::Shown()[1].text, Resources().Text(QStringLiteral("lbl_Lan3")));
    EXPECT_EQ(TOxmireBoxHook::Shown()[2].text, Resources().Text(QStringLiteral("lbl_Lan4")));
}

TEST_F(WindowTest, SessionEndClosesWithoutQuestions) {
    Show();
    // A job runs and is not stopped.
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    StartLoop(TJobControl::Kind::Split);
    ASSERT_TRUE(gate.WaitUntilHeld());
    window->SessionEnding();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

// --- start-up ----------------------------------------------------------------------------------

TEST_F(WindowTest, CommandLinePieceListsItsWholeSet) {
    for (int i = 0; i < 3; ++i) WriteFile(dir.filePath(QStringLiteral("film.avi.QuorzelSp%1").arg(i)), 1000 + i);
    window->StartUp().SetCommandLinePath(dir.filePath(QStringLiteral("film.avi.QuorzelSp3")));  // need not exist
    Show();
    EXPECT_EQ(window->CurrentPage(), 2);
    const QAbstractItemModel& rows = *C<TListViewClass>("Merge_list")->model();
    const quorzel::PieceSet& set = window->MergePage().Model().Set();
    ASSERT_EQ(rows.rowCount(), 3);
    ASSERT_EQ(set.pieces.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.index(i, 0).data().toString(), dir.filePath(QStringLiteral("film.avi.QuorzelSp%1").arg(i)));
        EXPECT_EQ(rows.index(i, 1).data().toString(), QString::fromStdString(SizeToText(1000 + i)));
        EXPECT_EQ(set.pieces[size_t(i)].size, 1000 + i);
    }
    // A set without its first piece lists nothing and still shows the merge page.
    window->StartUp().OpenFile(dir.filePath(QStringLiteral("other.QuorzelSp1")));
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(window->CurrentPage(), 2);
}

TEST_F(WindowTest, CommandLineSourceIsMeasuredLikeAChosenOne) {
    const QString source = dir.filePath(QStringLiteral("holiday.mp4"));
    WriteFile(source, 3 * 1024 * 1024);
    window->StartUp().SetCommandLinePath(source);
    Show();
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(C<QLineEdit>("Source_E")->text(), source);
    EXPECT_EQ(window->SplitPage().SourceSize(), 3 * 1024 * 1024);
    EXPECT_EQ(C<QLabel>("lb_1")->text(), QString::fromStdString(SizeToText(3 * 1024 * 1024)));
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
    // An empty or missing source, a folder, a pipe or a device is refused, each saying which.
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    WriteFile(empty, 0);
    struct Case {
        QString path;
        const char* key;
    };
    std::vector<Case> cases = {{empty, "Lbl_lan29"},
                               {dir.filePath(QStringLiteral("missing.txt")), "txt_SourceMissing"},
                               {dir.path(), "txt_SourceIsAFolder"}};
#ifndef _WIN32
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    cases.push_back({pipe, "txt_SourceIsAPipe"});
    cases.push_back({QStringLiteral("/dev/zero"), "txt_SourceIsADevice"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TOxmireBoxHook::Reset();
        TOxmireBoxHook::PushAnswer(kOxmireAnswerOK);
        window->StartUp().OpenFile(c.path);
        EXPECT_TRUE(C<QLineEdit>("Source_E")->text().isEmpty());
        EXPECT_EQ(window->SplitPage().SourceSize(), 0);
        const quorzel::Refusal refusal = quorzel::CheckSplitSource(c.path.toStdString());
        EXPECT_EQ(refusal.key(), c.key);
        ASSERT_EQ(TOxmireBoxHook::Shown().size(), 1);
        EXPECT_EQ(TOxmireBoxHook::Shown()[0].text, RefusalMessage(Resources(), refusal));
        EXPECT_EQ(TOxmireBoxHook::Shown()[0].flags, kOxmireBoxWarning);
    }
}

TEST_F(WindowTest, ALaterStartOpensItsFileOnlyWhileNoJobRuns) {
    WriteFile(dir.filePath(QStringLiteral("a.QuorzelSp0")), 10);
    Show();
    window->showMinimized();
    window->Activate(dir.filePath(QStringLiteral("a.QuorzelSp0")));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_EQ(C<TListViewClass>("Merge_list")->model()->rowCount(), 1);
    window->TabClick(1);
    gate.HoldAt(GatePoint::BeforeBlock, 0, 1);
    StartLoop(TJobControl::Kind::Split);
    ASSERT_TRUE(gate.WaitUntilHeld());
    window->Activate(dir.filePath(QStringLiteral("a.QuorzelSp0")));
    EXPECT_EQ(window->CurrentPage(), 1);
    // The file waits for the job's end, and is opened then.
    EXPECT_EQ(window->StartUp().PendingFile(), dir.filePath(QStringLiteral("a.QuorzelSp0")));
    QSignalSpy ended(&window->JobControl(), &TJobControl::JobEnded);
    window->JobControl().Stop();
    gate.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->CurrentPage() == 2; }, 60000));
    EXPECT_TRUE(window->StartUp().PendingFile().isEmpty());
}

TEST_F(WindowTest, AFileHandedOverWhileADialogIsOpenWaitsForIt) {
    WriteFile(dir.filePath(QStringLiteral("b.bin")), 10);
    Show();
    window->TabClick(2);
    QDialog dialog(window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    window->Activate(dir.filePath(QStringLiteral("b.bin")));
    EXPECT_EQ(window->CurrentPage(), 2);
    dialog.hide();
    // Opened once the dialog has gone: a file that is no piece becomes the split page's source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->CurrentPage() == 1; }, 60000));
    EXPECT_EQ(C<QLineEdit>("Source_E")->text(), dir.filePath(QStringLiteral("b.bin")));
}

TEST_F(WindowTest, StartupTimerStartsTheUpdaterWithExe) {
    const QString updater = dir.filePath(TStartUp::UpdaterName());
    {
        QFile script(updater);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ran.tmp\"\nmv \"$(dirname \"$0\")/ran.tmp\" \"$(dirname "
            "\"$0\")/ran\"\n");
    }
    QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
    QSignalSpy started(&window->StartUp(), &TStartUp::UpdaterStarted);
    Show();
    EXPECT_TRUE(window->StartUp().StartupTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("ran"))); }, 5000));
    QFile ran(dir.filePath(QStringLiteral("ran")));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll().trimmed(), QByteArray("-exe"));
    EXPECT_EQ(started.count(), 1);
    EXPECT_FALSE(window->StartUp().StartupTimer().isActive());
    // The same tick gave the merge list its two bars.
    auto* list = C<TListViewClass>("Merge_list");
    for (const char* name : {"LwVclScrollBar2", "LwVclScrollBar3"}) {
        auto* bar = C<TScrollBarClass>(name);
        EXPECT_TRUE(bar->Attached()) << name;
        EXPECT_EQ(bar->Target(), list) << name;
    }
    EXPECT_EQ(C<TScrollBarClass>("LwVclScrollBar2")->orientation(), Qt::Vertical);
}

TEST_F(WindowTest, AMissingUpdaterGoesUnnoticed) {
    QSignalSpy started(&window->StartUp(), &TStartUp::UpdaterStarted);
    Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->StartUp().StartupTimer().isActive(); }, 2000));
    EXPECT_EQ(started.count(), 0);
    EXPECT_TRUE(TOxmireBoxHook::Shown().isEmpty());
}

TEST_F(WindowTest, CatalogueRefreshRetitlesTheMergeListColumns) {
    Show();
    const auto caption = [&](int column) {
        return C<TListViewClass>("Merge_list")->model()->headerData(column, Qt::Horizontal).toString();
    };
    EXPECT_EQ(caption(0), Resources().Text(QStringLiteral("lbl_Lan20")));
    const QString before = Resources().Text(QStringLiteral("lbl_Lan21"));
    Resources().SetText(QStringLiteral("lbl_Lan21"), QStringLiteral("Taille"));
    QEvent refresh(kCatalogueRefreshEvent);
    QCoreApplication::sendEvent(window.get(), &refresh);
    EXPECT_EQ(caption(1), QStringLiteral("Taille"));
    Resources().SetText(QStringLiteral("lbl_Lan21"), before);
}

}  // namespace
