/*
 * Paints the skinned drop button and tracks the mouse over it. paintEvent picks a picture from
 * XPicList by ButtonColor and a state taken from enabled and FMouseStatue, lays it over the kept
 * bitmap and stretches that onto the widget. Press, release, move and leave update FIsDown and
 * FMouseStatue, and each change repaints at once. While FObjActive is false, a release or a leave
 * only sets it back to true, and moves are ignored.
 */
#include "LwVclButton.h"

#include <QMouseEvent>
#include <QPainter>

TLwVclButton::TLwVclButton(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

TLwVclButton::~TLwVclButton() = default;

void TLwVclButton::SetXPicList(TXImageButtonPicList* value) {
    FXPicList = value;
    RepaintNow(this);
}

void TLwVclButton::SetPicstyle(int value) {
    // An out-of-range style keeps the previous one and skips the repaint.
    if (value < 1 || value > kSkinCount) return;
    FPicstyle = value;
    RepaintNow(this);
}

void TLwVclButton::SetButtonColor(TButtonColor value) {
    FButtonColor = value;
    RepaintNow(this);
}

void TLwVclButton::paintEvent(QPaintEvent*) {
    if (!FXPicList) return;
    TPicState state = psDisabled;
    if (isEnabled()) {
        // A disabled button always shows psDisabled, whatever mouse state is stored.
        state = FMouseStatue == msPressed ? psMouseDown : (FMouseStatue == msMouseOn ? psMouseOn : psNormal);
    }
    FCurrent = FXPicList->Picture(FButtonColor, state);
    if (FCurrent.isNull()) return;

    // The picture goes onto the kept bitmap first: its fully transparent pixels show white, or what an
    // earlier picture left there, rather than the parent.
    if (FDrawBitmap.size() != FCurrent.size()) {
        QImage resized(FCurrent.size(), QImage::Format_RGB32);
        resized.fill(Qt::white);
        // On a size change the old bitmap is copied to the top-left corner, so its pixels stay
        // under the new picture's transparent parts.
        if (!FDrawBitmap.isNull()) QPainter(&resized).drawImage(0, 0, FDrawBitmap);
        FDrawBitmap = resized;
    }
    QPainter(&FDrawBitmap).drawImage(0, 0, FCurrent);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The bitmap fills the whole widget with smooth scaling; a 16x16 picture on a 20x20 button is
    // drawn 1.25 times larger.
    painter.drawImage(rect(), FDrawBitmap);
}

void TLwVclButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FMouseStatue = msPressed;
    FIsDown = true;
    RepaintNow(this);
}

void TLwVclButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // It counts as a click only when the press began on this button and the release lands inside
    // it; a press dragged off and released outside gives none.
    const bool click = FIsDown && rect().contains(event->position().toPoint());
    // While suspended, the release leaves the state and FIsDown as the combo box set them, and
    // only turns tracking back on.
    if (FObjActive) {
        FMouseStatue = msNormal;
        FIsDown = false;
        RepaintNow(this);
    } else {
        FObjActive = true;
    }
    if (click && !FClicksDisabled) emit OnClick();
}

void TLwVclButton::leaveEvent(QEvent*) {
    if (!FObjActive) {
        FObjActive = true;
        return;
    }
    FMouseStatue = msNormal;
    RepaintNow(this);
}

void TLwVclButton::mouseMoveEvent(QMouseEvent* event) {
    if (!FObjActive) return;
    const QPoint p = event->position().toPoint();
    FLastPointer = p;
    const bool outside = p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height();
    // Dragging a held press off the button shows it normal, and dragging it back shows it pressed
    // again.
    FMouseStatue = outside ? msNormal : (FIsDown ? msPressed : msMouseOn);
    RepaintNow(this);
}
