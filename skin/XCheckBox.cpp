/*
 * Implements the picture check box: each setter stores its value and calls Refresh, which refits
 * the width when autosize is on and repaints at once. CurrentLayout is worked out afresh for every
 * fit and paint from the status, pointer and enabled state, so no layout is cached. A left press
 * released inside, and Space or Enter, both go through Click, which changes the status, announces
 * it to assistive tools and emits Onclick.
 */
#include "XCheckBox.h"

#include "SkinKeyboard.h"
#include "Tahoma.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TXCheckBox::TXCheckBox(QWidget* parent) : QWidget(parent) {
    FFont = TahomaTFont(-11, false, clBlack);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    InstallSkinAccessibility();
}

TXCheckBox::~TXCheckBox() = default;

void TXCheckBox::SetPicImageList(TXCheckBoxPicList* value) {
    FPicImageList = value;
    Refresh();
}

void TXCheckBox::SetStatus(TXCheckBoxStatus value) {
    // Compared before storing, so only a real change is announced; the repaint happens either way.
    const bool changed = value != FStatus;
    FStatus = value;
    Refresh();
    if (changed) AnnounceStatus();
}

void TXCheckBox::AnnounceStatus() {
    QAccessible::State checked;
    // The event names the checked flag as the state that changed, not its new value.
    checked.checked = true;
    QAccessibleStateChangeEvent event(this, checked);
    QAccessible::updateAccessibility(&event);
}

void TXCheckBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) Refresh();
    QWidget::changeEvent(event);
}

void TXCheckBox::SetRadioButton(bool value) {
    FRadioButton = value;
    Refresh();
}

void TXCheckBox::SetCaption(const QString& value) {
    FCaption = value;
    Refresh();
}

void TXCheckBox::SetFont(const TFont& value) {
    FFont = value;
    Refresh();
}

void TXCheckBox::SetCaptionLeft(int value) {
    FCaptionLeft = value;
    Refresh();
}

void TXCheckBox::SetCaptionTop(int value) {
    FCaptionTop = value;
    Refresh();
}

void TXCheckBox::Setautosize(bool value) {
    if (value == FAutosize) return;
    FAutosize = value;
    Refresh();
}

TXCheckBox::Layout TXCheckBox::CurrentLayout() const {
    Layout l;
    if (FPicImageList) {
        // Disabled wins over pointer-over; the MouseDown picture is never chosen here.
        const TPicState state = !isEnabled() ? psDisabled : (FPointerOver ? psMouseOn : psNormal);
        l.box = FPicImageList->Picture(FStatus, state);
    }
    l.boxSize = QSize(kBoxSize, kBoxSize);
    if (!l.box.isNull()) l.boxSize = l.boxSize.expandedTo(l.box.size());

    const QFontMetrics metrics(FFont.font);
    const int tw = metrics.horizontalAdvance(FCaption);
    const int th = CellHeight(FFont.font);
    // The 4 is the gap between box and caption, as in captionPos: a caption 50 wide with a 14 box
    // and CaptionLeft 0 wants 50 + 14 + 0 + 4 = 68.
    l.wantedWidth = tw + l.boxSize.width() + FCaptionLeft + 4;
    // Keeps the width at least the box picture's when a negative CaptionLeft would shrink it
    // below.
    if (!l.box.isNull()) l.wantedWidth = std::max(l.wantedWidth, l.boxSize.width());

    // Centred in the taller of text cell and box, rounding down: a 13-pixel cell beside a 16-pixel
    // box gives y = 1.
    const int y = FCaptionTop == kCentreCaption ? (std::max(th, l.boxSize.height()) - th) / 2 : FCaptionTop;
    l.captionPos = QPoint(FCaptionLeft + l.boxSize.width() + 4, y);
    l.picturePos = QPoint((l.boxSize.width() - l.box.width()) / 2, (l.boxSize.height() - l.box.height()) / 2);
    return l;
}

void TXCheckBox::FitWidth() {
    const int wanted = CurrentLayout().wantedWidth;
    if (FAutosize && width() != wanted) resize(wanted, height());
}

void TXCheckBox::Refresh() {
    FitWidth();
    RepaintNow(this);
}

void TXCheckBox::paintEvent(QPaintEvent*) {
    // The parent has already painted what lies behind: the control fills no background of its own.
    const Layout l = CurrentLayout();
    QPainter painter(this);
    if (!l.box.isNull()) painter.drawImage(l.picturePos, l.box);
    // Without a parent only the box picture is drawn.
    if (!parentWidget()) return;
    painter.setFont(FFont.font);
    painter.setPen(ColorToRGB(FFont.color));
    DrawCellText(painter, l.captionPos.x(), l.captionPos.y(), FCaption);
    if (FFocusMark.Shown(this)) {
        // Around the caption: from just left of it to the control's right edge (its text's end).
        const int right = std::min(width(), l.wantedWidth + 1) - 1;
        DrawFocusMark(painter, QRect(QPoint(l.captionPos.x() - 2, 0), QPoint(right, height() - 1)), FFont.color);
    }
}

void TXCheckBox::focusInEvent(QFocusEvent* event) {
    FFocusMark.FocusIn(event->reason());
    update();
}

void TXCheckBox::focusOutEvent(QFocusEvent* event) {
    FFocusMark.FocusOut(event->reason());
    update();
}

void TXCheckBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeats are ignored, so holding the key clicks once.
        if (!event->isAutoRepeat()) Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// A box that no setter has touched yet fits its width when it first shows.
void TXCheckBox::showEvent(QShowEvent*) { FitWidth(); }

void TXCheckBox::enterEvent(QEnterEvent*) {
    // A disabled box shows the arrow cursor and neither changes its picture nor signals the entry.
    if (!isEnabled()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    FPointerOver = true;
    Refresh();
    emit OnMouseEnter();
}

void TXCheckBox::leaveEvent(QEvent*) {
    if (!isEnabled()) return;
    FPointerOver = false;
    Refresh();
    emit OnMouseLeave();
}

void TXCheckBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FLeftDown = true;
}

void TXCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Both press and release must be on the box: a press dragged off and released outside clicks
    // nothing.
    const bool click = FLeftDown && rect().contains(event->position().toPoint());
    FLeftDown = false;
    if (click) Click();
}

// The second click of a double click is no click.
void TXCheckBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TXCheckBox::Click() {
    if (!isEnabled()) return;
    if (FStatus == csChecked) {
        if (FRadioButton) return;  // a radio button is unchecked only by its group's owner
        FStatus = csUnChecked;
    } else {
        // A grayed box is checked by a click too.
        FStatus = csChecked;
    }
    Refresh();
    AnnounceStatus();
    emit Onclick();
}
