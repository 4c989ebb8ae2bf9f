/*
 * Places anchored children from their design rectangles: Anchored adds the parent's growth since
 * design size to a child's width or position, flag by flag, Place subtracts that growth to store a
 * new design rectangle, and the event filter calls Relayout on every resize of the parent. Entries
 * hold guarded pointers, so a child that was deleted is skipped rather than touched.
 */
#include "Anchors.h"

#include <QEvent>

TAnchors::TAnchors(QWidget* parent, QSize designSize) : QObject(parent), FParent(parent), FDesignSize(designSize) {
    parent->installEventFilter(this);
}

// The growth may be negative when the parent shrinks. Example: design (10, 20, 100x30), design
// width 400, parent width 500 gives dx = 100; left and right anchors make the width 200, right
// alone moves left to 110, and without akRight the horizontal part stays as designed.
QRect TAnchors::Anchored(const QRect& design, uint8_t anchors, QSize designSize, QSize parentSize) {
    const int dx = parentSize.width() - designSize.width();
    const int dy = parentSize.height() - designSize.height();
    QRect r = design;
    if (anchors & akRight) {
        if (anchors & akLeft)
            r.setWidth(design.width() + dx);
        else
            r.moveLeft(design.left() + dx);
    }
    if (anchors & akBottom) {
        if (anchors & akTop)
            r.setHeight(design.height() + dy);
        else
            r.moveTop(design.top() + dy);
    }
    return r;
}

// A child that sizes itself takes only the position from its anchors and keeps the size it has
// now.
QRect TAnchors::RectOf(const Entry& e, QSize parentSize) const {
    QRect r = Anchored(e.design, e.anchors, FDesignSize, parentSize);
    if (e.sizesItself && e.child) r.setSize(e.child->size());
    return r;
}

void TAnchors::Add(QWidget* child, const QRect& designRect, uint8_t anchors, bool sizesItself) {
    FEntries.push_back({child, designRect, anchors, sizesItself});
    child->setGeometry(Anchored(designRect, anchors, FDesignSize, FParent->size()));
}

// The inverse of Anchored for the present parent size, so a later resize reproduces rect plus the
// further growth; a child that is not registered is moved once and not tracked.
void TAnchors::Place(QWidget* child, const QRect& rect) {
    for (Entry& e : FEntries) {
        if (e.child != child) continue;
        // Back to design size: undo what the present size adds to this child.
        const int dx = FParent->width() - FDesignSize.width();
        const int dy = FParent->height() - FDesignSize.height();
        QRect d = rect;
        if (e.anchors & akRight) {
            if (e.anchors & akLeft)
                d.setWidth(rect.width() - dx);
            else
                d.moveLeft(rect.left() - dx);
        }
        if (e.anchors & akBottom) {
            if (e.anchors & akTop)
                d.setHeight(rect.height() - dy);
            else
                d.moveTop(rect.top() - dy);
        }
        e.design = d;
        child->setGeometry(rect);
        return;
    }
    child->setGeometry(rect);
}

// An unregistered child simply reports where it is now.
QRect TAnchors::RectFor(const QWidget* child, QSize parentSize) const {
    for (const Entry& e : FEntries)
        if (e.child == child) return RectOf(e, parentSize);
    return child->geometry();
}

void TAnchors::Relayout() {
    // A child another control has taken in (a drop button, an attached scroll bar) is placed by it.
    for (const Entry& e : FEntries)
        if (e.child && e.child->parentWidget() == FParent) e.child->setGeometry(RectOf(e, FParent->size()));
}

// The base filter's result is returned, so the resize is never consumed and still reaches the
// parent.
bool TAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FParent && event->type() == QEvent::Resize) Relayout();
    return QObject::eventFilter(watched, event);
}
