/*
 * Draws the whole bar into one RGB32 bitmap and copies that bitmap to the screen on each paint.
 * The setters that change the look call Redraw, which draws the bitmap at the widget's current
 * device pixel ratio and schedules a paint. paintEvent draws again first when the bitmap's size or
 * ratio no longer matches the painter, so a resize not yet delivered or a move to another screen
 * still shows correctly. Skin artwork reaches the bar only through ApplySkinColor, which copies
 * the frame colour, track and fill of FSkinColor from the list.
 */
#include "XProcessBar.h"

#include "SkinKeyboard.h"
#include "Tahoma.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

TXProcessBar::TXProcessBar(QWidget* parent)
    : QWidget(parent), FFrameColor(DefaultBarBorderColor(fBlue)), FTextFont(TahomaTFont(-11, false, clBlack)) {
    resize(30, 16);
    InstallSkinAccessibility();
    Redraw();
}

TXProcessBar::~TXProcessBar() = default;

void TXProcessBar::SetPicImageList(TXProcessBarPicList* value) {
    FPicImageList = value;
    ApplySkinColor();
    Redraw();
}

void TXProcessBar::SetPosition(int value) {
    // std::clamp needs a lower bound no greater than the upper one, so a negative Max is treated
    // as 0; for example, Max -5 and value 3 give Position 0.
    FPosition = std::clamp(value, 0, std::max(FMax, 0));
    Redraw();
    QAccessibleValueChangeEvent event(this, FPosition);
    QAccessible::updateAccessibility(&event);
}

void TXProcessBar::SetMax(int value) {
    FMax = value;
    Redraw();
}

void TXProcessBar::SetSkinColor(TButtonColor value) {
    FSkinColor = value;
    // Without a list only the colour is stored; SetPicImageList applies it once a list arrives.
    if (!FPicImageList) return;
    ApplySkinColor();
    Redraw();
}

void TXProcessBar::ApplySkinColor() {
    if (!FPicImageList) return;
    FFrameColor = FPicImageList->Border(FSkinColor);
    FTrack = FPicImageList->Bottom(FSkinColor);
    FFill = FPicImageList->Bar(FSkinColor);
}

void TXProcessBar::Redraw() {
    Draw(devicePixelRatioF());
    update();
}

void TXProcessBar::Draw(qreal ratio) {
    const int w = width();
    const int h = height();
    FBitmapSize = size();
    FBitmap = NewBuffer(size(), ratio, QImage::Format_RGB32);
    FBitmap.fill(Qt::white);
    {
        QPainter painter(&FBitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        const QColor frame = ColorToRGB(FFrameColor);
        painter.fillRect(QRect(0, 0, w, 1), frame);
        painter.fillRect(QRect(0, h - 1, w, 1), frame);
        painter.fillRect(QRect(0, 0, 1, h), frame);
        painter.fillRect(QRect(w - 1, 0, 1, h), frame);

        // The track covers everything inside the one-pixel frame; a bar of 2 pixels or less in
        // either direction has no inside.
        if (!FTrack.isNull() && w > 2 && h > 2) painter.drawImage(QRect(1, 1, w - 2, h - 2), FTrack);

        // A bar of no range shows an empty track and 0%.
        const qint64 max = FMax;
        // The fill spans the inner w-4 pixels in proportion, computed in 64 bits so Position*(w-4)
        // cannot overflow, and capped because SetMax can leave Position above Max; for example, w
        // 260, Position 7 and Max 100 give 256*7/100 = 17 pixels.
        const qint64 filled = max > 0 ? std::min<qint64>(qint64(w - 4) * FPosition / max, w - 4) : 0;
        if (!FFill.isNull() && filled > 0 && h > 4) painter.drawImage(QRect(2, 2, int(filled), h - 4), FFill);

        // The division truncates: Position 7 of Max 30 shows 23%.
        const qint64 percent = max > 0 ? qint64(FPosition) * 100 / max : 0;
        const QString text = QString::number(percent) + QLatin1Char('%');
        painter.setFont(FTextFont.font);
        // Black percentage with a white shadow one pixel right and below; both placed by their cell.
        painter.setPen(Qt::white);
        DrawCellText(painter, w / 2 - 10, (h - 16) / 2 + 2, text);
        painter.setPen(ColorToRGB(FTextFont.color));
        DrawCellText(painter, w / 2 - 11, (h - 16) / 2 + 1, text);
    }
}

void TXProcessBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A resize that has not been delivered yet (hidden bar) still shows the bar at its size, and
    // the percentage is drawn at the resolution it is shown at.
    const qreal ratio = PixelRatioOf(painter);
    if (FBitmapSize != size() || FBitmap.devicePixelRatio() != ratio) Draw(ratio);
    painter.drawImage(0, 0, FBitmap);
}

void TXProcessBar::resizeEvent(QResizeEvent*) {
    Redraw();
    emit OnResize();
}
