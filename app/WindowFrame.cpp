/*
 * Turns mouse input on the borderless window and on its caption label into moves, edge resizes and
 * title double clicks, and keeps the maximise and restore buttons in step with the window's state.
 * Both inputs, the window's own handlers and the caption's event filter, give window coordinates
 * and meet in FramePress, FrameDrag and TitleDoubleClick. A press first asks the window system to
 * move or resize. Only if it refuses does FDrag record the start point and geometry, and later
 * moves shift that geometry by the pointer's travel. A double click is told both from the
 * toolkit's event and from two close presses, and the stamp kept by TitleActed stops one gesture
 * from acting twice.
 */
#include "WindowFrame.h"

#include "MainControls.h"
#include "XImageButtonColor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

// The frame is the window's child, so the window deletes it; the close button calls the window's
// own close directly.
TWindowFrame::TWindowFrame(QWidget* window, const TMainControls& ui) : QObject(window), FWindow(window), FUi(ui) {
    connect(FUi.btnMax, &TXImageButton::OnClick, this, &TWindowFrame::Maximise);
    connect(FUi.btnRestore, &TXImageButton::OnClick, this, &TWindowFrame::Restore);
    connect(FUi.btnMin, &TXImageButton::OnClick, this, &TWindowFrame::Minimise);
    connect(FUi.btnClose, &TXImageButton::OnClick, FWindow, &QWidget::close);
    // The caption acts as the window background below it.
    FUi.lblCaption->installEventFilter(this);
    FUi.lblCaption->setMouseTracking(true);
}

THitZone TWindowFrame::HitTest(QPoint windowPos) const {
    // The zone depends on the point, the window's current size and whether the window is in its
    // normal state.
    return FrameHitTest(windowPos, FWindow->size(), FNormalState);
}

void TWindowFrame::Press(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FramePress(event->position().toPoint(), event->globalPosition().toPoint(), event->timestamp());
}

void TWindowFrame::Move(QMouseEvent* event) {
    // While this object drives a drag, moves only reshape the window; otherwise the cursor shows
    // the zone under the pointer.
    if (FDrag != TDrag::None) return FrameDrag(event->globalPosition().toPoint());
    FWindow->setCursor(ZoneCursor(HitTest(event->position().toPoint())));
}

void TWindowFrame::Release(QMouseEvent* event) {
    // Only a drag this object drives sets FDrag, so a move or resize the window system carries out
    // leaves nothing to clear here.
    if (event->button() == Qt::LeftButton) FDrag = TDrag::None;
}

void TWindowFrame::DoubleClick(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        TitleDoubleClick(event->position().toPoint(), event->globalPosition().toPoint(), event->timestamp());
}

bool TWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QWidget*>(watched);
    // Non-widget objects go to the default filter.
    if (!label) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            FramePress(label->mapTo(FWindow, e->position().toPoint()), e->globalPosition().toPoint(), e->timestamp());
        // Caption presses are consumed and mapped from label to window coordinates, so HitTest
        // sees the same points as the window's own events.
        return true;
    }
    case QEvent::MouseMove:
        if (FDrag != TDrag::None) FrameDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // Here a release of any button ends a drag.
        FDrag = TDrag::None;
        return true;
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            TitleDoubleClick(label->mapTo(FWindow, e->position().toPoint()), e->globalPosition().toPoint(),
                             e->timestamp());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void TWindowFrame::FramePress(QPoint windowPos, QPoint globalPos, quint64 timestamp) {
    const THitZone zone = HitTest(windowPos);
    // A background press that comes soon and close after the previous one is taken as a double
    // click and does not start a move.
    if (zone == htNone && SecondTitlePress(globalPos, timestamp)) return DoubleClickTitle();
    if (zone == htNone && !FNormalState) return;  // maximised: the window stays where it is
    // An edge zone tries a system resize on that zone's edges, the background tries a system move;
    // if either call returns true, the window system owns the gesture and FDrag stays None.
    QWindow* window = FWindow->windowHandle();
    // The window system's own move and resize snap and tile; where it refuses, the window moves itself.
    if (zone != htNone ? window && window->startSystemResize(ZoneEdges(zone)) : window && window->startSystemMove())
        return;
    // The fallback keeps the zone, the press point and the geometry at the press, and later moves
    // are measured against them.
    FDrag = zone == htNone ? TDrag::Move : TDrag::Resize;
    FDragZone = zone;
    FDragStart = globalPos;
    FDragRect = FWindow->geometry();
}

void TWindowFrame::TitleDoubleClick(QPoint windowPos, QPoint globalPos, quint64 timestamp) {
    // Double clicks on a resize edge are ignored.
    if (HitTest(windowPos) != htNone) return;
    // The second press may have been told as a press already, and acted on.
    if (FTitleActed && timestamp == FTitleActedTime && globalPos == FTitleActedPos) return;
    // The stamp is recorded before acting, so the same gesture reported once more is skipped.
    TitleActed(globalPos, timestamp);
    DoubleClickTitle();
}

bool TWindowFrame::SecondTitlePress(QPoint globalPos, quint64 timestamp) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    // With an interval of 400 ms and a drag distance of 10, a first press at 1000 ms at (100,10)
    // and a second at 1300 ms at (103,12) pass, since 300 ≤ 400 and 3+2=5 ≤ 10. The >= test keeps
    // the unsigned subtraction from wrapping when a stamp comes out earlier.
    const bool second = FTitlePressed && timestamp >= FTitlePressTime &&
                        timestamp - FTitlePressTime <= quint64(hints->mouseDoubleClickInterval()) &&
                        (globalPos - FTitlePressPos).manhattanLength() <= hints->startDragDistance();
    if (second) {
        TitleActed(globalPos, timestamp);
        return true;
    }
    // Any press that is not a second press becomes the candidate first press.
    FTitlePressed = true;
    FTitlePressTime = timestamp;
    FTitlePressPos = globalPos;
    return false;
}

void TWindowFrame::TitleActed(QPoint globalPos, quint64 timestamp) {
    // A third press begins the next double click.
    FTitlePressed = false;
    // TitleDoubleClick compares the double click's stamp and position with these.
    FTitleActed = true;
    FTitleActedTime = timestamp;
    FTitleActedPos = globalPos;
}

void TWindowFrame::FrameDrag(QPoint globalPos) {
    // Each move is measured from the press, not the last move: pressed at (500,300) with the
    // window at (100,50), a pointer at (520,310) puts the window at (120,60).
    const QPoint delta = globalPos - FDragStart;
    // A resize keeps the window no smaller than its minimum size.
    if (FDrag == TDrag::Move)
        FWindow->move(FDragRect.topLeft() + delta);
    else if (FDrag == TDrag::Resize)
        FWindow->setGeometry(ResizedRect(FDragRect, FDragZone, delta, FWindow->minimumSize()));
}

void TWindowFrame::DoubleClickTitle() {
    // The choice follows whichever button is visible, so the buttons and the state must stay in
    // step.
    if (FUi.btnMax->isVisible())
        Maximise();
    else if (FUi.btnRestore->isVisible())
        Restore();
}

void TWindowFrame::SetButtonShown(QWidget* button, bool shown) {
    button->setVisible(shown);
    // The button is repainted at once rather than at the next paint.
    button->repaint();
}

void TWindowFrame::Maximise() {
    // The normal geometry is saved so Restore can return to it.
    FRemembered = FWindow->geometry();
    // Without a screen of its own, the window maximises on the primary screen.
    const QScreen* where = FWindow->screen() ? FWindow->screen() : QGuiApplication::primaryScreen();
    FWindow->setGeometry(MaximisedRect(where->availableGeometry()));
    SetButtonShown(FUi.btnMax, false);
    SetButtonShown(FUi.btnRestore, true);
    FNormalState = false;
    // The arrow cursor replaces any resize cursor left from the edge the pointer was over.
    FWindow->setCursor(Qt::ArrowCursor);
    emit Resized();
}

void TWindowFrame::Restore() {
    // The saved geometry from the last Maximise comes back.
    FWindow->setGeometry(FRemembered);
    SetButtonShown(FUi.btnMax, true);
    SetButtonShown(FUi.btnRestore, false);
    FNormalState = true;
}

void TWindowFrame::Minimise() { FWindow->showMinimized(); }
