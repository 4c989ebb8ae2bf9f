// Skinned scroll bar: part geometry and hit testing, painting from the sheets, mouse handling and
// auto-repeat on a real widget.
#include "ListTestSupport.h"
#include "LwVclScrollBar.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

namespace {

// Delivers a tick of every timer the bar has running, at once, as if their time had come.
void TickNow(QObject* bar) {
    // Sends each registered timer's event straight to the bar, so its timerEvent runs now instead
    // of after the timer's interval.
    for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(bar)) {
        QTimerEvent tick(t.timerId);
        QCoreApplication::sendEvent(bar, &tick);
    }
}

// A half-open span [from, to) in pixels along the bar's length.
struct Extent {
    int from, to;  // along the bar
};

// Bar length, the range, page and position given to SetScrollInfo, and the expected span of each
// of the five parts.
struct GeometryCase {
    const char* name;
    int length;
    int nMin, nMax;
    unsigned nPage;
    int nPos;
    Extent lineUp, pageUp, thumb, pageDown, lineDown;
};

// Takes the vertical or horizontal coordinates of a part's rectangle, so both orientations can be
// checked against the same numbers.
Extent Along(const TLwVclScrollBar& bar, int part) {
    const QRect r = bar.GetPartRect(part);
    // Each end is returned as a pixel offset from the bar's start.
    return bar.orientation() == Qt::Vertical ? Extent{r.top(), r.top() + r.height()}
                                             : Extent{r.left(), r.left() + r.width()};
}

// Track T = length - 34; thumb K = nPage * T / (range), at least 6; start A + F * P / (R - nPage + 1).
const GeometryCase kCases[] = {
    {"at the start", 117, 0, 99, 10, 0, {0, 17}, {17, 17}, {17, 25}, {25, 100}, {100, 117}},
    {"in the middle", 117, 0, 99, 10, 45, {0, 17}, {17, 54}, {54, 62}, {62, 100}, {100, 117}},
    {"at the end", 117, 0, 99, 10, 90, {0, 17}, {17, 92}, {92, 100}, {100, 100}, {100, 117}},
    {"page 0: the system thumb", 117, 0, 99, 0, 50, {0, 17}, {17, 50}, {50, 67}, {67, 100}, {100, 117}},
    {"page 0 at the end", 117, 0, 99, 0, 99, {0, 17}, {17, 83}, {83, 100}, {100, 100}, {100, 117}},
    {"a small page keeps the minimum thumb", 117, 0, 9999, 10, 0, {0, 17}, {17, 17}, {17, 23}, {23, 100}, {100, 117}},
    {"the page covers the range", 117, 0, 9, 10, 0, {0, 17}, {17, 58}, {58, 58}, {58, 100}, {100, 117}},
    {"no track: half arrows", 30, 0, 99, 10, 0, {0, 15}, {15, 15}, {15, 15}, {15, 15}, {15, 30}},
    {"a long range does not overflow",
     117,
     0,
     2000000000,
     1000,
     999999500,
     {0, 17},
     {17, 55},
     {55, 61},
     {61, 100},
     {100, 117}},
};

}  // namespace

// Every case is run on both a vertical and a horizontal bar 17 pixels thick.
TEST(LwVclScrollBarGeometry, PartRectsAndHitTestsInBothDirections) {
    for (const GeometryCase& c : kCases) {
        for (const Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
            TLwVclScrollBar bar(o);
            bar.resize(o == Qt::Vertical ? QSize(17, c.length) : QSize(c.length, 17));
            bar.SetScrollInfo(c.nMin, c.nMax, c.nPage, c.nPos);
            SCOPED_TRACE(std::string(c.name) + (o == Qt::Vertical ? " vertical" : " horizontal"));
            const std::pair<int, Extent> parts[] = {{SB_LINEUP, c.lineUp},
                                                    {SB_PAGEUP, c.pageUp},
                                                    {SB_THUMBTRACK, c.thumb},
                                                    {SB_PAGEDOWN, c.pageDown},
                                                    {SB_LINEDOWN, c.lineDown}};
            for (const auto& [part, expected] : parts) {
                const Extent got = Along(bar, part);
                EXPECT_EQ(got.from, expected.from) << "part " << part;
                EXPECT_EQ(got.to, expected.to) << "part " << part;
                // Across the bar every part spans its whole thickness.
                const QRect r = bar.GetPartRect(part);
                EXPECT_EQ(o == Qt::Vertical ? r.width() : r.height(), 17);
                // Each non-empty part answers the hit test at both of its ends.
                // (With the page covering the range the hit test still finds a thumb: tested below.)
                if (expected.to > expected.from && qint64(c.nMax) - c.nMin + 1 != c.nPage) {
                    // Both the first and the last pixel of each part must answer as that part.
                    for (const int at : {expected.from, expected.to - 1}) {
                        const QPoint p = o == Qt::Vertical ? QPoint(8, at) : QPoint(at, 8);
                        EXPECT_EQ(bar.HitTest(p), part) << "at " << at;
                    }
                }
            }
            // A point just before the bar's start belongs to no part.
            EXPECT_EQ(bar.HitTest(o == Qt::Vertical ? QPoint(8, -1) : QPoint(-1, 8)), SB_NONE);
        }
    }
}

TEST(LwVclScrollBarGeometry, HitTestKeepsAThumbWhenThePageCoversTheRange) {
    TLwVclScrollBar bar(Qt::Vertical);
    bar.resize(17, 117);
    bar.SetScrollInfo(0, 9, 10, 0);
    // Painted without a thumb, the track still answers the middle as the (minimum) thumb.
    EXPECT_TRUE(bar.GetPartRect(SB_THUMBTRACK).isEmpty());
    // With no painted thumb, the track's middle, 17 + (83 - 8) / 2 = 54, is still taken as an
    // 8-pixel thumb.
    EXPECT_EQ(bar.HitTest(QPoint(8, 17 + (83 - 8) / 2)), SB_THUMBTRACK);
}

// Style 3 on a 17 x 117 bar. Page 30 of 100 gives a thumb of 30 * 83 / 100 = 24 pixels, starting
// at 17 for position 0.
class ScrollBarPaint : public ::testing::Test {
protected:
    TLwVclScrollbarPicList list;
    TLwVclScrollBar bar{Qt::Vertical};
    void SetUp() override {
        FillScrollList(list, 3);
        bar.SetPicList(&list);
        bar.SetPicstyle(3);
        bar.resize(17, 117);
        bar.SetScrollInfo(0, 99, 30, 0);  // thumb [17, 41): 24 long
    }
};

TEST_F(ScrollBarPaint, ArrowsTrackAndThumbComeFromTheirCells) {
    const QImage image = bar.PaintBar();
    // The second cell number follows the state throughout these tests: 0 normal, 1 hover, 3
    // disabled.
    EXPECT_TRUE(FromCell(image.pixel(8, 8), ArrowCell(0, 0)));
    EXPECT_TRUE(FromCell(image.pixel(8, 108), ArrowCell(1, 0)));
    // The track after the thumb is tiled from its own start: the cell's rows restart every 17 pixels.
    for (int y = 41; y < 100; ++y) {
        const QRgb p = image.pixel(8, y);
        ASSERT_TRUE(FromCell(p, ArrowCell(3, 0))) << y;
        // The blue channel holds 10 times the row within the cell. Restarting at 41 shows the
        // tiling began after the thumb, not at the track's top.
        ASSERT_EQ(qBlue(p), 10 * ((y - 41) % 17)) << y;
    }
    // Thumb of 24 > 17: caps of 2 rows, the grip (column 1, rows 2..14) at (24 - 17) / 2 + 2 = 5,
    // the body middle tiled around it.
    const auto thumbRow = [&](int y) { return image.pixel(8, 17 + y); };
    // Rows 0 and 1 come from the cap (blue 0 and 10). From row 2 (blue 20) the body starts.
    EXPECT_TRUE(FromCell(thumbRow(0), ThumbCell(0, 0)));
    EXPECT_EQ(qBlue(thumbRow(0)), 0);
    EXPECT_EQ(qBlue(thumbRow(1)), 10);
    EXPECT_TRUE(FromCell(thumbRow(2), ThumbCell(0, 0)));
    EXPECT_EQ(qBlue(thumbRow(2)), 20);
    for (int y = 5; y < 5 + 13; ++y) {
        ASSERT_TRUE(FromCell(thumbRow(y), ThumbCell(1, 0))) << y;
        ASSERT_EQ(qBlue(thumbRow(y)), 10 * (y - 5 + 2)) << y;
    }
    EXPECT_TRUE(FromCell(thumbRow(18), ThumbCell(0, 0)));
    // The last two rows take cell rows 15 and 16 (blue 150, 160), the bottom cap.
    EXPECT_EQ(qBlue(thumbRow(22)), 150);
    EXPECT_EQ(qBlue(thumbRow(23)), 160);
}

TEST_F(ScrollBarPaint, ThumbAsLongAsACellShowsTheGripBetweenItsCaps) {
    bar.SetScrollInfo(0, 99, 21, 0);  // 21 * 83 / 100 = 17
    ASSERT_EQ(bar.GetPartRect(SB_THUMBTRACK).height(), 17);
    const QImage image = bar.PaintBar();
    EXPECT_TRUE(FromCell(image.pixel(8, 17), ThumbCell(0, 0)));
    // A 17-pixel thumb puts the grip at (17 - 17) / 2 + 2 = 2, directly after the top cap.
    for (int y = 2; y < 15; ++y) ASSERT_TRUE(FromCell(image.pixel(8, 17 + y), ThumbCell(1, 0))) << y;
    EXPECT_TRUE(FromCell(image.pixel(8, 17 + 16), ThumbCell(0, 0)));
}

TEST_F(ScrollBarPaint, DisabledShowsTheDisabledRowAndNoThumb) {
    bar.setEnabled(false);
    // Every part reports the disabled state, not only the arrows.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar.PartState(i), TLwVclScrollBar::stDisabled);
    const QImage image = bar.PaintBar();
    EXPECT_TRUE(FromCell(image.pixel(8, 8), ArrowCell(0, 3)));
    EXPECT_TRUE(FromCell(image.pixel(8, 108), ArrowCell(1, 3)));
    // One run over the whole track, the thumb's place included.
    for (int y = 17; y < 100; ++y) {
        ASSERT_TRUE(FromCell(image.pixel(8, y), ArrowCell(3, 3))) << y;
        ASSERT_EQ(qBlue(image.pixel(8, y)), 10 * ((y - 17) % 17)) << y;
    }
    bar.setEnabled(true);
    EXPECT_EQ(bar.PartState(0), TLwVclScrollBar::stNormal);
}

TEST_F(ScrollBarPaint, HorizontalBarUsesTheSecondHalfOfTheSheet) {
    TLwVclScrollBar across(Qt::Horizontal);
    // The horizontal bar reads its cells from the sheet stored under Pic3, replaced here with
    // ArrowSheetAcross().
    list.setProperty("Pic3", ArrowSheetAcross());
    across.SetPicList(&list);
    across.SetPicstyle(3);
    across.resize(117, 17);
    // 17 + (83 - 24) * 70 / (99 - 30 + 1) = 17 + 59 = 76, so the thumb runs to the track's end at
    // 100.
    across.SetScrollInfo(0, 99, 30, 70);  // thumb at the end: [76, 100)
    const QImage image = across.PaintBar();
    EXPECT_TRUE(FromCell(image.pixel(8, 8), ArrowCell(4, 0)));
    EXPECT_TRUE(FromCell(image.pixel(108, 8), ArrowCell(5, 0)));
    for (int x = 17; x < 76; ++x) ASSERT_EQ(qBlue(image.pixel(x, 8)), 10 * ((x - 17) % 17)) << x;
    EXPECT_TRUE(FromCell(image.pixel(76, 8), ThumbCell(2, 0)));
    // The grip again starts 5 pixels in, as in the vertical 24-pixel thumb.
    EXPECT_TRUE(FromCell(image.pixel(76 + 5, 8), ThumbCell(3, 0)));
}

TEST_F(ScrollBarPaint, NothingWithoutAPictureListAndAStyleOutsideOneToFiveIsIgnored) {
    // Neither 0 nor 6 is accepted, so the style set in SetUp (3) stays.
    bar.SetPicstyle(0);
    bar.SetPicstyle(6);
    EXPECT_EQ(bar.Picstyle(), 3);
    bar.SetPicList(nullptr);
    // With no picture list nothing is painted and the image is null.
    EXPECT_TRUE(bar.PaintBar().isNull());
}

// A bar on a real window, driven by real mouse events.
class ScrollBarMouse : public ::testing::Test {
protected:
    TLwVclScrollbarPicList list;
    QWidget host;
    TLwVclScrollBar* bar = new TLwVclScrollBar(Qt::Vertical, &host);

    void SetUp() override {
        FillScrollList(list, 1);
        host.resize(60, 140);
        bar->setGeometry(0, 0, 17, 117);
        bar->SetPicList(&list);
        // Page 10 of 0..99 makes 90 the largest position, and the thumb starts at [17, 25).
        bar->SetScrollInfo(0, 99, 10, 0);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Parks the pointer away from the bar so no part starts hovered.
        QTest::mouseMove(&host, QPoint(50, 130));
    }
    // Inside the second arrow, which spans 100..117.
    static QPoint SecondArrow() { return QPoint(8, 108); }
};

TEST_F(ScrollBarMouse, HeldArrowStepsAtOnceThenAfterTheDelayThenRepeatedly) {
    QSignalSpy changes(bar, &QAbstractSlider::valueChanged);
    QSignalSpy actions(bar, &QAbstractSlider::actionTriggered);
    // Starting at 86, four steps (87, 88, 89, 90) reach the largest position, giving four value
    // changes.
    bar->setValue(86);
    changes.clear();
    QTest::mousePress(bar, Qt::LeftButton, {}, SecondArrow());
    // The press itself steps once, as a single-step-add action.
    EXPECT_EQ(bar->value(), 87);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).toInt(), int(QAbstractSlider::SliderSingleStepAdd));
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptSecondArrow), TLwVclScrollBar::stPressed);

    // The delays themselves are checked, without a clock, by the repeat test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == 88; }, 3000));
    EXPECT_TRUE(bar->FastRepeat());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == 90; }, 3000));
    // At the end the repeating stops while the arrow is still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->Repeating(); }, 3000));
    EXPECT_EQ(bar->value(), 90);
    EXPECT_EQ(changes.count(), 4);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, SecondArrow());
    EXPECT_EQ(bar->PressedPart(), SB_NONE);
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptSecondArrow), TLwVclScrollBar::stNormal);
}

TEST_F(ScrollBarMouse, LeavingAHeldArrowPausesAndReturningResumes) {
    QTest::mousePress(bar, Qt::LeftButton, {}, SecondArrow());
    ASSERT_EQ(bar->value(), 1);
    // y 60 is in the track, off the held arrow: repeating pauses and the arrow looks normal.
    QTest::mouseMove(bar, QPoint(8, 60));
    EXPECT_TRUE(bar->RepeatPaused());
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptSecondArrow), TLwVclScrollBar::stNormal);
    // Its timers' ticks come and go without a step.
    TickNow(bar);
    TickNow(bar);
    EXPECT_EQ(bar->value(), 1);
    QTest::mouseMove(bar, SecondArrow());
    EXPECT_FALSE(bar->RepeatPaused());
    // Back on the arrow the steps resume from 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() >= 3; }, 3000));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, SecondArrow());
    EXPECT_FALSE(bar->Repeating());
}

TEST_F(ScrollBarMouse, HeldTrackStopsOnceTheThumbIsUnderThePointer) {
    const QPoint p(8, 70);
    QTest::mousePress(bar, Qt::LeftButton, {}, p);
    // The thumb [17, 25) is above y 70, so the press pages down at once by 10.
    EXPECT_EQ(bar->value(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->GetPartRect(SB_THUMBTRACK).contains(p); }, 5000));
    // Paging repeats until the thumb reaches the pointer, then pauses.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->RepeatPaused(); }, 5000));
    EXPECT_TRUE(bar->GetPartRect(SB_THUMBTRACK).contains(p));
    const int stopped = bar->value();
    // Timer ticks after that change nothing.
    TickNow(bar);
    TickNow(bar);
    EXPECT_EQ(bar->value(), stopped);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, p);
}

TEST_F(ScrollBarMouse, DraggingTheThumbClampsAtBothEnds) {
    QSignalSpy moved(bar, &QAbstractSlider::sliderMoved);
    // Position 45 puts the thumb at [54, 62), and the drag starts from its centre.
    bar->setValue(45);
    const QPoint thumb = bar->GetPartRect(SB_THUMBTRACK).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    EXPECT_TRUE(bar->Dragging());
    EXPECT_EQ(bar->ScrollState().nTrackPos, 45);
    QTest::mouseMove(bar, thumb + QPoint(0, 300));
    // Dragging far past either end clamps the tracked position to 90 and 0. Only those two moves
    // emit sliderMoved.
    EXPECT_EQ(bar->ScrollState().nTrackPos, 90);
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptThumb), TLwVclScrollBar::stPressed);
    QTest::mouseMove(bar, thumb - QPoint(0, 300));
    EXPECT_EQ(bar->ScrollState().nTrackPos, 0);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.last().at(0).toInt(), 0);
    QTest::mouseMove(bar, thumb + QPoint(0, 10));  // 10 * 91 / 75 = 12 positions down
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 10));
    EXPECT_FALSE(bar->Dragging());
    // Only the release commits the tracked position, 45 + 12 = 57, and the tracked position resets
    // to -1.
    EXPECT_EQ(bar->value(), 57);
    EXPECT_EQ(bar->ScrollState().nTrackPos, -1);
}

TEST_F(ScrollBarMouse, HoverLooksFollowThePointerAndLeaveClearsThem) {
    QTest::mouseMove(bar, QPoint(8, 5));
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptFirstArrow), TLwVclScrollBar::stHover);
    EXPECT_TRUE(FromCell(bar->grab().toImage().pixel(8, 8), ArrowCell(0, 1)));
    QTest::mouseMove(bar, QPoint(8, 19));  // thumb [17, 25)
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptFirstArrow), TLwVclScrollBar::stNormal);
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptThumb), TLwVclScrollBar::stHover);
    EXPECT_TRUE(FromCell(bar->grab().toImage().pixel(8, 17), ThumbCell(0, 1)));
    QTest::mouseMove(bar, QPoint(8, 60));  // the track has no hover look
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptThumb), TLwVclScrollBar::stNormal);
    QTest::mouseMove(bar, QPoint(8, 110));
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptSecondArrow), TLwVclScrollBar::stHover);
    // Moving onto the host leaves the bar, and every hover look is cleared.
    QTest::mouseMove(&host, QPoint(50, 130));
    EXPECT_EQ(bar->HoverPart(), SB_NONE);
    EXPECT_EQ(bar->PartState(TLwVclScrollBar::ptSecondArrow), TLwVclScrollBar::stNormal);
}

TEST_F(ScrollBarMouse, SecondClickOfADoubleClickDoesNothingAndTheRightButtonNothingAtAll) {
    // Only the first press of the double click steps, to 1, and no auto-repeat is left running.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, SecondArrow());
    EXPECT_EQ(bar->value(), 1);
    EXPECT_FALSE(bar->Repeating());
    QTest::mouseClick(bar, Qt::RightButton, {}, SecondArrow());
    EXPECT_EQ(bar->value(), 1);
    // The bar never takes keyboard focus.
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}
