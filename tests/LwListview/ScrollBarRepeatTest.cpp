// The held arrow's repeat: one step at once, the next after 500 ms, then one every 100 ms. The bar's
// timers are read from the event dispatcher and their ticks delivered by the test, so the rule is
// checked without waiting for a clock.
#include "ListTestSupport.h"
#include "LwVclScrollBar.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Holds back the bar's real timer ticks; only the ticks the test delivers reach it.
class TTickGate : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer && !FOpen; }
    void Deliver(QObject* target, int timerId) {
        FOpen = true;
        QTimerEvent tick(timerId);
        QCoreApplication::sendEvent(target, &tick);
        FOpen = false;
    }

private:
    bool FOpen = false;
};

// The intervals of the timers the bar has running, in ms.
QList<int> Intervals(QObject* bar) {
    QList<int> intervals;
    for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(bar)) intervals << t.interval;
    std::sort(intervals.begin(), intervals.end());
    return intervals;
}

int TimerWithInterval(QObject* bar, int interval) {
    for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(bar))
        if (t.interval == interval) return t.timerId;
    return -1;
}

}  // namespace

class ScrollBarRepeat : public ::testing::Test {
protected:
    TLwVclScrollbarPicList list;
    QWidget host;
    TLwVclScrollBar* bar = new TLwVclScrollBar(Qt::Vertical, &host);
    TTickGate gate;

    void SetUp() override {
        FillScrollList(list, 1);
        host.resize(60, 140);
        bar->setGeometry(0, 0, 17, 117);
        bar->SetPicList(&list);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        bar->installEventFilter(&gate);
    }
};

TEST_F(ScrollBarRepeat, FirstRepeatAfter500MsThenEvery100Ms) {
    bar->SetScrollInfo(0, 99, 10, 86);  // the last position is 90
    ASSERT_TRUE(Intervals(bar).isEmpty());
    const QPoint secondArrow(8, 108);
    QTest::mousePress(bar, Qt::LeftButton, {}, secondArrow);
    EXPECT_EQ(bar->value(), 87);  // the press itself steps once
    EXPECT_EQ(Intervals(bar), QList<int>{500});

    gate.Deliver(bar, TimerWithInterval(bar, 500));
    EXPECT_EQ(bar->value(), 88);  // the delay's end steps at once
    EXPECT_EQ(Intervals(bar), QList<int>{100});

    const int repeat = TimerWithInterval(bar, 100);
    gate.Deliver(bar, repeat);
    EXPECT_EQ(bar->value(), 89);
    gate.Deliver(bar, repeat);
    EXPECT_EQ(bar->value(), 90);
    // At the end nothing more is sent and the repeat stops, with the arrow still held.
    gate.Deliver(bar, repeat);
    EXPECT_EQ(bar->value(), 90);
    EXPECT_TRUE(Intervals(bar).isEmpty());

    QTest::mouseRelease(bar, Qt::LeftButton, {}, secondArrow);
    EXPECT_TRUE(Intervals(bar).isEmpty());
}

TEST_F(ScrollBarRepeat, ReleasingBeforeTheDelayEndsStopsIt) {
    bar->SetScrollInfo(0, 99, 10, 40);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(bar->value(), 39);
    EXPECT_EQ(Intervals(bar), QList<int>{500});
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(Intervals(bar).isEmpty());
    EXPECT_EQ(bar->value(), 39);
}
