// A double click on the title is told from its two presses, by their time stamps and places: a
// window system's move takes the pointer at the first press, after which the second press may
// arrive as a plain one.
#include "AppTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace {

// Sends a left press and release to target at pos (target coordinates), stamped at ms.
void ClickAt(QWidget* target, QPoint pos, quint64 ms) {
    const QPointF global = target->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, {});
    press.setTimestamp(ms);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton, {});
    release.setTimestamp(ms + 1);
    QApplication::sendEvent(target, &release);
}

}  // namespace

TEST_F(WindowTest, TwoPressesOnTheTitleMaximiseAndRestoreByTheirStampsAndPlaces) {
    Show();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int near = QGuiApplication::styleHints()->startDragDistance();
    struct Case {
        const char* what;
        const char* target;  // the window's background or the caption label
        QPoint first, second;
        int gap;  // ms between the presses
        bool maximised;
    } cases[] = {
        {"background, quick", nullptr, {300, 28}, {300, 28}, 150, true},
        {"caption, quick", "lblCaption", {20, 5}, {20, 5}, 150, true},
        {"caption, at the interval", "lblCaption", {20, 5}, {21, 5}, interval, true},
        {"caption, slower than the interval", "lblCaption", {20, 5}, {20, 5}, interval + 1, false},
        {"caption, apart", "lblCaption", {20, 5}, {20 + near + 1, 5}, 100, false},
    };
    quint64 ms = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms += 10 * quint64(interval);  // nothing before this case counts
        QWidget* target = c.target ? C(c.target) : window.get();
        const QRect normal = window->geometry();
        ClickAt(target, c.first, ms);
        EXPECT_EQ(window->geometry(), normal);  // one press changes nothing
        ClickAt(target, c.second, ms += quint64(c.gap));
        EXPECT_EQ(window->Frame().NormalState(), !c.maximised);
        if (!c.maximised) continue;
        // The next double click restores.
        ClickAt(target, c.first, ms += 10 * quint64(interval));
        ClickAt(target, c.first, ms += 100);
        EXPECT_TRUE(window->Frame().NormalState());
        EXPECT_EQ(window->geometry(), normal);
    }
}

TEST_F(WindowTest, TheToolkitsOwnDoubleClickEventAddsNothing) {
    Show();
    QWidget* caption = C("lblCaption");
    const QPointF global = caption->mapToGlobal(QPointF(20, 5));  // where the second press was
    ClickAt(caption, {20, 5}, 5000);
    ClickAt(caption, {20, 5}, 5100);
    ASSERT_FALSE(window->Frame().NormalState());
    // The double click event that follows the second press, from the same place at the same
    // moment, must not restore again.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(20, 5), global, Qt::LeftButton, Qt::LeftButton, {});
    twice.setTimestamp(5100);
    QApplication::sendEvent(caption, &twice);
    EXPECT_FALSE(window->Frame().NormalState());
}
