#include "LwVclListCheckbox.h"

#include <QMouseEvent>
#include <QPainter>

TLwVclListCheckbox::TLwVclListCheckbox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(FPictureSize);
}

TLwVclListCheckbox::~TLwVclListCheckbox() = default;

void TLwVclListCheckbox::SetXPicList(TXCheckBoxPicList* value) {
    FXPicList = value;
    if (value) {
        // The first picture the list holds, in stored order of status and state, gives the size.
        for (const TXCheckBoxStatus status : {csChecked, csGrayed, csUnChecked}) {
            for (const TPicState state : {psNormal, psMouseOn, psMouseDown, psDisabled}) {
                const QImage& picture = value->Picture(status, state);
                if (!picture.isNull() && FPictureSize == QSize(10, 10)) FPictureSize = picture.size();
            }
        }
    }
    RepaintNow(this);
}

void TLwVclListCheckbox::SetCheckStatue(int value) {
    if (value >= 0 && value <= 3) FCheckStatue = value;
    RepaintNow(this);
}

void TLwVclListCheckbox::SetOffset(int value) {
    FOffset = qMax(value, 0);
    RepaintNow(this);
}

void TLwVclListCheckbox::Setparentdc(QWidget* value) {
    FParentWindow = value;
    RepaintNow(this);
}

void TLwVclListCheckbox::ChoosePicture() {
    if (!FXPicList) return;
    // 0 draws no new picture: the previous one stays.
    if (FCheckStatue < stChecked || FCheckStatue > stUnChecked) return;
    const auto status = TXCheckBoxStatus(FCheckStatue - 1);
    TPicState state = psNormal;
    if (!isEnabled())
        state = psDisabled;
    else if (FMouseState == msHover)
        state = psMouseOn;
    else if (FMouseState == msPressed)
        state = psMouseDown;
    FPicture = FXPicList->Picture(status, state);
}

void TLwVclListCheckbox::paintEvent(QPaintEvent*) {
    if (!FXPicList) return;
    ChoosePicture();
    QWidget* behind = FParentWindow ? FParentWindow.data() : parentWidget();
    if (!behind) return;
    // Background and picture go onto a bitmap Offset pixels wider to the left; the box shows it from
    // x = Offset, so the picture's leftmost Offset pixels are cut off.
    QImage work(width() + FOffset, height(), QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    {
        QPainter painter(&work);
        PaintParentBackground(painter, this, behind, FOffset);
        if (!FPicture.isNull()) painter.drawImage(0, 0, FPicture);
    }
    QPainter(this).drawImage(QPoint(0, 0), work, QRect(FOffset, 0, width(), height()));
}

bool TLwVclListCheckbox::Inside(const QPoint& p) const {
    // Bounds included on every side.
    return p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
}

void TLwVclListCheckbox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FPressed = true;
    FMouseState = msPressed;
    RepaintNow(this);
}

void TLwVclListCheckbox::mouseMoveEvent(QMouseEvent* event) {
    FLastPointer = event->position().toPoint();
    FMouseState = !Inside(FLastPointer) ? msNormal : (FPressed ? msPressed : msHover);
    RepaintNow(this);
}

void TLwVclListCheckbox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FMouseState = msNormal;
    // The click is decided by the last position a move reported, not by the release point.
    const bool click = FPressed && Inside(FLastPointer);
    FPressed = false;
    RepaintNow(this);
    if (click) emit OnLwclick(this, FIndex, FCheckStatue);
}

// The second click of a double click is no click.
void TLwVclListCheckbox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void TLwVclListCheckbox::leaveEvent(QEvent*) {
    FMouseState = msNormal;
    RepaintNow(this);
}

void TLwVclListCheckbox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) RepaintNow(this);
    QWidget::changeEvent(event);
}
