#include "FormControls.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // See-through where the picture has alpha: the parent's painting shows behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetPicture(const QImage& value) {
    FPicture = value;
    update();
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (FPicture.isNull()) return;
    QPainter painter(this);
    if (FStretch)
        painter.drawImage(rect(), FPicture);
    else
        painter.drawImage(0, 0, FPicture);
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetColor(TColor value) {
    FColor = value;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColorToRGB(FColor));
}

void TPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TPanel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

TInfoPanel::TInfoPanel(QWidget* parent) : TPanel(parent) {}

void TInfoPanel::SetInnerColor(TColor value) {
    FInnerColor = value;
    update();
}

void TInfoPanel::SetCorners(const std::array<QImage, 4>& corners) {
    FCorners = corners;
    update();
}

void TInfoPanel::SetStrip(const QImage& strip, int endWidth) {
    FStrip = strip;
    FStripEnd = endWidth;
    update();
}

QRect TInfoPanel::InnerRect() const {
    return rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
}

void TInfoPanel::paintEvent(QPaintEvent* event) {
    TPanel::paintEvent(event);
    QPainter painter(this);
    const QRect inner = InnerRect();
    painter.fillRect(inner, ColorToRGB(FInnerColor));
    painter.setPen(Qt::white);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    if (!FStrip.isNull() && FStrip.width() > 2 * FStripEnd) {
        const QRect strip(kStripLeft, kStripTop, width() - 2 * kStripLeft, kStripHeight);
        const int e = FStripEnd, sw = FStrip.width(), sh = FStrip.height();
        painter.drawImage(QRect(strip.left(), strip.top(), e, strip.height()), FStrip, QRect(0, 0, e, sh));
        painter.drawImage(QRect(strip.left() + e, strip.top(), strip.width() - 2 * e, strip.height()), FStrip,
                          QRect(e, 0, sw - 2 * e, sh));
        painter.drawImage(QRect(strip.right() - e + 1, strip.top(), e, strip.height()), FStrip,
                          QRect(sw - e, 0, e, sh));
    }
    const QSize s = size();
    const QPoint at[4] = {{0, 0}, {s.width() - 5, 0}, {0, s.height() - 5}, {s.width() - 5, s.height() - 5}};
    for (int i = 0; i < 4; ++i)
        if (!FCorners[i].isNull()) painter.drawImage(at[i], FCorners[i]);
}
